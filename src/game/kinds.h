#pragma once

namespace game {

// Declares every kind of the game (so `eng::find_kind` knows them all).
void register_kinds();

}  // namespace game
