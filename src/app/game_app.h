#pragma once
// What every front end (desktop, browser, farmsim) does to bring the game up: paint the art,
// make the world over a platform, put the game's kinds and rooms into it, enter the first room.
#include <cstdint>
#include <memory>

#include "art/art.h"
#include "engine/assets.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/game.h"

namespace app {

// The art of the game, painted once per process (tests bring many games up in one process).
inline std::shared_ptr<const eng::Assets> shared_assets() {
  static std::shared_ptr<const eng::Assets> assets = [] {
    auto a = std::make_shared<eng::Assets>();
    art::build_all(*a);
    return std::shared_ptr<const eng::Assets>(a);
  }();
  return assets;
}

class GameApp {
 public:
  // `platform` must outlive the app.
  GameApp(eng::Platform& platform, uint64_t seed) : assets_(shared_assets()) {
    world_ = std::make_unique<eng::World>(*assets_, platform, seed);
    game::setup(*world_);
    world_->start();
  }
  eng::World& world() { return *world_; }
  const eng::Assets& assets() const { return *assets_; }

 private:
  std::shared_ptr<const eng::Assets> assets_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace app
