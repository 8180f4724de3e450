#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Base of the display-only pieces that sit over the field (counters and the like).
// The list of HUD kinds is in hud.cpp.
class oHud : public eng::Entity {
  ENG_KIND(oHud, eng::Entity)
};

}  // namespace game
