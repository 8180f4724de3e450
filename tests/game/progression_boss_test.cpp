// Boss visits: the course of the game, serving and its gates, the spin wait, departure and the
// removal that unlocks the next crop.
#include <gtest/gtest.h>

#include <string>

#include "game/progression_fixture.h"
#include "game/rewards/rewards.h"
#include "game/ui/menus.h"

namespace {

using progression_test::Farm;

struct Stage {
  double foodunlocked, levelneeded, amount, growth;
};

// From a new game on: the target that calls each boss, its demand and the target's growth.
const Stage kCourse[] = {
    {1, 10, 30, 20},      {2, 30, 60, 40},      {3, 70, 100, 40},     {4, 110, 150, 60},
    {5, 170, 200, 60},    {6, 230, 200, 80},    {7, 310, 250, 80},    {8, 390, 300, 100},
    {9, 490, 300, 100},   {10, 590, 350, 120},  {11, 710, 400, 120},  {12, 830, 400, 140},
    {13, 970, 450, 140},  {14, 1110, 500, 160}, {15, 1270, 500, 160}, {16, 1430, 550, 180},
    {17, 1610, 600, 180}, {18, 1790, 600, 200}, {19, 1990, 650, 200}, {20, 2190, 700, 220},
    {21, 2410, 700, 220}, {22, 2630, 750, 240}, {23, 2870, 800, 240}, {24, 3110, 800, 260},
    {25, 3370, 850, 260}, {26, 3630, 900, 280}, {27, 3910, 900, 280},
};

TEST(Boss, FollowsTheCourseOfTheGameFromTheFirstCropToTheEnd) {
  Farm f;
  for (const Stage& s : kCourse) {
    SCOPED_TRACE("foodunlocked " + std::to_string(int(s.foodunlocked)));
    // Each boss's removal leaves the target that calls the next one.
    ASSERT_EQ(f.st().foodunlocked, s.foodunlocked);
    ASSERT_EQ(f.st().levelneeded, s.levelneeded);
    f.st().level = f.st().levelneeded;
    f.g.frames(1);
    game::oBoss* b = f.boss();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->wantnumber, s.amount);
    EXPECT_EQ(b->payment, 10);
    if (s.foodunlocked < 26) {
      EXPECT_EQ(b->index, s.foodunlocked - 1);
    } else {
      EXPECT_GE(b->index, 0);
      EXPECT_LE(b->index, 25);
    }
    if (s.foodunlocked <= 26) {
      EXPECT_EQ(b->want, s.foodunlocked);
    } else {
      EXPECT_GE(b->want, 1);
      EXPECT_LE(b->want, 27);
    }

    b->destroy();
    EXPECT_EQ(f.st().level, 0);
    EXPECT_EQ(f.st().levelneeded, s.levelneeded + s.growth);
    if (s.foodunlocked < 27) {
      EXPECT_EQ(f.st().foodunlocked, s.foodunlocked + 1);
      ASSERT_NE(f.page(), nullptr);
      EXPECT_EQ(f.page()->image_index, s.foodunlocked);  // the crop just unlocked
      EXPECT_EQ(f.finished(), nullptr);
    } else {
      EXPECT_EQ(f.st().foodunlocked, 27);
      EXPECT_EQ(f.page(), nullptr);
      EXPECT_NE(f.finished(), nullptr);
    }
    for (auto* p : f.w().all<game::oFoodUnlocked>().to_vector()) p->destroy();
    for (auto* p : f.w().all<game::oFinishedGame>().to_vector()) p->destroy();
    f.g.frames(1);
  }
}

TEST(Boss, TheFirstBossTakesThirtyTomatoesAndUnlocksWheat) {
  Farm f;
  const double gold = f.st().gold;
  f.st().tomato = 29;
  game::oBoss* b = f.call_boss(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->want, 1);
  EXPECT_EQ(b->wantnumber, 30);
  f.g.frames(60);
  f.dismiss_scene();

  // One short: the boss shows 29/30 and ignores the tap.
  b = f.boss();
  EXPECT_EQ(b->unpayable, 1);
  EXPECT_EQ(b->food, 29);
  f.tap(*b);
  EXPECT_EQ(b->collected, 0);
  EXPECT_EQ(f.st().tomato, 29);
  EXPECT_EQ(f.st().gold, gold);

  // Exactly enough: it pulses and takes the tap.
  f.st().tomato = 30;
  f.g.frames(1);
  EXPECT_EQ(b->unpayable, 0);
  EXPECT_TRUE(f.w().tweens().running(b->pulse));
  f.g.run("sounds");
  f.tap(*b);
  EXPECT_EQ(b->collected, 1);
  EXPECT_EQ(f.st().tomato, 0);
  EXPECT_EQ(f.st().gold, gold + 10);
  const std::string sounds = f.g.run("sounds");
  EXPECT_NE(sounds.find("\"bosssound2\""), std::string::npos);
  EXPECT_NE(sounds.find("\"sale\""), std::string::npos);
  EXPECT_TRUE(sounds.find("\"purchase2\"") != std::string::npos ||
              sounds.find("\"purchase3\"") != std::string::npos);
  EXPECT_EQ(sounds.find("\"foodunlock\""), std::string::npos);

  // A second tap pays nothing more.
  f.tap(*b);
  EXPECT_EQ(f.st().gold, gold + 10);

  // It leaves about 62 frames after serving (the tap took 2); the unlock sound comes on the way.
  const int gone = f.frames_until_gone<game::oBoss>(200);
  EXPECT_GE(gone, 55);
  EXPECT_LE(gone, 66);
  EXPECT_NE(f.g.run("sounds").find("\"foodunlock\""), std::string::npos);
  EXPECT_EQ(f.st().foodunlocked, 2);
  EXPECT_EQ(f.st().levelneeded, 30);
  EXPECT_EQ(f.st().level, 0);
  f.g.frames(1);
  ASSERT_NE(f.page(), nullptr);
  EXPECT_EQ(f.page()->name, "WHEAT");
}

TEST(Boss, RefusesToBeServedBehindEveryGate) {
  Farm f;
  f.st().tomato = 100;
  f.call_boss(1);
  f.g.frames(60);
  f.dismiss_scene();
  game::oBoss* b = f.boss();
  ASSERT_NE(b, nullptr);

  struct Gate {
    const char* name;
    void (*raise)(Farm&);
    void (*lower)(Farm&);
  };
  const Gate gates[] = {
      {"unlock page", [](Farm& f) { f.w().create<game::oFoodUnlocked>(-900, -900); },
       [](Farm& f) { f.page()->destroy(); }},
      {"overlay", [](Farm& f) { f.w().first<game::oBlackPixel>()->shade = 1; },
       [](Farm& f) { f.w().first<game::oBlackPixel>()->shade = 0; }},
      {"menu open", [](Farm& f) { f.w().first<game::oMenuShop>()->open = 1; },
       [](Farm& f) { f.w().first<game::oMenuShop>()->open = 0; }},
      {"buying land", [](Farm& f) { f.st().landbuying = 1; },
       [](Farm& f) { f.st().landbuying = 0; }},
      {"selling plants", [](Farm& f) { f.st().landbuying = 2; },
       [](Farm& f) { f.st().landbuying = 0; }},
  };
  for (const Gate& gate : gates) {
    SCOPED_TRACE(gate.name);
    gate.raise(f);
    f.tap(*b);
    EXPECT_EQ(b->collected, 0);
    EXPECT_EQ(f.st().tomato, 100);
    gate.lower(f);
    f.g.frames(1);
  }
  f.tap(*b);
  EXPECT_EQ(b->collected, 1);
  EXPECT_EQ(f.st().tomato, 70);
}

TEST(Boss, LosesTheBarOvershoot) {
  Farm f;
  f.st().foodunlocked = 1;
  f.st().levelneeded = 10;
  f.st().level = 14;
  f.g.frames(1);
  ASSERT_NE(f.boss(), nullptr);
  f.boss()->destroy();
  EXPECT_EQ(f.st().level, 0);
  EXPECT_EQ(f.st().levelneeded, 30);
}

TEST(Boss, AskingForCrop27LeavesAtOnceForTheFinishedPage) {
  Farm f;
  const double gold = f.st().gold;
  game::oBoss* b = f.call_boss(27, 3910);
  ASSERT_NE(b, nullptr);
  b->want = 27;  // the draw from 1 to 27 that names no crop
  f.g.frames(1);
  EXPECT_EQ(f.boss(), nullptr);
  EXPECT_NE(f.finished(), nullptr);
  EXPECT_EQ(f.page(), nullptr);
  EXPECT_EQ(f.st().foodunlocked, 27);
  EXPECT_EQ(f.st().levelneeded, 3910 + 280);
  EXPECT_EQ(f.st().level, 0);
  EXPECT_EQ(f.st().gold, gold);
}

// A daily spin that stays until the test closes it, as a player would take their time.
class StayingSpin : public game::oSpin {
  ENG_KIND(StayingSpin, game::oSpin)
  void on_timer(int) override {}
};

TEST(Boss, WaitsForTheDailySpinBeforeItsScene) {
  Farm f;
  auto& spin = f.w().create<StayingSpin>(-1000, 0);
  game::oBoss* b = f.call_boss(1);
  ASSERT_NE(b, nullptr);
  f.g.frames(60);
  EXPECT_EQ(f.scene(), nullptr);  // the spin is open: the boss looks again a second later
  f.g.frames(30);
  spin.destroy();
  f.g.frames(29);
  EXPECT_EQ(f.scene(), nullptr);
  f.g.frames(1);
  EXPECT_NE(f.scene(), nullptr);
}

TEST(Boss, ServedAtOnceStillOpensItsSceneWhichStaysOverTheUnlockPage) {
  Farm f;
  f.st().tomato = 30;
  game::oBoss* b = f.call_boss(1);
  ASSERT_NE(b, nullptr);
  f.g.frames(36);  // landed
  f.tap(*b);
  EXPECT_EQ(b->collected, 1);
  f.g.frames(21);
  EXPECT_EQ(f.scene(), nullptr);
  f.g.frames(1);  // 60 frames after the boss came
  ASSERT_NE(f.scene(), nullptr);
  f.frames_until_gone<game::oBoss>(100);
  ASSERT_EQ(f.boss(), nullptr);
  ASSERT_NE(f.page(), nullptr);
  f.g.frames(1);
  EXPECT_NE(f.scene(), nullptr);
  EXPECT_EQ(f.shade(), 1);  // the scene still holds the farm
  f.dismiss_scene();
  EXPECT_EQ(f.shade(), 0);
}

}  // namespace
