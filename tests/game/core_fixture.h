#pragma once
// The farm past the first-run tutorial (harness.h), with a lookup of entities as farmsim lists
// them.
#include <string>

#include "engine/world.h"
#include "game/harness.h"

namespace core_test {

struct Farm {
  explicit Farm(const sim::SimOptions& o = testing_game::options())
      : g(testing_game::SavedFarm{}, o) {}
  explicit Farm(const testing_game::SavedFarm& farm,
                const sim::SimOptions& o = testing_game::options())
      : g(farm, o) {}
  eng::World& w() { return g.world(); }
  // The first entity of a kind, as farmsim lists it.
  nlohmann::json first(const std::string& kind) {
    nlohmann::json a = g.entities(kind);
    return a.empty() ? nlohmann::json() : a[0];
  }
  testing_game::FarmGame g;
};

}  // namespace core_test
