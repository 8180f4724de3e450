#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using eng::Color;
using eng::kBlack;
using eng::kWhite;
using eng::Rgba;
using render_test::RenderTest;

TEST_F(RenderTest, TintedLayerDarkensEvenlyWhereSpritesOverlap) {
  auto cloud = picture("sCloud", {"###", "###"});
  palette['s'] = Rgba{217, 217, 217, 255};  // white under black at 15%
  frame(8, 3, 1, 10, 0);
  canvas.rect(10, 0, 17, 2, kWhite, 1);
  auto layer = canvas.layer_create(20, 3);
  canvas.set_target(layer);
  canvas.clear_target(kBlack, 0);
  canvas.sprite(cloud, 0, 11, 0);  // layers are addressed from the room's origin
  canvas.sprite(cloud, 0, 13, 1);
  canvas.set_target(0);
  canvas.draw_layer(layer, 0, 0, kBlack, 0.15);
  EXPECT_EQ(shot(), grid({"#sss####", "#sssss##", "###sss##"}));
}

TEST_F(RenderTest, TranslucentPixelsThroughALayerMatchDrawingDirectly) {
  palette['h'] = Rgba{255, 0, 0, 128};
  auto half = picture("sHalf", {"h"});
  frame(2, 1);
  canvas.rect(0, 0, 1, 0, Color{0, 255, 0}, 1);
  canvas.sprite(half, 0, 0, 0);
  auto layer = canvas.layer_create(2, 1);
  canvas.set_target(layer);
  canvas.sprite(half, 0, 1, 0);
  canvas.set_target(0);
  canvas.draw_layer(layer, 0, 0, kWhite, 1);
  EXPECT_EQ(px(0, 0), (Rgba{128, 127, 0, 255}));
  EXPECT_EQ(px(1, 0), px(0, 0));
}

TEST_F(RenderTest, CutModeMakesTheLayerTransparentByCoverage) {
  palette['d'] = Rgba{64, 64, 64, 255};     // white under black at 75%
  palette['p'] = Rgba{160, 160, 160, 255};  // the same after a cut at 50%
  auto dot = picture("sDot", {"#"});
  frame(6, 3);
  canvas.rect(0, 0, 5, 2, kWhite, 1);
  auto layer = canvas.layer_create(6, 3);
  canvas.set_target(layer);
  canvas.clear_target(kBlack, 0.75);
  canvas.set_cut(true);
  canvas.rect(1, 1, 2, 1, Color{255, 0, 0}, 1);  // the colour plays no part in a cut
  canvas.rect(4, 0, 4, 2, kWhite, 0.5);
  canvas.sprite(dot, 0, 5, 2);
  canvas.set_cut(false);
  canvas.set_target(0);
  canvas.set_cut(true);  // cut mode leaves the opaque frame alone
  canvas.rect(0, 0, 0, 0, kWhite, 1);
  canvas.set_cut(false);
  canvas.draw_layer(layer, 0, 0, kWhite, 1);
  EXPECT_EQ(shot(), grid({"ddddpd", "d##dpd", "ddddp#"}));
}

TEST_F(RenderTest, LostAndFreedLayersStopExistingAndTakeNoDrawing) {
  frame(4, 1);
  auto a = canvas.layer_create(4, 1);
  auto b = canvas.layer_create(4, 1);
  EXPECT_TRUE(canvas.layer_exists(a));
  EXPECT_TRUE(canvas.layer_exists(b));
  EXPECT_FALSE(canvas.layer_exists(0));
  canvas.layer_free(a);
  EXPECT_FALSE(canvas.layer_exists(a));
  EXPECT_TRUE(canvas.layer_exists(b));
  canvas.set_target(b);
  canvas.lose_layers();
  EXPECT_FALSE(canvas.layer_exists(b));
  // Losing the layers sends drawing back to the frame.
  canvas.rect(0, 0, 0, 0, kWhite, 1);
  canvas.set_target(b);  // a stale id takes nothing, and nothing leaks onto the frame
  canvas.rect(1, 0, 3, 0, kWhite, 1);
  canvas.set_target(0);
  canvas.draw_layer(b, 0, 0, kWhite, 1);
  EXPECT_EQ(shot(), grid({"#..."}));
  auto c = canvas.layer_create(4, 1);  // the owner makes it anew
  EXPECT_TRUE(canvas.layer_exists(c));
  EXPECT_NE(c, b);
  EXPECT_EQ(canvas.layer_create(0, 5), 0);
}

TEST_F(RenderTest, LayersHoldTheCanvasScale) {
  auto tile = picture("sTile", {"rg"});
  auto dot = picture("sDot", {"b"});
  frame(3, 2, 2);
  auto layer = canvas.layer_create(3, 2);  // 6 x 4 pixels
  canvas.set_target(layer);
  canvas.sprite_tiled(tile, 0, 0, 0, kWhite, 1);  // the whole layer
  canvas.sprite(dot, 0, 2, 1);
  canvas.set_target(0);
  canvas.draw_layer(layer, 1, 0, kWhite, 1);
  EXPECT_EQ(shot(), grid({"..rrgg", "..rrgg", "..rrgg", "..rrgg"}));
  canvas.draw_layer(layer, -1, 0, kWhite, 1);
  EXPECT_EQ(shot(), grid({"ggrrgg", "ggrrgg", "ggbbgg", "ggbbgg"}));
}

TEST_F(RenderTest, ClearingTheFrameKeepsItOpaque) {
  palette['h'] = Rgba{128, 0, 0, 255};
  frame(2, 1);
  canvas.clear_target(Color{255, 0, 0}, 0.5);
  EXPECT_EQ(shot(), grid({"hh"}));
}

}  // namespace
