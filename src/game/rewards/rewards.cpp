/*
 * Records today's day of the year when a spin panel is destroyed, claimed or not.
 */
#include "game/rewards/rewards.h"

#include "engine/datetime.h"

namespace game {

void oSpin::on_destroy() { gs().lastspin = eng::day_of_year(world().now()); }

}  // namespace game
