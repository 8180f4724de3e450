// The world's shortcuts for large farms must answer exactly as the plain walks they replace:
// collisions with a kind of many entities (looked up in an index of their boxes), and the
// drawing order kept from frame to frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/world.h"

namespace {

struct Hit {
  eng::EntityId self, other;
  bool operator==(const Hit&) const = default;
};
std::vector<Hit> g_hits;
std::vector<eng::EntityId> g_drawn;

// Many of these stand about; some collide with the kind, and may move one of it when they do.
class Block : public eng::Entity {
  ENG_KIND(Block, eng::Entity)
 public:
  eng::EntityId push = 0;  // on a collision, moves this entity onto itself
  void on_collision(eng::Entity& o) override {
    g_hits.push_back({id(), o.id()});
    if (eng::Entity* p = world().get(push)) {
      p->x = x;
      p->y = y;
      push = 0;
    }
  }
  void on_draw() override { g_drawn.push_back(id()); }
};

eng::Picture square(int size) {
  eng::Picture p;
  p.name = "sq" + std::to_string(size);
  p.frames.push_back(eng::Image(size, size, eng::Rgba{255, 255, 255, 255}));
  return p;
}

class WorldIndexTest : public ::testing::Test {
 protected:
  WorldIndexTest() {
    small_ = assets_.add_picture(square(10));
    big_ = assets_.add_picture(square(300));
    world_.add_room({"room", 1000, 400, {0, 0, 100, 100}, nullptr});
    world_.start();
    g_hits.clear();
    g_drawn.clear();
  }
  // The pairs the plain walk gives when no rule moves anything: every collider in creation
  // order, every other living member of the kind in list order, by the boxes as they are.
  std::vector<Hit> walk() const {
    std::vector<Hit> out;
    for (auto& e : world_.all<Block>()) {
      if (!collides(e)) continue;
      for (auto& o : world_.all<Block>())
        if (&o != &e && e.bbox().overlaps(o.bbox())) out.push_back({e.id(), o.id()});
    }
    return out;
  }
  bool collides(const Block& b) const { return b.id() % 3 == 0; }
  eng::Assets assets_;
  eng::Platform platform_;
  eng::World world_{assets_, platform_, 7};
  eng::SpriteId small_ = 0, big_ = 0;
};

TEST_F(WorldIndexTest, CollisionsWithAManyEntityKindAreThoseOfTheWalk) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Boxes of every sort: on the 64-unit cells' edges, across several cells, scaled, mirrored,
  // turned, far outside the room, at NaN and infinite places, with no picture, removed.
  struct Place {
    double x, y, xs, ys, angle;
    bool big;
  };
  const Place places[] = {
      {0, 0, 1, 1, 0, false},       {54, 0, 1, 1, 0, false},     {64, 0, 1, 1, 0, false},
      {63.5, 63.5, 1, 1, 0, false}, {-10, -10, 1, 1, 0, false},  {120, 60, 2.5, 1, 0, false},
      {130, 60, -1, 1, 0, false},   {125, 70, 1, -2, 0, false},  {200, 200, 1, 1, 45, false},
      {205, 195, 1, 1, 30, false},  {-5000, 50, 1, 1, 0, false}, {-4995, 55, 1, 1, 0, false},
      {9e9, 9e9, 1, 1, 0, false},   {9e9, 9e9, 1, 1, 0, false},  {nan, 10, 1, 1, 0, false},
      {5, nan, 1, 1, 0, false},     {inf, 0, 1, 1, 0, false},    {0, 0, 0, 1, 0, false},
      {400, 100, 1, 1, 0, true},    {690, 390, 1, 1, 0, false},  {995, 395, 1, 1, 0, false},
      {1000, 400, 1, 1, 0, false},  {500, -300, 1, 1, 0, false}, {505, -295, 1, 1, 0, false},
  };
  std::vector<Block*> made;
  for (int round = 0; round < 3; ++round)
    for (const Place& p : places) {
      auto& b = world_.create<Block>(p.x + round * 3, p.y + round * 2);
      b.sprite = p.big ? big_ : small_;
      b.image_xscale = p.xs;
      b.image_yscale = p.ys;
      b.image_angle = p.angle;
      made.push_back(&b);
    }
  made[7]->sprite = 0;  // no picture: no box
  for (Block* b : made)
    if (collides(*b)) b->collide_with(Block::static_kind());
  made[11]->destroy();
  const std::vector<Hit> expected = walk();
  ASSERT_GT(expected.size(), 20u);
  world_.frame();
  EXPECT_EQ(g_hits, expected);

  // Again a frame later with some moved: the boxes kept from the last frame are not trusted.
  g_hits.clear();
  made[0]->x = 400;
  made[2]->image_xscale = 8;
  made[20]->sprite = big_;
  const std::vector<Hit> moved = walk();
  world_.frame();
  EXPECT_EQ(g_hits, moved);
}

TEST_F(WorldIndexTest, ACollisionRuleThatMovesAnotherIsSeenByTheCollidersAfterIt) {
  std::vector<Block*> row;
  for (int i = 0; i < 40; ++i) {
    auto& b = world_.create<Block>(20.0 * i, 100);
    b.sprite = small_;
    row.push_back(&b);
  }
  // Two that overlap; the first to collide pulls a far one (index 30) onto itself, and a later
  // collider standing where that one was must no longer meet it.
  auto& a = world_.create<Block>(5, 100);
  a.sprite = small_;
  a.push = row[30]->id();
  a.collide_with(Block::static_kind());
  auto& late = world_.create<Block>(600, 100);
  late.sprite = small_;
  late.collide_with(Block::static_kind());
  world_.frame();
  const std::vector<Hit> expected = {{a.id(), row[0]->id()},  // pulls row[30] over (5, 100)
                                     {a.id(), row[30]->id()}};  // and meets it there
  EXPECT_EQ(g_hits, expected);
}

TEST_F(WorldIndexTest, DrawingOrderFollowsDepthsAsTheyChangeFromFrameToFrame) {
  std::vector<Block*> all;
  for (int i = 0; i < 60; ++i) {
    auto& b = world_.create<Block>(0, 0);
    b.depth = double((i * 37) % 11);
    all.push_back(&b);
  }
  auto expected = [this] {
    std::vector<const Block*> v;
    for (auto& b : world_.all<Block>())
      if (b.visible) v.push_back(&b);
    std::stable_sort(v.begin(), v.end(),
                     [](const Block* a, const Block* b) { return a->depth > b->depth; });
    std::vector<eng::EntityId> ids;
    for (const Block* b : v) ids.push_back(b->id());
    return ids;
  };
  for (int frame = 0; frame < 6; ++frame) {
    // A few depths move a little, one jumps, some hide or show, one goes, one comes.
    for (size_t i = 0; i < all.size(); i += 7) all[i]->depth += frame % 2 ? 0.5 : -1.5;
    all[size_t(frame * 5)]->depth = frame * 100.0 - 250;
    all[size_t(frame * 3 + 1)]->visible = frame % 2 == 0;
    if (frame == 2) {
      all[40]->destroy();
      all.erase(all.begin() + 40);
    }
    auto& n = world_.create<Block>(0, 0);
    n.depth = 3;
    if (frame < 5) all.push_back(&n);
    const std::vector<eng::EntityId> want = expected();
    g_drawn.clear();
    world_.frame();
    EXPECT_EQ(g_drawn, want) << "frame " << frame;
  }
  // Every depth reversed at once: far from the last frame's order.
  for (Block* b : all)
    if (b->alive()) b->depth = -b->depth;
  const std::vector<eng::EntityId> want = expected();
  g_drawn.clear();
  world_.frame();
  EXPECT_EQ(g_drawn, want);
}

}  // namespace
