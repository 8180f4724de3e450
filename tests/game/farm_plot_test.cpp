// Plots: kind switching on the pointer's release, snapping, fences, field bounds, backing and
// the plots save requests.
#include <gtest/gtest.h>

#include <string>

#include "farm_fixture.h"

namespace {

using farm_test::Farm;
using game::oSoil;
using game::oSoilempty;

bool planted_at(eng::World& w, double x, double y) {
  const oSoil* p = game::plot_on_cell(w, x, y);
  return p && &p->kind() == &oSoil::static_kind();
}

TEST(Plot, KindChangesWaitForTheRelease) {
  Farm f;
  const auto id = f.plant(1, 672, 192, 1, 0);
  ASSERT_TRUE(planted_at(f.w(), 672, 192));
  const double variant = game::plot_on_cell(f.w(), 672, 192)->image_index;
  f.press(688, 208);
  f.frames(1);
  f.move(688, 244);  // over the empty plot below
  f.frames(5);
  EXPECT_TRUE(planted_at(f.w(), 672, 192));   // left, but the finger is still down
  EXPECT_FALSE(planted_at(f.w(), 672, 224));  // crossed, but not set down
  f.release();
  f.frames(1);
  EXPECT_EQ(f.food(id)->y, 224);
  EXPECT_FALSE(planted_at(f.w(), 672, 192));
  EXPECT_TRUE(planted_at(f.w(), 672, 224));
  EXPECT_EQ(game::plot_on_cell(f.w(), 672, 192)->image_index, variant);  // keeps its look
  EXPECT_EQ(f.w().count<oSoil>(), 2);
}

TEST(Plot, AnEmptyPlotAPlantSlidesAcrossStaysEmpty) {
  Farm f;
  const auto id = f.plant(1, 672, 224, 1, 0);
  ASSERT_TRUE(planted_at(f.w(), 672, 224));
  // Dropped above the field, where no plot is, the plant slides home over the upper plot.
  f.drag_cell(672, 224, 672, 128);
  bool crossed = false;
  for (int i = 0; i < 19; ++i) {
    f.frames(1);
    const double y = f.food(id)->y;
    crossed = crossed || (y > 192 - 32 && y < 192 + 32 && y != 192);
    EXPECT_FALSE(planted_at(f.w(), 672, 192)) << "at y " << y;
  }
  EXPECT_TRUE(crossed);
  f.frames(1);
  EXPECT_EQ(f.food(id)->y, 224);
  EXPECT_FALSE(planted_at(f.w(), 672, 192));
  EXPECT_TRUE(planted_at(f.w(), 672, 224));
}

TEST(Plot, SnapsOntoTheGridAndPicksAVariant) {
  Farm f;
  auto& p = f.plot(700, 150);
  const auto id = p.id();
  EXPECT_GE(p.image_index, 0);
  EXPECT_LT(p.image_index, p.frame_count());
  f.frames(1);
  const auto* q = f.w().get<oSoil>(id);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->x, 704);
  EXPECT_EQ(q->y, 160);
  EXPECT_EQ(q->depth, 10 - 160);
}

TEST(Plot, OneBackingPerCellThatOutlivesThePlots) {
  Farm f;
  auto count_backs_at = [&](double x, double y) {
    int n = 0;
    for (auto& b : f.w().all<game::oSoilBack>())
      if (game::cells_overlap(b.x, b.y, x, y)) ++n;
    return n;
  };
  EXPECT_EQ(count_backs_at(672, 192), 1);
  f.plot(608, 192);
  EXPECT_EQ(count_backs_at(608, 192), 1);
  f.plant(1, 608, 192, 1, 0);  // the plot turns planted
  f.frames(1);
  EXPECT_EQ(count_backs_at(608, 192), 1);
  for (auto* s : f.w().all<oSoil>().to_vector()) s->destroy();
  f.frames(1);
  EXPECT_EQ(count_backs_at(608, 192), 1);
}

TEST(Plot, FencesOnlyWhereNoPlotBorders) {
  Farm f;
  f.plot(320, 256);  // alone, away from the starting pair
  auto lone = game::free_sides(f.w(), 320, 256);
  EXPECT_TRUE(lone.above && lone.below && lone.left && lone.right);
  // The starting pair, one above the other.
  auto upper = game::free_sides(f.w(), 672, 192), lower = game::free_sides(f.w(), 672, 224);
  EXPECT_TRUE(upper.above && upper.left && upper.right);
  EXPECT_FALSE(upper.below);
  EXPECT_FALSE(lower.above);
  EXPECT_TRUE(lower.below);
  f.plot(704, 192);
  EXPECT_FALSE(game::free_sides(f.w(), 672, 192).right);
  EXPECT_FALSE(game::free_sides(f.w(), 704, 192).left);
}

TEST(Plot, FieldBoundsForNewPlots) {
  using game::Side;
  const double room = 1374, view = 406;
  struct Case {
    Side side;
    double x, y;
    bool allowed;
  } cases[] = {
      {Side::Above, 672, 128, false}, {Side::Above, 672, 140, false},
      {Side::Above, 672, 160, true},  {Side::Below, 672, 256, true},
      {Side::Below, 672, 286, false}, {Side::Below, 672, 288, false},
      {Side::Left, 32, 192, false},   {Side::Left, 64, 192, true},
      {Side::Right, 1280, 192, true}, {Side::Right, 1310, 192, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    EXPECT_EQ(game::neighbour_allowed(c.side, c.x, c.y, room, view), c.allowed);
  }
}

// The kind of the plot the plots file holds at a cell ("" for none), as the game last wrote it.
std::string filed_plot(Farm& f, double x, double y) {
  const auto text = f.g.simulator().platform().storage().read("objects2.sav");
  if (!text) return "";
  const nlohmann::json doc = nlohmann::json::parse(text->c_str());
  for (const auto& r : doc["ROOT"])
    if (r["x"] == x && r["y"] == y) return r["obj"];
  return "";
}

TEST(Plot, ANewPlotIsSavedWithThePlots180FramesLaterCountedFromTheLastNewOne) {
  Farm f;
  f.plot(608, 192);
  f.frames(179);
  EXPECT_EQ(filed_plot(f, 608, 192), "");
  f.frames(1);
  EXPECT_EQ(filed_plot(f, 608, 192), "oSoilempty");

  // A second plot 100 frames after a first: both wait for 180 frames after the second.
  f.plot(576, 192);
  f.frames(100);
  f.plot(544, 192);
  f.frames(179);
  EXPECT_EQ(filed_plot(f, 576, 192), "");
  f.frames(1);
  EXPECT_EQ(filed_plot(f, 576, 192), "oSoilempty");
  EXPECT_EQ(filed_plot(f, 544, 192), "oSoilempty");
}

TEST(Plot, APlotTurningPlantedIsSaved180FramesLaterAndOneTurningEmptyIsNot) {
  Farm f;
  f.plot(608, 192);
  f.frames(180);
  ASSERT_EQ(filed_plot(f, 608, 192), "oSoilempty");
  game::oFood* p = game::create_plant(f.w(), 1, 608, 192);
  p->creation = 0;  // no drop into place: it stands on the cell at once
  const eng::EntityId id = p->id();
  f.frames(1);
  ASSERT_TRUE(planted_at(f.w(), 608, 192));
  f.frames(179);
  EXPECT_EQ(filed_plot(f, 608, 192), "oSoilempty");
  f.frames(1);
  EXPECT_EQ(filed_plot(f, 608, 192), "oSoil");

  f.food(id)->destroy();
  f.frames(1);
  ASSERT_FALSE(planted_at(f.w(), 608, 192));
  f.frames(400);
  EXPECT_EQ(filed_plot(f, 608, 192), "oSoil");
}

}  // namespace
