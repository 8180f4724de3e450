#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The view width for a screen: 406 x width / height, rounded, raised by 1 when odd.
int view_width_for(int display_w, int display_h);

// The display set-up: sizes the view of every room to the screen and moves on.
class oDisplay : public eng::Entity {
  ENG_KIND(oDisplay, eng::Entity)
  void on_create() override;
};

// The splash: the landscape settles, the title and the second picture drop in and bob, all
// fades to black and the game moves on to the farm after 245 frames. Its own `y` is the
// title's height; `yy` that of the second picture; image_alpha the pictures' opacity.
class oSplash : public eng::Entity {
  ENG_KIND(oSplash, eng::Entity)
 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  double bg1y = 0, bg2y = 0, bg3y = 0, bg4y = 0, bg5y = 0, bg6y = 0, bg7y = 0, bg8y = 0, bg9y = 0;
  double yy = 0;
  double alpha = 0;  // the black cover

  static constexpr int kFadeFrame = 200, kCoverFrame = 230, kLength = 245;
};

// The fade-in cover of the farm room: black over everything, gone after 10 frames.
class oIntro : public eng::Entity {
  ENG_KIND(oIntro, eng::Entity)
 public:
  void on_create() override;
  void on_timer(int n) override;
  void on_draw() override;
};

}  // namespace game
