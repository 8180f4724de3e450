#include "game/shop/tray.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/canvas.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// Drawing depths: the entries above the tray, its overlay above both; the basket button
// (depth -700) covers entries scrolled left of the tray.
constexpr double kTrayDepth = -600;
constexpr double kStripDepth = -605;
constexpr double kEntryDepth = -610;
constexpr double kTopDepth = -620;
constexpr double kButtonTrayDepth = -640;

const oFoodtray* the_tray(const eng::World& w) {
  return w.first<oFoodtray>();
}

// The entry's own picture: a strip with one frame per crop. The crop icon strip serves unless
// the art gives the entries a strip of their own.
eng::SpriteId entry_picture(const eng::World& w) {
  const eng::SpriteId own = pics().sBuyFood;
  const eng::Picture* p = w.assets().picture(own);
  if (p && p->frame_count() >= kCrops) return own;
  return pics().sBuyIcons;
}

}  // namespace

double entry_cost(CropId c, double foodunlocked) {
  if (c == 1) return foodunlocked > 2 ? 6 : 3;
  if (c == 2) return foodunlocked == 2 ? 10 : 12;
  return crop_cost(c);
}

// ---------------------------------------------------------------- the tray

double oFoodtray::half_height() const {
  const eng::Picture* p = picture();
  return p ? p->h / 2.0 : 32;
}

void oFoodtray::place() {
  const eng::ViewRect& v = world().view();
  x = v.x + 60;
  y = 16 + v.h - half_height() - gs().banner_h2;
}

void oFoodtray::on_create() {
  auto& w = world();
  sprite = pics().sFoodtray;
  image_speed = 0;
  depth = kTrayDepth;
  // Placed before the strip is made, so the entries start at their resting height.
  place();
  w.create<oTray_Top>(x, y);
  w.create<oContFoodScroll>(x, y);
}

// At the end of the frame, from the view as drawn; the overlay, the strip and the entries, which
// come after the tray in the frame's order, then follow it.
void oFoodtray::on_end_step() {
  place();
}

namespace {

// Both overlay kinds wear the same picture over the tray and follow it at the end of the frame;
// they differ in whether they take its frame.
void dress_tray_top(eng::Entity& e) {
  e.sprite = pics().sTray_Top;
  e.image_speed = 0;
  e.depth = kTopDepth;
}

const oFoodtray* follow_tray(eng::Entity& e) {
  const oFoodtray* t = the_tray(e.world());
  if (t) {
    e.x = t->x;
    e.y = t->y;
  }
  return t;
}

}  // namespace

void oTray_Top::on_create() {
  dress_tray_top(*this);
}

void oTray_Top::on_end_step() {
  follow_tray(*this);
}

void oTrayTop::on_create() {
  dress_tray_top(*this);
}

void oTrayTop::on_end_step() {
  if (const oFoodtray* t = follow_tray(*this)) image_index = t->image_index;
}

// ---------------------------------------------------------------- the strip

double oContFoodScroll::left_stop(double tray_x) const {
  // The last entry stands 20 units inside the view's right edge, or inside the button tray's left
  // edge where that tray stands: under it the last crops could never be tapped (a tap on the
  // button tray buys nothing), and the game could not be finished.
  eng::World& w = world();
  double right = w.view().x + w.view().w;
  if (const oButtonsTray2* b = w.first<oButtonsTray2>()) right = std::min(right, b->bbox().left);
  return tray_x + ini_f_x - kEntries * kSpacing + (right - w.view().x) - 80;
}

void oContFoodScroll::on_create() {
  auto& w = world();
  depth = kStripDepth;
  ini_f_x = 0;
  f_x = 0;
  for (int k = 0; k < kEntries; ++k) {
    auto& e = w.create<oBuyFood>(x + 32 + kSpacing * k, y - 2);
    e.setup(k + 1, k);
  }
}

void oContFoodScroll::on_step() {
  auto& w = world();
  const oFoodtray* tray = the_tray(w);
  const double tx = tray ? tray->x : x;
  const eng::ViewRect& v = w.view();
  const double mx = w.mouse_x(), my = w.mouse_y();
  const bool zone = mx > v.x + 60 && my > v.y + v.h - 40 - gs().banner_h2;

  if (zone && allowed(w, Action::ScrollTray)) {
    if (w.mouse_pressed()) {
      mx1 = mx;
      scroll2 = 1;
    }
    if (w.mouse_down()) mx2 = mx;
  } else if (w.mouse_pressed()) {
    mx1 = mx2;
    scroll2 = 0;
  }

  if (w.mouse_down() && scroll2 == 1) {
    mx1 += scroll_spd;
    scroll_spd = (mx2 - mx1) * 0.2;
    mx2 = mx;
  }

  if (scroll_spd != 0) {
    scroll_spd -= scroll_spd * 0.05;
    x += scroll_spd;
  }

  if (std::floor(mx1) == std::floor(mx2) && !w.mouse_down()) scroll2 = 0;

  if (x > tx + ini_f_x) {
    x = tx + ini_f_x;
    mx1 = mx2;
    scroll_spd = 0;
  }
  const double lowest = left_stop(tx);
  if (x < lowest) {
    x = lowest;
    mx1 = mx2;
    scroll_spd = 0;
  }
}

void oContFoodScroll::on_end_step() {
  auto& w = world();
  const oFoodtray* tray = the_tray(w);
  const double tx = tray ? tray->x : x, ty = tray ? tray->y : y;
  // At rest the strip rides with the tray (and so with the camera); while dragged the offset
  // follows the strip.
  if (scroll2 == 0)
    x = tx + f_x;
  else
    f_x = x - tx;
  for (auto& e : w.all<oBuyFood>()) {
    e.x = x + e.f_x;
    e.y = ty;
  }
}

void oContFoodScroll::describe(eng::FieldVisitor& v) {
  eng::Entity::describe(v);
  v("scroll2", scroll2);
  v("mx1", mx1);
  v("mx2", mx2);
  v("scroll_spd", scroll_spd);
  v("ini_f_x", ini_f_x);
  v("f_x", f_x);
}

// ---------------------------------------------------------------- an entry

void oBuyFood::on_create() {
  sprite = entry_picture(world());
  mask = pics().sBuyFoodMask;  // the press lands where the icon and its price are drawn
  image_speed = 0;
  depth = kEntryDepth;
  image_xscale = image_yscale = scale;
}

void oBuyFood::setup(CropId c, int k) {
  crop = c;
  image_index = crop_frame(c);
  f_x = 32 + 32.0 * k;
  cost = crop_cost(c);
  overrides();
  unlocked = c <= gs().foodunlocked ? 1 : 0;
}

void oBuyFood::overrides() {
  if (crop == 1 || crop == 2) cost = entry_cost(CropId(crop), gs().foodunlocked);
}

void oBuyFood::on_step() {
  overrides();
  image_xscale = image_yscale = scale;
}

double oBuyFood::half_width() const {
  return 8 * scale;  // the icon's and its shadow's; the widest price, 1404, is a little narrower
}

// Entries scrolled towards the tray's left end fade out over the last 16 units before their
// left edge reaches the tray's x, where the drag zone ends: so no part of one shows outside it,
// over the grass beside the basket button (where they cannot be bought anyway).
double oBuyFood::edge_fade() const {
  const oFoodtray* t = the_tray(world());
  if (!t) return 1;
  return std::clamp((x - half_width() - t->x) / 16.0, 0.0, 1.0);
}

void oBuyFood::on_end_step() {
  unlocked = crop <= gs().foodunlocked ? 1 : 0;
}

void oBuyFood::on_timer(int n) {
  if (n == 0) clickable = 0;
}

void oBuyFood::on_press() {
  auto& w = world();
  if (!allowed(w, Action::PressTrayEntry)) return;
  if (const oTutorial* t = w.first<oTutorial>(); t && t->stage != 1) return;
  // Locked entries remember the press too, so their release can still say "not enough gold".
  xpress = x;
  if (unlocked != 1) return;
  clickable = 1;
  set_timer(0, 10);
}

void oBuyFood::on_release() {
  auto& w = world();
  GameState& g = gs();
  // A tap, not a scroll: the strip has not carried the entry away since the press.
  if (!(std::abs(x - xpress) < 1)) return;
  if (!allowed(w, Action::BuyFromTray)) return;
  if (w.at<oBasket_button>(w.mouse_x(), w.mouse_y())) return;
  // Nor one hidden under the button tray at the strip's right end: a tap on the tray's face
  // buys nothing the player cannot see.
  if (const oButtonsTray2* b = w.at<oButtonsTray2>(w.mouse_x(), w.mouse_y()); b && b->visible)
    return;

  if (g.gold < cost) play_sound(w, sfx().errorbuy);

  const oFoodtray* tray = the_tray(w);
  const double tx = tray ? tray->x : w.view().x + 60;
  if (!(w.mouse_x() > tx && g.gold >= cost && clickable == 1)) return;

  const eng::ViewRect& v = w.view();
  const oSoilempty* plot = w.nearest<oSoilempty>(v.x + v.w / 2 - 16, v.y + v.h / 2 + 16);
  if (!plot) {
    play_sound(w, sfx().errorbuy);
    if (eng::SoundId s = sfx().errorbuy) w.audio().set_volume(s, 0.7);
    return;
  }
  w.tweens().cancel_field(&scale);
  tween =
      eng::Entity::tween(scale, 1.8, 2.5, 6, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
  oFood* p = create_plant(w, CropId(crop), plot->x, plot->y);
  if (p && g.doubleplant == 1 && p->level == 0) p->upgrade = 1;
  g.gold -= cost;
}

void oBuyFood::on_draw() {
  auto& w = world();
  auto& c = w.canvas();
  const double f = image_index, fade = edge_fade();
  if (fade <= 0) return;
  // A locked crop's silhouette takes the icon's place, inside the tray like every other part.
  if (unlocked != 1) {
    c.sprite_silhouette(sprite, f, x, y + kIconDrop, scale, scale, 0, eng::kBlack, 0.5 * fade);
    return;
  }
  const double a = image_alpha * fade;
  c.sprite_silhouette(pics().sBuyIcons2_shadow, f, x, y + kIconDrop + 6, scale, scale, 0,
                      eng::kBlack, 0.35 * fade);
  c.sprite_ext(sprite, f, x, y + kIconDrop + 1.5, scale, scale, 0, eng::kWhite, a);
  c.sprite_silhouette(sprite, f, x, y + kIconDrop + 1.5, scale, scale, 0, eng::kBlack, 0.2 * fade);
  c.sprite_ext(sprite, f, x, y + kIconDrop, scale, scale, 0, eng::kWhite, a);
  if (gs().gold < cost)
    c.sprite_silhouette(sprite, f, x, y + kIconDrop, scale, scale, 0, eng::kBlack, a / 2);
  const eng::Font& font = gs().fontgold;
  if (font.valid()) {
    eng::TextStyle st;
    st.halign = eng::HAlign::Center;
    st.valign = eng::VAlign::Middle;
    st.xscale = st.yscale = kPriceScale;
    st.alpha = fade;
    c.text(font, x, y + kPriceDrop, std::to_string(long(cost)), st);
  }
}

void oBuyFood::describe(eng::FieldVisitor& v) {
  eng::Entity::describe(v);
  v("crop", crop);
  v("f_x", f_x);
  v("cost", cost);
  v("unlocked", unlocked);
  v("clickable", clickable);
  v("xpress", xpress);
  v("scale", scale);
  v("tween", tween);
}

// ---------------------------------------------------------------- the button tray

void oButtonsTray2::place() {
  const eng::ViewRect& v = world().view();
  x = v.x + v.w;
  y = v.y + v.h - 40 - gs().banner_h2;
}

void oButtonsTray2::on_create() {
  auto& w = world();
  sprite = pics().sButtonsTray2;
  image_speed = 0;
  depth = kButtonTrayDepth;
  place();
  // The menu buttons on it place themselves relative to it.
  w.create<oShop>(x, y);
  w.create<oStorage>(x, y);
  w.create<oOptions>(x, y);
}

void oButtonsTray2::on_step() {
  visible = allowed(world(), Action::ShowButtonTray);
}

// At the end of the frame, from the view as drawn; the menu buttons on it follow it.
void oButtonsTray2::on_end_step() {
  place();
}

}  // namespace game
