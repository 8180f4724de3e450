// The field's cell grid answers every lookup as a walk over its members in creation order
// would, wherever they stand: on the grid, between cells, on halves, off the room, at NaN.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/world.h"
#include "game/farm/field_grid.h"
#include "game/farm/food.h"

namespace {

class Spot : public eng::Entity {
  ENG_KIND(Spot, eng::Entity)
};

class FieldGridTest : public ::testing::Test {
 protected:
  FieldGridTest() {
    world_.add_room({"room", 640, 320, {0, 0, 100, 100}, nullptr});
    world_.start();
    grid_.reset(640, 320);
  }
  Spot& add(double x, double y) {
    auto& s = world_.create<Spot>(x, y);
    grid_.insert(&s);
    return s;
  }
  eng::Entity* walk_cell(double x, double y) const {
    for (auto& s : world_.all<Spot>())
      if (game::cells_overlap(s.x, s.y, x, y)) return &s;
    return nullptr;
  }
  eng::Entity* walk_point(double x, double y) const {
    for (auto& s : world_.all<Spot>())
      if (game::point_in_cell(s.x, s.y, x, y)) return &s;
    return nullptr;
  }
  // Every lookup on a fine lattice over the room and beyond gives the walk's answer.
  void expect_walk() const {
    for (double y = -80; y <= 400; y += 7.25)
      for (double x = -80; x <= 720; x += 7.25) {
        ASSERT_EQ(grid_.on_cell(x, y), walk_cell(x, y)) << "cell " << x << ", " << y;
        ASSERT_EQ(grid_.at_point(x, y), walk_point(x, y)) << "point " << x << ", " << y;
        ASSERT_EQ(grid_.at_point(x + 0.5, y + 0.5), walk_point(x + 0.5, y + 0.5));
      }
  }
  eng::Assets assets_;
  eng::Platform platform_;
  eng::World world_{assets_, platform_, 7};
  game::FieldGrid grid_;
};

TEST_F(FieldGridTest, LookupsAreThoseOfTheWalk) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inside[][2] = {{64, 64},    {96, 64},   {64, 96},      {80, 64},
                              {31.5, 32},  {32.5, 32}, {608, 288},    {620, 300},
                              {200.4, 99.6}, {200.6, 99.4}, {300.5, 150.5}, {350.49, 180.51}};
  for (const auto& p : inside) add(p[0], p[1]);
  // Two on the same cell: the first made is found.
  add(64, 64);
  add(63.7, 64.2);
  expect_walk();
  // Members the grid keeps aside: before its first cell, past the room, at NaN.
  const double outside[][2] = {{-0.5, 0}, {-16.5, -40}, {-32, 0}, {640, 320},
                               {5000, 10}, {10, -5000}, {nan, 64}, {64, nan}};
  for (const auto& p : outside) add(p[0], p[1]);
  expect_walk();
}

TEST_F(FieldGridTest, MembersThatMoveOrGoAreFoundWhereTheyAreNow) {
  Spot& a = add(64, 64);
  Spot& b = add(128, 64);
  Spot& c = add(64, 64);
  a.x = 300;  // filed again by its owner's rule
  grid_.refile(&a);
  expect_walk();
  b.x = -200;  // moved from outside the rules: taken up by the sweep
  c.y = 150.5;
  grid_.refile_moved();
  expect_walk();
  grid_.remove(&a);
  a.destroy();
  expect_walk();
  const uint64_t v = grid_.version();
  grid_.refile(&b);  // not moved: nothing changes
  EXPECT_EQ(grid_.version(), v);
  grid_.remove(&b);
  EXPECT_NE(grid_.version(), v);
  EXPECT_FALSE(grid_.holds(&b));
  EXPECT_TRUE(grid_.holds(&c));
}

}  // namespace
