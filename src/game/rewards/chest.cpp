#include "game/rewards/chest.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/market/coins.h"
#include "game/market/counters.h"
#include "game/market/customer.h"
#include "game/rewards/panel_look.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

constexpr int kSparkleTimer = 0;  // the notification's and the chest's sparkles
constexpr int kSprayTimer = 1;    // the chest's coins
constexpr int kLastPayment = 0;   // the panel's timer after a doubling

oPlayAddButton* button(const eng::World& w, eng::EntityId id) {
  return w.get<oPlayAddButton>(id);
}

// A gold amount as the game writes one: behind the coin mark.
std::string gold_text(double amount) {
  std::string s = ",";
  s += counter_text(amount);
  return s;
}

}  // namespace

// ---------------------------------------------------------------- the notification

void oChest_notification::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("tween", tween);
}

void oChest_notification::on_create() {
  sprite = pics().sChest_notification;
  image_speed = 0;
  depth = kDepth;
  tween = eng::Entity::tween(image_xscale, 1, kPulseTop, kPulseFrames, eng::Ease::InOutSine,
                             eng::TweenMode::Forever);
  image_yscale = image_xscale;
  set_timer(kSparkleTimer, 1);
  place();
}

void oChest_notification::place() {
  const eng::ViewRect& v = world().view();
  x = v.x + kLeft;
  y = v.y + kBelowTop;
  // What it covers at the top of its pulse, its backing (still, a unit lower) included.
  double left = 0, right = 0, up = 0, down = 0;
  for (eng::SpriteId s : {sprite, pics().sNotification_back}) {
    const eng::Picture* p = world().assets().picture(s);
    if (!p) continue;
    const bool icon = s == sprite;
    const double k = icon ? kPulseTop : 1, dy = icon ? 0 : 1;
    left = std::max(left, p->xorig * k);
    right = std::max(right, (p->w - p->xorig) * k);
    up = std::max(up, p->yorig * k - dy);
    down = std::max(down, (p->h - p->yorig) * k + dy);
  }
  eng::BBox box;
  box.left = std::floor(x - left);
  box.right = std::ceil(x + right) - 1;
  box.top = std::floor(y - up);
  box.bottom = std::ceil(y + down) - 1;
  const eng::BBox row = customer_row_box(v);
  if (box.overlaps(row)) y = std::ceil(row.bottom + 1 + up);
}

void oChest_notification::on_step() {
  image_yscale = image_xscale;
  place();
}

void oChest_notification::on_timer(int n) {
  if (n != kSparkleTimer) return;
  eng::World& w = world();
  if (w.exists<oTutorial>()) {
    destroy();
    return;
  }
  auto& s = w.create<oSparkle2>(x + w.rng().range(-6, 6), y + w.rng().range(-6, 6));
  s.depth = depth - 1;  // just over the notification, under the dimmed farm's veil
  set_timer(kSparkleTimer, int(w.rng().irange(20, 30)));
}

void oChest_notification::on_press() {
  eng::World& w = world();
  if (!allowed(w, Action::OpenChest)) return;
  gs().lastchest = w.now();
  play_sound(w, sfx().chestsound);
  const eng::ViewRect& v = w.view();
  w.create<oChest>(v.x + v.w / 2, v.y + v.h);
  destroy();
}

void oChest_notification::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding() || !sprite) return;
  c.sprite_ext(pics().sNotification_back, 0, x, y + 1, 1, 1, 0, eng::kWhite, image_alpha);
  c.sprite_silhouette(sprite, 0, x, y + 2, image_xscale, image_yscale, 0, eng::kBlack, 0.5);
  c.sprite_ext(sprite, 0, x, y, image_xscale, image_yscale, 0, eng::kWhite, image_alpha);
}

// ---------------------------------------------------------------- the panel

void oChest::describe(eng::FieldVisitor& v) {
  oWatchAdAsk::describe(v);
  v("chest", chest);
  v("goldammount", goldammount);
  v("GemButton", GemButton);
  v("scale", scale);
  v("rays", rays);
  v("rot", rot);
}

oChestSprite* oChest::chest_sprite() const {
  return world().get<oChestSprite>(chest);
}

bool oChest::opened_and_still() const {
  const oChestSprite* c = chest_sprite();
  return c && c->open == 1 && !c->animating();
}

bool oChest::offers_spent() const {
  const oPlayAddButton* play = button(world(), PlayButton);
  const oPlayAddButton* gem = button(world(), GemButton);
  return (!play || play->spent()) && (!gem || gem->spent());
}

bool oChest::payment_pending() const {
  const oChestSprite* c = chest_sprite();
  return (c && c->open == 1 && c->animating()) || timer(kLastPayment) > 0;
}

void oChest::on_create() {
  eng::World& w = world();
  sprite = pics().sChestPanel;
  oWatchAdAsk::on_create();
  message = "You have unlocked a";
  message2 = "CHEST";
  auto& c = w.create<oChestSprite>(x, y);
  c.panel = id();
  chest = c.id();
  goldammount = std::round(10 + w.rng().real(100) * gs().foodunlocked);
  if (oPlayAddButton* play = button(w, PlayButton)) play->sprite = pics().sPlayAdx2;
  auto& gem = w.create<oPlayAddButton>(x, y + kButtonBelow);
  gem.sprite = pics().sSpendGem;
  gem.depth = kButtonDepth;
  GemButton = gem.id();
  eng::Entity::tween(scale, 1.2, 1.5, 45, eng::Ease::InOutSine, eng::TweenMode::Forever);
}

void oChest::on_step() {
  oWatchAdAsk::on_step();
  if (!alive()) return;
  eng::World& w = world();
  if (oChestSprite* c = chest_sprite()) {
    c->x = x;
    c->y = y;
  }
  // The amount and the offers show once the chest has opened and stands still; the close mark
  // only while the offers are still open.
  const bool shown = opened_and_still();
  if (oPlayAddButton* play = button(w, PlayButton)) {
    play->x = x + kButtonsDx;
    play->y = y + kButtonsDy;
    play->visible = shown;
  }
  if (oPlayAddButton* gem = button(w, GemButton)) {
    gem->x = x - kButtonsDx;
    gem->y = y + kButtonsDy;
    gem->visible = shown;
  }
  if (auto* mark = w.get<oClose>(close_mark)) mark->visible = shown && !offers_spent();
  rays += 0.5;
  rot -= 0.3;
  const eng::ViewRect& v = w.view();
  if (y > v.y + v.h + picture_h() + 70) destroy();
}

void oChest::on_end_step() {
  fit_button(world(), PlayButton);
  fit_button(world(), GemButton);
}

void oChest::on_global_press() {
  eng::World& w = world();
  const double mx = w.mouse_x(), my = w.mouse_y();
  const oChestSprite* c = chest_sprite();
  // 1. A press off the panel (its close mark counts as off it) closes it once the chest has been
  // opened, but never while gold it has shown is still to be paid.
  const auto* mark = w.get<oClose>(close_mark);
  const bool on_mark = mark && mark->visible && mark->hit(mx, my);
  if ((!hit(mx, my) || on_mark) && !sliding() && c && c->open == 1 && !payment_pending()) {
    slide_away();
    return;
  }
  // The offers take presses only while they show and are unused: a hidden button lies under
  // the chest, and a spent one has nothing left to pay.
  const bool offers = opened_and_still() && !offers_spent();
  // 2. Watch a video to double.
  if (offers && pointer_on(PlayButton)) ask_for_video();
  // 3. Pay a gem to double.
  if (offers && pointer_on(GemButton) && gs().gems >= 1) {
    gs().gems -= 1;
    double_reward();
  }
}

void oChest::grant() {
  if (!offers_spent()) double_reward();
}

void oChest::double_reward() {
  eng::World& w = world();
  if (oPlayAddButton* play = button(w, PlayButton)) play->spend();
  if (oPlayAddButton* gem = button(w, GemButton)) gem->spend();
  set_timer(kLastPayment, kDoubledFrames);
  if (oChestSprite* c = chest_sprite()) c->open_again();
}

void oChest::on_timer(int n) {
  if (n != kLastPayment) {
    oWatchAdAsk::on_timer(n);
    return;
  }
  // The last payment and the slide away wait for the chest's second opening to pay first, so
  // however long it plays, no payment goes with the panel.
  const oChestSprite* c = chest_sprite();
  if (c && c->animating()) {
    set_timer(kLastPayment, 1);
    return;
  }
  gs().gold += goldammount;
  dim_farm(world(), false);
  tween = eng::Entity::tween(y, middle_y(), gone_y(), kSlideFrames, eng::Ease::OutBack);
}

void oChest::on_destroy() {
  oWatchAdAsk::on_destroy();
  eng::World& w = world();
  if (auto* gem = w.get(GemButton)) gem->destroy();
  if (auto* c = w.get(chest)) c->destroy();
}

void oChest::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding() || !sprite) return;
  const GameState& g = gs();
  c.sprite_ext(pics().sRadialSpin, 0, x, y, 1.1, 1.1, rot, eng::kWhite, 0.075 * image_alpha);
  draw_self();
  const eng::SpriteId glow = pics().s_effect_unlock;
  c.sprite_ext(glow, 0, x + 2, y + 5, 1, 1, rays, eng::kWhite, image_alpha);
  c.sprite_ext(glow, 0, x + 2, y + 5, 1, 1, rays, eng::kWhite, image_alpha);
  const oChestSprite* chest_now = chest_sprite();
  if (!chest_now) return;
  if (chest_now->open == 0) {
    panel_text(c, g.font1, x, y - 65, message, centred(), 5, true, image_alpha);
    eng::TextStyle st = centred();
    st.wrap_width = 140;
    st.line_sep = 18;
    panel_text(c, g.fontbig2, x, y - 47, message2, st, 5, false, image_alpha);
  } else if (opened_and_still()) {
    const bool doubled = offers_spent();
    const double amount = doubled ? 2 * goldammount : goldammount;
    panel_text(c, g.fontbig2, x, y - 61, gold_text(amount), centred(doubled ? scale : 1.2), 5,
               false, image_alpha);
    panel_text(c, g.font1, x, y - 46, "Gold", centred(), 4, true, image_alpha);
  }
}

// ---------------------------------------------------------------- the chest

void oChestSprite::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("open", open);
  v("coins", coins);
  v("tween", tween);
  v("panel", panel);
}

void oChestSprite::on_create() {
  sprite = pics().sChest;
  image_index = 0;
  image_speed = 0;
  depth = kDepth;
  tween =
      eng::Entity::tween(image_xscale, 2, 2.2, 45, eng::Ease::InOutSine, eng::TweenMode::Forever);
  image_yscale = image_xscale;
  open = 0;
  coins = kCoins;
  set_timer(kSparkleTimer, 1);
}

void oChestSprite::on_timer(int n) {
  eng::World& w = world();
  if (n == kSparkleTimer) {
    // Sparkles only while the chest is shut.
    if (std::floor(image_index) != 0) return;
    w.create<oSparkle2>(x + w.rng().range(-20, 20), y + w.rng().range(-15, 15));
    set_timer(kSparkleTimer, int(w.rng().irange(5, 20)));
  } else if (n == kSprayTimer) {
    if (coins <= 0) return;
    w.create<oGoldsprayup2>(x + w.rng().range(-10, 10), y + w.rng().range(-4, 4));
    coins -= 1;
    if (coins > 0) set_timer(kSprayTimer, 2);
  }
}

void oChestSprite::on_press() {
  if (open != 0) return;
  eng::World& w = world();
  play_sound(w, sfx().chestopen);
  play_sound(w, sfx().chestunlock);
  play_sound(w, sfx().chestunlock);
  open = 1;
  image_speed = kOpenSpeed;
}

void oChestSprite::on_step() {
  image_yscale = image_xscale;
  // At the lid's first crack the pulse stops and the coins start (once: the pulse is the mark).
  eng::Tweens& t = world().tweens();
  if (std::floor(image_index) == kCoinsFrame && t.running(tween)) {
    t.cancel(tween);
    set_timer(kSprayTimer, 1);
  }
}

void oChestSprite::on_animation_end() {
  image_speed = 0;
  image_index = frame_count() - 1;
  if (const oChest* p = world().get<oChest>(panel)) gs().gold += p->goldammount;
}

void oChestSprite::open_again() {
  image_index = kAgainFrame;
  image_speed = kAgainSpeed;
  coins = kCoinsAgain;
  set_timer(kSprayTimer, 1);
}

void oChestSprite::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding() || !sprite) return;
  c.sprite_silhouette(sprite, image_index, x, y + 4, image_xscale, image_yscale, 0, eng::kBlack,
                      0.3);
  draw_self();
}

}  // namespace game
