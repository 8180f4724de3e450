#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oFoodtray : public eng::Entity {
  ENG_KIND(oFoodtray, eng::Entity)
};

class oTray_Top : public eng::Entity {
  ENG_KIND(oTray_Top, eng::Entity)
};

class oTrayTop : public eng::Entity {
  ENG_KIND(oTrayTop, eng::Entity)
};

class oContFoodScroll : public eng::Entity {
  ENG_KIND(oContFoodScroll, eng::Entity)
};

class oBuyFood : public eng::Entity {
  ENG_KIND(oBuyFood, eng::Entity)
};

class oButtonsTray2 : public eng::Entity {
  ENG_KIND(oButtonsTray2, eng::Entity)
};

}  // namespace game
