#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Pieces fixed to the screen (these HUD kinds, the menu buttons and panels with what rides on
// them, the plant tray, the button tray, the basket button, the land and sell panels) take their
// places from the view in their end-of-frame rules. The view moves only in per-frame rules (the
// camera's pan, a dragged plant's push at the screen's edge), so each piece stands where the
// view is drawn, wherever it comes in the frame's order.
//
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
