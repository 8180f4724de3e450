// Playing the farm as a player does: buying seedlings from the tray, merging them by dragging,
// harvesting with the basket, and the camera meeting plants. Every game starts from a small
// save folder holding a plant, the game's own way past the tutorial; what to tap is found
// through the entities.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/camera.h"
#include "game/core/controller.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/harness.h"
#include "game/ui/tutorial.h"

namespace {

// The saved farm with one level-1 tomato holding a unit of food on the upper-left of four plots.
class Play {
 public:
  Play() : g(testing_game::square_farm()) {
    g.frames(5);
    // The farm is the save's: its four plots and its one plant, past the tutorial.
    EXPECT_EQ(g.world().count<game::oSoil>(), 4);
    EXPECT_EQ(g.world().count<game::oFood>(), 1);
    EXPECT_FALSE(g.world().exists<game::oTutorial>());
  }

  void run(const std::string& s) { g.run(s); }
  nlohmann::json entities(const std::string& kind) { return g.entities(kind); }
  static std::string at(const nlohmann::json& e, double dx = 0, double dy = 0) {
    return testing_game::at(e, dx, dy);
  }

  testing_game::FarmGame g;
};

TEST(FarmPlay, BuyMergeAndHarvest) {
  Play p;
  ASSERT_EQ(p.g.state()["gold"], 8);
  // Two tomato seedlings from the tray.
  auto tomato = p.entities("oBuyFood")[0];
  ASSERT_EQ(tomato["crop"], 1);
  p.run("tap " + testing_game::centre(tomato) + "\nframes 3\ntap " + testing_game::centre(tomato) +
        "\nframes 3");
  EXPECT_EQ(p.g.state()["gold"], 2);
  auto plants = p.entities("oTomato");
  ASSERT_EQ(plants.size(), 3u);
  p.run("frames 125");  // the seedlings grow
  // Merge the two new ones: drag the second onto the first.
  plants = p.entities("oTomato");
  nlohmann::json a = plants[1], b = plants[2];
  EXPECT_EQ(a["level"], 1);
  EXPECT_EQ(b["level"], 1);
  p.run("press " + p.at(b, 16, 16) + "\nframes 2\nmove " + p.at(a, 16, 20) +
        "\nframes 2\nrelease\nframes 20");
  plants = p.entities("oTomato");
  ASSERT_EQ(plants.size(), 2u);
  nlohmann::json merged;
  for (auto& e : plants)
    if (e["level"] == 2) merged = e;
  ASSERT_FALSE(merged.is_null());
  EXPECT_EQ(merged["foodinside"], 3);
  EXPECT_EQ(merged["x"], a["x"]);
  EXPECT_EQ(merged["y"], a["y"]);

  // Harvest both plants in one pass of the basket.
  const double stock = p.g.state()["tomato"];
  auto button = p.entities("oBasket_button")[0];
  p.run("press " + p.at(button) + "\nframes 1");
  for (auto& e : plants) p.run("move " + p.at(e, 16, 32) + "\nframes 2");
  EXPECT_EQ(p.g.state()["tomato"].get<double>(), stock + 4);
  p.run("frames 10");
  EXPECT_FALSE(p.entities("oFoodcollected").empty());
  p.run("release\nframes 45");
  EXPECT_TRUE(p.entities("oFoodcollected").empty());
  EXPECT_TRUE(p.entities("oBasket").empty());
  for (auto& e : p.entities("oTomato")) EXPECT_EQ(e["foodinside"], 0);
}

TEST(FarmPlay, APressOnAPlantPansOnlyInTheLandAndSellModes) {
  for (double mode : {0.0, 1.0, 2.0}) {
    SCOPED_TRACE(mode);
    Play p;
    p.run("set landbuying " + std::to_string(mode));
    auto plant = p.entities("oTomato")[0];
    const double vx = p.g.state()["view"]["x"];
    p.run("press " + testing_game::centre(plant) + "\nframes 1");
    EXPECT_EQ(p.entities("oCamera")[0]["pan"], mode == 0 ? 0 : 1);
    EXPECT_EQ(p.entities("oTomato")[0]["drag"], 0 + (mode == 0 ? 1 : 0));
    p.run("move " + p.at(plant, -24, 16) + "\nframes 5\nrelease\nframes 1");
    const double moved = p.g.state()["view"]["x"].get<double>() - vx;
    if (mode == 0)
      EXPECT_EQ(moved, 0);
    else
      EXPECT_GT(moved, 0);  // the field follows the finger to the left
  }
}

TEST(FarmPlay, ADraggedPlantHeldAtTheRoomsEdgePushesTheViewNoFurther) {
  Play p;
  eng::World& w = p.g.world();
  const double max_x = w.room_width() - w.view().w;
  w.create<game::oSoilempty>(1312, 224);
  game::oFood* plant = game::create_plant(w, 1, 1312, 224);
  plant->creation = 0;
  plant->level = 1;
  w.view().x = max_x - 6;
  p.run("frames 2");
  nlohmann::json far_plant;
  for (const auto& e : p.entities("oFood"))
    if (e["x"] == 1312) far_plant = e;
  ASSERT_FALSE(far_plant.is_null());
  // Picked up and held 2 units inside the view's right edge: the view goes the last 6 units to
  // the room's edge and stops there, then stays after the drop.
  p.run("press " + testing_game::centre(far_plant) + "\nframes 1\nvmove " +
        testing_game::num(w.view().w - 2) + " 230\nframes 20");
  EXPECT_EQ(w.view().x, max_x);
  p.run("release\nframes 30");
  EXPECT_EQ(w.view().x, max_x);
}

}  // namespace
