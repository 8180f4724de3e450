#include "game/rooms.h"

#include "game/core/display.h"

namespace game {

void add_rooms(eng::World& world) {
  world.add_room({"rDisplay", 64, 64, {0, 0, 64, 64}, [](eng::World& w) { w.create<oDisplay>(0, 0); }});
  world.add_room({"rSplash", kSplashWidth, kSplashHeight, {0, 16, 304, 406},
                  [](eng::World& w) { w.create<oSplash>(kSplashWidth / 2.0, 0); }});
  world.add_room({"rFarm", kFarmWidth, kFarmHeight, {0, 16, 304, 406}, build_farm_room});
}

void build_farm_room(eng::World& /*world*/) {}

}  // namespace game
