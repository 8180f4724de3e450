// Playing to the first sales through farmsim: harvest with the basket, serve customers found
// through `entities`, quit, and find the same farm at the next start.
#include <map>

#include "farmsim_process.h"

namespace {

using testing_game::Session;
namespace fs = std::filesystem;

constexpr const char* kNow = "46188.4";  // 15 June 2026, 09:36

// Plants and plots as farmsim lists them, reduced to what the save keeps.
nlohmann::json farm(Session& s) {
  nlohmann::json out = nlohmann::json::array();
  for (const char* kind : {"oFood", "oSoil"})
    for (const auto& e : s.entities(kind)) {
      nlohmann::json r = {{"kind", e["kind"]}, {"x", e["x"]}, {"y", e["y"]},
                          {"image_index", e["image_index"]}};
      for (const char* f : {"level", "foodinside", "foodlimit", "foodcreatetime", "creation"})
        if (e.contains(f)) r[f] = e[f];
      out.push_back(r);
    }
  return out;
}

TEST(MarketPlay, FirstSalesSurviveAQuitAndARestart) {
  const fs::path dir = testing_game::saved_farm_folder(
      "market_play",
      testing_game::SavedFarm{}
          .with_plants(testing_game::tomato_record({{"level", 4}, {"foodinside", 8}}))
          .with_settings("[savegame]\nfoodunlocked=3\ncust1=1\ncust2=2\ncust3=3\ncust4=2\n"
                         "cust5=1\ntomato=40\nwheat=40\ncorn=40\ngold=8\n"
                         "lastspin=166\n"));  // today's daily spin already taken
  const std::string args = std::string("--seed 7 --now ") + kNow + " --save-dir " + dir.string();

  nlohmann::json saved_state, saved_farm;
  {
    Session s(args);
    s.frames(250 + 60);
    ASSERT_EQ(s.state()["room"], "rFarm");
    const double tomato = s.state()["tomato"];

    // Harvest: pull the basket from its button across the plant.
    const auto button = s.entities("oBasket_button").at(0);
    const auto plant = s.entities("oFood").at(0);
    s.send("press " + button["x"].dump() + " " + button["y"].dump());
    s.frames(1);
    s.send("move " + std::to_string(plant["x"].get<double>() + 16) + " " +
           std::to_string(plant["y"].get<double>() + 32));
    s.frames(1);
    s.send("release");
    s.frames(40);
    EXPECT_EQ(s.state()["tomato"].get<double>(), tomato + 8);

    // Serve the first two customers of the row.
    const double gold = s.state()["gold"];
    double paid = 0;
    std::map<double, nlohmann::json> row;
    for (const auto& c : s.entities("oCustomer")) row[c["number"].get<double>()] = c;
    ASSERT_EQ(row.size(), 5u);
    for (double slot : {1.0, 2.0}) {
      const auto& c = row[slot];
      EXPECT_EQ(c["unpayable"], 0);
      paid += c["payment"].get<double>();
      s.tap(c);
      s.frames(2);
    }
    EXPECT_EQ(s.state()["gold"].get<double>(), gold + paid);
    s.frames(150);  // the coins land, the two customers leave and new ones arrive
    saved_state = s.state();
    saved_farm = farm(s);
    EXPECT_GT(saved_state["level"].get<double>(), 0);
    EXPECT_EQ(s.quit(), 0);
  }
  for (const char* f : {"objects.sav", "objects2.sav", "variables.ini"}) EXPECT_TRUE(fs::exists(dir / f)) << f;

  Session s(args);
  s.frames(250);
  const nlohmann::json st = s.state();
  for (const char* k : {"gold", "gems", "level", "levelneeded", "foodunlocked", "landcost", "tomato",
                        "wheat", "corn", "cust1", "cust2", "cust3", "cust4", "cust5", "lastchest",
                        "lastspin"})
    EXPECT_EQ(st[k], saved_state[k]) << k;
  EXPECT_EQ(farm(s), saved_farm);
  // Each slot asks for its stored crop again, with a newly drawn amount.
  s.frames(5);
  for (const auto& c : s.entities("oCustomer"))
    EXPECT_EQ(c["want"], st["cust" + c["number"].dump()]) << "slot " << c["number"];
  EXPECT_EQ(s.quit(), 0);
}

// A level-5 corn holding nothing on the upper starting plot.
testing_game::SavedFarm corn_farm() {
  return testing_game::SavedFarm{}.with_plants(
      testing_game::tomato_record({{"obj", "oCorn"},
                                   {"image_index", 6},
                                   {"level", 5},
                                   {"foodlimit", 12},
                                   {"foodcreatetime", 300}}));
}

TEST(MarketPlay, AClockMovedAnHourOnCreditsThePlants) {
  // A level-5 plant makes a unit every 300 seconds away, up to 12.
  const fs::path dir = testing_game::saved_farm_folder("market_clock", corn_farm());
  Session s(std::string("--now ") + kNow + " --save-dir " + dir.string());
  s.frames(260);
  EXPECT_EQ(s.entities("oFood").at(0)["foodinside"], 0);
  s.send("clock +3600");  // an hour at once, as while held in the background
  s.frames(2);
  EXPECT_EQ(s.entities("oFood").at(0)["foodinside"], 12);
  EXPECT_EQ(s.quit(), 0);
}

TEST(MarketPlay, ComingBackAnHourLaterCreditsThePlants) {
  struct Case {
    double seconds_later, inside;
  } const cases[] = {{0, 0}, {3600 + 60, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds_later);
    const fs::path dir = testing_game::saved_farm_folder("market_return", corn_farm());
    {
      Session s(std::string("--now ") + kNow + " --save-dir " + dir.string());
      s.frames(250);
      EXPECT_EQ(s.quit(), 0);
    }
    const double later = std::stod(kNow) + c.seconds_later / 86400;
    Session s("--now " + std::to_string(later) + " --save-dir " + dir.string());
    s.frames(252);
    EXPECT_EQ(s.entities("oFood").at(0)["foodinside"], c.inside);
    EXPECT_EQ(s.quit(), 0);
  }
}

}  // namespace
