// The plant shop tray: prices, buying with its refusals, the scrolling strip and its stops,
// and the button tray.
#include <gtest/gtest.h>

#include <cmath>

#include "farm_fixture.h"
#include "game/core/util.h"
#include "game/ui/options.h"

namespace {

using farm_test::Farm;
using game::oBuyFood;
using game::oContFoodScroll;
using game::oFoodtray;

oBuyFood& entry(Farm& f, game::CropId c) {
  for (auto& e : f.w().all<oBuyFood>())
    if (e.crop == c) return e;
  ADD_FAILURE() << "no entry for crop " << c;
  return *f.w().first<oBuyFood>();
}

oContFoodScroll& strip(Farm& f) {
  return *f.w().first<oContFoodScroll>();
}
oFoodtray& tray(Farm& f) {
  return *f.w().first<oFoodtray>();
}

// A tap on the entry's icon: press, one frame, release, one frame.
void tap_entry(Farm& f, game::CropId c) {
  const oBuyFood& e = entry(f, c);
  f.run("tap " + std::to_string(e.x) + " " + std::to_string(e.y - 4));
}

void fill_plots(Farm& f) {
  for (auto* p : f.w().all<game::oSoilempty>().to_vector()) f.plant(1, p->x, p->y, 1, 0);
}

// The prices the tray shows: 3 x crop x ceil(crop / 1.5), except tomatoes (3 gold until the third
// crop is unlocked, then 6) and wheat (10 while it is the newest crop).
TEST(TrayPrices, EveryCropAndTheTwoOverrides) {
  const double prices[26] = {3,   12,  18,  36,  60,  72,  105, 144, 162, 210,  264,  288,  351,
                             420, 450, 528, 612, 648, 741, 840, 882, 990, 1104, 1152, 1275, 1404};
  struct Case {
    double unlocked, tomato, wheat;
  } cases[] = {{1, 3, 12}, {2, 3, 10}, {3, 6, 12}, {26, 6, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    Farm f;
    f.gs().foodunlocked = c.unlocked;
    f.frames(1);
    EXPECT_EQ(entry(f, 1).cost, c.tomato);
    EXPECT_EQ(entry(f, 2).cost, c.wheat);
    for (int crop = 3; crop <= 26; ++crop) EXPECT_EQ(entry(f, crop).cost, prices[crop - 1]) << crop;
    EXPECT_EQ(entry(f, 2).unlocked, c.unlocked >= 2 ? 1 : 0);
    EXPECT_EQ(entry(f, 26).unlocked, c.unlocked >= 26 ? 1 : 0);
  }
}

TEST(Tray, EntriesStandInCropOrderOnTheTray) {
  Farm f;
  const eng::ViewRect v = f.w().view();
  EXPECT_EQ(tray(f).x, v.x + 60);
  EXPECT_EQ(f.w().count<oBuyFood>(), 26);
  for (int c = 1; c <= 26; ++c) {
    const oBuyFood& e = entry(f, c);
    EXPECT_EQ(e.x, tray(f).x + 32 * c);
    EXPECT_EQ(e.y, tray(f).y);
    EXPECT_EQ(e.image_index, c - 1);
    EXPECT_EQ(e.image_xscale, 1.8);
  }
  EXPECT_EQ(f.w().first<game::oTray_Top>()->x, tray(f).x);
}

TEST(Tray, EntriesFadeOutAtTheTraysLeftEnd) {
  Farm f;
  struct Case {
    double offset, fade;
  } cases[] = {{32, 1}, {16, 1}, {8, 0.5}, {0, 0}, {-20, 0}};
  for (const Case& c : cases) {
    strip(f).f_x = c.offset - 32;  // the tomato entry `offset` units right of the tray's x
    f.frames(1);
    EXPECT_EQ(entry(f, 1).edge_fade(), c.fade) << c.offset;
  }
}

TEST(TrayBuying, TwoTomatoesFromEightGoldThenNotEnough) {
  Farm f;
  ASSERT_EQ(f.gs().gold, 8);
  f.sounds();
  tap_entry(f, 1);
  EXPECT_EQ(f.count_plants(), 1);
  // Onto the empty plot nearest a point just below the view's centre: the lower one.
  const game::oFood* first = f.w().first<game::oFood>();
  EXPECT_EQ(first->x, 672);
  EXPECT_EQ(first->y, 224);
  EXPECT_EQ(first->level, 0);
  EXPECT_TRUE(f.w().tweens().field_running(&entry(f, 1).scale));
  f.frames(5);
  tap_entry(f, 1);
  EXPECT_EQ(f.count_plants(), 2);
  EXPECT_EQ(f.gs().gold, 2);
  EXPECT_FALSE(f.played("errorbuy"));
  f.frames(5);
  tap_entry(f, 1);
  EXPECT_TRUE(f.played("errorbuy"));
  EXPECT_EQ(f.count_plants(), 2);
  EXPECT_EQ(f.gs().gold, 2);
}

TEST(TrayBuying, NoEmptyPlotTakesNothing) {
  Farm f;
  fill_plots(f);
  const int plants = f.count_plants();
  // The SOUND row sets errorbuy's volume back every frame; without it the tray's 0.7 stays.
  for (auto& s : f.w().all<game::oSound>()) s.destroy();
  f.sounds();
  tap_entry(f, 1);
  EXPECT_TRUE(f.played("errorbuy"));
  EXPECT_EQ(f.gs().gold, 8);
  EXPECT_EQ(f.count_plants(), plants);
  EXPECT_NEAR(f.w().audio().volume(f.w().assets().sound("errorbuy")), 0.7, 1e-9);
}

TEST(TrayBuying, LockedEntries) {
  for (double gold : {8.0, 100.0}) {
    SCOPED_TRACE(gold);
    Farm f;
    f.gs().gold = gold;
    f.sounds();
    tap_entry(f, 3);  // corn, 18 gold, not unlocked
    EXPECT_EQ(f.played("errorbuy"), gold < 18);
    EXPECT_EQ(f.count_plants(), 0);
    EXPECT_EQ(f.gs().gold, gold);
  }
}

TEST(TrayBuying, TapsThatAreNotTaps) {
  struct Case {
    const char* why;
    int hold_frames;
    double strip_shift;
  } cases[] = {{"held past 10 frames", 11, 0}, {"strip moved", 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Farm f;
    const oBuyFood& e = entry(f, 1);
    f.sounds();
    f.press(e.x, e.y - 4);
    f.frames(c.hold_frames);
    strip(f).f_x -= c.strip_shift;
    f.frames(1);
    f.release();
    f.frames(1);
    EXPECT_EQ(f.count_plants(), 0);
    EXPECT_EQ(f.gs().gold, 8);
    EXPECT_FALSE(f.played("errorbuy"));
  }
}

TEST(TrayBuying, NothingLeftOfTheTray) {
  Farm f;
  strip(f).f_x = -36;  // the tomato entry 4 units left of the tray's x
  f.frames(1);
  ASSERT_EQ(entry(f, 1).x, tray(f).x - 4);
  tap_entry(f, 1);
  EXPECT_EQ(f.count_plants(), 0);
  EXPECT_EQ(f.gs().gold, 8);
}

TEST(TrayBuying, LevelTwoSeedsBooster) {
  Farm f;
  f.gs().doubleplant = 1;
  tap_entry(f, 1);
  game::oFood* p = f.w().first<game::oFood>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->upgrade, 1);
  const auto id = p->id();
  f.frames(120);
  EXPECT_EQ(f.food(id)->level, 2);
}

TEST(TrayBuying, TutorialOnlyAtStageOne) {
  for (double stage : {1.0, 2.0}) {
    SCOPED_TRACE(stage);
    Farm f;
    f.w().create<game::oTutorial>(0, 0).stage = stage;
    tap_entry(f, 1);
    EXPECT_EQ(f.count_plants(), stage == 1 ? 1 : 0);
  }
}

// Swipes the strip from one view x to another along its drag zone and lets go.
void swipe(Farm& f, double from_vx, double to_vx, bool tutorial = false) {
  const eng::ViewRect v = f.w().view();
  const double y = v.y + v.h - 20;
  auto frame = [&] {
    if (tutorial && !f.w().exists<game::oTutorial>()) f.w().create<game::oTutorial>(0, 0);
    f.frames(1);
  };
  f.press(v.x + from_vx, y);
  frame();
  f.move(v.x + to_vx, y);
  frame();
  f.release();
  for (int k = 0; k < 80; ++k) frame();
}

TEST(TrayScroll, AFlingStopsExactlyAtEachEnd) {
  Farm f;
  const eng::ViewRect v = f.w().view();
  for (int k = 0; k < 4; ++k) swipe(f, 290, 70);
  oContFoodScroll& s = strip(f);
  EXPECT_EQ(s.x, s.left_stop(tray(f).x));
  EXPECT_EQ(s.scroll_spd, 0);
  EXPECT_EQ(entry(f, 26).x, v.x + v.w - 20);  // the peach 20 units inside the right edge
  for (int k = 0; k < 4; ++k) swipe(f, 70, 290);
  EXPECT_EQ(s.x, tray(f).x);
  EXPECT_EQ(entry(f, 1).x, tray(f).x + 32);
  EXPECT_EQ(s.scroll2, 0);
}

TEST(TrayScroll, GlidesAfterAFlickButNotAfterASettledDrag) {
  Farm f;
  const eng::ViewRect v = f.w().view();
  const double y = v.y + v.h - 20;
  // A flick: let go while the strip still chases the finger.
  f.press(v.x + 250, y);
  f.frames(1);
  f.move(v.x + 200, y);
  f.frames(2);
  f.release();
  f.frames(1);
  const double at_release = strip(f).x;
  f.frames(5);
  EXPECT_LT(strip(f).x, at_release);
  EXPECT_EQ(strip(f).scroll2, 1);
  // A slow drag held until the strip has caught up: no glide.
  f.press(v.x + 250, y);
  f.frames(1);
  f.move(v.x + 240, y);
  f.frames(120);
  f.release();
  f.frames(1);
  EXPECT_EQ(strip(f).scroll2, 0);
  const double settled = strip(f).x;
  f.frames(10);
  EXPECT_EQ(strip(f).x, settled);
  EXPECT_EQ(strip(f).x, tray(f).x + strip(f).f_x);
}

TEST(TrayScroll, StillDuringTheTutorial) {
  Farm f;
  const double x0 = strip(f).x;
  swipe(f, 290, 70, true);
  EXPECT_EQ(strip(f).x, x0);
}

TEST(ButtonTray, SitsBottomRightAndHidesInModesAndTheTutorial) {
  Farm f;
  auto* b = f.w().first<game::oButtonsTray2>();
  ASSERT_NE(b, nullptr);
  const eng::ViewRect v = f.w().view();
  EXPECT_EQ(b->x, v.x + v.w);
  EXPECT_EQ(b->y, v.y + v.h - 40);
  EXPECT_TRUE(b->visible);
  f.gs().landbuying = 1;
  f.frames(1);
  EXPECT_FALSE(b->visible);
  f.gs().landbuying = 0;
  f.w().create<game::oTutorial>(0, 0);
  f.frames(1);
  EXPECT_FALSE(b->visible);
}

}  // namespace
