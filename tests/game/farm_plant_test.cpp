// Plants: production, growth, dragging, merging, swapping, offline credit and harvest.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/datetime.h"
#include "farm_fixture.h"
#include "game/core/effects.h"

namespace {

using farm_test::Farm;
using game::oFood;

constexpr game::CropId kTomato = 1, kCorn = 3, kPeach = 26;

TEST(PlantTables, ProductionFramesAndPrices) {
  struct Row {
    int level;
    double createtime, limit;
    int frame;
  } rows[] = {{0, 0, 0, 1},    {1, 600, 1, 2},  {2, 480, 3, 3},  {3, 420, 5, 4},
              {4, 360, 8, 5},  {5, 300, 12, 6}, {6, 240, 16, 7}, {7, 180, 20, 8},
              {8, 120, 25, 8}, {9, 60, 30, 8},  {10, 30, 40, 8}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(game::production_for(r.level).createtime, r.createtime);
    EXPECT_EQ(game::production_for(r.level).limit, r.limit);
    EXPECT_EQ(game::plant_frame_for(r.level), r.frame);
  }
  EXPECT_EQ(game::plant_price(kCorn, 3), 54);
  EXPECT_EQ(game::plant_price(kPeach, 1), 1404);
  EXPECT_EQ(game::plant_price(kTomato, 0), 0);  // a seedling sells for nothing
  EXPECT_EQ(game::plant_price(0, 5), 0);
}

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

TEST(Plant, CreationSnapsAndTakesItsCrop) {
  Farm f;
  oFood* p = game::create_plant(f.w(), kCorn, 650, 201);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 640);
  EXPECT_EQ(p->y, 192);
  EXPECT_EQ(p->i, kCorn);
  EXPECT_EQ(p->level, 0);
  EXPECT_EQ(p->foodinside, 1);
  EXPECT_EQ(p->creation, 1);
  EXPECT_EQ(p->timer(0), 120);
  EXPECT_EQ(p->timer(4), 1);
  EXPECT_GE(p->timer(3), 1);
  EXPECT_LT(p->timer(3), 40);
  EXPECT_EQ(game::create_plant(f.w(), 27, 0, 0), nullptr);
}

TEST(Plant, ArrivesGrowsAndFillsAtOnce) {
  Farm f;
  f.plot(640, 192);
  const eng::EntityId id = game::create_plant(f.w(), kTomato, 640, 192)->id();
  f.frames(1);
  oFood* p = f.food(id);
  EXPECT_EQ(p->creation, 0);
  EXPECT_TRUE(f.w().exists<game::oCreateparticle>());
  auto s = f.sounds();
  EXPECT_NE(std::find(s.begin(), s.end(), "plantplant"), s.end());
  EXPECT_NE(std::find(s.begin(), s.end(), "box1"), s.end());
  EXPECT_LT(p->y, 192);  // dropping into place
  f.frames(118);
  EXPECT_EQ(p->level, 0);
  EXPECT_EQ(p->foodinside, 1);  // a seedling holds its first unit over its limit of 0
  f.frames(1);
  EXPECT_EQ(p->level, 1);
  f.frames(1);
  EXPECT_EQ(p->timer(1), 600);  // production started and re-armed
  EXPECT_EQ(p->foodinside, 1);  // full at once
}

TEST(Plant, UpgradedSeedlingGrowsIntoLevelTwo) {
  Farm f;
  f.plot(640, 192);
  oFood* p = game::create_plant(f.w(), kTomato, 640, 192);
  p->upgrade = 1;
  const eng::EntityId id = p->id();
  f.frames(120);
  EXPECT_EQ(f.food(id)->level, 2);
}

TEST(Plant, ProductionStopsAtTheLimit) {
  Farm f;
  const auto id = f.plant(kTomato, 640, 192, 2, 0);
  oFood* p = f.food(id);
  p->set_timer(1, 1);
  f.frames(1);
  EXPECT_EQ(p->foodinside, 1);
  EXPECT_EQ(p->timer(1), 480);
  p->foodinside = 3;
  p->set_timer(1, 1);
  f.frames(1);
  EXPECT_EQ(p->foodinside, 3);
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
  auto s = f.sounds();
  EXPECT_NE(std::find(s.begin(), s.end(), "merge3"), s.end());
  EXPECT_NE(std::find(s.begin(), s.end(), "plantplant"), s.end());
  EXPECT_EQ(f.gs().dragsprite, 0);
  // The merged plant's production next comes on the old interval, then on its own.
  EXPECT_EQ(t->timer(1), 600);
  f.frames(599);
  EXPECT_EQ(t->timer(1), 1);
  f.frames(1);
  EXPECT_EQ(t->timer(1), 480);
  f.frames(16);
  EXPECT_FALSE(t->popping());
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
    if (auto* b = f.w().first<game::oBlackPixel>()) b->shade = c.shade;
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
  EXPECT_EQ(f.food(seedling)->price, 0);
  EXPECT_EQ(f.food(other)->price, 54);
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
  f.run("rpress 688 208");
  f.frames(1);
  EXPECT_EQ(f.food(id)->level, 2);
  EXPECT_EQ(f.food(id)->timer(1), 600);  // the interval before the raise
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
  f.w().create<game::oTutorial>(0, 0);
  f.release();
  f.frames(1);
  EXPECT_EQ(f.food(a)->x, 672);  // not left on the other plot
  EXPECT_FALSE(f.food(a)->moving());
  f.press(688, 208);
  f.frames(1);
  f.move(688, 244);
  f.frames(1);
  f.w().create<game::oTutorial>(0, 0);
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
      if (tutorial && !f.w().exists<game::oTutorial>()) f.w().create<game::oTutorial>(0, 0);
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

}  // namespace
