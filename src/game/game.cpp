#include "game/game.h"

#include "game/core/media.h"
#include "game/core/state.h"
#include "game/kinds.h"
#include "game/rewards/ads.h"
#include "game/rooms.h"

namespace game {

void setup(eng::World& world) {
  register_kinds();
  resolve_media(world.assets());
  reset_state();
  reset_ads_run();
  add_rooms(world);
  // A restart seeds the game-wide record anew, as a fresh start does; the advert service, which
  // starts once per run, keeps the ids it was started with.
  world.on_restart = [] {
    reset_state();
    keep_advert_ids();
  };
}

}  // namespace game
