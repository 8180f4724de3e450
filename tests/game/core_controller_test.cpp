// The farm room as it opens, and the farm controller: its per-frame rules, developer keys and
// drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/datetime.h"
#include "game/core/controller.h"
#include "game/core/level_bar.h"
#include "game/core/display.h"
#include "game/core/effects.h"
#include "game/core/util.h"
#include "game/core_fixture.h"
#include "game/market/boss.h"
#include "game/market/unlock.h"
#include "game/rewards/rewards.h"
#include "game/ui/tutorial.h"

namespace {

using core_test::Farm;

const eng::ViewRect& view(Farm& f) { return f.w().view(); }

// What a new farm opens with, once its customers have dropped in: the standing entities once
// each, the two starting plots one above the other with no plant, the tray with every crop, the
// five customers in their slots, and the view centred on the room.
TEST(FarmRoom, ANewFarmHoldsItsStandingEntitiesOnceAndTwoEmptyPlots) {
  testing_game::Game g;
  g.to_farm();
  // A new farm opens with the tutorial; taken away here, the row seats as it does after it.
  ASSERT_TRUE(g.world().exists<game::oTutorial>());
  for (auto* t : g.world().all<game::oTutorial>().to_vector()) t->destroy();
  g.frames(60);
  for (const char* k : {"oCont", "oCamera", "oBlackPixel", "oSaveLoad", "oBasket_button",
                        "oGoldhud", "oGemsHud", "oFoodtray", "oContFoodScroll", "oButtonsTray2",
                        "oMenuOptions", "oMenuStorage", "oMenuShop", "oRefreshCustomers", "oReset",
                        "oBuylandCont", "oSellPlantCont", "oGrassCont", "oCloudCont"})
    EXPECT_EQ(g.entities(k).size(), 1u) << k;

  const auto plots = g.entities("oSoil");
  ASSERT_EQ(plots.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(plots[i]["kind"], "oSoilempty");
    EXPECT_EQ(plots[i]["x"], 672);
    EXPECT_EQ(plots[i]["y"], 192 + 32 * double(i));
  }
  EXPECT_TRUE(g.entities("oFood").empty());

  const auto entries = g.entities("oBuyFood");
  ASSERT_EQ(entries.size(), 26u);
  for (size_t i = 0; i < 26; ++i) EXPECT_EQ(entries[i]["crop"], double(i) + 1);

  const eng::ViewRect& v = g.world().view();
  const auto customers = g.entities("oCustomer");
  ASSERT_EQ(customers.size(), 5u);
  std::vector<double> slot_x(6, 0);
  for (const auto& c : customers) {
    EXPECT_EQ(c["y"], 82);  // seated on the row above the field
    slot_x[size_t(c["number"].get<double>())] = c["x"];
  }
  for (size_t n = 2; n <= 5; ++n) EXPECT_GT(slot_x[n], slot_x[n - 1]) << "slot " << n;
  EXPECT_NEAR((slot_x[1] + slot_x[5]) / 2, v.x + v.w / 2, 1);

  EXPECT_DOUBLE_EQ(v.x, 1374 / 2.0 - v.w / 2);
  EXPECT_EQ(g.entities("oCamera")[0]["x"], v.x);
  EXPECT_FALSE(g.entities("oClouds").empty());
  EXPECT_FALSE(g.entities("oGrass").empty());
}

// Drawing order where it matters (a smaller depth is drawn later, in front): the backdrop behind
// everything, the soil backing behind the plots and the plots behind the plants, the field behind
// the tray, the tray behind the basket button, the counters over the field and the customers,
// and the dimming overlay over all of them.
TEST(FarmRoom, WhatIsDrawnInFrontOfWhat) {
  Farm f;
  f.g.frames(60);
  auto depths = [&](const char* kind) {
    std::vector<double> d;
    for (const auto& e : f.g.entities(kind)) d.push_back(e["depth"]);
    EXPECT_FALSE(d.empty()) << kind;
    return d;
  };
  const char* pairs[][2] = {
      {"oSoil", "oSoilBack"},      {"oFood", "oSoil"},
      {"oGrass", "oCont"},         {"oSoilBack", "oCont"},
      {"oCustomer", "oCont"},      {"oFoodtray", "oFood"},
      {"oBuyFood", "oFoodtray"},   {"oBasket_button", "oBuyFood"},
      {"oGoldhud", "oCustomer"},   {"oGemsHud", "oFood"},
      {"oBlackPixel", "oGoldhud"}, {"oBlackPixel", "oBasket_button"},
  };
  for (const auto& p : pairs) {
    // Every entity of the first kind is drawn after every entity of the second.
    const auto front = depths(p[0]), back = depths(p[1]);
    if (front.empty() || back.empty()) continue;
    EXPECT_LT(*std::max_element(front.begin(), front.end()),
              *std::min_element(back.begin(), back.end()))
        << p[0] << " in front of " << p[1];
  }
}

TEST(Controller, SeedsWhatLoadingLeavesAndBuildsTheFonts) {
  Farm f;
  auto s = f.g.state();
  EXPECT_EQ(s["dragx"], 1374 / 2 + 16);
  EXPECT_EQ(s["drag_speedx"], 0);
  EXPECT_EQ(s["landbuying"], 0);
  EXPECT_EQ(s["madesale"], 1);
  EXPECT_EQ(s["dropsound"], 0);
  const game::GameState& g = game::gs();
  for (const eng::Font* font : {&g.font1, &g.font2, &g.fontbig, &g.fontbig2, &g.fontgold, &g.fontmoney})
    EXPECT_TRUE(font->valid());
  // Each font knows exactly its own glyphs.
  EXPECT_GE(g.font1.frame_of['?'], 0);
  EXPECT_LT(g.font2.frame_of['?'], 0);
  EXPECT_LT(g.fontgold.frame_of[' '], 0);
  EXPECT_LT(g.fontbig.frame_of['a'], 0);
  EXPECT_EQ(g.fontbig.frame_of['A'], 0);
  EXPECT_EQ(g.fontbig2.frame_of[' '], 19);
  EXPECT_EQ(g.font1.sep, -1);
  EXPECT_EQ(g.fontgold.sep, -2);
  auto c = f.first("oCont");
  EXPECT_TRUE(c["birdindex"] == 9 || c["birdindex"] == 10);
}

// Taps the first seated customer whose order the stock covers; false when there is none.
bool sell_to_a_customer(Farm& f) {
  for (const auto& c : f.g.entities("oCustomer"))
    if (c["unpayable"] == 0 && c["collected"] == 0 && c["y"] == 82) {
      f.g.tap_at(c["x"], c["y"]);
      return true;
    }
  return false;
}

TEST(Controller, MadeSaleLastsTwelveHundredFramesFromTheStartOrTheLastSale) {
  {
    Farm f;
    f.g.frames(1200 - 2);  // created 1 frame before the fixture's first farm frame
    EXPECT_EQ(f.g.state()["madesale"], 1);
    f.g.frames(1);
    EXPECT_EQ(f.g.state()["madesale"], 0);
  }
  Farm f;
  f.g.frames(1000);
  f.g.run("set tomato 40\nframes 1");
  ASSERT_TRUE(sell_to_a_customer(f));  // its press frame and its release frame have run
  EXPECT_EQ(f.g.state()["gold"], 8 + 4);
  int frames = 0;
  while (f.g.state()["madesale"] == 1 && frames < 1300) {
    f.g.frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 1200 - 1);  // 1200 frames from the press, which made the sale
}

TEST(Controller, TheBirdsChangeTheirPoseNoSoonerThanFiveFramesApartAndTheBackdropDrifts) {
  Farm f;
  auto controller = [&] { return f.first("oCont"); };
  double pose = controller()["birdindex"], drift = controller()["xx"];
  int changes = 0, since = 0, shortest = 1000;
  for (int i = 0; i < 600; ++i) {
    f.g.frames(1);
    const auto c = controller();
    ASSERT_TRUE(c["birdindex"] == 9 || c["birdindex"] == 10);
    EXPECT_NEAR(c["xx"].get<double>() - drift, 0.08, 1e-9);  // the backdrop's own drift
    drift = c["xx"];
    ++since;
    if (c["birdindex"] != pose) {
      if (changes > 0) shortest = std::min(shortest, since);
      ++changes;
      since = 0;
      pose = c["birdindex"];
    }
  }
  // A new pose is drawn every 5 to 15 frames, the same one half the time: some 30 changes.
  EXPECT_GE(changes, 20);
  EXPECT_GE(shortest, 5);
}

TEST(Controller, ChestComesAt5401RoundedSecondsAndOnlyPastTheSecondCrop) {
  struct Case {
    double foodunlocked, seconds;
    bool chest;
  } cases[] = {
      {3, 5400.2, false},  // rounds to 5400
      {3, 5400.6, true},   // rounds to 5401
      {3, 90000, true},    // a long time away counts
      {2, 90000, false},
      {1, 90000, false},
  };
  for (const Case& c : cases) {
    Farm f;
    game::gs().foodunlocked = c.foodunlocked;
    game::gs().lastchest = f.w().now() - c.seconds / 86400.0;
    f.g.frames(1);
    EXPECT_EQ(f.g.entities("oChest_notification").size(), c.chest ? 1u : 0u)
        << c.foodunlocked << " " << c.seconds;
    EXPECT_EQ(f.g.state()["secondssincelastchest"], std::round(c.seconds));
    f.g.frames(3);  // never a second notification while one exists
    EXPECT_LE(f.g.entities("oChest_notification").size(), 1u);
  }
}

// The clock of a farm whose day starts at 10:00 on the given date.
sim::SimOptions on(int year, int month, int day) {
  return testing_game::options(eng::make_datetime(year, month, day, 10, 0, 0));
}

TEST(Controller, NewYearResetsLastSpinAndTheNextDayOffersOne) {
  Farm f(on(2027, 1, 1));
  game::gs().foodunlocked = 3;
  game::gs().lastspin = 365;  // spun on 31 December
  f.g.frames(1);
  EXPECT_EQ(f.g.state()["lastspin"], 1);
  EXPECT_TRUE(f.g.entities("oSpin").empty());
  f.g.frames(5);
  EXPECT_TRUE(f.g.entities("oSpin").empty());
  f.g.run("clock +86400\nframes 1");
  EXPECT_EQ(f.g.entities("oSpin").size(), 1u);
}

TEST(Controller, DailySpinWaitsForClosedPanelsAndTheUnlockPage) {
  Farm f;
  game::gs().foodunlocked = 3;
  const double yesterday = eng::day_of_year(f.w().now()) - 1;
  game::gs().lastspin = yesterday;
  auto* overlay = f.w().first<game::oBlackPixel>();
  ASSERT_NE(overlay, nullptr);
  overlay->shade = 1;
  f.g.frames(3);
  EXPECT_TRUE(f.g.entities("oSpin").empty());
  overlay->shade = 0;
  f.g.run("spawn oFoodUnlocked -500 -500");
  f.g.frames(3);
  EXPECT_TRUE(f.g.entities("oSpin").empty());
  for (auto& u : f.w().all<game::oFoodUnlocked>()) u.destroy();
  f.g.frames(1);
  auto spin = f.g.entities("oSpin");
  ASSERT_EQ(spin.size(), 1u);
  // It rises from below the view's bottom edge, at the view's centre.
  EXPECT_EQ(spin[0]["x"], view(f).x + view(f).w / 2);
  EXPECT_EQ(spin[0]["y"], view(f).y + view(f).h + 32);
}

TEST(Controller, NoSpinBeforeTheThirdCropOrOnTheSameDay) {
  struct Case {
    double foodunlocked, days_since;
    bool spin;
  } cases[] = {{2, 1, false}, {3, 0, false}, {3, 1, true}, {27, 3, true}};
  for (const Case& c : cases) {
    Farm f;
    game::gs().foodunlocked = c.foodunlocked;
    game::gs().lastspin = eng::day_of_year(f.w().now()) - c.days_since;
    f.g.frames(1);
    EXPECT_EQ(f.g.entities("oSpin").size(), c.spin ? 1u : 0u) << c.foodunlocked << " " << c.days_since;
  }
}

TEST(Controller, FullBarCallsOneBoss) {
  Farm f;
  f.g.run("set level 9\nframes 2");
  EXPECT_TRUE(f.g.entities("oBoss").empty());
  f.g.run("set level 10\nframes 1");
  EXPECT_EQ(f.g.entities("oBoss").size(), 1u);
  f.g.frames(2);
  EXPECT_EQ(f.g.entities("oBoss").size(), 1u);
}

TEST(Controller, CustomersWelcomeOnceTomatoPassesThreeAndStays) {
  Farm f;
  f.g.run("set tomato 3\nframes 1");
  EXPECT_EQ(f.g.state()["customers_welcome"], 0);
  f.g.run("set tomato 4\nframes 1\nset tomato 0\nframes 1");
  EXPECT_EQ(f.g.state()["customers_welcome"], 1);
}

TEST(Controller, StocksAreCappedAtTheControllersNextFrame) {
  Farm f;
  f.g.run("set tomato 1500\nset peach 999\nset corn 1000");
  EXPECT_EQ(f.g.state()["tomato"], 1500);  // until the controller's next frame
  f.g.frames(1);
  auto s = f.g.state();
  EXPECT_EQ(s["tomato"], 999);
  EXPECT_EQ(s["peach"], 999);
  EXPECT_EQ(s["corn"], 999);
}

TEST(Controller, DeveloperKeysFillTheBarAndSetStocks) {
  Farm f;
  f.g.run("set tomato 950\nset wheat 5\nkey SPACE\nframes 1");
  auto s = f.g.state();
  EXPECT_EQ(s["level"], s["levelneeded"]);
  EXPECT_EQ(s["tomato"], 999);  // 1050 only until the end of that frame
  EXPECT_EQ(s["wheat"], 105);
  EXPECT_EQ(s["peach"], 100);
  EXPECT_EQ(f.g.entities("oBoss").size(), 1u);  // the boss comes in the next frame

  Farm f2;
  f2.g.run("set wheat 5\nset level 3\nkey CTRL\nframes 1");
  s = f2.g.state();
  EXPECT_EQ(s["level"], s["levelneeded"]);
  EXPECT_EQ(s["tomato"], 0);
  EXPECT_EQ(s["wheat"], 0);
}

TEST(Controller, KeySShowsASpinWhateverTheGates) {
  Farm f;
  const int today = eng::day_of_year(f.w().now());
  game::gs().foodunlocked = 1;
  game::gs().lastspin = today;
  f.w().first<game::oBlackPixel>()->shade = 1;
  f.g.frames(2);
  EXPECT_TRUE(f.g.entities("oSpin").empty());
  game::gs().lastspin = today - 1;
  f.g.run("key S\nframes 1");
  const auto spin = f.g.entities("oSpin");
  ASSERT_EQ(spin.size(), 1u);
  // Made there; it moves to the view's centre and rises by itself.
  EXPECT_EQ(spin[0]["xstart"], -1000);
  EXPECT_EQ(spin[0]["ystart"], 0);
}

TEST(Controller, KeyRRestartsFromTheFirstRoomAndEscapeEndsAfterSaving) {
  Farm f;
  f.g.run("key R\nframes 1");
  EXPECT_EQ(f.g.state()["room"], "rDisplay");
  f.g.frames(1);
  EXPECT_EQ(f.g.state()["room"], "rSplash");

  Farm e;
  eng::Storage& st = e.g.simulator().platform().storage();
  st.remove("variables.ini");
  e.g.run("key ESCAPE\nframes 1");
  EXPECT_TRUE(e.g.state()["ended"]);
  EXPECT_TRUE(st.exists("variables.ini"));
  EXPECT_TRUE(st.exists("objects.sav"));
  EXPECT_TRUE(st.exists("objects2.sav"));
}

TEST(Controller, MiddlePressAddsAnEmptyPlotOnlyWhereThereIsNone) {
  Farm f;
  const size_t plots = f.g.entities("oSoil").size();
  f.g.run("mpress 500 300\nframes 1");
  ASSERT_EQ(f.g.entities("oSoil").size(), plots + 1);
  const auto made = f.g.entities("oSoilempty").back();
  // Made at the pointer less 16; the plot itself may then snap to its 32-unit cell.
  EXPECT_NEAR(made["x"].get<double>(), 484, 16);
  EXPECT_NEAR(made["y"].get<double>(), 284, 16);
  // On a plot, the tool adds nothing.
  const auto lower = f.g.entities("oSoilempty").front();
  f.g.run("mpress " + testing_game::centre(lower) + "\nframes 1");
  EXPECT_EQ(f.g.entities("oSoil").size(), plots + 1);
}

TEST(Controller, DropSoundPlaysAtMostOnceInTwoFrames) {
  Farm f;
  f.g.run("sounds");  // forget what started so far
  int drops = 0;
  for (int i = 0; i < 12; ++i) {
    f.g.run("set dropsound 1\nframes 1");
    for (auto& s : nlohmann::json::parse(f.g.run("sounds")))
      if (s["started"] == true && (s["name"] == "box1" || s["name"] == "box2")) ++drops;
  }
  EXPECT_EQ(drops, 6);
  f.g.frames(2);
  EXPECT_EQ(f.g.state()["dropsound"], 0);
}

TEST(Controller, AmbienceLoopsAndOneMusicTrackPlaysAtATime) {
  Farm f;
  eng::World& w = f.w();
  auto playing = [&](const char* name) { return w.audio().is_playing(w.assets().sound(name)); };
  EXPECT_TRUE(playing("ambience"));
  auto tracks = [&] {
    return int(playing("music1")) + int(playing("music2")) + int(playing("bgm"));
  };
  EXPECT_EQ(tracks(), 1);
  for (const char* t : {"music1", "music2", "bgm"}) w.audio().stop(w.assets().sound(t));
  f.g.frames(1);
  EXPECT_EQ(tracks(), 1);  // the next one starts as soon as none plays
}

TEST(LevelBar, FillIsTheShareOfThePictureAndNeverWider) {
  struct Case {
    double level, needed;
    int width;
  } cases[] = {
      {0, 10, 0}, {5, 10, 23}, {10, 10, 46}, {14, 10, 46}, {1, 3, 15},
      {-2, 10, 0}, {3, 0, 46},  // a bar that needs nothing is full
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::level_bar_fill_width(c.level, c.needed, 46), c.width) << c.level << "/" << c.needed;
}

// The view's pixels as the next screenshot would show them.
std::vector<eng::Rgba> frame_pixels(Farm& f) {
  f.w().draw();
  return f.w().canvas().framebuffer().px;
}

TEST(LevelBar, DrawnFullAtMostAndHiddenForABoss) {
  Farm f;
  eng::World& w = f.w();
  ASSERT_NE(w.assets().picture(w.assets().sprite("s_levelBar")), nullptr);
  // Freeze the drifting backdrop so only the bar differs between pictures.
  auto* c = w.first<game::oCont>();
  for (auto& i : w.all<game::oIntro>()) i.destroy();
  f.g.frames(1);
  auto same_backdrop = [&] { c->xx = 0; c->birdindex = 9; };
  auto at = [&](double level) {
    game::gs().level = level;
    game::gs().levelneeded = 10;
    same_backdrop();
    return frame_pixels(f);
  };
  const auto empty = at(0), full = at(10), over = at(14), half = at(5);
  EXPECT_EQ(full, over);  // 14 of 10 is drawn as full, no wider
  EXPECT_NE(empty, half);
  EXPECT_NE(half, full);
  game::gs().level = 5;
  w.create<game::oBoss>(-5000, -5000);
  same_backdrop();
  const auto with_boss = frame_pixels(f);
  EXPECT_NE(with_boss, half);
  EXPECT_NE(with_boss, empty);
}

}  // namespace
