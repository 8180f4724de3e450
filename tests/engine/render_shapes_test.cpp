/*
 * Draws rectangles, discs, lines, triangle fans and pies and compares the whole framebuffer with
 * an ASCII grid. A call to frame() starts again on black, so one test can hold several scenes.
 * Opaque colours show which pixels are covered; half-transparent white also shows how often, since
 * one coat over black gives 128 and a second gives 192.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using eng::Color;
using eng::kWhite;
using eng::PointD;
using render_test::RenderTest;

constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

class ShapesTest : public RenderTest {
 protected:
  void SetUp() override { palette['h'] = eng::Rgba{128, 128, 128, 255}; }  // white at 50%
};

TEST_F(ShapesTest, RectIncludesBothCorners) {
  frame(6, 4);
  canvas.rect(1, 1, 3, 2, kWhite, 1);
  canvas.rect(5, 3, 4, 3, kRed, 1);  // corners given the other way round
  EXPECT_EQ(shot(), grid({"......", ".###..", ".###..", "....rr"}));
}

TEST_F(ShapesTest, RectAtScale2ThroughTheView) {
  frame(3, 2, 2, 10, 20);
  // Room unit (11, 20) less the view's corner (10, 20) is unit (1, 0), which at scale 2 fills
  // pixels 2..3 across and 0..1 down.
  canvas.rect(11, 20, 11, 20, kWhite, 1);
  EXPECT_EQ(shot(), grid({"..##..", "..##..", "......", "......"}));
}

TEST_F(ShapesTest, TranslucentOutlineIsEvenAtItsCorners) {
  frame(5, 4);
  canvas.rect_outline(0, 0, 4, 3, kWhite, 0.5);
  EXPECT_EQ(shot(), grid({"hhhhh", "h...h", "h...h", "hhhhh"}));
  frame(3, 4);
  // The left and right sides fall on the same column here and must still be blended once: a second
  // coat would give 192 instead of 'h'.
  canvas.rect_outline(1, 0, 1, 3, kWhite, 0.5);  // one unit wide
  canvas.rect_outline(0, 3, 2, 3, kWhite, 0.5);  // one unit high, crossing it
  palette['k'] = eng::Rgba{192, 192, 192, 255};
  EXPECT_EQ(shot(), grid({".h.", ".h.", ".h.", "hkh"}));
}

TEST_F(ShapesTest, FilledCircleByPixelCentres) {
  frame(8, 8);
  // Pixel (1, 2) has its centre at (1.5, 2.5), about 2.92 from (4, 4), so it is in; (1, 1) is
  // about 3.54 away and out.
  canvas.circle(4, 4, 3, kWhite, 1);
  canvas.circle(1, 1, 1, kRed, 1);
  canvas.circle(7, 7, 0, kRed, 1);  // no radius, no disc
  EXPECT_EQ(shot(), grid({
                        "rr......",
                        "rr####..",
                        ".######.",
                        ".######.",
                        ".######.",
                        ".######.",
                        "..####..",
                        "........",
                    }));
}

TEST_F(ShapesTest, LinesRunThroughTheUnitsTheyName) {
  frame(8, 6);
  canvas.line(0, 0, 3, 3, kGreen, 1);
  canvas.line(1, 2, 5, 2, kWhite, 1);
  canvas.line(7, 0, 7, 4, kRed, 1);
  // Width 2 covers rows 4 and 5: the extra row goes below the named one.
  canvas.line(1, 4, 3, 4, kBlue, 1, 2);
  canvas.line(5, 5, 5, 5, kYellow, 1);  // a dot
  EXPECT_EQ(shot(), grid({
                        "g......r",
                        ".g.....r",
                        ".#####.r",
                        "...g...r",
                        ".bbb...r",
                        ".bbb.y..",
                    }));
}

TEST_F(ShapesTest, TriangleFanBlendsEveryPixelOnce) {
  frame(5, 3);
  // The centre of pixel (3, 0) is (3.5, 0.5), exactly on the slanted edge, and counts as outside,
  // so row 0 has three pixels.
  canvas.triangle_fan({{0, 0}, {4, 0}, {0, 4}}, kWhite, 1);
  EXPECT_EQ(shot(), grid({"###..", "##...", "#...."}));
  // A square cut into four triangles whose shared edges run through pixel centres: at 50% any
  // pixel drawn twice or missed would show.
  frame(8, 8);
  // The first point is shared by all the triangles, and (0, 0) comes again at the end to close the
  // last one.
  canvas.triangle_fan({{4, 4}, {0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}}, kWhite, 0.5);
  EXPECT_EQ(shot(), grid(std::vector<std::string>(8, "hhhhhhhh")));
  frame(3, 3);
  canvas.triangle_fan({{0, 0}, {3, 0}}, kWhite, 1);          // too few points
  canvas.triangle_fan({{0, 0}, {1, 1}, {2, 2}}, kWhite, 1);  // no area
  EXPECT_EQ(shot(), grid({"...", "...", "..."}));
}

TEST_F(ShapesTest, PieStartsAtTwelveAndGrowsCounterClockwise) {
  const std::vector<std::string> empty(8, "........");
  const std::vector<std::string> disc = {
      "........", "..####..", ".######.", ".######.",
      ".######.", ".######.", "..####..", "........",
  };
  struct Case {
    const char* what;
    double value, max, alpha;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"zero value", 0, 60, 1, empty},
      {"negative value", -5, 60, 1, empty},
      {"one section or less", 1, 60, 1, empty},
      {"no maximum", 5, 0, 1, empty},
      {"a quarter: 12 to 9 o'clock",
       15,
       60,
       1,
       {"........", "..##....", ".###....", ".###....", "........", "........", "........",
        "........"}},
      {"full value, full disc", 60, 60, 1, disc},
      {"past full stays one disc",
       120,
       60,
       0.5,
       {"........", "..hhhh..", ".hhhhhh.", ".hhhhhh.", ".hhhhhh.", ".hhhhhh.", "..hhhh..",
        "........"}},
  };
  for (const Case& c : cases) {
    frame(8, 8);
    // 15 of 60 is a quarter turn. 120 of 60 at half alpha must come out as 'h': a second turn over
    // the disc would brighten it.
    canvas.pie(4, 4, c.value, c.max, kWhite, 3, c.alpha);
    EXPECT_EQ(shot(), grid(c.expected)) << c.what;
  }
}

}  // namespace
