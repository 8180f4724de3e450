// A new game played through its tutorial by farmsim as a new player plays it: the welcome, two
// tomatoes bought, merged, harvested and sold to the middle customer, the gold counter, the
// storage and the shop, seven free plots; then on to the first boss and the wheat unlock. On the
// desktop's view and on a phone's, with a picture of every stage in test-results/tutorial-*.png.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "farmsim_process.h"
#include "game/harness.h"

namespace {

using testing_game::Session;
namespace fs = std::filesystem;

struct View {
  const char* display;
  double width;
};

constexpr const char* kFiles[] = {"objects.sav", "objects2.sav", "variables.ini"};

class TutorialPlay : public ::testing::TestWithParam<View> {
 protected:
  void SetUp() override {
    dir_ = testing_game::temp_folder("tutorial_play");
    fs::create_directories(results_);
  }
  std::string args() const {
    return std::string("--seed 7 --scale 2 --cards --display ") + GetParam().display +
           " --save-dir " + dir_.string();
  }
  void shot(Session& s, const std::string& name) {
    const fs::path p =
        results_ / ("tutorial-" + std::to_string(int(GetParam().width)) + "-" + name + ".png");
    s.send("screenshot " + p.string());
    s.state();  // the picture is written once the command has run
    EXPECT_GT(fs::file_size(p), 1000u) << p;
  }
  bool saved_any() const {
    for (const char* f : kFiles)
      if (fs::exists(dir_ / f)) return true;
    return false;
  }

  fs::path dir_;
  const fs::path results_ = fs::path(PA_SOURCE_DIR) / "test-results";
};

double stage(Session& s) {
  const auto t = s.entities("oTutorial");
  return t.empty() ? -1 : t[0]["stage"].get<double>();
}

// Runs frames one by one until the tutorial stands at `want` (-1: gone); false if it never does.
bool until_stage(Session& s, double want, int most) {
  for (int i = 0; i < most; ++i) {
    if (stage(s) == want) return true;
    s.frames(1);
  }
  return stage(s) == want;
}

std::string centre(const nlohmann::json& e) {
  return testing_game::num((e["bbox_left"].get<double>() + e["bbox_right"].get<double>() + 1) /
                           2) +
         " " +
         testing_game::num((e["bbox_top"].get<double>() + e["bbox_bottom"].get<double>() + 1) /
                           2);
}
void tap_centre(Session& s, const nlohmann::json& e) { s.send("tap " + centre(e)); }

nlohmann::json tomato_entry(Session& s) {
  for (const auto& e : s.entities("oBuyFood"))
    if (e["crop"] == 1) return e;
  return nlohmann::json();
}

// The visible land marker nearest the view's centre.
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

// The first seated customer whose order the stock covers.
nlohmann::json payable_customer(Session& s) {
  for (const auto& c : s.entities("oCustomer"))
    if (c["unpayable"] == 0 && c["collected"] == 0 && c["y"] == 82) return c;
  return nlohmann::json();
}

TEST_P(TutorialPlay, ANewGameFromTheWelcomeToTheEndAndOnToTheWheat) {
  Session s(args());
  s.frames(250);
  ASSERT_EQ(s.state()["room"], "rFarm");
  ASSERT_EQ(stage(s), 0);
  s.frames(60);
  shot(s, "0-welcome");

  // Stage 1: the tray's tomato, bought twice.
  ASSERT_TRUE(until_stage(s, 1, 200));
  s.frames(60);
  shot(s, "1-buy");
  const auto entry = tomato_entry(s);
  ASSERT_FALSE(entry.is_null());
  tap_centre(s, entry);
  s.frames(3);
  tap_centre(s, entry);
  s.frames(3);
  EXPECT_EQ(s.state()["gold"], 2);
  ASSERT_EQ(stage(s), 2);
  s.frames(90);
  shot(s, "2-merge");

  // Stage 2: once grown, one dragged onto the other.
  s.frames(60);
  auto plants = s.entities("oFood");
  ASSERT_EQ(plants.size(), 2u);
  s.send("press " + testing_game::at(plants[1], 16, 16) + "\nframes 2\nmove " +
         testing_game::at(plants[0], 16, 16) + "\nframes 3\nrelease");
  ASSERT_TRUE(until_stage(s, 3, 120));
  s.frames(60);
  shot(s, "3-basket");

  // Stages 3 and 4: the basket pulled over the plant and let go.
  const auto button = s.entities("oBasket_button").at(0);
  const auto plant = s.entities("oFood").at(0);
  s.send("press " + testing_game::at(button) + "\nframes 1");
  EXPECT_EQ(stage(s), 4);
  s.send("move " + testing_game::at(plant, 16, 32) + "\nframes 1");
  shot(s, "4-harvest");
  // The new level-2 plant fills up as it grows: the basket waits over it for four units.
  for (int i = 0; i < 40 && s.state()["tomato"].get<double>() <= 3; ++i)
    s.send("move " + testing_game::at(plant, i % 2 ? 12 : 16, i % 2 ? 28 : 32) + "\nframes 10");
  s.send("release");
  ASSERT_TRUE(until_stage(s, 5, 300));
  EXPECT_GT(s.state()["tomato"], 3);

  // Stage 5: the middle customer, the only one there.
  nlohmann::json customer;
  for (int i = 0; i < 300 && customer.is_null(); ++i) {
    customer = payable_customer(s);
    if (customer.is_null()) s.frames(1);
  }
  ASSERT_FALSE(customer.is_null());
  EXPECT_EQ(customer["number"], 3);
  s.frames(30);
  shot(s, "5-sell");
  tap_centre(s, customer);
  s.frames(1);
  EXPECT_EQ(s.state()["gold"], 6);  // 2 left + the first sale's 4
  EXPECT_EQ(stage(s), 6);

  // Stage 6: the gold counter, until the spotlight has come to its size.
  s.frames(60);
  shot(s, "6-gold");
  ASSERT_TRUE(until_stage(s, 7, 400));
  s.frames(60);
  shot(s, "7-storage");

  // Stage 7: the storage opens, and closes by itself 240 frames after the press.
  tap_centre(s, s.entities("oStorage").at(0));
  s.frames(40);
  EXPECT_EQ(s.entities("oMenuStorage").at(0)["open"], 1);
  shot(s, "7-storage-open");
  ASSERT_TRUE(until_stage(s, 8, 260));
  EXPECT_EQ(s.entities("oMenuStorage").at(0)["open"], 0);
  s.frames(60);
  shot(s, "8-shop");

  // Stage 8: the shop; the tutorial moves on a moment after it opened.
  tap_centre(s, s.entities("oShop").at(0));
  ASSERT_TRUE(until_stage(s, 9, 120));
  s.frames(40);
  shot(s, "9-buy-land");
  EXPECT_EQ(s.state()["landcost"], 0);  // BUY LAND is free

  // Stage 9: BUY LAND, then seven free plots around the view's centre.
  tap_centre(s, s.entities("oBuyLand_button").at(0));
  s.frames(40);
  EXPECT_EQ(s.state()["landbuying"], 1);
  shot(s, "9-plots");
  for (int i = 0; i < 7; ++i) {
    const auto m = marker_near_centre(s);
    ASSERT_FALSE(m.is_null()) << "plot " << i + 3;
    tap_centre(s, m);
    s.frames(4);
  }
  ASSERT_TRUE(until_stage(s, 10, 5));
  EXPECT_EQ(s.entities("oSoil").size(), 9u);
  EXPECT_EQ(s.state()["landcost"], 150);
  EXPECT_FALSE(saved_any()) << "nothing is saved during the tutorial";
  s.frames(15);
  shot(s, "10-widen");

  // The end: the spotlight opens over the whole screen and the tutorial goes.
  ASSERT_TRUE(until_stage(s, -1, 300));
  s.frames(2);
  auto st = s.state();
  EXPECT_EQ(st["gold"], 8);
  EXPECT_EQ(st["landcost"], 150);
  EXPECT_EQ(s.entities("oSoil").size(), 9u);
  for (const char* f : kFiles) EXPECT_TRUE(fs::exists(dir_ / f)) << f;
  EXPECT_TRUE(st["advert"]["banner"].is_object()) << "the banner comes at the tutorial's end";
  shot(s, "end");

  // On to the first boss. A whole bar of sales takes the field an hour to grow: the bar stands
  // one sale short of full, and the stock covers an order, as the progression scenario has it.
  s.send("set level 9\nset tomato 8");
  nlohmann::json buyer;
  for (int i = 0; i < 600 && buyer.is_null(); ++i) {
    buyer = payable_customer(s);
    if (buyer.is_null()) s.frames(1);
  }
  ASSERT_FALSE(buyer.is_null());
  tap_centre(s, buyer);
  bool boss = false;
  for (int i = 0; i < 200 && !boss; ++i) {
    boss = !s.entities("oBoss").empty();
    if (!boss) s.frames(1);
  }
  ASSERT_TRUE(boss) << "a full bar brings the boss";
  s.frames(190);  // its scene comes, and taps count from its frame 120
  shot(s, "boss-scene");
  s.tap(s.entities("oBoss").at(0));  // closes the scene
  s.frames(45);
  s.send("set tomato 30\nframes 2");
  s.tap(s.entities("oBoss").at(0));
  bool page = false;
  for (int i = 0; i < 200 && !page; ++i) {
    page = !s.entities("oFoodUnlocked").empty();
    if (!page) s.frames(1);
  }
  ASSERT_TRUE(page);
  s.frames(40);
  EXPECT_EQ(s.entities("oFoodUnlocked").at(0)["name"], "WHEAT");
  EXPECT_EQ(s.state()["foodunlocked"], 2);
  shot(s, "wheat");
  EXPECT_EQ(s.quit(), 0);
  EXPECT_EQ(s.errors(), "");

  // The next start finds the saved farm: no tutorial.
  Session again(args());
  again.frames(260);
  EXPECT_EQ(again.state()["room"], "rFarm");
  EXPECT_TRUE(again.entities("oTutorial").empty());
  EXPECT_EQ(again.entities("oSoil").size(), 9u);
  EXPECT_EQ(again.quit(), 0);
}

// A game closed in the middle of the tutorial saves nothing, and the next start begins it again.
TEST_P(TutorialPlay, AGameClosedInTheMiddleBeginsTheTutorialAgain) {
  {
    Session s(args());
    s.frames(420);
    ASSERT_EQ(stage(s), 1);
    const auto entry = tomato_entry(s);
    tap_centre(s, entry);
    s.frames(3);
    tap_centre(s, entry);
    s.frames(3);
    ASSERT_EQ(stage(s), 2);
    s.send("suspend");  // the background notice saves a farm, but not this one
    s.frames(5);
    s.send("key ESCAPE");
    s.frames(1);
    EXPECT_EQ(s.finish(), 0);
  }
  EXPECT_FALSE(saved_any());
  Session s(args());
  s.frames(420);
  EXPECT_EQ(stage(s), 1);
  EXPECT_TRUE(s.entities("oFood").empty());
  EXPECT_EQ(s.state()["gold"], 8);
  EXPECT_EQ(s.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Views, TutorialPlay,
                         ::testing::Values(View{"2048x2732", 304}, View{"1080x2332", 188}),
                         [](const auto& info) {
                           return "Wide" + std::to_string(int(info.param.width));
                         });

}  // namespace
