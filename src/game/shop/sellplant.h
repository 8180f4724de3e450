#pragma once
// Selling plants: the SELL PLANTS button on the shop panel, the mode's panel with its two
// banners, and the sell button in the bottom banner. Placeholders until plant selling's rules
// come: they stand and do nothing.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The SELL PLANTS button on the shop panel.
class oSellPlant_button : public eng::Entity {
  ENG_KIND(oSellPlant_button, eng::Entity)
};

// The plant-selling panel: banners, title, sell button and close mark.
class oSellPlantCont : public eng::Entity {
  ENG_KIND(oSellPlantCont, eng::Entity)
 public:
  double top_y = 0;     // lower edge of the mode's top bar
  double bottom_y = 0;  // current y of the bottom banner
  void describe(eng::FieldVisitor& v) override;
};

// The button that sells the chosen plant, in plant-selling mode: only the area a tap must hit.
class oSellButton : public eng::Entity {
  ENG_KIND(oSellButton, eng::Entity)
};

}  // namespace game
