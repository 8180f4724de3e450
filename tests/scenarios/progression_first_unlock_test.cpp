// From a new farm to its first unlock, played through the simulator as a player would: buy,
// merge, harvest, sell until the bar fills, meet the boss and its scene, serve it, watch wheat
// unlock and a fresh row of customers arrive. What to tap is found through the entities.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/harness.h"

namespace {

namespace fs = std::filesystem;

fs::path folder(const std::string& name) {
  return testing_game::temp_folder("progression_" + name);
}

// The saved farm with one level-1 tomato holding a unit of food, on the upper-left of four plots.
// Screenshots go to `dir`, for a person to look at.
class Play {
 public:
  explicit Play(const fs::path& dir) : dir_(dir), g(testing_game::square_farm()) { g.frames(2); }
  void run(const std::string& s) { g.run(s); }
  nlohmann::json state() { return g.state(); }
  nlohmann::json all(const std::string& kind) { return g.entities(kind); }
  nlohmann::json first(const std::string& kind) {
    auto a = all(kind);
    return a.empty() ? nlohmann::json() : a[0];
  }
  static std::string at(const nlohmann::json& e, double dx = 0, double dy = 0) {
    return testing_game::at(e, dx, dy);
  }
  void tap(const nlohmann::json& e, double dx = 0, double dy = 0) { run("tap " + at(e, dx, dy)); }
  // A screenshot, for a person to look at.
  void shot(const std::string& name) {
    const fs::path p = dir_ / (name + ".png");
    run("screenshot " + p.string());
    EXPECT_GT(fs::file_size(p), 1000u) << p;
  }
  // The first resting customer whose order the stock covers.
  nlohmann::json payable_customer() {
    for (auto& c : all("oCustomer"))
      if (c["unpayable"] == 0 && c["collected"] == 0 && c["y"] == 82) return c;
    return nlohmann::json();
  }
  std::set<double> customer_ids() {
    std::set<double> ids;
    for (auto& c : all("oCustomer")) ids.insert(c["id"].get<double>());
    return ids;
  }

  fs::path dir_;
  testing_game::FarmGame g;
};

TEST(ProgressionScenario, FromANewFarmToTheFirstUnlock) {
  Play p(folder("first_unlock"));
  ASSERT_EQ(p.state()["gold"], 8);
  ASSERT_EQ(p.state()["foodunlocked"], 1);
  ASSERT_EQ(p.state()["levelneeded"], 10);

  // Buy two seedlings and let them grow.
  auto entry = p.first("oBuyFood");
  ASSERT_EQ(entry["crop"], 1);
  p.run("tap " + testing_game::centre(entry) + "\nframes 3\ntap " + testing_game::centre(entry) +
        "\nframes 3");
  ASSERT_EQ(p.all("oTomato").size(), 3u);
  p.run("frames 125");

  // Merge the two new ones.
  auto plants = p.all("oTomato");
  p.run("press " + p.at(plants[2], 16, 16) + "\nframes 2\nmove " + p.at(plants[1], 16, 20) +
        "\nframes 2\nrelease\nframes 20");
  plants = p.all("oTomato");
  ASSERT_EQ(plants.size(), 2u);

  // Harvest both plants with the basket.
  const double before = p.state()["tomato"];
  p.run("press " + p.at(p.first("oBasket_button")) + "\nframes 1");
  for (auto& e : plants) p.run("move " + p.at(e, 16, 32) + "\nframes 2");
  p.run("release\nframes 45");
  const double stock = p.state()["tomato"];
  ASSERT_GE(stock, before + 4);

  // The customers want 4 tomatoes each. The bar stands one sale short of full (a whole bar of
  // sales would take the field an hour to grow), and this sale fills it.
  p.run("set level 9");
  auto customer = p.payable_customer();
  ASSERT_FALSE(customer.is_null());
  const double gold = p.state()["gold"];
  p.tap(customer);
  EXPECT_EQ(p.state()["tomato"].get<double>(), stock - customer["wantnumber"].get<double>());
  EXPECT_EQ(p.state()["gold"].get<double>(), gold + customer["payment"].get<double>());
  for (int i = 0; i < 120 && p.all("oBoss").empty(); ++i) p.run("frames 1");
  ASSERT_EQ(p.all("oBoss").size(), 1u) << "a full bar brings the boss";
  EXPECT_EQ(p.state()["level"], 10);

  // The boss asks for 30 tomatoes: more than the field holds yet.
  auto boss = p.first("oBoss");
  EXPECT_EQ(boss["want"], 1);
  EXPECT_EQ(boss["wantnumber"], 30);
  p.run("frames 40");
  boss = p.first("oBoss");
  EXPECT_EQ(boss["unpayable"], 1);
  p.shot("boss_waiting");

  // Its scene comes a second after it did; taps count from its frame 120.
  p.run("frames 20");
  auto scene = p.first("oCutscene");
  ASSERT_FALSE(scene.is_null());
  EXPECT_EQ(scene["name"], "KING RUFUS II");
  p.run("frames 125");
  p.shot("boss_scene");
  EXPECT_EQ(p.first("oCutscene")["cont"], 1);
  // A tap on the boss now closes the scene; it serves nothing while the scene holds the farm.
  p.tap(p.first("oBoss"));
  p.run("frames 45");
  EXPECT_TRUE(p.all("oCutscene").empty());
  EXPECT_EQ(p.first("oBoss")["collected"], 0);

  // Stock up (the shortcut again) and serve it.
  p.run("set tomato 30\nframes 2");
  boss = p.first("oBoss");
  EXPECT_EQ(boss["unpayable"], 0);
  p.shot("boss_payable");
  const double gold2 = p.state()["gold"];
  const std::set<double> old_customers = p.customer_ids();
  p.tap(boss);
  EXPECT_EQ(p.state()["tomato"], 0);
  EXPECT_EQ(p.state()["gold"].get<double>(), gold2 + 10);
  for (int i = 0; i < 100 && !p.all("oBoss").empty(); ++i) p.run("frames 1");
  ASSERT_TRUE(p.all("oBoss").empty());

  // Wheat is unlocked.
  auto page = p.first("oFoodUnlocked");
  ASSERT_FALSE(page.is_null());
  p.run("frames 40");
  EXPECT_EQ(p.first("oFoodUnlocked")["name"], "WHEAT");
  p.shot("unlock_page");
  EXPECT_EQ(p.state()["foodunlocked"], 2);
  EXPECT_EQ(p.state()["levelneeded"], 30);
  EXPECT_EQ(p.state()["level"], 0);

  // The page goes by itself and a fresh row of customers comes.
  for (int i = 0; i < 200 && !p.all("oFoodUnlocked").empty(); ++i) p.run("frames 1");
  ASSERT_TRUE(p.all("oFoodUnlocked").empty());
  p.run("frames 60");
  const std::set<double> new_customers = p.customer_ids();
  EXPECT_EQ(new_customers.size(), 5u);
  for (double id : old_customers) EXPECT_EQ(new_customers.count(id), 0u);
  for (auto& c : p.all("oCustomer")) {
    EXPECT_GE(c["want"], 1);
    EXPECT_LE(c["want"], 2);
  }
  p.shot("new_customers");
}

}  // namespace
