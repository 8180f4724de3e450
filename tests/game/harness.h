#pragma once
// A game brought up in-process through the simulator, for the game's tests. Scripts run as
// farmsim would run them; `run` fails the test on a bad line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/sim/sim.h"
#include "engine/datetime.h"
#include "game/core/state.h"

namespace testing_game {

// 2026-06-15 10:00: a fixed, ordinary day unless a test asks for another.
inline double default_now() { return eng::make_datetime(2026, 6, 15, 10, 0, 0); }

inline sim::SimOptions options(double now = default_now(), uint64_t seed = 1) {
  sim::SimOptions o;
  o.platform.now = now;
  o.seed = seed;
  return o;
}

class Game {
 public:
  explicit Game(const sim::SimOptions& o = options()) : sim_(o) {}
  // Runs script lines; returns what they printed.
  std::string run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
      std::string error;
      if (!sim_.run_line(line, out, error)) {
        ADD_FAILURE() << "script line \"" << line << "\": " << error;
        break;
      }
    }
    return out.str();
  }
  nlohmann::json state() { return nlohmann::json::parse(sim_.state_json()); }
  nlohmann::json entities(const std::string& kind) { return nlohmann::json::parse(sim_.entities_json(kind)); }
  void frames(int n) { sim_.frames(n); }
  // Runs frames until the farm room has begun (display set-up and splash behind).
  void to_farm() {
    for (int i = 0; i < 400 && sim_.world().room_name() != "rFarm"; ++i) sim_.frames(1);
  }
  eng::World& world() { return sim_.world(); }
  sim::Simulator& simulator() { return sim_; }

 private:
  sim::Simulator sim_;
};

}  // namespace testing_game
