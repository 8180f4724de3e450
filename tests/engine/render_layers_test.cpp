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

// A view layer keeps only what the view shows, and must show exactly what a whole layer of the
// room's size shows there: the cloud shadows and the tutorial's dark layer are drawn this way.
TEST_F(RenderTest, AViewLayerShowsTheSamePixelsAsAWholeLayer) {
  palette['h'] = Rgba{200, 40, 90, 128};
  palette['q'] = Rgba{30, 220, 140, 60};
  auto blob = picture("sBlob", {" hh ", "hqqh", "h##h", " hh "}, 2, 2);
  auto bar = picture("sBar", {"rgbh"});
  const int room_w = 40, room_h = 24;
  // scale, view x, y, w, h: on whole and fractional units, at the room's edges and past them.
  struct Case {
    int scale;
    double vx, vy, vw, vh;
  };
  const Case cases[] = {
      {1, 0, 0, 12, 10},       {1, 13, 5, 12, 10},      {2, 7.5, 3.25, 11, 9},
      {3, 10.3, 2.7, 9, 8},    {4, 28.6, 14.1, 12, 10}, {2, -3.5, -2.25, 10, 8},
      {3, 33.9, 19.4, 10, 8},  {1, 0, 0, 40, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " view " << c.vx << "," << c.vy);
    eng::Canvas a(assets), b(assets);
    eng::LayerId shown = 0, whole = 0;
    // Three frames with the view moving between them, each redrawn as the game redraws them.
    for (int k = 0; k < 3; ++k) {
      const eng::ViewRect v{c.vx + k * 1.75, c.vy - k * 0.5, c.vw, c.vh};
      for (auto [cv, id] : {std::pair{&a, &shown}, std::pair{&b, &whole}}) {
        cv->begin_frame(v, c.scale);
        cv->rect(v.x - 5, v.y - 5, v.x + v.w + 5, v.y + v.h + 5, Color{90, 120, 60}, 1);
        // Made while drawing, as the game makes them: a whole layer takes the scale of now.
        if (!*id) *id = cv == &a ? cv->layer_create(room_w, room_h)
                                 : cv->layer_create(room_w, room_h, eng::LayerKeep::Whole);
        cv->set_target(*id);
        cv->clear_target(kBlack, 0.25);
        for (int i = 0; i < 14; ++i) {
          const double x = 1.3 + i * 2.9 + k * 0.37, y = 2.1 + (i * 7 % 19);
          cv->sprite_ext(blob, 0, x, y, 1 + (i % 3) * 0.6, 1 + (i % 2) * 0.5, (i % 4) * 33.0,
                         kWhite, 1);
          cv->sprite_ext(bar, 0, x + 1, y + 3, 1.5, 2, 0, Color{255, 200, 100}, 0.6);
        }
        cv->sprite_tiled_area(bar, 0, 0.5, 0, 3, 20, 30, 21, kWhite, 0.8);
        cv->circle(20.5 + k, 12, 6.3, Color{10, 10, 250}, 0.5);
        cv->line(2, 3, 37, 22, Color{250, 250, 0}, 0.9, 1.5);
        cv->set_cut(true);  // the tutorial's openings
        cv->circle(14 - k * 0.7, 9, 4.2, kWhite, 1);
        cv->rect(30, 4, 33, 16, kWhite, 0.5);
        cv->set_cut(false);
        cv->set_target(0);
        cv->draw_layer(*id, 0, 0, kBlack, 0.85);
      }
      ASSERT_EQ(a.framebuffer().px.size(), b.framebuffer().px.size());
      EXPECT_TRUE(a.framebuffer().px == b.framebuffer().px) << "frame " << k;
    }
  }
}

TEST_F(RenderTest, AViewLayerNotRedrawnAfterTheViewMovedShowsNothing) {
  auto dot = picture("sDot", {"r"});
  frame(4, 1, 1, 0, 0);
  auto layer = canvas.layer_create(20, 1);
  canvas.set_target(layer);
  canvas.sprite_tiled(dot, 0, 0, 0, kWhite, 1);
  canvas.set_target(0);
  canvas.draw_layer(layer, 0, 0, kWhite, 1);
  EXPECT_EQ(shot(), grid({"rrrr"}));
  frame(4, 1, 1, 6, 0);
  canvas.draw_layer(layer, 0, 0, kWhite, 1);
  EXPECT_EQ(shot(), grid({"...."}));
  canvas.set_target(layer);  // drawn into again: only the new drawing shows
  canvas.sprite(dot, 0, 7, 0);
  canvas.set_target(0);
  canvas.draw_layer(layer, 0, 0, kWhite, 1);
  EXPECT_EQ(shot(), grid({".r.."}));
}

TEST_F(RenderTest, ClearingTheFrameKeepsItOpaque) {
  palette['h'] = Rgba{128, 0, 0, 255};
  frame(2, 1);
  canvas.clear_target(Color{255, 0, 0}, 0.5);
  EXPECT_EQ(shot(), grid({"hh"}));
}

}  // namespace
