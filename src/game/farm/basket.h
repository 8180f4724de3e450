#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oBasket_button : public eng::Entity {
  ENG_KIND(oBasket_button, eng::Entity)
};

class oBasket : public eng::Entity {
  ENG_KIND(oBasket, eng::Entity)
};

class oFoodcollected : public eng::Entity {
  ENG_KIND(oFoodcollected, eng::Entity)
};

}  // namespace game
