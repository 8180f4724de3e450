#pragma once
#include "engine/world.h"

namespace game {

// The farm room's size (design data): 1374 wide, so its centre is x 687.
inline constexpr int kFarmWidth = 1374;
inline constexpr int kFarmHeight = 640;
inline constexpr int kSplashWidth = 608;
inline constexpr int kSplashHeight = 640;

// The three rooms in their order: display set-up, splash, farm.
void add_rooms(eng::World& world);
// The entities placed in the farm room at design time, created in their fixed order.
void build_farm_room(eng::World& world);

}  // namespace game
