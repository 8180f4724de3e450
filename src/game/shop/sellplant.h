#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oSellPlantCont : public eng::Entity {
  ENG_KIND(oSellPlantCont, eng::Entity)
};

}  // namespace game
