#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The unlock page.
class oFoodUnlocked : public eng::Entity {
  ENG_KIND(oFoodUnlocked, eng::Entity)
};

// The finished page.
class oFinishedGame : public eng::Entity {
  ENG_KIND(oFinishedGame, eng::Entity)
};

}  // namespace game
