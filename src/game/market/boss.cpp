#include "game/market/boss.h"

#include <cmath>
#include <string>

#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/market/customer.h"
#include "game/market/cutscene.h"
#include "game/market/unlock.h"
#include "game/rewards/rewards.h"

namespace game {

double boss_wantnumber(double f) {
  if (f == 1) return 30;
  if (f == 2) return 60;
  return 50 * std::ceil(f / 1.5);
}

double boss_levelneeded_growth(double f) {
  return 20 * std::ceil(f / 2);
}

void call_boss_when_due(eng::World& w) {
  if (gs().level >= gs().levelneeded && allowed(w, Action::CallBoss)) w.create<oBoss>(0, 0);
}

void oBoss::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("index", index);
  describe_sale(v, *this);
  v("food", food);
  v("destroy", leaving);
  v("flashalpha", flashalpha);
  v("rays", rays);
  v("pulse", pulse);
  v("pulse_y", pulse_y);
  v("fade", fade);
}

void oBoss::on_create() {
  eng::World& w = world();
  const double f = gs().foodunlocked;
  sprite = pics().sBoss;
  image_speed = 0;
  depth = kDepth;

  // The first 25 bosses are the characters of their crops; once every crop is out, any of them
  // may come back.
  index = f < kCrops ? f - 1 : double(w.rng().irange(0, kCrops - 1));
  image_index = index;
  // Past the last crop the boss asks for anything up to f, which may name no crop at all.
  want = f <= kCrops ? f : double(w.rng().irange(1, int64_t(f)));
  wantnumber = boss_wantnumber(f);
  payment = 10;
  coins = 10;

  x = w.view().x + w.view().w / 2 - 0.5;
  tween(y, -5, kRestY, int(w.rng().irange(25, 35)), eng::Ease::OutBounce);
  tween(image_alpha, 0, 1, 20, eng::Ease::InOutExpo);
  set_timer(6, kSceneDelay);
  set_timer(4, 1);
  set_timer(0, 1);
}

bool oBoss::can_serve() const {
  const eng::World& w = world();
  if (!allowed(w, Action::ServeBoss)) return false;
  if (collected != 0) return false;
  const double* s = gs().stock(CropId(want));
  return s && *s >= wantnumber;
}

void oBoss::set_pulse(bool on) {
  eng::Tweens& t = world().tweens();
  const bool running = t.running(pulse) || t.running(pulse_y);
  if (on && !running) {
    pulse = tween(image_xscale, 1, 1.1, 60, eng::Ease::InOutSine, eng::TweenMode::Forever);
    pulse_y = tween(image_yscale, 1, 1.1, 60, eng::Ease::InOutSine, eng::TweenMode::Forever);
  } else if (!on && running) {
    t.cancel(pulse);
    t.cancel(pulse_y);
    image_xscale = image_yscale = 1;
  }
}

void oBoss::on_step() {
  eng::World& w = world();
  x = w.view().x + w.view().w / 2 - 0.5;

  // A demand that names no crop can never be met: the boss goes at once.
  if (!valid_crop(CropId(want))) {
    Entity::destroy();
    return;
  }
  const double stock = *gs().stock(CropId(want));
  unpayable = stock < wantnumber ? 1 : 0;
  food = stock;
  // Once served the serving bounce owns the scale, so the pulse stays off from then on.
  set_pulse(unpayable == 0 && collected == 0);

  if (leaving == 1 && !w.tweens().running(fade)) Entity::destroy();
}

void oBoss::on_timer(int n) {
  eng::World& w = world();
  switch (n) {
    case 0:  // the departure clock, every 2 frames
      if (coins > 0) {
        if (collected == 1) coins -= 1;
      } else if (leaving == 0) {
        leaving = 1;
        // A boss served in its first frames may still be bouncing in: the rise takes over.
        fade = rise_away(*this, image_alpha);
      }
      set_timer(0, 2);
      break;
    case 4:  // sparkles around a boss that can be served
      if (unpayable == 0 && collected == 0) {
        auto& s = w.create<oSparkle>(x + w.rng().range(-20, 20), y + w.rng().range(-26, 14));
        s.depth = depth - 1;
      }
      set_timer(4, 15);
      break;
    case 5:
      play_sound(w, sfx().foodunlock);
      break;
    case 6:
      if (gs().foodunlocked < kCrops) {
        // The scene waits for the daily spin to be gone.
        if (w.exists<oSpin>())
          set_timer(6, kSceneDelay);
        else
          w.create<oCutscene>(0, 0);
      }
      break;
    default:
      break;
  }
}

void oBoss::on_press() {
  if (!can_serve()) return;
  eng::World& w = world();
  GameState& g = gs();
  *g.stock(CropId(want)) -= wantnumber;
  collected = 1;
  g.gold += payment;
  if (paid == 0) {
    paid = 1;
    set_timer(5, 35);
    set_pulse(false);
    sale_bounce(*this, flashalpha);
    play_sound(w, sfx().bosssound2);
  }
}

void oBoss::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  const double a = image_alpha;
  const double sx = image_xscale, sy = image_yscale;
  const bool payable = unpayable == 0;

  if (payable)
    c.sprite_silhouette(pics().sBossShadow, 0, x, y - 2, sx, sy, 0, eng::kBlack, a / 2);
  else
    c.sprite_silhouette(pics().sBossShadow, 0, x, y, sx, sy, 0, eng::kBlack, a / 1.3);

  if (collected == 0) {
    if (payable)
      c.sprite_ext(pics().s_effect_unlock, 0, x, y - 4, 0.75, 0.75, rays, eng::kWhite, a);
    rays += 0.5;
  }

  // The boss's own picture is its frame of sBoss; drawn a touch larger over its glow.
  c.sprite_ext(pics().sBossBack, 0, x, y + 2, sx, sy, 0, eng::kWhite, a);
  c.sprite_ext(sprite, index, x, y, sx + 0.1, sy + 0.1, 0, eng::kWhite, a);

  if (collected == 0 && !payable && valid_crop(CropId(want))) {
    // What is still missing: the crop's icon, then "have/asked" in small type.
    const std::string t = std::to_string(long(food)) + "/" + std::to_string(long(wantnumber));
    const double scale = 0.7;
    const double tw = eng::Canvas::text_width(gs().font1, t) * scale;
    const double icon = 12, gap = 2;
    const double left = x - (icon + gap + tw) / 2;
    const double row = y + 30;
    c.sprite_ext(pics().sBuyIcons, crop_frame(CropId(want)), left + icon / 2, row, 0.75, 0.75, 0,
                 eng::kWhite, a);
    eng::TextStyle st;
    st.valign = eng::VAlign::Middle;
    st.xscale = st.yscale = scale;
    // A dark copy a unit lower keeps the small white figures readable over the fence.
    st.color = eng::kBlack;
    st.alpha = a * 0.6;
    c.text(gs().font1, left + icon + gap, row + 1, t, st);
    st.color = eng::kWhite;
    st.alpha = a;
    c.text(gs().font1, left + icon + gap, row, t, st);
  }

  if (collected == 1 && flashalpha > 0)
    c.sprite_silhouette(sprite, index, x, y, sx + 0.1, sy + 0.1, 0, eng::kWhite, flashalpha);
}

void oBoss::on_destroy() {
  eng::World& w = world();
  GameState& g = gs();
  const double cx = w.view().x + w.view().w / 2, cy = w.view().y + w.view().h / 2;
  if (g.foodunlocked < 27) {
    g.foodunlocked += 1;
    auto& page = w.create<oFoodUnlocked>(cx, cy);
    page.image_index = g.foodunlocked - 1;
  } else {
    w.create<oFinishedGame>(cx, cy);
  }
  g.level = 0;  // an overshoot of the bar is lost
  g.levelneeded += boss_levelneeded_growth(g.foodunlocked);
}

}  // namespace game
