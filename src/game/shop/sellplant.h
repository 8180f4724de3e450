#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Placeholder until plant selling's rules come: the sell panel just stands.
class oSellPlantCont : public eng::Entity {
  ENG_KIND(oSellPlantCont, eng::Entity)
 public:
  double top_y = 0;  // lower edge of the mode's top bar
};

// The button that sells the chosen plant, in plant-selling mode.
class oSellButton : public eng::Entity {
  ENG_KIND(oSellButton, eng::Entity)
};

}  // namespace game
