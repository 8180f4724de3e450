// Plants: production, growth, dragging, merging, swapping, offline credit and harvest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/datetime.h"
#include "farm_fixture.h"
#include "game/core/effects.h"

namespace {

using farm_test::Farm;
using game::oFood;

constexpr game::CropId kTomato = 1, kCorn = 3, kPeach = 26;

TEST(PlantGeometry, CellsOverlapInWholeUnits) {
  EXPECT_TRUE(game::cells_overlap(672, 192, 672, 192));
  EXPECT_TRUE(game::cells_overlap(672, 192, 703, 223));
  EXPECT_FALSE(game::cells_overlap(672, 192, 704, 192));  // neighbours share no unit
  EXPECT_FALSE(game::cells_overlap(672, 192, 672, 224));
  EXPECT_TRUE(game::cells_overlap(672, 192, 690.4, 200));  // one still sliding
  EXPECT_EQ(game::snap32(687), 672);
  EXPECT_EQ(game::snap32(15.9), 0);
  EXPECT_EQ(game::snap32(16), 32);
  EXPECT_EQ(game::snap32(-17), -32);
}

// The sounds a list holds, by name.
bool has(const std::vector<std::string>& sounds, const char* name) {
  return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

TEST(Plant, ASeedlingArrivesInTheNextFrameAndGrowsAfter120FramesFullAtOnce) {
  Farm f;
  f.plot(640, 192);
  oFood* p = game::create_plant(f.w(), kCorn, 650, 201);
  ASSERT_NE(p, nullptr);
  const eng::EntityId id = p->id();
  EXPECT_EQ(p->x, 640);  // on its cell from the start
  EXPECT_EQ(p->y, 192);
  EXPECT_EQ(p->i, kCorn);
  EXPECT_EQ(p->level, 0);
  EXPECT_EQ(p->foodinside, 1);
  EXPECT_EQ(game::create_plant(f.w(), 27, 0, 0), nullptr);  // no such crop

  f.frames(1);  // the arrival: a puff, two sounds, and a drop into place
  EXPECT_EQ(p->creation, 0);
  EXPECT_TRUE(f.w().exists<game::oCreateparticle>());
  const auto s = f.sounds();
  EXPECT_TRUE(has(s, "plantplant"));
  EXPECT_TRUE(has(s, "box1"));
  EXPECT_LT(p->y, 192);
  f.frames(30);
  EXPECT_EQ(p->y, 192);
  EXPECT_FALSE(p->moving());

  f.frames(118 - 30);
  EXPECT_EQ(f.food(id)->level, 0);
  EXPECT_EQ(f.food(id)->foodinside, 1);  // a seedling holds its first unit over its limit of 0
  f.frames(1);                           // 120 frames after its creation
  EXPECT_EQ(f.food(id)->level, 1);
  EXPECT_EQ(f.food(id)->foodinside, 1);  // full at once
  EXPECT_EQ(f.frames_until_food_changes(id, 700), -1);
}

TEST(Plant, AnUpgradedSeedlingGrowsIntoLevelTwoAndProducesInTheNextFrame) {
  Farm f;
  f.plot(640, 192);
  oFood* p = game::create_plant(f.w(), kTomato, 640, 192);
  p->upgrade = 1;
  const eng::EntityId id = p->id();
  f.frames(119);
  EXPECT_EQ(f.food(id)->level, 0);
  f.frames(1);
  EXPECT_EQ(f.food(id)->level, 2);
  EXPECT_EQ(f.frames_until_food_changes(id, 2), 1);  // production starts as it grows
  EXPECT_EQ(f.food(id)->foodinside, 2);
  EXPECT_EQ(f.frames_until_food_changes(id, 500), 480);  // then on the level-2 interval
  EXPECT_EQ(f.food(id)->foodinside, 3);
}

TEST(Plant, AfterAHarvestEachLevelMakesAUnitEveryIntervalUntilItsLimit) {
  struct Case {
    double level;
    int interval;
    double limit;
  } const cases[] = {{1, 600, 1}, {2, 480, 3}, {5, 300, 12}, {10, 30, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Farm f;
    const auto id = f.plant(kTomato, 672, 192, c.level, 1);
    f.settle();
    f.harvest_cell(672, 192);
    ASSERT_EQ(f.food(id)->foodinside, 0);
    for (int unit = 1; unit <= int(c.limit); ++unit) {
      ASSERT_EQ(f.frames_until_food_changes(id, c.interval + 1), c.interval) << "unit " << unit;
      ASSERT_EQ(f.food(id)->foodinside, unit);
    }
    EXPECT_EQ(f.frames_until_food_changes(id, 2 * c.interval), -1) << "past the limit";
  }
}

TEST(Plant, ItsPictureShowsItsLevel) {
  struct Case {
    double level, frame;
  } const cases[] = {{0, 1}, {1, 2}, {3, 4}, {6, 7}, {7, 8}, {10, 8}};
  Farm f;
  const auto id = f.plant(kTomato, 672, 192, 0, 0);
  for (const Case& c : cases) {
    f.food(id)->level = c.level;
    f.frames(1);
    EXPECT_EQ(f.food(id)->image_index, c.frame) << "level " << c.level;
  }
  // From level 7 on the plant stands in a planter that grows with it: the same picture frame,
  // another look.
  auto cell = [&](double level) {
    f.food(id)->level = level;
    f.frames(1);
    f.w().draw();
    const eng::Image& fb = f.w().canvas().framebuffer();
    const eng::ViewRect& v = f.w().view();
    std::vector<eng::Rgba> px;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) px.push_back(fb.at(int(672 - v.x) + x, int(192 - v.y) + y));
    return px;
  };
  EXPECT_NE(cell(7), cell(10));
}

TEST(Plant, ASparkleHintsAtAProductivePlantMoreThanHalfFull) {
  struct Case {
    const char* why;
    double level, inside, mode;
    bool sparkles;
  } const cases[] = {
      {"level 1, full", 1, 1, 0, true},         {"level 2, a third full", 2, 1, 0, false},
      {"level 2, two of three", 2, 2, 0, true}, {"level 4, half full", 4, 4, 0, false},
      {"a seedling", 0, 1, 0, false},           {"buying land", 1, 1, 1, false},
      {"selling plants", 1, 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Farm f;
    // Selling plants lasts only while two plants stand.
    if (c.mode == game::kModeSellPlants) f.plant(kTomato, 672, 224, 0, 0);
    f.gs().landbuying = c.mode;
    const auto id = f.plant(kTomato, 672, 192, c.level, c.inside);
    // The sparkles near the plant's centre, by the frame they were first seen in (0: the frame
    // of its creation). A plant that should not sparkle is watched until its production starts
    // (or a seedling grows), 121 frames after its creation.
    std::vector<int> first_seen;
    std::set<eng::EntityId> seen;
    for (int frame = 0; frame <= (c.sparkles ? 800 : 110); ++frame) {
      if (frame > 0) f.frames(1);
      for (auto& s : f.w().all<game::oSparkle>())
        if (std::abs(s.x - 688) <= 8 && std::abs(s.y - 208) <= 8 && seen.insert(s.id()).second)
          first_seen.push_back(frame);
    }
    ASSERT_NE(f.food(id), nullptr);
    if (!c.sparkles) {
      EXPECT_TRUE(first_seen.empty());
      continue;
    }
    // The first within 40 frames of its creation, then one every 40 to 80 frames.
    ASSERT_GE(first_seen.size(), 10u);
    EXPECT_LT(first_seen[0], 40);
    for (size_t k = 1; k < first_seen.size(); ++k) {
      EXPECT_GE(first_seen[k] - first_seen[k - 1], 40);
      EXPECT_LT(first_seen[k] - first_seen[k - 1], 80);
    }
  }
}

TEST(Plant, LimitToleratesOneUnitOver) {
  struct Case {
    double level, inside, after;
  } cases[] = {
      {2, 4, 4},                              // foodlimit + 1 is kept
      {2, 5, 3},                              // more is cut back to the limit itself
      {10, 41, 41}, {10, 60, 40}, {0, 1, 1},  // a seedling keeps its first unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 100 + c.inside);
    Farm f;
    const auto id = f.plant(kTomato, 640, 192, c.level, c.inside);
    f.frames(2);
    EXPECT_EQ(f.food(id)->foodinside, c.after);
  }
}

TEST(Plant, TwoLevelOneTomatoesMergeIntoLevelTwoHoldingThree) {
  Farm f;
  const auto a = f.plant(kTomato, 672, 192, 1, 1);
  const auto b = f.plant(kTomato, 672, 224, 1, 1);
  f.settle();
  f.sounds();
  f.drag_cell(672, 192, 672, 224);
  EXPECT_EQ(f.food(a), nullptr);  // the dragged plant is merged away
  oFood* t = f.food(b);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->level, 2);
  EXPECT_EQ(t->foodinside, 3);
  EXPECT_EQ(t->x, 672);
  EXPECT_EQ(t->y, 224);
  EXPECT_TRUE(t->popping());
  EXPECT_TRUE(f.w().exists<game::o_merge_particle>());
  const auto s = f.sounds();
  EXPECT_TRUE(has(s, "merge3"));
  EXPECT_TRUE(has(s, "plantplant"));
  EXPECT_EQ(f.gs().dragsprite, 0);
  f.frames(16);
  EXPECT_FALSE(t->popping());
  EXPECT_EQ(t->foodinside, 3);  // its new limit: no more comes
  // Emptied at once, the merged plant's next unit comes on the old interval, counted from the
  // merge, and the ones after on its own.
  f.frames(500);
  EXPECT_EQ(t->foodinside, 3);
  t->foodinside = 0;
  EXPECT_EQ(f.frames_until_food_changes(b, 100), 600 - 16 - 500);
  EXPECT_EQ(f.frames_until_food_changes(b, 500), 480);
  EXPECT_EQ(t->foodinside, 2);
}

// Watches a plant's food from a rule that runs before the plants' own updates.
class Probe : public eng::Entity {
  ENG_KIND(Probe, eng::Entity)
  eng::EntityId target = 0;
  double seen = -1;
  void on_step() override {
    if (auto* p = world().get<oFood>(target)) seen = p->foodinside;
  }
};

TEST(Plant, MergedOverflowLastsUntilTheNextUpdate) {
  Farm f;
  auto& probe = f.w().create<Probe>(0, 0);  // updates before the plants made after it
  const auto a = f.plant(kTomato, 672, 192, 3, 5);
  const auto b = f.plant(kTomato, 672, 224, 3, 5);
  probe.target = b;
  f.drag_cell(672, 192, 672, 224);
  EXPECT_EQ(f.food(a), nullptr);
  EXPECT_EQ(probe.seen, 11);  // what the merge gave
  EXPECT_EQ(f.food(b)->level, 4);
  EXPECT_EQ(f.food(b)->foodinside, 8);  // then cut back to the level-4 limit
}

TEST(Plant, DropOntoAnotherPlantSwapsUnlessItMerges) {
  struct Case {
    const char* why;
    game::CropId crop_a, crop_b;
    double level_a, level_b;
  } cases[] = {
      {"level-10 pair", kTomato, kTomato, 10, 10},
      {"other crop", kTomato, kCorn, 2, 2},
      {"other level", kTomato, kTomato, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Farm f;
    const auto a = f.plant(c.crop_a, 672, 192, c.level_a, 0);
    const auto b = f.plant(c.crop_b, 672, 224, c.level_b, 0);
    f.drag_cell(672, 192, 672, 224);
    ASSERT_NE(f.food(a), nullptr);
    ASSERT_NE(f.food(b), nullptr);
    EXPECT_EQ(f.food(a)->x, 672);
    EXPECT_EQ(f.food(a)->y, 224);
    EXPECT_EQ(f.food(a)->level, c.level_a);
    EXPECT_EQ(f.food(b)->level, c.level_b);
    EXPECT_TRUE(f.food(b)->moving());  // sliding to the dragged plant's home
    f.frames(19);
    EXPECT_TRUE(f.food(b)->moving());
    f.frames(1);
    EXPECT_EQ(f.food(b)->y, 192);
    EXPECT_EQ(f.food(b)->x, 672);
    EXPECT_FALSE(f.food(b)->moving());
  }
}

TEST(Plant, DropOffThePlotsSlidesHomeOver20Frames) {
  Farm f;
  const auto a = f.plant(kTomato, 672, 192, 1, 0);
  f.drag_cell(672, 192, 576, 192);  // no plot there
  oFood* p = f.food(a);
  EXPECT_TRUE(p->moving());
  EXPECT_LT(p->x, 672);
  // The home plot empties after the release; it turns planted only when the plant is back.
  EXPECT_EQ(f.w().count<game::oSoilempty>(), 2);
  f.frames(10);
  EXPECT_EQ(f.w().count<game::oSoilempty>(), 2);  // still units away
  f.frames(9);
  EXPECT_TRUE(p->moving());
  EXPECT_NE(p->x, 672);
  f.frames(1);
  EXPECT_FALSE(p->moving());
  EXPECT_EQ(p->x, 672);
  EXPECT_EQ(p->y, 192);
  EXPECT_EQ(f.w().count<game::oSoilempty>(), 1);
  ASSERT_NE(game::plot_on_cell(f.w(), 672, 192), nullptr);
  EXPECT_EQ(&game::plot_on_cell(f.w(), 672, 192)->kind(), &game::oSoil::static_kind());
}

TEST(Plant, DropOnAnEmptyPlotMovesThere) {
  Farm f;
  const auto a = f.plant(kTomato, 672, 192, 1, 0);
  f.drag_cell(672, 192, 672, 224);
  oFood* p = f.food(a);
  EXPECT_FALSE(p->moving());
  EXPECT_EQ(p->y, 224);
  f.frames(1);
  EXPECT_EQ(&game::plot_on_cell(f.w(), 672, 192)->kind(), &game::oSoilempty::static_kind());
  EXPECT_EQ(&game::plot_on_cell(f.w(), 672, 224)->kind(), &game::oSoil::static_kind());
}

TEST(Plant, DragHighlightsMatchesAndShadesTheRest) {
  Farm f;
  const auto a = f.plant(kTomato, 640, 192, 2, 0);
  const auto same = f.plant(kTomato, 672, 192, 2, 0);
  const auto other_level = f.plant(kTomato, 704, 192, 3, 0);
  const auto other_crop = f.plant(kCorn, 672, 224, 2, 0);
  f.press(640 + 16, 192 + 16);
  f.frames(1);
  f.move(600, 300);
  f.frames(1);
  EXPECT_EQ(f.food(a)->drag, 1);
  EXPECT_EQ(f.food(a)->depth, -501);
  EXPECT_EQ(f.food(a)->shade, 0);
  EXPECT_EQ(f.food(a)->x, 600 - 16);
  EXPECT_EQ(f.food(a)->y, 300 - 20);
  EXPECT_EQ(f.food(same)->shade, 0);
  EXPECT_EQ(f.food(same)->depth, -192 - 200);
  EXPECT_EQ(f.food(other_level)->shade, 1);
  EXPECT_EQ(f.food(other_crop)->shade, 1);
  EXPECT_EQ(f.food(other_crop)->depth, -224 - 100);
  f.release();
  f.frames(2);
  for (auto id : {a, same, other_level, other_crop}) EXPECT_EQ(f.food(id)->shade, 0);
}

TEST(Plant, PickUpGates) {
  struct Case {
    const char* why;
    double level, mode, shade;
    bool picked;
  } cases[] = {
      {"normal", 1, 0, 0, true},   {"seedling", 0, 0, 0, false}, {"buying land", 1, 1, 0, false},
      {"selling", 1, 2, 0, false}, {"overlay", 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Farm f;
    const auto id = f.plant(kTomato, 672, 192, c.level, 0);
    f.gs().landbuying = c.mode;
    f.w().first<game::oBlackPixel>()->shade = c.shade;
    f.press(672 + 16, 192 + 16);
    f.frames(1);
    EXPECT_EQ(f.food(id)->drag == 1, c.picked);
    EXPECT_EQ(f.gs().dragsprite != 0, c.picked);
    // In sell mode the press chooses the plant instead, whatever its level.
    EXPECT_EQ(f.gs().sellplantselected == id, c.mode == 2);
    f.release();
    f.frames(1);
  }
}

TEST(Plant, SellModeSelectionAndOpacity) {
  Farm f;
  const auto seedling = f.plant(kTomato, 672, 192, 0, 1);
  const auto other = f.plant(kCorn, 672, 224, 3, 0);
  f.gs().landbuying = 2;
  f.frames(1);
  EXPECT_EQ(f.food(seedling)->image_alpha, 1);  // all opaque while none is chosen
  EXPECT_EQ(f.food(other)->image_alpha, 1);
  // Prices: 3 x crop x ceil(crop / 1.5) x level, nothing for a seedling.
  EXPECT_EQ(f.food(seedling)->price, 0);
  EXPECT_EQ(f.food(other)->price, 54);
  EXPECT_EQ(f.food(f.plant(kPeach, 704, 224, 1, 0))->price, 1404);
  f.press(672 + 16, 192 + 16);
  f.frames(1);
  f.release();
  f.frames(1);
  EXPECT_EQ(f.gs().sellplantselected, seedling);
  EXPECT_EQ(f.food(seedling)->image_alpha, 1);
  EXPECT_NEAR(f.food(other)->image_alpha, 0.3, 1e-9);
  // A press on nothing in particular clears the choice.
  f.press(600, 300);
  f.frames(1);
  f.release();
  f.frames(1);
  EXPECT_EQ(f.gs().sellplantselected, 0u);
  f.gs().landbuying = 1;
  f.frames(1);
  EXPECT_EQ(f.food(other)->image_alpha, 0.5);
}

TEST(Plant, OfflineCreditIsOneUnitPerIntervalInSeconds) {
  struct Case {
    double level, seconds, credited, next_frame;
  } cases[] = {
      {10, 95, 3, 3},                         // floor(95 / 30)
      {10, 3000, 100, 40},                    // cut back to the limit a frame later
      {1, 1250, 2, 2},                        // one over the limit stays
      {1, 1900, 3, 1},     {10, -500, 0, 0},  // a clock set back credits nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 100000 + c.seconds);
    Farm f;
    const auto id = f.plant(kTomato, 672, 192, c.level, 0);
    const double now = f.w().now();
    f.gs().timesaved = now - c.seconds / 86400.0;
    f.frames(1);
    EXPECT_EQ(f.food(id)->foodinside, c.credited);
    EXPECT_EQ(f.gs().secondsoffline, std::max(0.0, c.seconds));
    f.frames(1);
    EXPECT_EQ(f.food(id)->foodinside, c.next_frame);
    EXPECT_EQ(f.gs().secondsoffline, 0);
  }
}

TEST(Plant, EveryPlantIsCreditedForTheSameGap) {
  Farm f;
  const auto a = f.plant(kTomato, 672, 192, 10, 0);
  const auto b = f.plant(kTomato, 672, 224, 9, 0);
  f.gs().timesaved = f.w().now() - 120 / 86400.0;
  f.frames(1);
  EXPECT_EQ(f.food(a)->foodinside, 4);
  EXPECT_EQ(f.food(b)->foodinside, 2);
}

TEST(Plant, WithoutPlantsTheCreditMomentStays) {
  Farm f;
  const double stale = f.w().now() - 1;
  f.gs().timesaved = stale;
  f.frames(3);
  EXPECT_EQ(f.gs().timesaved, stale);
}

TEST(Plant, TheFirstPlantOnAnEmptyFieldIsNotCreditedForTheWait) {
  Farm f;
  f.gs().timesaved = f.w().now() - 1300 / 86400.0;  // the field stood empty for 1300 s
  const auto id = game::create_plant(f.w(), kTomato, 672, 192)->id();
  f.frames(2);
  EXPECT_EQ(f.food(id)->foodinside, 1);
}

TEST(Plant, DeveloperRightPressRaisesTheLevel) {
  Farm f;
  const auto id = f.plant(kTomato, 672, 192, 1, 0);
  const auto top = f.plant(kTomato, 672, 224, 10, 0);
  f.settle();
  f.food(id)->foodinside = 0;
  f.run("rpress 688 208");
  f.frames(1);
  EXPECT_EQ(f.food(id)->level, 2);
  // Production restarts on the interval of the level before the raise, then takes the new one.
  EXPECT_EQ(f.frames_until_food_changes(id, 700), 600);
  EXPECT_EQ(f.frames_until_food_changes(id, 500), 480);
  f.run("rpress 688 240");
  f.frames(1);
  EXPECT_EQ(f.food(top)->level, 10);
}

TEST(Plant, DuringTheTutorialANonMergingDropGoesStraightHome) {
  Farm f;
  const auto a = f.plant(kTomato, 672, 192, 1, 0);
  const auto b = f.plant(kCorn, 672, 224, 1, 0);
  f.plot(704, 192);
  f.press(688, 208);
  f.frames(1);
  f.move(720, 212);
  f.frames(1);
  f.w().create<game::oTutorial>(0, 0).set_timer(0, 0);  // stays over the plants
  f.release();
  f.frames(1);
  EXPECT_EQ(f.food(a)->x, 672);  // not left on the other plot
  EXPECT_FALSE(f.food(a)->moving());
  f.press(688, 208);
  f.frames(1);
  f.move(688, 244);
  f.frames(1);
  f.w().create<game::oTutorial>(0, 0).set_timer(0, 0);  // stays over the plants
  f.release();
  f.frames(1);
  EXPECT_EQ(f.food(a)->y, 192);
  EXPECT_EQ(f.food(b)->y, 224);  // the other plant stays: no swap, no stacking
  EXPECT_FALSE(f.food(b)->moving());
}

TEST(Plant, DraggedNearTheEdgeScrollsTheViewButNotDuringTheTutorial) {
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial);
    Farm f;
    const auto id = f.plant(kTomato, 672, 192, 1, 0);
    const double vx = f.w().view().x;
    f.press(688, 208);
    f.frames(1);
    f.run("vmove 300 200");  // 4 units from the right edge of a 304-wide view
    for (int k = 0; k < 3; ++k) {
      if (tutorial && !f.w().exists<game::oTutorial>())
        f.w().create<game::oTutorial>(0, 0).set_timer(0, 0);  // stays over the plants
      f.frames(1);
    }
    EXPECT_EQ(f.food(id)->drag, 1);
    if (tutorial)
      EXPECT_EQ(f.w().view().x, vx);
    else
      EXPECT_GT(f.w().view().x, vx);
    f.release();
    f.frames(1);
  }
}

// Held at either edge for longer than the way to the room's edge takes, the plant pushes the
// view up to that edge and no further; the view stays there after the drop.
TEST(Plant, HeldAtTheEdgeScrollsTheViewUpToTheRoomsEdgeOnly) {
  struct Case {
    const char* edge;
    double vx;    // pointer, view units
    double stop;  // the view's x where it stops
  } cases[] = {{"left", 2, 0}, {"right", 300, 1374 - 304}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    Farm f;
    const auto id = f.plant(kTomato, 672, 192, 1, 0);
    f.press(688, 208);
    f.frames(1);
    f.run("vmove " + testing_game::num(c.vx) + " 200");
    double last = f.w().view().x;
    for (int k = 0; k < 700; ++k) {
      f.frames(1);
      const double x = f.w().view().x;
      ASSERT_GE(x, 0) << k;
      ASSERT_LE(x, 1374 - 304) << k;
      ASSERT_LE(std::abs(x - last), 2) << k;
      last = x;
    }
    EXPECT_EQ(f.w().view().x, c.stop);
    EXPECT_EQ(f.food(id)->drag, 1);
    f.release();
    f.frames(60);
    EXPECT_EQ(f.w().view().x, c.stop);
  }
}

}  // namespace
