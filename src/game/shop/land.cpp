#include "game/shop/land.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/farm/soil.h"
#include "game/market/counters.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// The banners come in and go out alike in both modes.
constexpr int kSlideFrames = 30;
// The bottom banner hides just below the view's bottom edge.
constexpr double kBottomHide = 56;
// The top banner's upper edge stays this far above the view while it is out.
constexpr double kTopTuck = 25;
// The close mark: this far in from the view's right edge, this far below the top banner's top.
constexpr double kCloseIn = 32, kCloseDown = 118;
// The least room between the gold counter and the land panel's title.
constexpr double kTitleGap = 3;

// Distance from the point to the 32 x 32 cell at (x, y): 0 inside it.
double cell_distance(double x, double y, double px, double py) {
  const double dx = std::max({x - px, 0.0, px - (x + 31)});
  const double dy = std::max({y - py, 0.0, py - (y + 31)});
  return std::hypot(dx, dy);
}

}  // namespace

double next_landcost(double landcost, int plots) {
  return landcost + 90 + 2.0 * plots;
}

// ---------------------------------------------------------------- shared by both mode panels

BannerRests banner_rests(eng::World& w) {
  const eng::ViewRect& v = w.view();
  const eng::Picture* top = w.assets().picture(pics().sBuyLandTop);
  const double h = top ? top->h : 0;
  return {v.y - h, v.y - kTopTuck, v.y + v.h + kBottomHide, v.y + v.h};
}

void slide_banners(eng::Entity& panel, double& top_y, double& bottom_y, bool open) {
  const BannerRests r = banner_rests(panel.world());
  auto slide = [&](double& f, double closed, double opened) {
    const double from = open ? closed : opened, to = open ? opened : closed;
    if (f == from) panel.tween(f, from, to, kSlideFrames, eng::Ease::OutExpo);
  };
  slide(top_y, r.top_closed, r.top_open);
  slide(bottom_y, r.bottom_closed, r.bottom_open);
}

void draw_banners(eng::World& w, double top_y, double bottom_y) {
  eng::Canvas& c = w.canvas();
  const eng::ViewRect& v = w.view();
  // The banners repeat across their width, so a view wider than the picture gets another copy.
  for (const auto& [pic, y] :
       {std::pair{pics().sBuyLandTop, top_y}, {pics().sBuyLandBottom, bottom_y}}) {
    const eng::Picture* p = w.assets().picture(pic);
    if (!p || p->w <= 0) continue;
    for (double x = v.x; x < v.x + v.w; x += p->w) c.sprite(pic, 0, x, y);
  }
}

void place_close_mark(eng::World& w, eng::EntityId mark, double top_y, double alpha, bool shown) {
  eng::Entity* m = w.get(mark);
  if (!m) return;
  const eng::ViewRect& v = w.view();
  m->x = v.x + v.w - kCloseIn;
  m->y = top_y + kCloseDown;
  m->image_alpha = alpha;
  m->visible = shown;
}

std::string gold_price(double v) {
  return std::string(1, ',').append(counter_text(v));
}

eng::TextStyle centred_text(double scale, eng::Color color, double alpha) {
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.valign = eng::VAlign::Top;
  st.xscale = st.yscale = scale;
  st.color = color;
  st.alpha = alpha;
  return st;
}

bool pressed_on(const eng::World& w, eng::EntityId id) {
  const eng::Entity* e = w.get(id);
  return e && w.mouse_pressed() && e->hit(w.mouse_x(), w.mouse_y());
}

void leave_shop_for_mode(eng::World& w) {
  for (auto& b : w.all<oShop>()) b.open = 0;
  dim_farm(w, false);
}

// ---------------------------------------------------------------- BUY LAND

void oBuyLand_button::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("goldscale", goldscale);
}

eng::SpriteId oBuyLand_button::picture_id() const { return pics().sBuyLandButton; }

void oBuyLand_button::on_press() {
  eng::World& w = world();
  GameState& g = gs();
  if (allowed(w, Action::BuyLand) && g.gold >= g.landcost) {
    const Sounds& s = sfx();
    play_sound(w, s.transition3);
    play_sound(w, s.landbuyopen);
    play_sound(w, s.landbuyopen);
    play_sound(w, s.clickpop1);
    g.landbuying = kModeBuyLand;
    leave_shop_for_mode(w);
  }
  if (g.gold < g.landcost) {
    w.tweens().cancel_field(&goldscale);
    tween(goldscale, 0.7, 1.1, 6, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
  }
}

void oBuyLand_button::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  const GameState& g = gs();
  const bool priced = !w.exists<oTutorial>();
  const std::string price = gold_price(g.landcost);
  c.sprite_silhouette(sprite, image_index, x, y + 6, image_xscale, image_yscale, 0, eng::kBlack,
                      0.3);
  c.text(g.fontbig2, x, y + 19, "BUY LAND", centred_text(0.6, eng::kBlack, 0.3));
  if (priced) c.text(g.font1, x, y + 29, price, centred_text(goldscale, eng::kBlack, 0.3));
  c.sprite_ext(sprite, image_index, x, y, image_xscale, image_yscale, 0, eng::kWhite, image_alpha);
  if (g.gold < g.landcost)
    c.sprite_silhouette(sprite, image_index, x, y, image_xscale, image_yscale, 0, eng::kBlack, 0.4);
  c.text(g.fontbig2, x, y + 16, "BUY LAND", centred_text(0.6, eng::kWhite, image_alpha));
  if (priced) c.text(g.font1, x, y + 26, price, centred_text(goldscale, eng::kWhite, image_alpha));
}

// ---------------------------------------------------------------- the land panel

void oBuylandCont::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("top_y", top_y);
  v("bottom_y", bottom_y);
  v("close", close_mark);
  v("golddisplay", gold_display);
}

eng::EntityId start_mode_panel(eng::Entity& panel, double& top_y, double& bottom_y) {
  eng::World& w = panel.world();
  panel.depth = kModePanelDepth;
  panel.image_alpha = 0;
  const BannerRests r = banner_rests(w);
  top_y = r.top_closed;
  bottom_y = r.bottom_closed;
  panel.x = w.view().x;
  panel.y = w.view().y;
  eng::Entity& mark = w.create<oClose>(panel.x, panel.y);
  mark.depth = panel.depth - 1;
  return mark.id();
}

void oBuylandCont::on_create() {
  eng::World& w = world();
  close_mark = start_mode_panel(*this, top_y, bottom_y);
  // One mode gold counter serves both modes; it finds its bar by the mode.
  oGoldeditmode* gold = w.first<oGoldeditmode>();
  if (!gold) gold = &w.create<oGoldeditmode>(x, y);
  gold_display = gold->id();
  place_close_mark(w, close_mark, top_y, image_alpha, true);
}

void oBuylandCont::on_step() {
  eng::World& w = world();
  GameState& g = gs();
  image_alpha = g.landbuying == kModeBuyLand ? 1 : 0;
  if (pressed_on(w, close_mark) && allowed(w, Action::CloseLandPanel)) {
    const Sounds& s = sfx();
    play_sound(w, s.transition3);
    play_sound(w, s.menuclose1);
    play_sound(w, s.clickpop1);
    if (g.landbuying == kModeBuyLand) g.landbuying = kModeNormal;
  }
  slide_banners(*this, top_y, bottom_y, g.landbuying == kModeBuyLand);
}

// The panel and its close mark stand where the view is drawn: they come before the camera in
// the frame's order, and the view pans in this mode.
void oBuylandCont::on_end_step() {
  eng::World& w = world();
  x = w.view().x;
  y = w.view().y;
  const bool tutorial = w.exists<oTutorial>();
  place_close_mark(w, close_mark, top_y, image_alpha, !tutorial);
  if (eng::Entity* gold = w.get(gold_display)) gold->visible = !tutorial;
}

void oBuylandCont::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  draw_banners(w, top_y, bottom_y);
  if (w.exists<oTutorial>()) return;
  const GameState& g = gs();
  const eng::ViewRect& v = w.view();
  const char* title = "FARM\r\nEXPANSION";
  double cx = v.x + v.w / 2;
  // On a narrow phone the centred title would run into the gold counter on its left: the
  // texts move right just far enough to clear it.
  if (const eng::Entity* gold = w.get(gold_display); gold && gold->visible) {
    const double left = cx - eng::Canvas::text_width(g.fontbig, title) / 2.0;
    const double clear = gold->bbox().right + 1 + kTitleGap;
    if (left < clear) cx += clear - left;
  }
  c.text(g.fontbig, cx, top_y + 48, title, centred_text(1, eng::kWhite, 1));
  c.text(g.font1, cx, top_y + 100, std::string("COST: ").append(gold_price(g.landcost)),
         centred_text(1, eng::kWhite, 1));
}

void oBuylandCont::on_destroy() {
  eng::World& w = world();
  for (eng::EntityId id : {close_mark, gold_display})
    if (eng::Entity* e = w.get(id)) e->destroy();
}

// ---------------------------------------------------------------- markers

void oBuyland::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("selected", selected);
}

void oBuyland::on_create() {
  sprite = pics().sBuyland;
  image_speed = 0;
  image_index = 0;
  depth = kDepth;
  // A plot put on the cell by other means than a purchase (the developer's middle press)
  // takes the cell: the marker gives way to it, as a grass tuft does.
  collide_with(oSoil::static_kind());
  update_visibility();
}

void oBuyland::update_visibility() {
  eng::World& w = world();
  if (!w.exists<oTutorial>()) {
    visible = true;
    return;
  }
  // The tutorial lights the cells around the view's centre only.
  const eng::ViewRect& v = w.view();
  visible = cell_distance(x, y, v.x + v.w / 2, v.y + v.h / 2 + 16) <= 32;
}

void oBuyland::on_step() {
  eng::World& w = world();
  GameState& g = gs();
  update_visibility();
  if (oTutorial* t = w.first<oTutorial>(); t && w.count<oSoil>() > 8) {
    g.landbuying = kModeNormal;
    g.landcost = 150;
    t->stage = 10;
  }
  // Markers live only as long as the mode does.
  if (g.landbuying != kModeBuyLand) destroy();
}

void oBuyland::on_timer(int n) {
  if (n == 1) selected = 0;
}

void oBuyland::on_press() {
  selected = 1;
  set_timer(1, kTapFrames);
}

void oBuyland::on_release() {
  eng::World& w = world();
  GameState& g = gs();
  if (!visible || selected != 1 || !allowed(w, Action::BuyPlot)) return;
  const bool tutorial = w.exists<oTutorial>();
  if (tutorial ? w.count<oSoil>() >= 9 : g.gold < g.landcost) return;
  // The marker becomes an empty plot, with every rule of a new plot.
  const double px = x, py = y;
  destroy();
  w.create<oSoilempty>(px, py);
  w.create<oDust>(px + 16, py + 16);
  play_sound(w, sfx().buyland2);
  if (tutorial) return;  // the tutorial's plots are free
  g.gold -= g.landcost;
  g.landcost = next_landcost(g.landcost, w.count<oSoil>());
  if (g.gold < g.landcost) g.landbuying = kModeNormal;
}

void oBuyland::on_collision(eng::Entity&) {
  destroy();
}

void oBuyland::on_draw() {
  const GameState& g = gs();
  if (g.gold < g.landcost) return;
  world().canvas().sprite_ext(sprite, 0, x, y, 1, 1, 0, eng::kWhite, 0.65);
}

}  // namespace game
