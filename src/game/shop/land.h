#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oBuylandCont : public eng::Entity {
  ENG_KIND(oBuylandCont, eng::Entity)
};

}  // namespace game
