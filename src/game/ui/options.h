#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Placeholder until the options' rules come: the reset row just stands.
class oReset : public eng::Entity {
  ENG_KIND(oReset, eng::Entity)
};

}  // namespace game
