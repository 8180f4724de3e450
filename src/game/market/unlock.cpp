#include "game/market/unlock.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/effects.h"
#include "game/core/util.h"
#include "game/market/customer.h"

namespace game {

std::string unlock_page_name(int frame) {
  if (const char* n = crop_name(frame + 1)) return n;
  return kAllCropsName;
}

namespace {

double clamp01(double a) {
  return std::max(0.0, std::min(1.0, a));
}

// The new crops are asked for by new customers: the row is emptied and refills itself.
void replace_customers(eng::World& w) {
  for (oCustomer* c : w.all<oCustomer>().to_vector())
    if (c->alive()) c->destroy();
}

// Backdrop, veil, card and rays: the part both pages share.
void page_draw_back(PageBase& p, int card_frame) {
  eng::World& w = p.world();
  eng::Canvas& c = w.canvas();
  const eng::ViewRect& v = w.view();
  const double a = p.image_alpha;
  if (a - 0.6 > 0)
    c.sprite_ext(pics().sRadialSpin, 0, p.x, v.y + v.h / 2, 1.1, 1.1, p.rot, eng::kWhite, a - 0.6);
  c.sprite_stretched(pics().sBlackPixel, 0, v.x - 5, v.y, v.w + 10, v.h, eng::kBlack, a / 2);
  c.sprite_ext(pics().sUnlockedPage, card_frame, p.x, p.y, 1, 1, 0, eng::kWhite, a);
  const eng::SpriteId r = pics().s_effect_unlock;
  c.sprite_ext(r, 0, p.x + 2, p.y - 15, 1, 1, p.rays, eng::kWhite, a);
  c.sprite_ext(r, 0, p.x + 2, p.y - 15, 1, 1, p.rays, eng::kWhite, a);
}

// A text in white over its black copy.
void shadowed(eng::Canvas& c, const eng::Font& f, double x, double y, const std::string& s,
              eng::TextStyle st, double dy, double shadow_alpha, double alpha,
              const std::string& shadow_text, double sxs = 1, double sys = 1) {
  eng::TextStyle sh = st;
  sh.color = eng::kBlack;
  sh.alpha = clamp01(shadow_alpha);
  sh.xscale = st.xscale * sxs;
  sh.yscale = st.yscale * sys;
  if (sh.alpha > 0) c.text(f, x, y + dy, shadow_text, sh);
  st.color = eng::kWhite;
  st.alpha = clamp01(alpha);
  c.text(f, x, y, s, st);
}

}  // namespace

// ---------------------------------------------------------------- both pages

// As a page appears: it drops in and fades in, the crop sways, and the farm is put back to plain
// play underneath.
void PageBase::on_create() {
  eng::World& w = world();
  depth = kDepth;
  image_speed = 0;
  tween(y, 50, y, 30, eng::Ease::OutBack);
  tween(image_xscale, 3, 4, 60, eng::Ease::InOutSine, eng::TweenMode::Forever);
  tween(image_yscale, 3, 4, 60, eng::Ease::InOutSine, eng::TweenMode::Forever);
  tween(image_angle, -10, 10, 150, eng::Ease::InOutSine, eng::TweenMode::Forever);
  tween(image_alpha, 0, 1, 40, eng::Ease::OutExpo);
  set_timer(2, hold_);

  close_menus(w);
  dim_farm(w, false);
  gs().landbuying = kModeNormal;
}

// Both pages turn their rays and backdrop at one pace.
void PageBase::on_step() {
  rays += 0.5;
  rot -= 0.2;
}

// Timer 2 begins the close, timer 0 ends it.
void PageBase::on_timer(int n) {
  if (n == 2) {
    rise_away(*this, image_alpha);
    set_timer(0, kClose);
  }
  if (n == 0) destroy();
}

void PageBase::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("rays", rays);
  v("rot", rot);
}

// ---------------------------------------------------------------- unlock page

void oFoodUnlocked::describe(eng::FieldVisitor& v) {
  PageBase::describe(v);
  v("name", name);
}

void oFoodUnlocked::on_create() {
  sprite = pics().sBuyIcons;
  // The crop just unlocked; the boss that creates the page names the frame too.
  image_index = gs().foodunlocked - 1;
  PageBase::on_create();
  name = unlock_page_name(int(image_index));
}

void oFoodUnlocked::on_step() {
  PageBase::on_step();
  name = unlock_page_name(int(image_index));
}

void oFoodUnlocked::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  const double a = image_alpha;
  page_draw_back(*this, 0);  // the card with the ribbon for the crop's name

  const double sx = image_xscale, sy = image_yscale, ang = image_angle;
  const int frame = int(image_index);
  if (valid_crop(frame + 1)) {
    // The crop stands raised on the card: a shadow, three darkened layers, then the crop.
    c.sprite_silhouette(sprite, frame, x, y - 12, sx + 0.15, sy + 0.15, ang, eng::kBlack,
                        clamp01(a - 0.8));
    const eng::SpriteId extra = pics().sUnlockextra;
    const double layer_dy[3] = {19, 21, 23};
    const double layer_dark[3] = {0.5, 0.7, 0.9};
    for (int i = 0; i < 3; ++i) {
      c.sprite_ext(extra, frame, x, y - layer_dy[i], sx, sy, ang, eng::kWhite, a);
      c.sprite_silhouette(extra, frame, x, y - layer_dy[i], sx, sy, ang, eng::kBlack,
                          clamp01(a - layer_dark[i]));
    }
    c.sprite_ext(sprite, frame, x, y - 25, sx, sy, ang, eng::kWhite, a);
  } else {
    // After the last crop: every crop of the farm in a ring round the spotlight, turning with
    // the rays, the biggest unlock of all.
    const double cx = x, cy = y - 25;
    const double radius = 34 + (sx - 3) * 4;
    for (int i = 0; i < kCrops; ++i) {
      const double t = (rays * 0.6 + i * 360.0 / kCrops) * 3.14159265358979 / 180;
      const double ix = cx + std::cos(t) * radius, iy = cy + std::sin(t) * radius * 0.8;
      c.sprite_silhouette(sprite, i, ix, iy + 2, 1, 1, 0, eng::kBlack, clamp01(a - 0.6));
      c.sprite_ext(sprite, i, ix, iy, 1, 1, 0, eng::kWhite, a);
    }
    c.sprite_ext(pics().s_effect_unlock, 0, cx, cy, 0.5, 0.5, -rays * 2, eng::kWhite, a);
  }

  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  shadowed(c, gs().fontbig, x, y + 22, name, st, 3, a - 0.8, a, name, 1.05, 1.025);
  st.xscale = st.yscale = 0.7;
  shadowed(c, gs().fontbig2, x, y + 47, "UNLOCKED!", st, 3, a - 0.8, a, "UNLOCKED", 0.725 / 0.7,
           0.725 / 0.7);
}

void oFoodUnlocked::on_destroy() {
  eng::World& w = world();
  replace_customers(w);
  // An interstitial advert between stages, shown by the advert loader in the next frame.
  request_interstitial(w);
}

// ---------------------------------------------------------------- finished page

void oFinishedGame::on_create() {
  sprite = 0;
  PageBase::on_create();
}

void oFinishedGame::on_draw() {
  eng::Canvas& c = world().canvas();
  const double a = image_alpha;
  page_draw_back(*this, 1);  // the card with its ribbon raised for the message
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  shadowed(c, gs().fontbig, x, y - 20, "CONGRATS!", st, 5, a - 0.8, a, "CONGRATS!");
  st.xscale = st.yscale = 0.7;
  // The wrapping width and the line spacing are room units; the text call takes them in the
  // font's own pixels, before its 70 % scale.
  st.wrap_width = int(175 / 0.7);
  st.line_sep = int(18 / 0.7);
  const std::string msg = "You have Finished the game!";
  shadowed(c, gs().fontbig2, x, y + 15, msg, st, 5, a - 0.8, a, msg);
}

void oFinishedGame::on_destroy() {
  replace_customers(world());
}

}  // namespace game
