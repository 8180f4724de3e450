#include "game/rewards/spin.h"

#include <algorithm>
#include <cmath>

#include "engine/datetime.h"
#include "engine/render/canvas.h"
#include "game/core/effects.h"
#include "game/core/util.h"
#include "game/market/counters.h"
#include "game/rewards/panel_look.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The panel's timers.
constexpr int kRiseTimer = 1;      // rises (or, as an extra spin, starts its wheel)
constexpr int kTutorialTimer = 2;  // goes at once if it finds the tutorial
// The wheel's.
constexpr int kSlowTimer = 0;  // full speed is over: slow down
constexpr int kPickTimer = 1;  // the chosen prize is picked, the others shrink
// The prizes'.
constexpr int kRestTimer = 0;  // plays its pile's animation again
constexpr int kSparkleTimer = 1;
constexpr int kFanfareTimer = 2;
constexpr int kTickTimer = 3;

oPlayAddButton* button(const eng::World& w, eng::EntityId id) {
  return w.get<oPlayAddButton>(id);
}

// A point `r` from (cx, cy) at `deg` degrees counter-clockwise from the right.
void polar(double cx, double cy, double r, double deg, double& px, double& py) {
  const double a = deg * kPi / 180;
  px = cx + r * std::cos(a);
  py = cy - r * std::sin(a);
}

}  // namespace

// ---------------------------------------------------------------- the panel

void oSpin::describe(eng::FieldVisitor& v) {
  oWatchAdAsk::describe(v);
  v("spin", spin);
  v("GemButton", GemButton);
  v("OkButton", OkButton);
  v("gem", gem);
  v("respin", respin);
  v("rot", rot);
}

oSpinWheel* oSpin::wheel() const {
  return world().get<oSpinWheel>(spin);
}

bool oSpin::buttons_shown() const {
  const oPlayAddButton* ok = button(world(), OkButton);
  return ok && ok->visible;
}

// Its own creation, not the offer panel's: three buttons, no close mark, and it starts moving
// only in its next frame (until then it is not drawn, wherever it was made).
void oSpin::on_create() {
  eng::World& w = world();
  sprite = pics().sSpinPanel;
  image_speed = 0;
  image_index = 0;
  depth = kDepth;
  visible = false;
  auto make_button = [&](eng::SpriteId s) {
    auto& b = w.create<oPlayAddButton>(x, y);
    b.sprite = s;
    b.depth = kButtonDepth;
    b.visible = false;
    return b.id();
  };
  PlayButton = make_button(pics().sPlayAd);
  GemButton = make_button(pics().sSpendGem);
  OkButton = make_button(pics().sAccept);
  gem = double(w.rng().irange(1, oSpinWheel::kPrizes));
  respin = 0;
  auto& wheel = w.create<oSpinWheel>(x, y - kWheelAbove);
  spin = wheel.id();
  wheel.attach(*this);
  dim_farm(w, true);
  selected = 0;
  message.clear();
  set_timer(kRiseTimer, 1);
  set_timer(kTutorialTimer, 1);
}

void oSpin::on_timer(int n) {
  eng::World& w = world();
  switch (n) {
    case kRiseTimer: {
      visible = true;
      if (respin == 0) {
        const eng::ViewRect& v = w.view();
        tween = eng::Entity::tween(y, v.y + v.h + picture_h() + kRiseFrom, middle_y(), kSlideFrames,
                                   eng::Ease::OutExpo);
      } else {
        y = middle_y();
        if (oSpinWheel* wh = wheel()) {
          wh->y = y - kWheelAbove;
          wh->start();
        }
      }
      break;
    }
    case kTutorialTimer:
      if (w.exists<oTutorial>()) destroy();
      break;
    default:
      oWatchAdAsk::on_timer(n);
      break;
  }
}

void oSpin::on_step() {
  // The offer panel's frame work: it follows the view sideways.
  oWatchAdAsk::on_step();
  if (!alive()) return;
  eng::World& w = world();
  oSpinWheel* wh = wheel();
  // 1. Lit while the wheel is at work, until the result shows.
  image_index = wh && wh->spinning != 0 && !buttons_shown() ? 1 : 0;
  // 2.
  if (wh) {
    wh->x = x;
    wh->y = y - kWheelAbove;
  }
  // 3.
  rot -= 0.3;
  // 4. The buttons come once the chosen prize has grown past 1.5.
  if (wh && !buttons_shown()) {
    const auto* chosen = w.get<oSpinRewards>(wh->chosen);
    if (chosen && chosen->image_xscale > 1.5) {
      if (auto* ok = button(w, OkButton)) ok->visible = true;
      for (eng::EntityId id : {PlayButton, GemButton})
        if (auto* b = button(w, id)) b->visible = respin == 0;
    }
  }
  // 5. They stand still (no pulse), under the wheel.
  const double by = y + kButtonsBelow;
  auto put = [&](eng::EntityId id, double dx) {
    if (auto* b = button(w, id)) {
      b->x = x + dx;
      b->y = by;
      w.tweens().cancel(b->tween);
    }
  };
  put(GemButton, kGemDx);
  put(PlayButton, kPlayDx);
  put(OkButton, respin == 1 ? 0 : kOkDx);
  // 6.
  const eng::ViewRect& v = w.view();
  if (y > v.y + v.h + picture_h() + 70) destroy();
}

void oSpin::on_end_step() {
  for (eng::EntityId id : {PlayButton, GemButton, OkButton}) fit_button(world(), id);
}

void oSpin::on_global_press() {
  eng::World& w = world();
  if (!buttons_shown()) return;
  const oPlayAddButton* play = button(w, PlayButton);
  const bool play_shown = play && play->visible;
  const bool play_unspent = play && !play->spent();
  // 1. A video for another spin.
  if (play_shown && pointer_on(PlayButton)) ask_for_video();
  // 2. A gem for another spin.
  const oPlayAddButton* g = button(w, GemButton);
  if (g && g->visible && pointer_on(GemButton) && gs().gems >= 1 && play_unspent) {
    button(w, PlayButton)->spend();
    gs().gems -= 1;
    spin_again();
    return;
  }
  // 3. The claim.
  oPlayAddButton* ok = button(w, OkButton);
  if (ok && ok->visible && pointer_on(OkButton) && !ok->spent()) {
    ok->spend();
    claim();
  }
}

void oSpin::grant() {
  oPlayAddButton* play = button(world(), PlayButton);
  if (!play || play->spent()) return;
  play->spend();
  spin_again();
}

void oSpin::spin_again() {
  eng::World& w = world();
  const double px = x, py = y;
  destroy();  // the prize on this wheel is given up, and the day's spin is used
  auto& next = w.create<oSpin>(px, py);
  next.respin = 1;
  next.visible = true;  // it takes this panel's place at once: no frame without a panel
}

void oSpin::claim() {
  eng::World& w = world();
  if (oSpinWheel* wh = wheel())
    if (const auto* prize = w.get<oSpinRewards>(wh->chosen)) {
      if (prize->gold()) gs().gold += prize->value;
      if (prize->gems()) gs().gems += prize->value;
    }
  play_sound(w, sfx().menuclose1);
  play_sound(w, sfx().clickpop1);
  dim_farm(w, false);
  destroy();
}

void oSpin::on_destroy() {
  oWatchAdAsk::on_destroy();
  eng::World& w = world();
  gs().lastspin = eng::day_of_year(w.now());
  for (eng::EntityId id : {spin, GemButton, OkButton})
    if (auto* e = w.get(id)) e->destroy();
  dim_farm(w, false);
}

void oSpin::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding() || !sprite) return;
  const eng::ViewRect& v = w.view();
  const GameState& g = gs();
  c.sprite_ext(pics().sRadialSpin, 0, x, v.y + v.h / 2, 1.1, 1.1, rot, eng::kWhite, 0.075);
  draw_self();
  const oSpinWheel* wh = wheel();
  if (buttons_shown()) {
    eng::TextStyle st = centred();
    st.wrap_width = 20;
    st.line_sep = 10;
    if (respin == 0) panel_text(c, g.font1, x - 28, y + 47, "Spin again?", st, 0, false);
    panel_text(c, g.font1, x + (respin == 0 ? kOkDx : 0), y + 47, "Claim Prize", st, 0, false);
  } else if (wh && wh->spinning == 0) {
    eng::TextStyle st = centred();
    st.wrap_width = 150;
    st.line_sep = 18;
    panel_text(c, g.fontbig2, x, y + 50, "DAILY BONUS SPIN!", st, 0, false);
    panel_text(c, g.font1, x, y + 83, "Tap to spin", centred(), 0, true);
  }
}

// ---------------------------------------------------------------- the wheel

void oSpinWheel::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("curspd", curspd);
  v("topspd", topspd);
  v("rot", rot);
  v("spinning", spinning);
  v("chosen", chosen);
  v("overlay", overlay);
  v("ontop", ontop);
  v("rotstop", rotstop);
  v("panel", panel);
}

void oSpinWheel::on_create() {
  sprite = pics().sSpinWheel;
  image_speed = 0;
  depth = kDepth;
  curspd = 0;
  topspd = 15;
  rot = 0;
  spinning = 0;
  overlay = 0;
  chosen = 0;
  visible = false;
}

void oSpinWheel::attach(const oSpin& p) {
  eng::World& w = world();
  panel = p.id();
  auto& top = w.create<oOntop>(x, y);
  top.depth = kOntopDepth;
  top.visible = false;
  ontop = top.id();
  for (int i = 1; i <= kPrizes; ++i) {
    double px = 0, py = 0;
    polar(x, y, kMadeRadius, kSlot * i + kSlot / 2, px, py);
    w.create<oSpinRewards>(px, py).setup(*this, p);
  }
}

std::vector<oSpinRewards*> oSpinWheel::prizes() const {
  std::vector<oSpinRewards*> out;
  for (auto& r : world().all<oSpinRewards>())
    if (r.wheel == id()) out.push_back(&r);
  std::sort(out.begin(), out.end(),
            [](const oSpinRewards* a, const oSpinRewards* b) { return a->num < b->num; });
  return out;
}

bool oSpinWheel::stopped() const {
  return spinning == 2 && eng::reached(curspd, 0) && !world().tweens().field_running(&curspd);
}

void oSpinWheel::on_press() {
  start();
}

void oSpinWheel::start() {
  eng::World& w = world();
  oSpin* p = w.get<oSpin>(panel);
  if (!p || spinning != 0 || !(p->y - p->middle_y() < 2)) return;
  for (int i = 0; i < 4; ++i) play_sound(w, sfx().SpinStart);
  p->tween = p->eng::Entity::tween(p->y, p->middle_y(), p->middle_y() + oSpin::kSink,
                                   oSpin::kSinkFrames, eng::Ease::OutExpo);
  spinning = 1;
  set_timer(kSlowTimer, int(100 + w.rng().real(60)));
}

void oSpinWheel::on_step() {
  eng::World& w = world();
  eng::Tweens& t = w.tweens();
  const oSpin* p = w.get<oSpin>(panel);
  visible = p && p->visible;
  auto* chosen_prize = w.get<oSpinRewards>(chosen);
  // 1. The overlay rides on the centre until the chosen prize has grown to 1.6.
  if (chosen_prize && chosen_prize->image_xscale >= 1.6) ontop_away_ = true;
  if (auto* top = w.get(ontop)) {
    top->x = x;
    top->y = y;
    top->visible = visible && !ontop_away_;
  }
  // 2. Wind back a little, then up to full speed.
  if (spinning == 1 && curspd == 0 && !t.field_running(&curspd))
    tween(curspd, 0, topspd, kSpeedUpFrames, eng::Ease::InBack);
  // 3. Full speed is over: slow down. (A speed that came to full speed by an animation that
  // computes its end is no exact match; within a hair is full speed.)
  if (spinning == 2 && eng::reached(curspd, topspd) && !t.field_running(&curspd))
    tween(curspd, topspd, 0, kSlowDownFrames, eng::Ease::OutSine);
  // 4. The prizes ride on the wheel until they begin an animation of their own.
  for (oSpinRewards* r : prizes())
    if (r->tween == 0) polar(x, y, kPrizeRadius, rot + kSlot * r->num, r->x, r->y);
  // 5.
  rot += curspd;
  // 6. Just stopped.
  if (stopped() && chosen == 0) settle();
}

void oSpinWheel::settle() {
  eng::World& w = world();
  rotstop = std::round(rot / kSlot) * kSlot;
  tween(rot, rot, rotstop, kSettleFrames, eng::Ease::OutQuint);
  tween(overlay, 0, 0.5, 50, eng::Ease::OutQuint, eng::TweenMode::Once, 30);
  // The prize nearest the bottom: the one the resting angle puts exactly there.
  const double bx = x, by = y + kChooseBelow;
  double best = 0;
  for (oSpinRewards* r : prizes()) {
    const double d = (r->x - bx) * (r->x - bx) + (r->y - by) * (r->y - by);
    if (chosen == 0 || d < best) {
      chosen = r->id();
      best = d;
    }
  }
  if (oSpin* p = w.get<oSpin>(panel))
    p->tween = p->eng::Entity::tween(p->y, p->middle_y() + oSpin::kSink, p->middle_y(),
                                     oSpin::kSinkFrames, eng::Ease::OutExpo);
  set_timer(kPickTimer, 30);
}

void oSpinWheel::on_timer(int n) {
  if (n == kSlowTimer) {
    spinning = 2;
  } else if (n == kPickTimer) {
    for (oSpinRewards* r : prizes()) {
      if (r->id() == chosen)
        r->picked = 1;
      else if (r->tween == 0)
        r->tween = r->eng::Entity::tween(r->image_xscale, 1, 0, 30, eng::Ease::InBack);
    }
  }
}

void oSpinWheel::on_destroy() {
  eng::World& w = world();
  for (oSpinRewards* r : prizes()) r->destroy();
  if (auto* top = w.get(ontop)) top->destroy();
}

void oSpinWheel::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding() || !sprite) return;
  c.sprite_silhouette(sprite, 0, x, y + 4, 1, 1, 0, eng::kBlack, 0.3);
  // The segments turn 22.5 degrees further than the prizes' angles, so each prize rides in the
  // middle of its segment; faster, blurred layers stack over them.
  const double a = rot + kSlot / 2;
  if (curspd <= topspd - 8) c.sprite_ext(sprite, 1, x, y, 1, 1, a, eng::kWhite, 1);
  if (curspd > topspd - 8) c.sprite_ext(sprite, 2, x, y, 1, 1, a, eng::kWhite, 1);
  if (curspd > topspd - 6) c.sprite_ext(sprite, 3, x, y, 1, 1, a, eng::kWhite, 1);
  if (curspd > topspd - 4) c.sprite_ext(sprite, 4, x, y, 1, 1, a, eng::kWhite, 1);
  if (curspd > topspd - 2) c.sprite_ext(sprite, 5, x, y, 1, 1, a, eng::kWhite, 1);
  c.sprite(sprite, 0, x, y);
  if (stopped() && overlay > 0) c.sprite_silhouette(sprite, 6, x, y, 1, 1, 0, eng::kBlack, overlay);
}

// ---------------------------------------------------------------- the prizes

void oSpinRewards::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("num", num);
  v("value", value);
  v("picked", picked);
  v("pulse", pulse);
  v("sound", sound);
  v("rays", rays);
  v("tween", tween);
  v("wheel", wheel);
}

bool oSpinRewards::gold() const {
  return sprite != 0 && sprite == pics().iSpinGold;
}

bool oSpinRewards::gems() const {
  return sprite != 0 && sprite == pics().iSpinGems;
}

void oSpinRewards::on_create() {
  depth = oSpinWheel::kPrizeDepth;
  image_speed = 0;
  visible = false;
}

void oSpinRewards::setup(const oSpinWheel& wh, const oSpin& panel) {
  eng::World& w = world();
  wheel = wh.id();
  // 1. Its slot: the prizes of its wheel so far, itself included.
  num = double(wh.prizes().size());
  // 2. A pile of gold four times in five, of gems once; the panel's gem slot always gems.
  const bool gold_pile = w.rng().irange(1, kGoldWeight + kGemWeight) <= kGoldWeight;
  sprite = gold_pile ? pics().iSpinGold : pics().iSpinGems;
  if (num == panel.gem) sprite = pics().iSpinGems;
  // 3. Gold grows with the crops unlocked; gems are 1 to 4.
  value = gold() ? std::round(50 + w.rng().real(250) * gs().foodunlocked)
                 : double(w.rng().irange(1, 4));
  // 4. Its pile plays from a random frame.
  image_index = double(w.rng().irange(0, frame_count() - 1));
  image_speed = kAnimSpeed;
  // 5.
  set_timer(kSparkleTimer, int(w.rng().irange(1, 10)));
}

void oSpinRewards::on_animation_end() {
  image_speed = 0;
  image_index = 0;
  set_timer(kRestTimer, int(world().rng().irange(60, 120)));
}

void oSpinRewards::on_timer(int n) {
  eng::World& w = world();
  switch (n) {
    case kRestTimer:
      image_speed = kAnimSpeed;
      break;
    case kSparkleTimer:
      if (image_xscale > 1.4)
        w.create<oSparkle2>(x + w.rng().range(-15, 15), y + w.rng().range(-28, 2));
      set_timer(kSparkleTimer, int(w.rng().irange(10, 20)));
      break;
    case kFanfareTimer:
      for (eng::SoundId s : {sfx().prize1, sfx().prize2, sfx().prize1, sfx().prize2})
        play_sound(w, s);
      break;
    case kTickTimer:
      sound = 0;
      break;
    default:
      break;
  }
}

void oSpinRewards::on_step() {
  eng::World& w = world();
  image_yscale = image_xscale;
  rays -= 0.5;
  const oSpinWheel* wh = w.get<oSpinWheel>(wheel);
  if (!wh) return;
  visible = wh->visible;
  // 1. Picked: after a moment it flies to the wheel's centre (where the wheel comes to rest) and
  // grows, to a fanfare.
  if (picked == 1 && pulse == 0) {
    pulse = 1;
    double cx = wh->x, cy = wh->y;
    if (const oSpin* p = w.get<oSpin>(wh->panel)) cy = p->middle_y() - oSpin::kWheelAbove;
    eng::Entity::tween(x, x, cx, 55, eng::Ease::OutExpo, eng::TweenMode::Once, 30);
    eng::Entity::tween(y, y, cy, 55, eng::Ease::OutExpo, eng::TweenMode::Once, 30);
    tween = eng::Entity::tween(image_xscale, 1, 1.75, 70, eng::Ease::OutElastic,
                               eng::TweenMode::Once, 30);
    set_timer(kFanfareTimer, 30);
  }
  // 2. The tick, once per pass of the pointer's flap.
  const double dx = x - (wh->x + kTickDx), dy = y - (wh->y + kTickDy);
  if (dx * dx + dy * dy <= kTickReach * kTickReach) {
    if (sound == 0) {
      play_sound(w, sfx().SpinTick);
      sound = 1;
    }
    set_timer(kTickTimer, std::max(1, int(30 - wh->curspd)));
  }
}

void oSpinRewards::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding() || !sprite) return;
  const GameState& g = gs();
  const double s = image_xscale;
  const std::string amount = counter_text(value);
  c.sprite_silhouette(sprite, image_index, x, y + 3 * s, s, s, 0, eng::kBlack, 0.3);
  eng::TextStyle st = centred(s);
  st.color = eng::kBlack;
  st.alpha = 0.3;
  if (g.font1.valid()) c.text(g.font1, x, y + 1 * s, amount, st);
  if (s > 1.4) c.sprite_ext(pics().s_effect_unlock, 0, x, y, 0.9, 0.9, rays, eng::kWhite, 0.8);
  c.sprite_ext(sprite, image_index, x, y, s, s, 0, eng::kWhite, image_alpha);
  st.color = eng::kWhite;
  st.alpha = 1;
  if (g.font1.valid()) c.text(g.font1, x, y - 2 * s, amount, st);
}

}  // namespace game
