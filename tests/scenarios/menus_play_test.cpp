// The menus played through farmsim as a player plays them, at the desktop's 304-unit view and
// at a phone's 188: each panel opened and closed, BUY LAND until the gold runs out, a plant
// sold, and the reset answered on its card. What to tap is found through `entities` (and the
// card's buttons through `state`); the pictures go to test-results/menus-WIDTH-*.png.
#include <cmath>
#include <filesystem>
#include <string>

#include "farmsim_process.h"

namespace {

using testing_game::Session;
namespace fs = std::filesystem;

struct View {
  const char* display;
  double width;
};

class MenusPlay : public ::testing::TestWithParam<View> {
 protected:
  void SetUp() override {
    // Two tomatoes on the two starting plots (a sale needs two plants) and the gold for ten
    // plots: 150 + 246 + ... + 1086 = 6060 by the price rule, 40 left.
    const testing_game::SavedFarm farm =
        testing_game::SavedFarm{}
            .with_plants({testing_game::tomato_record(), testing_game::tomato_record({{"y", 224}})})
            .with_plots(nlohmann::json::array({testing_game::plot_record("oSoil", 672, 192, 0),
                                               testing_game::plot_record("oSoil", 672, 224, 1)}))
            .with_settings("[savegame]\ngold=6100\n");
    dir_ = testing_game::saved_farm_folder("menus_play", farm);
    fs::create_directories(results_);
  }

  std::string args() const {
    return std::string("--seed 11 --scale 2 --cards --display ") + GetParam().display +
           " --save-dir " + dir_.string();
  }
  // test-results/menus-188-shop.png and so on.
  std::string picture(const std::string& name) const {
    return (results_ / ("menus-" + std::to_string(int(GetParam().width)) + "-" + name + ".png"))
        .string();
  }

  fs::path dir_;
  const fs::path results_ = fs::path(PA_SOURCE_DIR) / "test-results";
};

// A tap in the middle of an entity's box.
void tap_centre(Session& s, const nlohmann::json& e) {
  s.tap((e["bbox_left"].get<double>() + e["bbox_right"].get<double>() + 1) / 2,
        (e["bbox_top"].get<double>() + e["bbox_bottom"].get<double>() + 1) / 2);
}

nlohmann::json by_id(Session& s, const std::string& kind, double id) {
  for (const auto& e : s.entities(kind))
    if (e["id"] == id) return e;
  ADD_FAILURE() << "no " << kind << " with id " << id;
  return nlohmann::json::object();
}

double open_of(Session& s, const std::string& panel) {
  return s.entities(panel).at(0)["open"];
}

// The visible land marker nearest the view's centre (markers near the edges may lie under the
// banners or out of sight).
nlohmann::json marker_near_centre(Session& s) {
  const auto v = s.state()["view"];
  const double cx = v["x"].get<double>() + v["w"].get<double>() / 2;
  const double cy = v["y"].get<double>() + v["h"].get<double>() / 2;
  nlohmann::json best;
  double best_d = 1e18;
  for (const auto& m : s.entities("oBuyland")) {
    if (!m["visible"].get<bool>()) continue;
    const double d = std::hypot(m["x"].get<double>() + 16 - cx, m["y"].get<double>() + 16 - cy);
    if (d < best_d) best_d = d, best = m;
  }
  return best;
}

TEST_P(MenusPlay, EachPanelLandUntilTheGoldRunsOutASaleAndTheReset) {
  Session s(args());
  s.frames(250 + 60);
  {
    const auto st = s.state();
    ASSERT_EQ(st["room"], "rFarm");
    ASSERT_EQ(st["view"]["w"], GetParam().width);
    ASSERT_EQ(st["gold"], 6100);
    ASSERT_EQ(s.entities("oFood").size(), 2u);
  }
  s.send("screenshot " + picture("farm"));

  // Each menu button opens its panel; its close mark shuts it and the farm brightens again.
  struct Menu {
    const char *button, *panel, *name;
  };
  for (const Menu& m :
       {Menu{"oShop", "oMenuShop", "shop"}, Menu{"oStorage", "oMenuStorage", "storage"},
        Menu{"oOptions", "oMenuOptions", "options"}}) {
    const std::string button = m.button, panel = m.panel;
    SCOPED_TRACE(panel);
    tap_centre(s, s.entities(button).at(0));
    s.frames(40);
    EXPECT_EQ(open_of(s, panel), 1);
    EXPECT_EQ(s.entities("oBlackPixel").at(0)["shade"], 1);
    s.send("screenshot " + picture(m.name));
    tap_centre(s, by_id(s, "oClose", s.entities(panel).at(0)["close"]));
    s.frames(40);
    EXPECT_EQ(open_of(s, panel), 0);
    EXPECT_EQ(open_of(s, button), 0);
  }

  // BUY LAND: the shop gives way to the land mode.
  tap_centre(s, s.entities("oShop").at(0));
  s.frames(40);
  tap_centre(s, s.entities("oBuyLand_button").at(0));
  s.frames(40);
  ASSERT_EQ(s.state()["landbuying"], 1);
  EXPECT_EQ(open_of(s, "oMenuShop"), 0);
  s.send("screenshot " + picture("land"));

  // Markers bought one by one, each for the price shown, until the gold no longer reaches the
  // next plot: ten plots, and the mode ends by itself.
  int bought = 0;
  double paid = 0;
  while (s.state()["landbuying"] == 1 && bought < 20) {
    const auto before = s.state();
    const auto marker = marker_near_centre(s);
    ASSERT_FALSE(marker.is_null()) << "no visible marker after " << bought << " plots";
    tap_centre(s, marker);
    s.frames(3);
    const auto after = s.state();
    ++bought;
    EXPECT_EQ(after["gold"].get<double>(),
              before["gold"].get<double>() - before["landcost"].get<double>());
    paid += before["landcost"].get<double>();
    EXPECT_EQ(s.entities("oSoil").size(), 2u + bought);
    if (bought == 5) s.send("screenshot " + picture("land-half"));
  }
  EXPECT_EQ(bought, 10);
  EXPECT_EQ(paid, 6060);
  auto st = s.state();
  EXPECT_EQ(st["gold"], 40);
  EXPECT_EQ(st["landcost"], 1200);
  EXPECT_EQ(st["landbuying"], 0);
  s.frames(40);
  EXPECT_TRUE(s.entities("oBuyland").empty());
  s.send("screenshot " + picture("land-done"));

  // BUY LAND with 40 gold against 1,200: nothing but the price's pulse.
  tap_centre(s, s.entities("oShop").at(0));
  s.frames(40);
  tap_centre(s, s.entities("oBuyLand_button").at(0));
  EXPECT_EQ(s.state()["landbuying"], 0);
  EXPECT_EQ(open_of(s, "oMenuShop"), 1);

  // SELL PLANTS: a tomato chosen, sold for 3 by the bottom banner's button; one plant is left,
  // so the mode ends.
  tap_centre(s, s.entities("oSellPlant_button").at(0));
  s.frames(40);
  ASSERT_EQ(s.state()["landbuying"], 2);
  const auto plant = s.entities("oFood").at(0);
  tap_centre(s, plant);
  s.frames(10);
  EXPECT_EQ(s.state()["sellplantselected"], plant["id"]);
  s.send("screenshot " + picture("sell"));
  tap_centre(s, s.entities("oSellButton").at(0));
  s.frames(40);
  st = s.state();
  EXPECT_EQ(st["gold"], 43);
  EXPECT_EQ(st["landbuying"], 0);
  EXPECT_EQ(st["sellplantselected"], 0);
  ASSERT_EQ(s.entities("oFood").size(), 1u);
  EXPECT_NE(s.entities("oFood")[0]["id"], plant["id"]);
  s.send("screenshot " + picture("sold"));

  // RESET GAME asks on a card; YES deletes the farm and a new game begins.
  tap_centre(s, s.entities("oOptions").at(0));
  s.frames(40);
  tap_centre(s, s.entities("oReset").at(0));
  s.frames(5);
  st = s.state();
  ASSERT_TRUE(st["card"].is_object());
  EXPECT_EQ(st["card"]["text"],
            "Are you sure you want to Reset your save file? \r\n(This will delete all of your "
            "progress)");
  s.send("screenshot " + picture("reset-card"));
  nlohmann::json yes;
  for (const auto& b : st["card"]["buttons"])
    if (b["label"] == "YES") yes = b;
  ASSERT_FALSE(yes.is_null());
  s.send("vtap " + std::to_string(yes["x"].get<double>() + yes["w"].get<double>() / 2) + " " +
         std::to_string(yes["y"].get<double>() + yes["h"].get<double>() / 2));
  s.frames(2);
  st = s.state();
  EXPECT_TRUE(st["card"].is_null());
  EXPECT_EQ(st["room"], "rSplash");
  for (const char* f : {"objects.sav", "objects2.sav", "variables.ini"})
    EXPECT_FALSE(fs::exists(dir_ / f)) << f << " outlived the reset";
  s.frames(250 + 60);
  st = s.state();
  EXPECT_EQ(st["room"], "rFarm");
  EXPECT_EQ(st["gold"], 8);
  EXPECT_EQ(st["landcost"], 150);
  EXPECT_EQ(s.entities("oSoil").size(), 2u);
  EXPECT_TRUE(s.entities("oFood").empty());
  EXPECT_EQ(s.entities("oTutorial").size(), 1u);  // a new game begins with the tutorial
  s.send("screenshot " + picture("new-game"));
  EXPECT_EQ(s.quit(), 0);
  EXPECT_EQ(s.errors(), "");
  // The new game quit in its tutorial saved nothing: the next start begins it again.
  for (const char* f : {"objects.sav", "objects2.sav", "variables.ini"})
    EXPECT_FALSE(fs::exists(dir_ / f)) << f << " written during the tutorial";
}

INSTANTIATE_TEST_SUITE_P(Views, MenusPlay,
                         ::testing::Values(View{"2048x2732", 304}, View{"1080x2332", 188}),
                         [](const auto& info) {
                           return "Wide" + std::to_string(int(info.param.width));
                         });

}  // namespace
