#pragma once
// A game brought up in-process through the simulator, for the game's tests. Scripts run as
// farmsim would run them; `run` fails the test on a bad line. `FarmGame` is the farm past the
// first-run tutorial (save_folder.h) that every suite not about the tutorial starts from.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/sim/sim.h"
#include "engine/datetime.h"
#include "game/core/state.h"
#include "game/save_folder.h"

namespace testing_game {

// 2026-06-15 10:00: a fixed, ordinary day unless a test asks for another.
inline double default_now() { return eng::make_datetime(2026, 6, 15, 10, 0, 0); }

inline sim::SimOptions options(double now = default_now(), uint64_t seed = 1) {
  sim::SimOptions o;
  o.platform.now = now;
  o.seed = seed;
  return o;
}

// A number for a script line, exact: a coordinate reaches the game as the test wrote it.
inline std::string num(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

// An entity's position as farmsim lists it, moved by (dx, dy): "X Y" for a pointer line.
inline std::string at(const nlohmann::json& e, double dx = 0, double dy = 0) {
  return num(e["x"].get<double>() + dx) + " " + num(e["y"].get<double>() + dy);
}

// The middle of an entity's box as farmsim lists it: "X Y" for a pointer line, where a finger
// lands on it.
inline std::string centre(const nlohmann::json& e) {
  return num((e["bbox_left"].get<double>() + e["bbox_right"].get<double>() + 1) / 2) + " " +
         num((e["bbox_top"].get<double>() + e["bbox_bottom"].get<double>() + 1) / 2);
}

class Game {
 public:
  // A new game: no save, so the farm opens as on its first run.
  explicit Game(const sim::SimOptions& o = options()) : sim_(o) {}
  // A game whose storage holds `farm` before its first frame.
  explicit Game(const SavedFarm& farm, const sim::SimOptions& o = options()) : sim_(o) {
    write_saved_farm(sim_.platform().storage(), farm);
  }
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
  // A press and release at (x, y) in room units, as a finger would; both frames have run.
  void tap_at(double x, double y) { run("tap " + num(x) + " " + num(y)); }
  // Runs frames until the farm room has begun (display set-up and splash behind).
  void to_farm() {
    for (int i = 0; i < 400 && sim_.world().room_name() != "rFarm"; ++i) sim_.frames(1);
  }
  eng::World& world() { return sim_.world(); }
  sim::Simulator& simulator() { return sim_; }

 private:
  sim::Simulator sim_;
};

// A farm past the first-run tutorial: the saved farm loaded, the splash behind and the farm's
// first frame played.
class FarmGame : public Game {
 public:
  explicit FarmGame(const SavedFarm& farm = {}, const sim::SimOptions& o = options())
      : Game(farm, o) {
    to_farm();
    frames(1);
  }
};

}  // namespace testing_game
