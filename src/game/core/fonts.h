#pragma once
#include "engine/world.h"

namespace game {

// Builds the six fonts of the game-wide record from their glyph strips.
void build_fonts(eng::World& w);

}  // namespace game
