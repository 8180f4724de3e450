/*
 * Checks tiled drawing pixel by pixel: a small picture is repeated over an area or over the whole
 * view, and the canvas is compared with a grid of letters. The grid of tiles is fixed by one point
 * and runs both ways from it, so an area may begin or end inside a tile.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using eng::kWhite;
using render_test::RenderTest;

TEST_F(RenderTest, TiledAreaCutsTilesAndAnchorsTheGridAnywhere) {
  auto tile = picture("sTile", {"rgb", "cmy"});
  auto holed = picture("sHoled", {"r "});
  // gx, gy is where a tile's corner lies; the area includes both its corners; vx is the view's
  // left edge.
  struct Case {
    const char* what;
    eng::SpriteId pic;
    double gx, gy, x1, y1, x2, y2;
    int scale;
    double vx;
    std::vector<std::string> expected;
  };
  // With the grid at 2, 1 the pixel at 0, 0 is tile column (0 - 2) mod 3 = 1 and row (0 - 1) mod 2
  // = 1, which is m.
  const Case cases[] = {
      {"grid right of and below the first corner: starts with the cut tile before it",
       tile,
       2,
       1,
       0,
       0,
       7,
       3,
       1,
       0,
       {"mycmycmy", "gbrgbrgb", "mycmycmy", "gbrgbrgb"}},
      {"negative grid",
       tile,
       -5,
       -2,
       0,
       0,
       7,
       3,
       1,
       0,
       {"brgbrgbr", "ycmycmyc", "brgbrgbr", "ycmycmyc"}},
      {"tiles cut on all four edges",
       tile,
       0,
       0,
       1,
       1,
       4,
       2,
       1,
       0,
       {"........", ".mycm...", ".gbrg...", "........"}},
      {"both corners included: one unit",
       tile,
       0,
       0,
       2,
       1,
       2,
       1,
       1,
       0,
       {"........", "..y.....", "........", "........"}},
      {"second corner before the first: nothing",
       tile,
       0,
       0,
       5,
       0,
       2,
       3,
       1,
       0,
       {"........", "........", "........", "........"}},
      {"canvas at scale 2 through a moved view",
       tile,
       0,
       0,
       1,
       0,
       3,
       1,
       2,
       1,
       {"ggbbrr..", "ggbbrr..", "mmyycc..", "mmyycc.."}},
      {"transparent tile pixels leave what is there",
       holed,
       0,
       0,
       0,
       0,
       7,
       0,
       1,
       0,
       {"r.r.r.r.", "........", "........", "........"}},
      {"transparent pixels at scale 2",
       holed,
       0,
       0,
       0,
       0,
       3,
       0,
       2,
       0,
       {"rr..rr..", "rr..rr..", "........", "........"}},
  };
  for (const Case& c : cases) {
    // Dividing by the scale keeps the output at 8 by 4 pixels for every case.
    frame(8 / c.scale, 4 / c.scale, c.scale, c.vx, 0);
    canvas.sprite_tiled_area(c.pic, 0, c.gx, c.gy, c.x1, c.y1, c.x2, c.y2, kWhite, 1);
    EXPECT_EQ(shot(), grid(c.expected)) << c.what;
  }
}

TEST_F(RenderTest, TiledCoversTheWholeView) {
  auto tile = picture("sTile", {"rgb", "cmy"}, 1, 1);  // the origin plays no part
  frame(8, 3, 1, 30, 0);
  canvas.sprite_tiled(tile, 0, 1, 1, kWhite, 1);
  // The view starts at 30 and the grid at 1: 29 mod 3 = 2 and -1 mod 2 = 1, so the first pixel is
  // y.
  EXPECT_EQ(shot(), grid({"ycmycmyc", "brgbrgbr", "ycmycmyc"}));
}

TEST_F(RenderTest, TiledTintAndOpacity) {
  auto tile = picture("sWhite", {"#"});
  palette['h'] = eng::Rgba{128, 0, 0, 255};
  frame(3, 1);
  canvas.sprite_tiled_area(tile, 0, 0, 0, 0, 0, 1, 0, eng::Color{255, 0, 0}, 0.5);
  EXPECT_EQ(shot(), grid({"hh."}));
}

}  // namespace
