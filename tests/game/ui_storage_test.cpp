// The storage panel's 26 cells: their grid, their counts and the silhouettes of locked crops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core_fixture.h"
#include "game/ui/menus.h"
#include "game/ui/storage.h"

namespace {

using game::oMenuStorage;
using game::oStorageFood;

class Storage : public ::testing::Test, public core_test::Farm {
 public:
  Storage() { g.frames(1); }
  oMenuStorage& panel() { return *w().first<oMenuStorage>(); }
  oStorageFood& cell(int n) {
    for (auto& c : w().all<oStorageFood>())
      if (c.number == n) return c;
    ADD_FAILURE() << "no cell " << n;
    return *w().first<oStorageFood>();
  }
  void open() {
    g.tap_at(w().first<game::oStorage>()->x, w().first<game::oStorage>()->y);
    g.frames(25);
  }
  // The frame as drawn now, and a pixel of it at a room point.
  const eng::Image& draw() {
    w().draw();
    return w().canvas().framebuffer();
  }
  static eng::Rgba pixel(const eng::Image& im, const eng::ViewRect& v, double x, double y) {
    return im.get(int(x - v.x), int(y - v.y));
  }
};

TEST_F(Storage, TwentySixCellsStandInTheirGridAndFollowThePanel) {
  ASSERT_EQ(w().count<oStorageFood>(), 26);
  const eng::ViewRect& v = w().view();
  // Cell n: its column from the view's centre and its row from the panel's centre.
  struct Place {
    int n;
    double dx, dy;
  };
  const Place places[] = {{1, -55, -90},  {2, -19, -90}, {3, 18, -90},   {4, 54, -90},
                          {5, -55, -50},  {12, 54, -10}, {13, -55, 30},  {20, 54, 70},
                          {21, -55, 110}, {24, 54, 110}, {25, -19, 150}, {26, 18, 150}};
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const Place& p : places) {
      SCOPED_TRACE(p.n);
      EXPECT_EQ(cell(p.n).x, v.x + v.w / 2 + p.dx);
      EXPECT_EQ(cell(p.n).y, panel().y + p.dy);
      EXPECT_LT(cell(p.n).depth, panel().depth);  // in front of the panel
    }
  };
  check("closed");
  int n = 1;
  for (auto& c : w().all<oStorageFood>()) EXPECT_EQ(c.number, n++);  // in CropId order
  // A lower row in front of the one above it.
  EXPECT_LT(cell(5).depth, cell(1).depth);
  EXPECT_LT(cell(25).depth, cell(21).depth);

  g.tap_at(w().first<game::oStorage>()->x, w().first<game::oStorage>()->y);
  g.frames(5);
  check("sliding");
  g.frames(20);
  check("open");
  // The camera pans (a dragged plant pushes the view, say): the cells keep their grid.
  w().view().x -= 37;
  g.frames(1);
  check("panned");
}

TEST_F(Storage, CountsFollowTheStockAtOnceCapIncluded) {
  open();
  game::GameState& s = game::gs();
  s.tomato = 37;
  s.wheat = 0;
  g.frames(1);
  EXPECT_EQ(cell(1).plant, 37);
  EXPECT_EQ(cell(2).plant, 0);
  // Above 999 the farm controller cuts the stock back in its next frame; the cell shows the cut
  // value in that same frame.
  s.corn = 1500;
  g.frames(1);
  EXPECT_EQ(s.corn, 999);
  EXPECT_EQ(cell(3).plant, 999);
  s.peach = 12;
  g.frames(1);
  EXPECT_EQ(cell(26).plant, 12);
}

// A locked crop's cell draws only a dark copy of its crop: nothing in its place is lighter
// than the cubby behind it, and no count. Unlocked (here from the next frame on) it shows the
// crop and its count in white.
TEST_F(Storage, LockedCropsAreDarkSilhouettesWithoutACount) {
  open();
  game::gs().foodunlocked = 1;
  game::gs().wheat = 8;
  g.frames(1);
  const eng::ViewRect& v = w().view();
  oStorageFood& wheat = cell(2);
  const double cx = wheat.x, cy = wheat.y;
  // The cell's place: its crop from 20 above to 12 below it, its count down to 19 below.
  auto region = [&](auto&& each) {
    for (double y = cy - 20; y <= cy + 19; ++y)
      for (double x = cx - 16; x <= cx + 15; ++x) each(x, y);
  };
  wheat.visible = false;
  const eng::Image empty = draw();
  wheat.visible = true;
  const eng::Image locked = draw();
  bool darker = false;
  region([&](double x, double y) {
    const eng::Rgba a = pixel(empty, v, x, y), b = pixel(locked, v, x, y);
    EXPECT_LE(b.r, a.r);
    EXPECT_LE(b.g, a.g);
    EXPECT_LE(b.b, a.b);
    darker = darker || b.r < a.r;
  });
  EXPECT_TRUE(darker) << "the silhouette shows";

  game::gs().foodunlocked = 2;  // unlocked while the panel is open
  g.frames(1);
  const eng::Image unlocked = draw();
  int lighter = 0, white = 0;
  region([&](double x, double y) {
    const eng::Rgba a = pixel(empty, v, x, y), c = pixel(unlocked, v, x, y);
    if (c.r > a.r + 40 || c.g > a.g + 40) ++lighter;
    if (y >= cy + 10 && c.r == 255 && c.g == 255 && c.b == 255) ++white;
  });
  EXPECT_GT(lighter, 40) << "the crop's own picture";
  EXPECT_GT(white, 4) << "its count";
}

}  // namespace
