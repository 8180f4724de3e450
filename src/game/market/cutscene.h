#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oCutscene : public eng::Entity {
  ENG_KIND(oCutscene, eng::Entity)
};

}  // namespace game
