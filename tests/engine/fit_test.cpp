// The window's and the page's arithmetic: the frame's fit, pointer mapping and the save folder.
// Header-only and free of SDL, so no display is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/fit.h"
#include "platform/sdl/paths.h"

using desktop::Rect;
using desktop::Size;

namespace {

const Size kView{304, 406};   // the desktop build's view, and a page wider than tall
const Size kPhone{188, 406};  // a 390 x 844 phone's
const Size kUpright{204, 406};

struct FitCase {
  const char* what;
  Size view, area;  // area: device pixels
  Size shown;
  int scale;
  bool smooth;
};

// The view's shown size on a screen area, the scale it is drawn at, and whether it is shown
// smoothly (not at a whole multiple of the drawn frame).
const FitCase kFits[] = {
    {"laptop 1366x768", kView, {1366, 768}, {575, 768}, 2, true},
    {"1366x768 less a panel", kView, {1366, 728}, {545, 728}, 2, true},
    {"browser page 1280x800", kView, {1280, 800}, {599, 800}, 2, true},
    {"window resized to 900x700", kView, {900, 700}, {524, 700}, 2, true},
    {"1920x1080: 2x would be 75%", kView, {1920, 1080}, {809, 1080}, 3, true},
    {"1920x1080 less a panel", kView, {1920, 1040}, {779, 1040}, 3, true},
    {"2560x1440", kView, {2560, 1440}, {1078, 1440}, 4, true},
    {"3840x2160: above 4x, enlarged", kView, {3840, 2160}, {1617, 2160}, 4, true},
    {"2x fills 95%", kView, {640, 850}, {608, 812}, 2, false},
    {"3x fills 94%", kView, {1000, 1300}, {912, 1218}, 3, false},
    {"4x fills 96%", kView, {1300, 1700}, {1216, 1624}, 4, false},
    {"exactly 2x", kView, {608, 812}, {608, 812}, 2, false},
    {"just short of 3x", kView, {911, 1217}, {911, 1217}, 3, true},
    {"width-limited, 2x", kView, {608, 4000}, {608, 812}, 2, false},
    {"phone 390x844 at dpr 3", kPhone, {1170, 2532}, {1170, 2527}, 4, true},
    {"phone 390x844 at dpr 2", kPhone, {780, 1688}, {752, 1624}, 4, false},
    {"phone 390x844 at dpr 1", kPhone, {390, 844}, {376, 812}, 2, false},
    {"upright page 400x800", kUpright, {400, 800}, {400, 796}, 2, true},
    {"the desktop view on it", kView, {400, 800}, {400, 534}, 2, true},
    {"screen lower than the view", kView, {1000, 300}, {225, 300}, 2, true},
    {"screen narrower than the view", kView, {200, 1000}, {200, 267}, 2, true},
};

TEST(Fit, ShownSizeScaleAndFiltering) {
  for (const FitCase& c : kFits) {
    const Size shown = desktop::fit_size(c.view, c.area);
    EXPECT_EQ(shown, c.shown) << c.what << ": " << shown.w << "x" << shown.h;
    const int scale = desktop::render_scale_for(c.view, shown);
    EXPECT_EQ(scale, c.scale) << c.what;
    const Size frame{c.view.w * scale, c.view.h * scale};
    const desktop::Placement p = desktop::place_frame(c.view, frame, c.area);
    EXPECT_EQ(p.rect, (Rect{(c.area.w - shown.w) / 2, (c.area.h - shown.h) / 2, shown.w, shown.h}))
        << c.what;
    EXPECT_EQ(p.smooth, c.smooth) << c.what;
  }
}

// The rule's promises over a sweep of window and page sizes: the game fills at least 90% of
// the room it has (across or down, whichever limits it), keeps its shape, is drawn at 2 to 4
// times and never shown at a size that drops rows or columns: smaller only from a larger
// frame, and at anything but a whole multiple of the frame, smoothly.
TEST(Fit, FillsTheAreaAndNeverDropsRows) {
  for (Size view : {kView, kPhone, kUpright})
    for (int w = 150; w <= 4000; w += 37)
      for (int h = 150; h <= 3000; h += 41) {
        const Size area{w, h};
        const Size s = desktop::fit_size(view, area);
        const std::string at = std::to_string(w) + "x" + std::to_string(h);
        ASSERT_TRUE(s.w <= w && s.h <= h) << at;
        ASSERT_GE(std::max(double(s.w) / w, double(s.h) / h), 0.9) << at;
        ASSERT_LE(std::abs(double(s.w) * view.h - double(s.h) * view.w), std::max(view.w, view.h))
            << at;
        const int k = desktop::render_scale_for(view, s);
        ASSERT_TRUE(k >= 2 && k <= 4) << at;
        const Size frame{view.w * k, view.h * k};
        if (k < 4) {
          ASSERT_TRUE(frame.w >= s.w && frame.h >= s.h) << at;
        }
        const desktop::Placement p = desktop::place_frame(view, frame, area);
        ASSERT_EQ(p.rect.w, s.w) << at;
        const bool whole = s.w % frame.w == 0 && s.h == s.w / frame.w * frame.h;
        ASSERT_EQ(p.smooth, !whole) << at;
        // Fitting the shown size into itself gives it back: a window made that size stays so.
        ASSERT_EQ(desktop::fit_size(view, s), s) << at;
      }
}

TEST(Fit, AFrameDrawnAtAnotherScale) {
  struct Case {
    const char* what;
    Size frame, out;
    desktop::Placement want;
  } cases[] = {
      {"1x enlarged to a whole 2x", kView, {608, 812}, {{0, 0, 608, 812}, false}},
      {"1x enlarged smoothly", kView, {1280, 800}, {{340, 0, 599, 800}, true}},
      {"2x with bars left and right", {608, 812}, {800, 812}, {{96, 0, 608, 812}, false}},
      {"2x with bars above and below", {608, 812}, {608, 1000}, {{0, 94, 608, 812}, false}},
      {"2x in a wide window", {608, 812}, {1919, 1079}, {{555, 0, 808, 1079}, true}},
      {"3x shown smaller", {912, 1218}, {900, 700}, {{188, 0, 524, 700}, true}},
      {"3x in its own size", {912, 1218}, {1000, 1300}, {{44, 41, 912, 1218}, false}},
      {"no output", {608, 812}, {0, 100}, {}},
      {"no frame", {0, 0}, {100, 100}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(desktop::place_frame(kView, c.frame, c.out), c.want) << c.what;
  // Degenerate sizes never give an empty window.
  EXPECT_EQ(desktop::fit_size(kView, {0, 0}), kView);
  EXPECT_EQ(desktop::fit_size(kView, {1, 1}), (Size{1, 1}));
  EXPECT_EQ(desktop::fit_size({0, 0}, {800, 600}), (Size{800, 600}));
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
