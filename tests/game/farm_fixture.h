#pragma once
// The farm past the first-run tutorial (harness.h) with its loaded plant taken away, so each test
// lays out the plots and plants it needs; helpers to do so and to drag with the pointer in room
// units.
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
  explicit Farm(const sim::SimOptions& o = testing_game::options())
      : g(testing_game::SavedFarm{}, o) {
    clear_field();
    sounds();  // forget the start-up sounds
  }

  eng::World& w() { return g.world(); }
  game::GameState& gs() { return game::gs(); }

  // Takes the plants away; their plots turn empty in the next frame, which has run on return.
  void clear_field() {
    for (auto* p : w().all<oFood>().to_vector()) p->destroy();
    g.frames(1);
  }

  oSoil& plot(double x, double y, bool planted = false) {
    if (planted) return w().create<oSoil>(x, y);
    return w().create<oSoilempty>(x, y);
  }

  // A plant standing on a plot of its own, as loading brings one back: its arrival behind it
  // (no drop into place), the level and the food given; one frame has run on return. Returns its
  // id: plots and plants come and go as entities.
  eng::EntityId plant(game::CropId c, double x, double y, double level, double foodinside) {
    if (!game::plot_on_cell(w(), x, y)) plot(x, y);
    oFood* p = game::create_plant(w(), c, x, y);
    EXPECT_NE(p, nullptr);
    if (!p) return 0;
    p->level = level;
    p->foodinside = foodinside;
    p->creation = 0;
    g.frames(1);
    return p->id();
  }

  oFood* food(eng::EntityId id) { return w().get<oFood>(id); }
  int count_plants() { return w().count<oFood>(); }

  // Runs frames until the growth stage of every plant made so far lies behind it (its end
  // restarts production), so production runs on the plants' own intervals from here on.
  void settle() { frames(121); }

  // Pulls the basket from its button over the cell at (x, y) and lets go: the harvest took place
  // in the last frame run; the release takes effect in the next.
  void harvest_cell(double x, double y) {
    const game::oBasket_button* b = w().first<game::oBasket_button>();
    EXPECT_NE(b, nullptr);
    if (!b) return;
    press(b->x, b->y);
    frames(1);
    move(x + 16, y + 32);
    frames(1);
    release();
  }

  // Runs frames one at a time until the plant holds another amount of food; returns how many
  // it took, or -1 when `limit` frames brought no change.
  int frames_until_food_changes(eng::EntityId id, int limit) {
    const double before = food(id) ? food(id)->foodinside : -1;
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (!food(id) || food(id)->foodinside != before) return n;
    }
    return -1;
  }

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

  testing_game::FarmGame g;
};

}  // namespace farm_test
