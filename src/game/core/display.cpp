/*
 * Fits the rooms' views to the screen's shape, then runs the splash and a short fade from black.
 * The display set-up sizes the views before it changes room. The splash starts its tweens and
 * three timers on creation; its step rule adds the bobbing, and its draw rule reads the tweened
 * fields afresh, so movement needs no other code.
 */
#include "game/core/display.h"

#include <algorithm>
#include <cmath>

#include "game/core/util.h"

namespace game {

int view_width_for(int display_w, int display_h) {
  // A 2048 x 2732 screen gives 304.35, so 304; 1080 x 2400 gives 182.7, rounded to 183 and raised
  // to 184.
  int w = int(std::lround(406.0 * display_w / display_h));
  if (w % 2 != 0) ++w;  // the view is always an even number of units wide
  return w;
}

void oDisplay::on_create() {
  eng::World& w = world();
  const eng::DisplayInfo& d = w.platform().display;
  GameState& g = gs();
  g.testing = 0;
  g.banner_h2 = 0;
  g.pause = 0;
  g.view_ratio = d.height > 0 ? 406.0 / d.height : 1.0;
  int dw = d.width, dh = d.height;
  if (d.type == eng::PlatformType::Desktop) {  // the desktop build always takes this size
    dw = 2048;
    dh = 2732;
  }
  const int vw = view_width_for(dw, dh);
  // Room 0 keeps its own view; the loop starts at 1. The height stays 406 on any screen and only
  // the width varies.
  for (int r = 1; r < w.room_count(); ++r) w.set_room_view(r, {0, 16, double(vw), 406});
  w.goto_next_room();
}

}  // namespace game

namespace game {

// ---------------------------------------------------------------- splash

void oSplash::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("bg1y", bg1y);
  v("bg2y", bg2y);
  v("bg3y", bg3y);
  v("bg4y", bg4y);
  v("bg5y", bg5y);
  v("bg6y", bg6y);
  v("bg7y", bg7y);
  v("bg8y", bg8y);
  v("bg9y", bg9y);
  v("yy", yy);
  v("alpha", alpha);
}

void oSplash::on_create() {
  eng::World& w = world();
  eng::ViewRect& v = w.view();
  v.x = w.room_width() / 2.0 - v.w / 2.0;
  sprite = pics().sSplash;
  image_speed = 0;
  image_alpha = 1;
  alpha = 0;
  using eng::Ease;
  struct Settle {
    double* field;
    double from, to;
    int delay;
  } settle[] = {
      {&bg1y, 15, 16, 0},  {&bg2y, 20, 16, 0}, {&bg3y, 30, 16, 0},
      {&bg4y, 45, 16, 0},  {&bg5y, 55, 16, 0}, {&bg6y, 70, 16, 0},
      {&bg7y, 80, 16, 0},  {&bg8y, 130, 30, 0}, {&bg9y, 200, 16, 10},
  };
  // The last layer starts 10 frames late and settles at frame 160, well before the pictures fade
  // at 200. The eighth rests at 30, the others at 16.
  for (const Settle& s : settle) tween(*s.field, s.from, s.to, 150, Ease::OutQuad, eng::TweenMode::Once, s.delay);
  const double mid = v.y + v.h / 2;
  // The title lands about frame 80 and the second picture about 90, resting 50 units above it.
  tween(y, -50, mid, 40, Ease::OutBack, eng::TweenMode::Once, 40);
  tween(yy, -50, mid - 50, 40, Ease::OutBack, eng::TweenMode::Once, 50);
  set_timer(0, kFadeFrame);
  set_timer(1, kCoverFrame);
  set_timer(2, kLength);
}

void oSplash::on_step() {
  // Once a drop has landed, the picture bobs 7 units down and back for good.
  eng::Tweens& t = world().tweens();
  // The endless tween keeps the field busy, so later steps don't start a second bob on top of it.
  if (!t.field_running(&y)) tween(y, y, y + 7, 30, eng::Ease::InOutSine, eng::TweenMode::Forever);
  if (!t.field_running(&yy)) tween(yy, yy, yy + 7, 30, eng::Ease::InOutSine, eng::TweenMode::Forever);
}

void oSplash::on_timer(int n) {
  switch (n) {
    case 0:
      // The stages follow on: this fade takes 30 frames from 200, the black cover 15 from 230, and
      // the room changes at 245, when the screen is black.
      tween(image_alpha, 1, 0, 30, eng::Ease::OutExpo);
      break;
    case 1:
      tween(alpha, 0, 1, 15, eng::Ease::OutSine);
      break;
    case 2:
      world().goto_next_room();
      break;
    default:
      break;
  }
}

void oSplash::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  const double layer_y[9] = {bg1y, bg2y, bg3y, bg4y, bg5y, bg6y, bg7y, bg8y, bg9y};
  const eng::SpriteId bg = pics().sMenuBg;
  for (int i = 0; i < 9; ++i)
    c.sprite_ext(bg, i, 0, layer_y[i], 1, 1, 0, eng::kWhite, i == 8 ? 0.75 : 1.0);
  // The shadow is 0.3 at full opacity and reaches 0 once the pictures are down to 0.7, so it
  // vanishes before they do.
  const double shadow = std::max(0.0, image_alpha - 0.7);
  const eng::SpriteId second = pics().sSplash2;
  c.sprite_silhouette(second, 0, x, yy + 4, 0.5, 0.5, 0, eng::kBlack, shadow);
  c.sprite_ext(second, 0, x, yy, 0.5, 0.5, 0, eng::kWhite, image_alpha);
  c.sprite_silhouette(sprite, image_index, x, y + 4, 0.4, 0.4, 0, eng::kBlack, shadow);
  c.sprite_ext(sprite, image_index, x, y, 0.4, 0.4, 0, eng::kWhite, image_alpha);
  // Drawn last so that the black covers the landscape and both pictures.
  c.sprite_stretched(pics().sBlackPixel, 0, 0, 0, w.room_width(), w.room_height() + 16,
                     eng::kBlack, alpha);
}

// ---------------------------------------------------------------- fade-in cover

void oIntro::on_create() {
  depth = -1000000;  // over everything
  image_speed = 0;
  tween(image_alpha, 1, 0, 10, eng::Ease::OutSine);
  // Matches the fade's 10 frames; a shorter time would cut the fade off.
  set_timer(0, 10);
}

void oIntro::on_timer(int n) {
  if (n == 0) destroy();
}

void oIntro::on_draw() {
  eng::World& w = world();
  w.canvas().sprite_stretched(pics().sBlackPixel, 0, 0, 0, w.room_width(), w.room_height(),
                              eng::kBlack, image_alpha);
}

}  // namespace game
