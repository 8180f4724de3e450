// The boosters and the customer refresh through farmsim, as a player reaches them: the shop's
// two boosters bought with videos, then a seedling that grows into level 2 and a harvest that
// counts double; and the customers refreshed once for a video and once for the last gem.
#include <set>

#include "farmsim_process.h"

namespace {

using testing_game::Session;
namespace fs = std::filesystem;

constexpr const char* kNow = "46188.4";  // 15 June 2026, 09:36

nlohmann::json first(Session& s, const std::string& kind) {
  const nlohmann::json all = s.entities(kind);
  EXPECT_FALSE(all.empty()) << kind;
  return all.empty() ? nlohmann::json::object() : all[0];
}

// The offer button of the refresh offer that wears the picture.
nlohmann::json offer_button(Session& s, const std::string& sprite) {
  for (const auto& b : s.entities("oPlayAddButton"))
    if (b["sprite"] == sprite) return b;
  ADD_FAILURE() << "no offer button " << sprite;
  return nlohmann::json::object();
}

std::set<double> customer_ids(Session& s) {
  std::set<double> ids;
  for (const auto& c : s.entities("oCustomer")) ids.insert(c["id"].get<double>());
  return ids;
}

TEST(RewardsBoostScenario, BoostersBoughtWithVideosGiveLevel2SeedlingsAndDoubleHarvests) {
  const fs::path dir = testing_game::saved_farm_folder(
      "boosters", testing_game::SavedFarm{}
                      .with_plants(testing_game::tomato_record({{"level", 4}, {"foodinside", 8}}))
                      .with_settings("[savegame]\nfoodunlocked=1\ngold=50\ntomato=0\n"));
  Session s(std::string("--seed 3 --now ") + kNow + " --save-dir " + dir.string());
  s.frames(250 + 60);
  ASSERT_EQ(s.state()["room"], "rFarm");

  // Open the shop; with no video ready the boosters do nothing.
  s.tap(first(s, "oShop"));
  s.frames(30);
  s.tap(first(s, "oDoublePlant"));
  s.frames(2);
  EXPECT_EQ(first(s, "oDoublePlant")["selected"], 0);

  // A video for each.
  s.send("ad ready");
  for (const char* kind : {"oDoublePlant", "oGoldBasket"}) {
    SCOPED_TRACE(kind);
    s.tap(first(s, kind));
    EXPECT_EQ(first(s, kind)["selected"], 1);
    s.send("ad watch");
    s.frames(2);  // the events, then the grant
    const nlohmann::json b = first(s, kind);
    EXPECT_EQ(b["timer"], 3540);  // its own frames left, beside the countdown timers
    EXPECT_EQ(b["time_string"], "0:59");
    EXPECT_EQ(b["timers"]["timer2"], 1);
  }
  nlohmann::json st = s.state();
  EXPECT_EQ(st["doubleplant"], 1);
  EXPECT_EQ(st["goldbasket"], 1);
  EXPECT_EQ(st["pause"], 0);
  EXPECT_EQ(first(s, "oBasket_button")["sprite"], "sCollectorGold");

  // Close the shop with a press off it, then buy a tomato seedling from the tray.
  s.tap(first(s, "oBasket_button")["x"].get<double>() + 40, 150);
  s.frames(30);
  nlohmann::json tomato_entry;
  for (const auto& e : s.entities("oBuyFood"))
    if (e["crop"] == 1) tomato_entry = e;
  ASSERT_FALSE(tomato_entry.is_null());
  const size_t plants = s.entities("oFood").size();
  // Where its icon is drawn: the middle of its box.
  s.tap((tomato_entry["bbox_left"].get<double>() + tomato_entry["bbox_right"].get<double>()) / 2,
        (tomato_entry["bbox_top"].get<double>() + tomato_entry["bbox_bottom"].get<double>()) / 2);
  s.frames(130);  // it grows
  const nlohmann::json food = s.entities("oFood");
  ASSERT_EQ(food.size(), plants + 1);
  int seedlings = 0;
  for (const auto& p : food) seedlings += p["level"] == 2;  // the new one, and no other
  EXPECT_EQ(seedlings, 1);

  // Harvest the grown plant: its 8 count 16.
  const auto button = first(s, "oBasket_button");
  nlohmann::json grown;
  for (const auto& p : food)
    if (p["level"] == 4) grown = p;
  const double before = s.state()["tomato"];
  s.send("press " + button["x"].dump() + " " + button["y"].dump());
  s.frames(1);
  s.send("move " + std::to_string(grown["x"].get<double>() + 16) + " " +
         std::to_string(grown["y"].get<double>() + 32));
  s.frames(1);
  s.send("release");
  s.frames(40);
  EXPECT_EQ(s.state()["tomato"].get<double>(), before + 16);
  EXPECT_EQ(s.quit(), 0);
}

TEST(RewardsBoostScenario, CustomersRefreshedForAVideoAndForTheLastGem) {
  const fs::path dir = testing_game::saved_farm_folder(
      "refresh", testing_game::SavedFarm{}.with_settings(
                     "[savegame]\nfoodunlocked=2\ngems=1\ncust1=2\ncust2=2\ncust3=1\ncust4=2\n"
                     "cust5=2\n"));
  Session s(std::string("--seed 5 --now ") + kNow + " --save-dir " + dir.string());
  s.frames(250 + 60);
  ASSERT_EQ(s.state()["room"], "rFarm");
  const auto button = first(s, "oRefreshCustomers");
  EXPECT_EQ(button["visible"], true);

  // For a video.
  s.tap(button);
  s.frames(20);
  ASSERT_EQ(s.entities("oRefreshCustomerAd").size(), 1u);
  EXPECT_EQ(s.entities("oAdCustomers").size(), 5u);
  s.send("ad ready");
  s.tap(offer_button(s, "sPlayAd"));
  const std::set<double> before = customer_ids(s);
  s.send("ad watch");
  s.frames(2);  // the events, then the refresh
  const std::set<double> after = customer_ids(s);
  ASSERT_EQ(after.size(), 5u);
  for (double id : after) EXPECT_EQ(before.count(id), 0u);
  for (const auto& c : s.entities("oCustomer")) EXPECT_EQ(c["want"], 1);  // only tomatoes
  s.frames(25);
  EXPECT_TRUE(s.entities("oRefreshCustomerAd").empty());
  EXPECT_TRUE(s.entities("oAdCustomers").empty());
  nlohmann::json st = s.state();
  EXPECT_EQ(st["madesale"], 1);
  EXPECT_EQ(st["gems"], 1);

  // For the last gem.
  s.tap(button);
  s.frames(20);
  s.tap(offer_button(s, "sSpendGem"));
  st = s.state();
  EXPECT_EQ(st["gems"], 0);
  for (double id : customer_ids(s)) EXPECT_EQ(after.count(id), 0u);
  for (const char* slot : {"cust1", "cust2", "cust3", "cust4", "cust5"}) EXPECT_EQ(st[slot], 1);
  s.frames(25);
  // With no gem left the gem button does nothing.
  s.tap(button);
  s.frames(20);
  const std::set<double> now = customer_ids(s);
  s.tap(offer_button(s, "sSpendGem"));
  s.frames(5);
  EXPECT_EQ(customer_ids(s), now);
  EXPECT_EQ(s.entities("oRefreshCustomerAd").size(), 1u);
  EXPECT_EQ(s.quit(), 0);
}

}  // namespace
