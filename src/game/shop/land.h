#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Placeholder until land buying's rules come: the land panel just stands.
class oBuylandCont : public eng::Entity {
  ENG_KIND(oBuylandCont, eng::Entity)
 public:
  double top_y = 0;  // lower edge of the mode's top bar
};

// A land marker on a free cell next to a plot, in land-buying mode.
class oBuyland : public eng::Entity {
  ENG_KIND(oBuyland, eng::Entity)
 public:
  double selected = 0;  // 1 for a few frames after a press on the marker
};

}  // namespace game
