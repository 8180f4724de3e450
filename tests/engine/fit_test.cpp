// The desktop window's arithmetic: window size, letterbox, pointer mapping and the save folder.
// Header-only and free of SDL, so no display is needed.
#include <gtest/gtest.h>

#include "platform/sdl/fit.h"
#include "platform/sdl/paths.h"

using desktop::Rect;
using desktop::Size;

namespace {

const Size kView{304, 406};

TEST(FitWindow, LargestWholeMultipleThatFits) {
  struct Case {
    Size usable, want;
  } cases[] = {
      {{1280, 1024}, {608, 812}},    // 2x: 3x would be 1218 high
      {{1920, 1040}, {608, 812}},    // a 1080p screen less its panel
      {{2560, 1400}, {912, 1218}},   // 3x
      {{3840, 2120}, {1520, 2030}},  // 5x, height-limited
      {{608, 4000}, {608, 812}},     // width-limited
      {{304, 406}, {304, 406}},      // exactly 1x
      {{609, 813}, {608, 812}},      // one pixel over 2x is still 2x
  };
  for (const auto& c : cases)
    EXPECT_EQ(desktop::fit_window(kView, c.usable), c.want) << c.usable.w << "x" << c.usable.h;
}

TEST(FitWindow, ScreenSmallerThanTheViewKeepsItsShape) {
  // Height-limited: 406 -> 300 scales 304 to 224.
  EXPECT_EQ(desktop::fit_window(kView, {1000, 300}), (Size{224, 300}));
  // Width-limited: 304 -> 200 scales 406 to 267.
  EXPECT_EQ(desktop::fit_window(kView, {200, 1000}), (Size{200, 267}));
  // Degenerate sizes never give an empty window.
  EXPECT_EQ(desktop::fit_window(kView, {0, 0}), kView);
  EXPECT_EQ(desktop::fit_window(kView, {1, 1}), (Size{1, 1}));
  EXPECT_EQ(desktop::fit_window({0, 0}, {800, 600}), (Size{800, 600}));
}

TEST(Letterbox, WholeScaleCentred) {
  struct Case {
    Size frame, out;
    Rect want;
  } cases[] = {
      {kView, {608, 812}, {0, 0, 608, 812}},         // exact fit, no bars
      {kView, {800, 812}, {96, 0, 608, 812}},        // bars left and right
      {kView, {608, 1000}, {0, 94, 608, 812}},       // bars above and below
      {kView, {1919, 1079}, {655, 133, 608, 812}},   // wide window: 2x, not stretched to fill
      {kView, {911, 1217}, {151, 202, 608, 812}},    // just short of 3x stays at 2x
      {{608, 812}, {608, 812}, {0, 0, 608, 812}},    // a frame rendered at 2x, shown 1:1
      {{608, 812}, {1300, 1700}, {42, 38, 1216, 1624}},  // ... and doubled again
  };
  for (const auto& c : cases)
    EXPECT_EQ(desktop::letterbox(c.frame, c.out), c.want) << c.out.w << "x" << c.out.h;
}

TEST(Letterbox, OutputSmallerThanTheFrameShrinksIt) {
  EXPECT_EQ(desktop::letterbox(kView, {304, 203}), (Rect{76, 0, 152, 203}));
  EXPECT_EQ(desktop::letterbox(kView, {152, 1000}), (Rect{0, 398, 152, 203}));
  EXPECT_EQ(desktop::letterbox(kView, {0, 100}), (Rect{0, 0, 0, 0}));
  EXPECT_EQ(desktop::letterbox({0, 0}, {100, 100}), (Rect{0, 0, 0, 0}));
}

TEST(OutputToView, MapsThroughTheLetterbox) {
  // 2x with 96-pixel bars on the left and right of an 800 x 812 window.
  const Rect shown{96, 0, 608, 812};
  struct Case {
    double px, py, vx, vy;
    bool inside;
  } cases[] = {
      {96, 0, 0, 0, true},           // the frame's first pixel is the view's corner
      {97, 1, 0.5, 0.5, true},       // both pixels of a room unit stay in it
      {98, 2, 1, 1, true},
      {703, 811, 303.5, 405.5, true},  // the last pixel, still in the last unit
      {400, 406, 152, 203, true},
      {10, 300, 0, 150, false},      // on the left bar: clamped to the edge
      {790, 300, 303.5, 150, false}, // on the right bar
      {704, 812, 303.5, 405.5, false},
      {-50, -50, 0, 0, false},       // dragged off the window
  };
  for (const auto& c : cases) {
    desktop::ViewPoint p = desktop::output_to_view(c.px, c.py, shown, 304, 406);
    EXPECT_DOUBLE_EQ(p.x, c.vx) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(p.y, c.vy) << c.px << "," << c.py;
    EXPECT_EQ(p.inside, c.inside) << c.px << "," << c.py;
  }
  // At 1x every window pixel is the room unit itself, as the headless pointer is.
  desktop::ViewPoint p = desktop::output_to_view(123, 45, {0, 0, 304, 406}, 304, 406);
  EXPECT_DOUBLE_EQ(p.x, 123);
  EXPECT_DOUBLE_EQ(p.y, 45);
  EXPECT_FALSE(desktop::output_to_view(5, 5, {0, 0, 0, 0}, 304, 406).inside);
}

TEST(SaveFolder, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  } cases[] = {
      {"/data", "/home/ann", "/data/pocket-acres"},
      {"/data/", "/home/ann", "/data/pocket-acres"},
      {nullptr, "/home/ann", "/home/ann/.local/share/pocket-acres"},
      {"", "/home/ann/", "/home/ann/.local/share/pocket-acres"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/pocket-acres"},
      {nullptr, nullptr, "pocket-acres"},
      {"", "", "pocket-acres"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(desktop::save_folder(c.xdg, c.home), c.want)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

}  // namespace
