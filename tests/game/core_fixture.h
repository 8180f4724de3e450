#pragma once
// A farm brought up past its start: the splash behind, a save holding one tomato plant on the
// upper starting plot (the game's own way past the tutorial), and a first frame played.
#include <string>

#include "engine/world.h"
#include "game/harness.h"

namespace core_test {

inline void write_farm_save(eng::Storage& s) {
  const std::string plants =
      R"({"ROOT":[{"obj":"oTomato","x":672,"y":192,"image_index":0,"creation":0,"level":1,)"
      R"("levelmax":10,"growtime":0,"foodlimit":3,"foodinside":0,"foodcreatetime":600,)"
      R"("foodcreateammount":1}]})";
  const std::string plots =
      R"({"ROOT":[{"obj":"oSoil","x":672,"y":192,"image_index":0},)"
      R"({"obj":"oSoilempty","x":672,"y":224,"image_index":1}]})";
  s.write_atomic("objects.sav", plants + std::string(1, '\0'));
  s.write_atomic("objects2.sav", plots + std::string(1, '\0'));
}

struct Farm {
  explicit Farm(const sim::SimOptions& o = testing_game::options()) : g(o) {
    write_farm_save(g.simulator().platform().storage());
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
