#pragma once
// The game as the platforms see it: its kinds and rooms put into a world.
#include "engine/world.h"

namespace game {

// Declares every kind and adds the three rooms; then `world.start()` begins the game.
void setup(eng::World& world);

}  // namespace game
