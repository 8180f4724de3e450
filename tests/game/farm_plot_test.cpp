// Plots: kind switching on the pointer's release, snapping, fences, field bounds, backing and
// the plots save requests.
#include <gtest/gtest.h>

#include "farm_fixture.h"
#include "game/save/saveload.h"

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

TEST(Plot, PartlyCoveredEmptyPlotStaysEmpty) {
  Farm f;
  game::oFood* p = game::create_plant(f.w(), 1, 672, 224);
  p->set_timer(4, 0);
  f.frames(1);
  ASSERT_TRUE(planted_at(f.w(), 672, 224));
  // A plant passing over the upper plot, 10 units off its cell.
  p->x = 672;
  p->y = 202;
  p->tween = p->eng::Entity::tween(p->y, 202, 202, 30, eng::Ease::Linear);
  f.frames(2);
  EXPECT_FALSE(planted_at(f.w(), 672, 192));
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

TEST(Plot, SaveRequests) {
  Farm f;
  auto* saver = f.w().first<game::oSaveLoad>();
  ASSERT_NE(saver, nullptr);
  saver->set_timer(1, 0);
  f.plot(608, 192);
  EXPECT_EQ(saver->timer(1), 180);  // a new plot
  saver->set_timer(1, 5);
  f.plot(576, 192);
  EXPECT_EQ(saver->timer(1), 180);  // starts afresh over a shorter pending one
  saver->set_timer(1, 0);
  f.frames(1);
  // An empty plot turning planted asks again; a planted one turning empty does not.
  game::oFood* p = game::create_plant(f.w(), 1, 608, 192);
  p->set_timer(4, 0);
  f.frames(1);
  EXPECT_TRUE(planted_at(f.w(), 608, 192));
  EXPECT_EQ(saver->timer(1), 180);
  saver->set_timer(1, 0);
  p->destroy();
  f.frames(1);
  EXPECT_FALSE(planted_at(f.w(), 608, 192));
  EXPECT_EQ(saver->timer(1), 0);
}

}  // namespace
