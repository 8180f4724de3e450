#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Placeholder until plant selling's rules come: the sell panel just stands.
class oSellPlantCont : public eng::Entity {
  ENG_KIND(oSellPlantCont, eng::Entity)
};

}  // namespace game
