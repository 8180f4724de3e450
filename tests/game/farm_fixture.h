#pragma once
// A farm brought up past the tutorial, with helpers to lay out plots and plants and to drag
// with the pointer in room units.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/shop/tray.h"
#include "game/ui/tutorial.h"
#include "harness.h"

namespace farm_test {

using game::oFood;
using game::oSoil;
using game::oSoilempty;

class Farm {
 public:
  explicit Farm(const sim::SimOptions& o = testing_game::options()) : g(o) {
    g.to_farm();
    g.frames(1);
    end_tutorial();
    sounds();  // forget the start-up sounds
  }

  eng::World& w() { return g.world(); }
  game::GameState& gs() { return game::gs(); }

  void end_tutorial() {
    for (auto* t : w().all<game::oTutorial>().to_vector()) t->destroy();
    g.frames(1);
  }

  oSoil& plot(double x, double y, bool planted = false) {
    if (planted) return w().create<oSoil>(x, y);
    return w().create<oSoilempty>(x, y);
  }

  // A plant standing on a plot of its own, settled (its arrival and growth behind it unless
  // `settle` is false). Returns its id: plots and plants come and go as entities.
  eng::EntityId plant(game::CropId c, double x, double y, double level, double foodinside,
                      bool settle = true) {
    if (!game::plot_on_cell(w(), x, y)) plot(x, y);
    oFood* p = game::create_plant(w(), c, x, y);
    EXPECT_NE(p, nullptr);
    if (!p) return 0;
    p->level = level;
    p->foodinside = foodinside;
    const eng::EntityId id = p->id();
    if (settle) {
      p->set_timer(0, 0);  // no growth: the level stays as set
      p->set_timer(4, 0);  // no arrival bounce
      p->creation = 0;
      g.frames(1);
    }
    return id;
  }

  oFood* food(eng::EntityId id) { return w().get<oFood>(id); }
  int count_plants() { return w().count<oFood>(); }

  // Pointer script lines in room units.
  void press(double x, double y) {
    run("press " + testing_game::num(x) + " " + testing_game::num(y));
  }
  void move(double x, double y) {
    run("move " + testing_game::num(x) + " " + testing_game::num(y));
  }
  void release() { run("release"); }
  void frames(int n) { g.frames(n); }

  // Picks the plant at cell (x1, y1) up by its centre, carries it to the cell (x2, y2) over a
  // few frames and lets go; the frame of the release has run when it returns.
  void drag_cell(double x1, double y1, double x2, double y2) {
    press(x1 + 16, y1 + 16);
    frames(1);
    move(x2 + 16, y2 + 20);
    frames(2);
    release();
    frames(1);
  }

  // Names of the sounds started since the last call.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& s : nlohmann::json::parse(run("sounds")))
      if (s["started"].get<bool>()) out.push_back(s["name"].get<std::string>());
    return out;
  }
  bool played(const std::string& name) {
    for (const auto& s : sounds())
      if (s == name) return true;
    return false;
  }

  std::string run(const std::string& script) { return g.run(script); }

  testing_game::Game g;
};

}  // namespace farm_test
