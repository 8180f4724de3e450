#include "game/rewards/boosters.h"

#include <cmath>

#include "game/core/gates.h"
#include "game/core/media.h"
#include "game/core/util.h"
#include "game/rewards/offers.h"
#include "game/rewards/panel_look.h"

namespace game {
namespace {

// The plate's layers: its shadow, the veil of a running LVL2 SEEDS and the disabled look.
constexpr double kShadowDrop = 6, kShadowAlpha = 0.3, kRunningVeil = 0.7, kDisabledVeil = 0.5;
// The texts under the icon: the label, and "Watch AD" or "Active" under it.
constexpr double kLabelY = 16, kLabelScale = 0.6, kStateY = 25, kStateScale = 0.7;
constexpr double kCopyDrop = 3;  // its black copy, at 30 % as on the panels
// The countdown over the icon: a black disc, the white pie on it, the time under it.
constexpr double kPieAbove = 6, kDiscRadius = 12, kPieRadius = 10, kPieAlpha = 0.75;
constexpr double kTimeBelow = 3, kTimeScale = 0.8;
// 2X BASKET's status line.
constexpr double kStatusAbove = 20, kStatusScale = 0.7;

bool video_ready(const eng::World& w) {
  eng::AdService* ads = w.platform().ads;
  return ads && ads->reward_status() == "Ready";
}

// A text in white over its black copy a little lower.
void shadowed(eng::Canvas& c, const eng::Font& f, double x, double y, const std::string& s,
              double scale) {
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.xscale = st.yscale = scale;
  panel_text(c, f, x, y, s, st, kCopyDrop, false);
}

}  // namespace

// ---------------------------------------------------------------- the booster's rules

void BoosterBase::on_create() {
  const Look l = look();
  sprite = l.icon;
  mask = pics().sShopIcons1;  // the whole plate takes the press
  image_index = 0;
  image_speed = kIconSpeed;
  flag() = 0;
  follow_shop_panel(*this, l.at);
}

void BoosterBase::restart_icon() {
  image_index = 0;
  image_speed = kIconSpeed;
}

void BoosterBase::on_step() {
  const Look l = look();
  if (running()) {
    image_index = l.running_frame;
    image_speed = 0;
    set_timer(kIconTimer, 0);
  } else if (image_speed == 0 && timers[kIconTimer] == 0) {
    restart_icon();  // it has just stopped running
  }
  const double fps = eng::World::fps();
  minutes = std::floor(timer / fps / 60);
  seconds = std::fmod(std::round(timer / fps), 60);
  time_string = std::to_string(int(minutes)) + ":" + std::to_string(int(seconds));
}

void BoosterBase::on_animation_end() {
  if (running()) return;
  image_index = frame_count() - 1;
  image_speed = 0;
  set_timer(kIconTimer, kIconRest);
}

void BoosterBase::on_timer(int n) {
  eng::World& w = world();
  GameState& g = gs();
  switch (n) {
    case kIconTimer:
      if (!running()) restart_icon();
      break;
    case kCountdownTimer:
      if (timer > 0) {
        if (g.pause != 1) timer -= 1;
        set_timer(kCountdownTimer, 1);
      } else {
        flag() = 0;
      }
      break;
    case kGrantTimer:
      if (selected == 1 && allowed(w, Action::GrantBooster) && flag() == 0) {
        if (timer == 0) timer = kRunFrames;
        set_timer(kCountdownTimer, 1);
        flag() = 1;
      }
      selected = 0;
      break;
    default:
      break;
  }
}

void BoosterBase::on_press() {
  eng::World& w = world();
  if (flag() != 0) return;
  if (ask_for_video(w, selected) && look().pauses) gs().pause = 1;
}

void BoosterBase::on_async(const eng::AsyncEvent& e) {
  // Every booster hears every video's outcome, whoever asked for it; only a chosen one is
  // granted (timer 3).
  switch (video_event(e)) {
    case VideoEvent::Watched:
      set_timer(kGrantTimer, 1);
      break;
    case VideoEvent::Closed:
      gs().pause = 0;
      request_rewarded_video(world());
      break;
    case VideoEvent::None:
      break;
  }
}

// ---------------------------------------------------------------- the look

BoosterBase::Look oDoublePlant::look() const {
  return {kShopDoublePlant, pics().sBoostSeeds, 23, "LVL2 SEEDS", false};
}
BoosterBase::Look oGoldBasket::look() const {
  return {kShopGoldBasket, pics().sBoostBasket, 24, "2X BASKET", true};
}

void BoosterBase::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  const GameState& g = gs();
  const Look l = look();
  // The plate on its shadow, the icon on the plate.
  c.sprite_silhouette(pics().sShopIcons, 0, x, y + kShadowDrop, 1, 1, 0, eng::kBlack, kShadowAlpha);
  c.sprite(pics().sShopIcons1, 0, x, y);
  c.sprite(sprite, image_index, x, y);
  draw_extra();
  shadowed(c, g.fontbig2, x, y + kLabelY, l.label, kLabelScale);
  shadowed(c, g.font1, x, y + kStateY, state_text(), kStateScale);
  if (running()) {
    c.circle(x, y - kPieAbove, kDiscRadius, eng::kBlack, 1);
    c.pie(x, y - kPieAbove, timer, kRunFrames, eng::kWhite, kPieRadius, kPieAlpha);
    eng::TextStyle st;
    st.halign = eng::HAlign::Center;
    st.xscale = st.yscale = kTimeScale;
    c.text(g.font1, x, y + kTimeBelow, time_string, st);
  } else if (!video_ready(w)) {
    c.sprite_silhouette(pics().sShopIcons, 0, x, y, 1, 1, 0, eng::kBlack, kDisabledVeil);
  }
}

void oDoublePlant::draw_extra() {
  if (running())
    world().canvas().sprite_silhouette(pics().sShopIcons, 0, x, y, 1, 1, 0, eng::kBlack,
                                       kRunningVeil);
}

void oGoldBasket::draw_extra() {
  eng::World& w = world();
  eng::AdService* ads = w.platform().ads;
  if (!ads) return;
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.xscale = st.yscale = kStatusScale;
  w.canvas().text(gs().font1, x, y - kStatusAbove, ads->reward_status(), st);
}

void BoosterBase::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("timer", timer);
  v("minutes", minutes);
  v("seconds", seconds);
  v("time_string", time_string);
  v("selected", selected);
}

// ---------------------------------------------------------------- the developer's switch

void oGoldBasket1::on_create() {
  sprite = pics().sGoldBasket1;
  image_speed = 0;
  follow_shop_panel(*this, kAt);
}

void BoosterBase::on_end_step() {
  follow_shop_panel(*this, look().at);
}

void oGoldBasket1::on_end_step() {
  follow_shop_panel(*this, kAt);
}

void oGoldBasket1::on_press() {
  eng::World& w = world();
  if (gate_unlock_page(w)) return;
  GameState& g = gs();
  const bool on = g.goldbasket == 0;
  g.goldbasket = on ? 1 : 0;
  if (eng::Dialogs* d = w.platform().dialogs)
    d->message(on ? "Gold Basket Activated" : "Gold Basket De-Activated");
}

}  // namespace game
