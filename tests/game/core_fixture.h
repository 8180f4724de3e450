#pragma once
// A farm brought up past its start: the splash behind, a save holding one tomato plant on the
// upper starting plot (the game's own way past the tutorial), and a first frame played.
#include <string>

#include "engine/world.h"
#include "game/harness.h"
#include "game/save_folder.h"

namespace core_test {

// The upper plot's tomato, at level 1 with room for three units of food.
inline nlohmann::json farm_tomato() {
  return testing_game::tomato_record({{"levelmax", 10}, {"growtime", 0}, {"foodlimit", 3}});
}

struct Farm {
  explicit Farm(const sim::SimOptions& o = testing_game::options()) : g(o) {
    testing_game::write_farm(g.simulator().platform().storage(), farm_tomato());
    g.to_farm();
    g.frames(1);
  }
  eng::World& w() { return g.world(); }
  // The first entity of a kind, as farmsim lists it.
  nlohmann::json first(const std::string& kind) {
    nlohmann::json a = g.entities(kind);
    return a.empty() ? nlohmann::json() : a[0];
  }
  testing_game::Game g;
};

}  // namespace core_test
