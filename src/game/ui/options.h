#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oReset : public eng::Entity {
  ENG_KIND(oReset, eng::Entity)
};

}  // namespace game
