#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Placeholder until land buying's rules come: the land panel just stands.
class oBuylandCont : public eng::Entity {
  ENG_KIND(oBuylandCont, eng::Entity)
};

}  // namespace game
