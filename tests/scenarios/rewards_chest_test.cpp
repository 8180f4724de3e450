// The chest and the daily spin played through farmsim as a player would, on the desktop's view
// and on a phone's: a chest due after ninety minutes away is opened and doubled by a watched
// video; the day's spin is spun, given up for an extra spin by a video, and claimed. What to tap
// is found through the entities. Screenshots go to the test's temp folder, for a person to look
// at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "farmsim_process.h"
#include "game/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_game::Session;

constexpr double kNow = 46188.4;  // 15 June 2026, 09:36: day 166 of the year
constexpr int kToday = 166;

struct Display {
  const char* name;
  const char* args;  // farmsim's display option, if any
  double view_w;
};
const Display kDisplays[] = {{"desktop", "", 304}, {"phone", " --display 1080x2332", 188}};

std::string args(const fs::path& dir, const Display& d) {
  return "--seed 7 --scale 2 --now " + testing_game::num(kNow) + " --save-dir " + dir.string() +
         d.args;
}

// The first entity of the kind whose field has the value, or null.
nlohmann::json find(Session& s, const std::string& kind, const std::string& field,
                    const nlohmann::json& value) {
  for (const auto& e : s.entities(kind))
    if (e[field] == value) return e;
  return nlohmann::json();
}

// With a video ready, presses the offer button showing `sprite` and watches the video to its
// end; the frames after it have heard the events on return.
void watch_video(Session& s, const std::string& sprite) {
  s.send("ad ready");
  const auto video = find(s, "oPlayAddButton", "sprite", sprite);
  ASSERT_FALSE(video.is_null());
  EXPECT_EQ(video["visible"], true);
  s.tap(video);
  s.frames(1);
  s.send("ad watch");
  s.frames(3);
}

void shot(Session& s, const fs::path& dir, const std::string& name) {
  const fs::path p = dir / (name + ".png");
  s.send("screenshot " + p.string());
  s.state();  // the answer comes once the picture is written
  EXPECT_GT(fs::file_size(p), 1000u) << p;
}

TEST(RewardsScenario, AChestOpenedAndDoubledByAVideo) {
  for (const Display& d : kDisplays) {
    SCOPED_TRACE(d.name);
    // The last chest was opened ninety minutes and a second ago; today's spin is taken.
    const std::string ini =
        "[savegame]\nfoodunlocked=3\ngold=8\nlastspin=" + std::to_string(kToday) +
        "\nlastchest=" + testing_game::num(kNow - 5401.0 / 86400) + "\n";
    const fs::path dir = testing_game::saved_farm_folder(
        std::string("rewards_chest_") + d.name, testing_game::SavedFarm{}.with_settings(ini));
    Session s(args(dir, d));
    s.frames(260);
    ASSERT_EQ(s.state()["room"], "rFarm");
    EXPECT_EQ(s.state()["view"]["w"], d.view_w);
    const auto note = s.entities("oChest_notification");
    ASSERT_EQ(note.size(), 1u);
    shot(s, dir, "1_notification");

    s.tap(note[0]);
    s.frames(25);
    const auto panel = s.entities("oChest").at(0);
    const double a = panel["goldammount"], gold = s.state()["gold"];
    EXPECT_GE(a, 10);
    EXPECT_LE(a, 310);
    shot(s, dir, "2_closed_chest");

    s.tap(s.entities("oChestSprite").at(0));
    s.frames(14);
    shot(s, dir, "3_coins");
    s.frames(40);
    EXPECT_EQ(s.state()["gold"], gold + a);
    shot(s, dir, "4_opened");

    // Watch a video to double.
    ASSERT_NO_FATAL_FAILURE(watch_video(s, "sPlayAdx2"));
    for (const auto& b : s.entities("oPlayAddButton")) EXPECT_EQ(b["pressed"], 1);
    s.frames(30);
    EXPECT_EQ(s.state()["gold"], gold + 2 * a);
    shot(s, dir, "5_doubled");
    s.frames(150);
    EXPECT_EQ(s.state()["gold"], gold + 3 * a);
    EXPECT_TRUE(s.entities("oChest").empty());
    EXPECT_TRUE(s.entities("oPlayAddButton").empty());
    EXPECT_EQ(s.quit(), 0);

    // The next start comes back to the same farm: the chest was taken, no new one is due.
    Session again(args(dir, d));
    again.frames(260);
    EXPECT_EQ(again.state()["gold"], gold + 3 * a);
    EXPECT_TRUE(again.entities("oChest_notification").empty());
    EXPECT_EQ(again.quit(), 0);
  }
}

TEST(RewardsScenario, ADailySpinWithItsExtraSpin) {
  for (const Display& d : kDisplays) {
    SCOPED_TRACE(d.name);
    // No spin yet today (a farm saved before the day's spin); no chest due.
    const std::string ini =
        "[savegame]\nfoodunlocked=3\ngold=8\ngems=0\nlastspin=" + std::to_string(kToday - 1) +
        "\nlastchest=" + testing_game::num(kNow) + "\n";
    const fs::path dir = testing_game::saved_farm_folder(
        std::string("rewards_spin_") + d.name, testing_game::SavedFarm{}.with_settings(ini));
    Session s(args(dir, d));
    s.frames(260 + 25);
    ASSERT_EQ(s.entities("oSpin").size(), 1u);
    shot(s, dir, "1_wheel");

    s.tap(s.entities("oSpinWheel").at(0));
    s.frames(60);
    shot(s, dir, "2_turning");
    s.frames(800);
    auto wheel = s.entities("oSpinWheel").at(0);
    EXPECT_EQ(wheel["curspd"], 0);
    EXPECT_EQ(std::fmod(wheel["rot"].get<double>(), 45), 0);
    shot(s, dir, "3_result");

    // Give the prize up for another spin, paid with a video.
    ASSERT_NO_FATAL_FAILURE(watch_video(s, "sPlayAd"));
    const auto spin = s.entities("oSpin");
    ASSERT_EQ(spin.size(), 1u);
    EXPECT_EQ(spin[0]["respin"], 1);
    EXPECT_EQ(s.state()["lastspin"], kToday);
    s.frames(60);
    shot(s, dir, "4_extra_spin");
    s.frames(800);
    shot(s, dir, "5_extra_result");

    // Only the claim is offered now.
    EXPECT_EQ(find(s, "oPlayAddButton", "sprite", "sPlayAd")["visible"], false);
    EXPECT_EQ(find(s, "oPlayAddButton", "sprite", "sSpendGem")["visible"], false);
    const auto ok = find(s, "oPlayAddButton", "sprite", "sAccept");
    ASSERT_EQ(ok["visible"], true);
    wheel = s.entities("oSpinWheel").at(0);
    nlohmann::json prize;
    for (const auto& r : s.entities("oSpinRewards"))
      if (r["id"] == wheel["chosen"]) prize = r;
    ASSERT_FALSE(prize.is_null());
    const auto before = s.state();
    s.tap(ok);
    const auto after = s.state();
    const bool gold = prize["sprite"] == "iSpinGold";
    EXPECT_EQ(after["gold"],
              before["gold"].get<double>() + (gold ? prize["value"].get<double>() : 0));
    EXPECT_EQ(after["gems"],
              before["gems"].get<double>() + (gold ? 0 : prize["value"].get<double>()));
    EXPECT_TRUE(s.entities("oSpin").empty());
    s.frames(120);
    EXPECT_TRUE(s.entities("oSpin").empty());
    EXPECT_EQ(s.quit(), 0);

    // The same day brings no other spin, after a restart too.
    Session again(args(dir, d));
    again.frames(300);
    EXPECT_TRUE(again.entities("oSpin").empty());
    EXPECT_EQ(again.state()["lastspin"], kToday);
    EXPECT_EQ(again.quit(), 0);
  }
}

}  // namespace
