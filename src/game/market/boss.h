#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oBoss : public eng::Entity {
  ENG_KIND(oBoss, eng::Entity)
};

}  // namespace game
