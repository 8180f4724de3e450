#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oCustomer : public eng::Entity {
  ENG_KIND(oCustomer, eng::Entity)
};

}  // namespace game
