/*
 * Draws tiny pictures through the canvas's sprite calls and checks the resulting pixels: placing
 * and clipping, scaling, mirroring, rotation, tint and opacity, silhouettes, stretched and partial
 * drawing, and the choice of frame. Pictures are registered in the fixture's assets first and then
 * drawn by id after frame() has set the view and scale. Most tests compare the framebuffer as a
 * grid, while the blending test reads single pixels because it needs exact channel values. The
 * last test feeds extreme numbers to sprites and shapes and then checks that an ordinary frame
 * still comes out right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render_fixture.h"

namespace {

using eng::Color;
using eng::kWhite;
using eng::Rgba;
using render_test::RenderTest;

TEST_F(RenderTest, SpriteOriginAndClippingAtEveryEdge) {
  // With origin (1, 1) a sprite drawn at (7, 5) starts at (6, 4), which leaves two columns and two
  // rows visible.
  auto s = picture("sA", {"rg ", "byb"}, 1, 1);
  frame(8, 6);
  canvas.sprite(s, 0, 1, 1);   // top-left at (0, 0)
  canvas.sprite(s, 0, 7, 5);   // cut on the right and bottom
  canvas.sprite(s, 0, -1, 4);  // only its last column shows, the transparent pixel leaves black
  canvas.sprite(s, 0, 3, -1);  // wholly above the frame
  EXPECT_EQ(shot(), grid({
                        "rg......",
                        "byb.....",
                        "........",
                        "........",
                        "b.....rg",
                        "......by",
                    }));
}

TEST_F(RenderTest, ScalesMirrorsAndPixelCentres) {
  struct Case {
    const char* what;
    int xorig;
    double x, xscale;
    int canvas_scale;
    const char* expected;
  };
  // A pixel takes the source column under its centre. Doubled from x = -1, pixel 0 reads (0.5 + 1)
  // / 2 = 0.75, column 0, and pixel 1 reads 1.25, column 1, so 'r' shows once and 'g' twice. At x
  // = 0.6 the centre of pixel 0 lies left of the picture and stays black; at 0.4 it falls inside.
  const Case cases[] = {
      {"plain", 0, 0, 1, 1, "rgb....."},
      {"mirrored about its origin", 0, 3, -1, 1, "bgr....."},
      {"mirrored, origin inside", 1, 2, -1, 1, "bgr....."},
      {"doubled", 0, 0, 2, 1, "rrggbb.."},
      {"doubled and mirrored", 0, 6, -2, 1, "bbggrr.."},
      {"doubled, starting half a column in", 0, -1, 2, 1, "rggbb..."},
      {"tripled", 0, 0, 3, 1, "rrrgggbb"},
      // Halved: pixel 0's centre falls on source column 1, pixel 1's past the picture.
      {"halved samples by centres", 0, 0, 0.5, 1, "g......."},
      {"canvas at scale 2", 0, 0, 1, 2, "rrggbb.."},
      {"fractional position", 0, 0.6, 1, 1, ".rgb...."},
      {"fractional position, just short", 0, 0.4, 1, 1, "rgb....."},
  };
  // Indexed by a case's xorig, so the pictures must stand in this order.
  const eng::SpriteId by_origin[] = {picture("sRow0", {"rgb"}, 0), picture("sRow1", {"rgb"}, 1)};
  for (const Case& c : cases) {
    auto s = by_origin[c.xorig];
    // Dividing the width by the scale keeps the framebuffer 8 pixels wide in each case.
    frame(8 / c.canvas_scale, 1, c.canvas_scale);
    canvas.sprite_ext(s, 0, c.x, 0, c.xscale, 1, 0, kWhite, 1);
    // shot() starts with a newline, so the first row is characters 1 to 8; at scale 2 a second row
    // follows and is left out.
    EXPECT_EQ(shot().substr(1, 8), c.expected) << c.what;
  }
}

TEST_F(RenderTest, VerticalMirrorAndView) {
  auto s = picture("sCol", {"r", "g", "b"});
  frame(3, 4, 1, 10, 5);                                // the view starts at room (10, 5)
  canvas.sprite_ext(s, 0, 10, 8, 1, -1, 0, kWhite, 1);  // rows 5..7 of the room, upside down
  canvas.sprite(s, 0, 12, 6);
  EXPECT_EQ(shot(), grid({
                        "b..",
                        "g.r",
                        "r.g",
                        "..b",
                    }));
}

TEST_F(RenderTest, RotationTurnsAnticlockwiseOnScreen) {
  struct Case {
    double angle;
    std::vector<std::string> expected;
  };
  // The turn is about the origin, the top-left corner of 'r' at (2, 2). At 90 degrees 'r' moves to
  // the unit above that corner and 'g' to the one above it. -90 must match 270, and 450 must match
  // 90.
  const Case cases[] = {
      {90, {"..g.", "..r.", "....", "...."}},  {180, {"....", "gr..", "....", "...."}},
      {270, {"....", "....", ".r..", ".g.."}}, {-90, {"....", "....", ".r..", ".g.."}},
      {450, {"..g.", "..r.", "....", "...."}},
  };
  auto s = picture("sArrow", {"rg"});
  for (const Case& c : cases) {
    frame(4, 4);
    canvas.sprite_ext(s, 0, 2, 2, 1, 1, c.angle, kWhite, 1);
    EXPECT_EQ(shot(), grid(c.expected)) << "angle " << c.angle;
  }
}

TEST_F(RenderTest, RotationByInverseMappingOverTheBox) {
  auto s = picture("sSquare", {"####", "####", "####", "####"}, 2, 2);
  frame(8, 8);
  // Half the square's diagonal is about 2.83. The centre of pixel (3, 2) is 0.5 across and 1.5 up
  // from the middle, a sum of 2, so it is inside; (2, 2) sums to 3 and is out.
  canvas.sprite_ext(s, 0, 4, 4, 1, 1, 45, kWhite, 1);
  EXPECT_EQ(shot(), grid({
                        "........",
                        "........",
                        "...##...",
                        "..####..",
                        "..####..",
                        "...##...",
                        "........",
                        "........",
                    }));
}

TEST_F(RenderTest, TintMultipliesAndOpacityBlends) {
  palette['o'] = Rgba{200, 100, 50, 255};
  palette['h'] = Rgba{255, 0, 0, 128};
  auto s = picture("sOrange", {"o"});
  auto half_red = picture("sHalfRed", {"h"});
  frame(4, 1);
  canvas.rect(1, 0, 3, 0, kWhite, 1);
  // 200 * 128 / 255 rounds to 100, 100 * 255 / 255 stays 100, and 50 * 0 is 0.
  canvas.sprite_ext(s, 0, 0, 0, 1, 1, 0, Color{128, 255, 0}, 1);
  // Half opacity works out as 128 of 255: red is (200 * 128 + 255 * 127) / 255, about 227.
  canvas.sprite_ext(s, 0, 1, 0, 1, 1, 0, kWhite, 0.5);
  canvas.sprite_ext(s, 0, 2, 0, 1, 1, 0, kWhite, 0);  // fully transparent: nothing
  canvas.rect(3, 0, 3, 0, Color{0, 255, 0}, 1);
  canvas.sprite(half_red, 0, 3, 0);  // a translucent source pixel
  EXPECT_EQ(px(0, 0), (Rgba{100, 100, 0, 255}));
  EXPECT_EQ(px(1, 0), (Rgba{227, 177, 152, 255}));
  EXPECT_EQ(px(2, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(px(3, 0), (Rgba{128, 127, 0, 255}));
}

TEST_F(RenderTest, SilhouetteKeepsTheShapeOnly) {
  auto s = picture("sShape", {"rg ", " b "});
  frame(6, 4);
  canvas.sprite_silhouette(s, 0, 0, 0, 1, 1, 0, kWhite, 1);
  // Mirrored about x = 3, the shape fills columns 0..2 and its blank column lands on 0.
  canvas.sprite_silhouette(s, 0, 3, 2, -1, 1, 0, Color{255, 0, 0}, 1);
  canvas.sprite_silhouette(s, 0, 3, 2, 1, 1, 0, Color{0, 0, 255}, 0.5);
  palette['d'] = Rgba{0, 0, 128, 255};
  EXPECT_EQ(shot(), grid({
                        "##....",
                        ".#....",
                        ".rrdd.",
                        ".r..d.",
                    }));
}

TEST_F(RenderTest, StretchedAndPart) {
  auto s = picture("sQuad", {"rg", "by"}, 1, 1);  // the origin is ignored by both
  auto big = picture("sBig", {"rgbc", "ymrg", "bcym", "rgbc"});
  frame(8, 5);
  canvas.sprite_stretched(s, 0, 1, 0, 4, 2, kWhite, 1);
  canvas.sprite_part(big, 0, 1, 1, 2, 2, 5, 0, 1, 1, kWhite, 1);
  // Only columns 2 and 3 of the nine asked for exist, so two units of picture are drawn at double
  // size: four columns, two rows.
  canvas.sprite_part(big, 0, 2, 0, 9, 1, 0, 3, 2, 2, kWhite, 1);  // part reaches past the frame
  EXPECT_EQ(shot(), grid({
                        ".rrggmr.",
                        ".bbyycy.",
                        "........",
                        "bbcc....",
                        "bbcc....",
                    }));
}

TEST_F(RenderTest, FramesWrapBothWays) {
  auto s = strip("sThree", {{"r"}, {"g"}, {"b"}});
  // The number is rounded down and then wrapped: 4.7 gives 4, then 1, and -0.5 gives -1, then 2.
  // Cutting off the fraction instead would turn -0.5 into frame 0.
  const double frames[] = {0, 1, 2, 3, -1, -3, 4.7, -0.5};
  frame(8, 1);
  for (int i = 0; i < 8; ++i) canvas.sprite(s, frames[i], i, 0);
  EXPECT_EQ(shot(), grid({"rgbrbrgb"}));
}

TEST_F(RenderTest, NothingDrawnWithoutAPictureOrWhileDiscarding) {
  auto s = picture("sDot", {"#"});
  frame(2, 1);
  canvas.sprite(0, 0, 0, 0);
  canvas.sprite(999, 0, 0, 0);
  // Discarding swallows sprites and shapes alike until it is switched off.
  canvas.set_discard(true);
  canvas.sprite(s, 0, 1, 0);
  canvas.rect(0, 0, 1, 0, kWhite, 1);
  canvas.set_discard(false);
  EXPECT_EQ(shot(), grid({".."}));
}

}  // namespace

namespace {

// Wild arguments must stay inside the framebuffer and the pictures (the sanitizers watch).
TEST_F(RenderTest, WildArgumentsStayInBounds) {
  auto s = picture("sWild", {"r g", " b ", "rgb"}, 1, 1);
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  // NaN fails every ordered comparison, so a clamp built from tests such as v < lo can let it
  // through. Converting NaN, an infinity or 1e9 times scale 3 to a 32-bit int has no defined
  // result in C++.
  const double values[] = {0, -1, 1e9, -1e9, 1e-9, nan, inf, -inf, 3.5};
  for (int scale : {1, 3}) {
    frame(7, 5, scale, 2.5, -1.25);
    for (double v : values) {
      canvas.sprite_ext(s, v, v, 2, 1, 1, 0, kWhite, 1);
      canvas.sprite_ext(s, 0, 3, 2, v, 1, 30, kWhite, 1);
      canvas.sprite_ext(s, 0, 3, 2, 1, v, v, kWhite, 0.5);
      canvas.sprite_silhouette(s, 0, 3, v, -2, 0.3, 200, kWhite, v);
      canvas.sprite_stretched(s, 0, v, 1, 9, v, kWhite, 1);
      canvas.sprite_part(s, 0, -5, 1, 90, 2, 2, v, v, 1, kWhite, 1);
      // The largest int as source column: adding the width 5 to it would overflow an int.
      canvas.sprite_part(s, 0, std::numeric_limits<int>::max(), 0, 5, 5, 2, v, 1, 1, kWhite, 1);
      canvas.sprite_tiled(s, 0, v, v, kWhite, 1);
      // The area runs from -v to v, so a negative v gives its bounds the wrong way round.
      canvas.sprite_tiled_area(s, 0, v, 0, -v, 0, v, 4, kWhite, 1);
      canvas.rect(v, 0, 4, v, kWhite, 1);
      canvas.rect_outline(-v, v, 4, 3, kWhite, 0.3);
      canvas.circle(3, 2, v, kWhite, 1);
      canvas.circle(v, 2, 2, kWhite, 1);
      canvas.line(0, 0, v, 4, kWhite, 1, v);
      canvas.line(v, v, 4, 4, kWhite, 1, 2);
      canvas.triangle_fan({{v, 0}, {5, v}, {0, 5}, {v, v}}, kWhite, 0.5);
      canvas.pie(3, 2, v, 10, kWhite, v, 1);
      canvas.pie(3, 2, 5, v, kWhite, 4, 1);
    }
    const eng::Image& fb = canvas.framebuffer();
    EXPECT_EQ(fb.w, 7 * scale);
    EXPECT_EQ(fb.h, 5 * scale);
  }
  // Nothing of that left the canvas in a strange state: the next frame draws as ever.
  frame(5, 3);
  canvas.sprite(s, 0, 2, 1);
  EXPECT_EQ(shot(), grid({".r.g.", "..b..", ".rgb."}));
}

}  // namespace
