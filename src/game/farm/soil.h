#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// A planted plot.
class oSoil : public eng::Entity {
  ENG_KIND(oSoil, eng::Entity)
};

// An empty plot.
class oSoilempty : public oSoil {
  ENG_KIND(oSoilempty, oSoil)
};

class oSoilBack : public eng::Entity {
  ENG_KIND(oSoilBack, eng::Entity)
};

}  // namespace game
