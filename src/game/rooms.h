#pragma once
#include "engine/world.h"

namespace game {

// The farm room's size (design data): 1374 wide, so its centre is x 687; 422 high, so the
// 406-high view resting at y 16 can't move vertically (the camera clamps y to 0 .. 16).
inline constexpr int kFarmWidth = 1374;
inline constexpr int kFarmHeight = 422;
// The splash room is as wide as its backdrop picture; this width stands in while the art has
// no such picture.
inline constexpr int kSplashFallbackWidth = 360;
inline constexpr int kSplashHeight = 422;
// The ground (and so the field) starts at this room y.
inline constexpr int kGroundTop = 128;

// The three rooms in their order: display set-up, splash, farm.
void add_rooms(eng::World& world);
// The entities placed in the farm room at design time, created in their fixed order.
void build_farm_room(eng::World& world);
// The standing entities of the farm, which the farm controller at (x, y) has made as it is
// created, in their fixed order.
void create_standing_entities(eng::World& world, double x, double y);

}  // namespace game
