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

class oSplash : public eng::Entity {
  ENG_KIND(oSplash, eng::Entity)
};

class oIntro : public eng::Entity {
  ENG_KIND(oIntro, eng::Entity)
};

}  // namespace game
