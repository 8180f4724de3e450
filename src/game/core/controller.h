#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oCont : public eng::Entity {
  ENG_KIND(oCont, eng::Entity)
};

class oCamera : public eng::Entity {
  ENG_KIND(oCamera, eng::Entity)
};

}  // namespace game
