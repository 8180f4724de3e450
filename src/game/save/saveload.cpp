#include "game/save/saveload.h"

#include "engine/datetime.h"

namespace game {

// Placeholder until the save files land: a game without save files, with its load defaults.
void oSaveLoad::on_create() {
  GameState& g = gs();
  const double now = world().now();
  g.gold = 8;
  g.lastchest = now;
  g.timesaved = now;
  g.lastspin = eng::day_of_year(now) - 1;
}

void oSaveLoad::save_all() {}

}  // namespace game
