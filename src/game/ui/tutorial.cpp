#include "game/ui/tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/tween.h"
#include "game/core/media.h"
#include "game/core/util.h"
#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/market/counters.h"
#include "game/market/customer.h"
#include "game/rewards/ads.h"
#include "game/shop/land.h"
#include "game/shop/tray.h"
#include "game/ui/menus.h"

namespace game {

namespace {

// The texts, as the player reads them.
constexpr const char* kWelcome = "WELCOME \r\nTO YOUR \r\nFARM!";
constexpr const char* kBuy = "Tap here to buy plants!";
constexpr const char* kMerge = "Merge two of the same plant to upgrade.";
constexpr const char* kBasket = "Drag basket over plants to collect food.";
constexpr const char* kSell = "Tap on the customer to sell food!";
constexpr const char* kGold = "Make sales to earn Gold and unlock new plants.";
constexpr const char* kStorage = "This is your storage.\r\nTap to view.";
constexpr const char* kShop = "This is the Shop.\r\nTap to view.";
constexpr const char* kBuyLand = "Tap to buy more plots of land.";
constexpr const char* kPlots = "Tap on the + icons to buy 7 more plots.";

// The starting plots lie around (room centre, 223); the middle customer stands at the room's
// centre, its order near y 75 and its body near y 81.
constexpr double kPlotsY = 223, kOrderY = 75, kCustomerY = 81;

constexpr double kDark = 0.75;      // the dark layer's opacity
constexpr double kRim = 2;          // every opening's rim, in units
constexpr double kNear = 20;        // the text shows once the spotlight is this near its target
constexpr double kMargin = 2;       // the text keeps this far inside the view
constexpr double kShadowDrop = 4;   // the text's shadow, this much lower
constexpr double kShadowAlpha = 0.3;
constexpr double kEndRadius = 400;  // the last widening ends the tutorial past this radius
// The rims are white: they read on the dark layer and on every part of the farm.
constexpr eng::Color kRimColour = eng::kWhite;

double room_mid(const eng::World& w) { return w.room_width() / 2.0; }

const oBuyFood* tomato_entry(const eng::World& w) {
  for (auto& e : w.all<oBuyFood>())
    if (e.crop == 1) return &e;
  return w.first<oBuyFood>();
}

}  // namespace

oTutorial::~oTutorial() {
  // A room's end frees its entities without their removal rules; the layer goes with us.
  if (surf) world().canvas().layer_free(surf);
}

void oTutorial::on_create() {
  eng::World& w = world();
  // We show the welcome (stage 0) for the first 150 frames of a new game: a new player meets
  // the farm before the first instruction, and timer 1 then starts stage 1.
  stage = 0;
  curx = w.view().x + 92;
  cury = 350;
  curscale = 0;
  stagescale = 0;
  spd = 50;
  message.clear();
  depth = kDepth;
  visible = false;
  // The saved farm is loaded by the time the farm's first frame begins (the loader comes right
  // after us in the room); deciding then, before any rule of that frame runs, keeps a loaded
  // game from ever meeting the tutorial's gates.
  set_timer(0, 1);
  set_timer(1, kWelcomeFrames);
}

void oTutorial::on_timer(int n) {
  eng::World& w = world();
  switch (n) {
    case 0:
      // A game loaded from a save has its plants: it needs no tutorial.
      if (w.exists<oFood>()) {
        for_loaded_game_ = true;
        destroy();
      }
      break;
    case 1:
      // Only the welcome moves on: a player already past it keeps the stage reached.
      if (stage < 1) stage = 1;
      break;
    case 2:
      if (stage != 7) break;
      // The storage panel closes as a press outside it would close it.
      for (auto& m : w.all<oMenuStorage>()) m.open = 0;
      close_menus(w);
      dim_farm(w, false);
      play_sound(w, sfx().menuclose1);
      play_sound(w, sfx().clickpop1);
      stage = 8;
      break;
    default:
      break;
  }
}

void oTutorial::on_step() {
  eng::World& w = world();
  if (stage <= 1 && !w.exists<oFood>()) visible = true;
  stage_rules();
  keep_text_in_view();
  glide();
  if (const oBasket* b = w.first<oBasket>()) {
    basketx = b->x;
    baskety = b->y;
  } else if (const oBasket_button* bb = w.first<oBasket_button>()) {
    basketx = bb->x;
    baskety = bb->y;
  }
  depth = stage >= 9 ? kDepthLand : stage >= 8 ? kDepthShop : kDepth;
  if (curscale > kEndRadius) finish();
}

void oTutorial::stage_rules() {
  eng::World& w = world();
  GameState& g = gs();
  const eng::ViewRect& v = w.view();
  const double vcx = v.x + v.w / 2, vcy = v.y + v.h / 2;
  const auto target = [&](double x, double y, double r, double frames) {
    stagex = x;
    stagey = y;
    stagescale = r;
    spd = frames;
  };
  const auto text_above = [&](double dx, double gap) {
    textx = curx + dx;
    texty = cury - curscale - gap;
  };
  const auto text_below = [&](double gap) {
    textx = curx;
    texty = cury + curscale + gap;
  };
  oFood* first = w.first<oFood>();
  const bool flying = w.exists<oFoodcollected>();

  switch (int(stage)) {
    case 0:
      message = kWelcome;
      target(vcx, vcy, 0, 50);
      textx = vcx;
      texty = vcy;
      break;
    case 1:
      message = kBuy;
      if (const oBuyFood* e = tomato_entry(w)) target(e->x, e->y + 16, 25, 50);
      text_above(0, 30);
      if (w.count<oFood>() > 1) stage = 2;
      break;
    case 2:
      message = kMerge;
      target(room_mid(w), kPlotsY, 40, 90);
      text_above(0, 30);
      for (auto& f : w.all<oFood>())
        if (f.level == 2 && !f.popping()) {
          stage = 3;
          break;
        }
      break;
    case 3:
      message = kBasket;
      if (const oBasket_button* b = w.first<oBasket_button>()) target(b->x, b->y, 50, 50);
      text_above(45, 40);
      if (w.exists<oBasket>()) stage = 4;
      break;
    case 4:
      message.clear();
      if (first) target(first->x + 15, first->y + 15, 30, 30);
      // The harvest that is in comes first: a basket let go before its food has landed is
      // home before the last icon, and the player who harvested enough goes on to sell rather
      // than back to the basket. Only a basket put back with too little food goes back to 3.
      if (w.exists<oCustomer>() && g.tomato > 3 && !flying) {
        stage = 5;
        target(room_mid(w), kOrderY, 40, spd);
        message = kSell;
        text_below(30);
      } else if (!w.exists<oBasket>() && !flying) {
        stage = 3;
      }
      // The first flying icon shows above the dark layer, on its way to the basket button.
      if (oFoodcollected* icon = w.first<oFoodcollected>()) icon->depth = depth - 1;
      break;
    case 5:
      message = kSell;
      target(room_mid(w), kCustomerY, 40, 60);
      text_below(30);
      if (g.gold > 5) stage = 6;
      break;
    case 6:
      message = kGold;
      if (const oGoldhud* c = w.first<oGoldhud>()) target(c->x, c->y + 5, 50, 60);
      textx = curx + 60;
      texty = cury + 75;
      // The radius only comes near 50 (each frame's glide starts again from where it is).
      if (eng::reached(curscale, 50)) stage = 7;
      break;
    case 7:
      message = kStorage;
      if (const oStorage* s = w.first<oStorage>()) target(s->x, s->y, 25, 60);
      text_above(-48, 30);
      break;
    case 8: {
      message = kShop;
      const oShop* s = w.first<oShop>();
      if (s && s->opentut == 0)
        target(s->x, s->y, 25, 60);
      else
        target(vcx, vcy, 50, 60);
      text_above(-20, 30);
      break;
    }
    case 9:
      if (g.landbuying == kModeNormal) {
        // BUY LAND is open to the player whatever the gold.
        g.landcost = 0;
        message = kBuyLand;
        if (const oBuyLand_button* b = w.first<oBuyLand_button>()) target(b->x, b->y, 50, 60);
        text_below(20);
      } else {
        message = kPlots;
        target(vcx, vcy + 20, 140, 60);
        textx = curx;
        texty = cury - curscale + 25;
      }
      break;
    case 10:
      g.landcost = 150;
      message.clear();
      target(vcx, vcy, 500, 230);
      break;
    default:
      break;
  }
}

void oTutorial::glide() {
  eng::World& w = world();
  eng::Tweens& t = w.tweens();
  const int frames = int(spd);
  // A new glide from where the spotlight is, every frame: it follows a target that moves and
  // slows as it comes near. At the merge stage it waits in place until a plant stands.
  if (stage != 2 || w.exists<oFood>()) {
    t.cancel_field(&curx);
    t.cancel_field(&cury);
    tween(curx, curx, stagex, frames, eng::Ease::OutExpo);
    tween(cury, cury, stagey, frames, eng::Ease::OutExpo);
  }
  t.cancel_field(&curscale);
  tween(curscale, curscale, stagescale, frames, eng::Ease::OutExpo);
}

oTutorial::Box oTutorial::text_box() const {
  const GameState& g = gs();
  const bool big = stage == 0;
  const eng::Font& f = big ? g.fontbig : g.font1;
  const double tw = eng::Canvas::text_width(f, message, big ? -1 : kWrap);
  const double th = eng::Canvas::text_height(f, message, big ? -1 : kWrap, big ? -1 : kLineSep);
  return {textx - tw / 2, texty - th / 2, textx + tw / 2, texty + th / 2 + kShadowDrop};
}

namespace {

// Whether the box meets the ring between radii r1 and r2 around (cx, cy).
bool box_meets_ring(const oTutorial::Box& b, double cx, double cy, double r1, double r2) {
  const double nx = std::clamp(cx, b.x1, b.x2), ny = std::clamp(cy, b.y1, b.y2);
  const double near = std::hypot(nx - cx, ny - cy);
  const double fx = std::max(std::abs(b.x1 - cx), std::abs(b.x2 - cx));
  const double fy = std::max(std::abs(b.y1 - cy), std::abs(b.y2 - cy));
  const double far = std::hypot(fx, fy);
  return near <= r2 && far >= r1;
}

}  // namespace

// On a narrow view the places the stages give can put the text past the view's edge, or across
// the spotlight's rim: it moves inside the view, and then off the rim, above or below the
// opening, whichever lies nearer and fits.
void oTutorial::keep_text_in_view() {
  if (message.empty() || stage == 0) return;
  eng::World& w = world();
  const eng::ViewRect& v = w.view();
  Box b = text_box();
  const double hw = (b.x2 - b.x1) / 2, top = texty - b.y1, bottom = b.y2 - texty;
  // While the land mode's banners are in, the text keeps between them (they lie in front).
  double area_top = v.y, area_bottom = v.y + v.h;
  if (stage == 9 && gs().landbuying == kModeBuyLand) {
    const BannerRests r = banner_rests(w);
    const eng::Picture* t = w.assets().picture(pics().sBuyLandTop);
    const eng::Picture* d = w.assets().picture(pics().sBuyLandBottom);
    area_top = std::max(area_top, r.top_open + (t ? t->h : 0));
    area_bottom = std::min(area_bottom, r.bottom_open - (d ? d->h : 0));
  }
  const auto clamp_in = [&](double& x, double& y) {
    x = std::clamp(x, v.x + kMargin + hw, v.x + v.w - kMargin - hw);
    y = std::clamp(y, area_top + kMargin + top, area_bottom - kMargin - bottom);
  };
  clamp_in(textx, texty);
  b = text_box();
  const double r1 = curscale, r2 = curscale + kRim;
  if (!box_meets_ring(b, curx, cury, r1, r2)) return;
  // Clear of the rim above or below the opening (a box that clears the ring's top or bottom
  // point vertically clears the whole ring).
  const double above = cury - r2 - 1 - bottom, below = cury + r2 + 1 + top;
  double best_x = textx, best_y = texty;
  bool found = false;
  for (double y : {above, below}) {
    double x = textx, yy = y;
    clamp_in(x, yy);
    Box c{x - hw, yy - top, x + hw, yy + bottom};
    if (box_meets_ring(c, curx, cury, r1, r2)) continue;
    if (!found || std::abs(yy - texty) < std::abs(best_y - texty)) {
      best_x = x;
      best_y = yy;
      found = true;
    }
  }
  if (found) {
    textx = best_x;
    texty = best_y;
  }
}

bool oTutorial::text_shown() const {
  if (message.empty()) return false;
  if (stage == 3 || stage == 4) return true;
  return std::hypot(curx - stagex, cury - stagey) <= kNear;
}

void oTutorial::redraw_layer() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  // The layer stands for the whole room and keeps only what the view shows, as it is redrawn
  // every frame; it is made anew when the platform has discarded it.
  if (!c.layer_exists(surf)) surf = c.layer_create(w.room_width(), w.room_height());
  c.set_target(surf);
  c.clear_target(eng::kBlack, kDark);
  const oFood* first = w.first<oFood>();
  const bool several = w.count<oFood>() > 1;
  const bool flying = w.exists<oFoodcollected>();
  const double px = first ? first->x + 15 : 0, py = first ? first->y + 15 : 0;
  const bool plant_discs =
      first && (stage == 1 || (stage == 2 && std::hypot(curx - stagex, cury - stagey) > 2));
  const bool basket_path = first && (stage == 3 || stage == 4);
  // First the rims in the rim colour, then the openings cut with the same shapes, smaller.
  for (int pass = 0; pass < 2; ++pass) {
    const bool cut = pass == 1;
    const double grow = cut ? 0 : kRim;
    const eng::Color col = cut ? eng::kBlack : kRimColour;
    c.set_cut(cut);
    c.circle(curx, cury, std::max(0.0, curscale) + grow, col, 1);
    if (plant_discs) {
      c.circle(px, py, 20 + grow, col, 1);
      if (several) c.circle(px, py - 32, 20 + grow, col, 1);
    }
    if (basket_path) {
      c.circle(px, py, 20 + grow, col, 1);
      if (!flying) {
        c.line(px, py, basketx, baskety, col, 1, 20 + 2 * grow);
        c.circle(basketx, baskety, 25 + grow, col, 1);
      }
    }
  }
  c.set_cut(false);
  c.set_target(0);
}

void oTutorial::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  redraw_layer();
  c.draw_layer(surf, 0, 0, eng::kWhite, 1);
  if (!text_shown()) return;
  const GameState& g = gs();
  const bool big = stage == 0;
  const eng::Font& f = big ? g.fontbig : g.font1;
  if (!f.valid()) return;
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.valign = eng::VAlign::Middle;
  if (!big) {
    st.wrap_width = kWrap;
    st.line_sep = kLineSep;
  }
  st.color = eng::kBlack;
  st.alpha = kShadowAlpha;
  c.text(f, textx, texty + kShadowDrop, message, st);
  st.color = eng::kWhite;
  st.alpha = 1;
  c.text(f, textx, texty, message, st);
}

void oTutorial::finish() {
  eng::World& w = world();
  GameState& g = gs();
  g.landcost = 150;
  g.gold = 8;
  // Written in the next frame, when the tutorial is gone and saves are allowed again.
  request_save(w);
  eng::Canvas& c = w.canvas();
  if (c.layer_exists(surf)) {
    c.set_target(surf);
    c.clear_target(eng::kBlack, 0.5);
    c.set_target(0);
    c.layer_free(surf);
  }
  surf = 0;
  destroy();
}

void oTutorial::on_destroy() {
  // The banner it held back comes up now. A loaded game's banner keeps its own moment, two
  // seconds in, which the advert loader gives it.
  if (!for_loaded_game_) place_banner(world());
}

void oTutorial::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("stage", stage);
  v("curx", curx);
  v("cury", cury);
  v("curscale", curscale);
  v("stagex", stagex);
  v("stagey", stagey);
  v("stagescale", stagescale);
  v("spd", spd);
  v("message", message);
  v("textx", textx);
  v("texty", texty);
  v("basketx", basketx);
  v("baskety", baskety);
  v("surf", surf);
}

}  // namespace game
