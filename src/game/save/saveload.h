#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oSaveLoad : public eng::Entity {
  ENG_KIND(oSaveLoad, eng::Entity)
};

}  // namespace game
