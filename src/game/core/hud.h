#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Base of the display-only pieces that sit over the field. The pointer on one of them refuses
// panning, purchases, sales and pick-ups, so a HUD kind never has a press of its own.
//
// The HUD kinds (the one list of them):
//   oGoldhud  - the gold counter (market/counters.h)
//   oGemsHud  - the gem counter (market/counters.h)
class oHud : public eng::Entity {
  ENG_KIND(oHud, eng::Entity)
};

}  // namespace game
