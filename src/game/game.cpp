#include "game/game.h"

#include "game/core/media.h"
#include "game/core/state.h"
#include "game/kinds.h"
#include "game/rooms.h"

namespace game {

void setup(eng::World& world) {
  register_kinds();
  resolve_media(world.assets());
  reset_state();
  add_rooms(world);
  // A restart seeds the game-wide record anew, as a fresh start does.
  world.on_restart = [] { reset_state(); };
}

}  // namespace game
