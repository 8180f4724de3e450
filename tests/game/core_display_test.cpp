// Display set-up, the splash and the farm's fade-in cover.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/display.h"
#include "game/harness.h"

namespace {

TEST(ViewWidth, FollowsTheScreenAndIsAlwaysEven) {
  struct Case {
    int w, h, view;
  } cases[] = {
      {1080, 1920, 228},  // 228.375 rounds down
      {1440, 3200, 184},  // 182.7 rounds to 183, raised to even
      {1080, 2340, 188},  // 187.38 rounds to 187, raised to even
      {2048, 2732, 304},  // the desktop build's size
      {1000, 406, 1000},  // wide screens work the same way
  };
  for (const Case& c : cases) EXPECT_EQ(game::view_width_for(c.w, c.h), c.view) << c.w << "x" << c.h;
}

TEST(ViewWidth, EveryLaterRoomGetsTheViewAndTheDesktopIgnoresTheWindow) {
  struct Case {
    int w, h;
    bool real_screen;
    double view;
  } cases[] = {
      {1080, 1920, true, 228},
      {1080, 1920, false, 304},  // a desktop window of any size
      {1440, 3200, true, 184},
  };
  for (const Case& c : cases) {
    sim::SimOptions o = testing_game::options();
    o.platform.display_w = c.w;
    o.platform.display_h = c.h;
    o.platform.display_given = c.real_screen;
    testing_game::Game g(testing_game::SavedFarm{}, o);
    g.frames(1);
    EXPECT_EQ(g.state()["room"], "rSplash");
    EXPECT_EQ(g.world().view().w, c.view);
    g.to_farm();
    auto v = g.state()["view"];
    EXPECT_EQ(v["w"], c.view);
    EXPECT_EQ(v["h"], 406);
    EXPECT_EQ(v["y"], 16);
  }
}

TEST(Splash, MovesOnAfterExactly245FramesWithoutInput) {
  testing_game::Game g;
  g.frames(1);
  ASSERT_EQ(g.state()["room"], "rSplash");
  g.frames(244);
  EXPECT_EQ(g.state()["room"], "rSplash");
  g.frames(1);
  EXPECT_EQ(g.state()["room"], "rFarm");
}

TEST(Splash, LandscapeSettlesPicturesDropAndBobThenAllFades) {
  testing_game::Game g;
  g.frames(1);
  eng::World& w = g.world();
  auto splash = [&] { return g.entities("oSplash").at(0); };
  // Centred on its own room, which is as wide as the backdrop picture.
  EXPECT_DOUBLE_EQ(w.view().x, w.room_width() / 2.0 - w.view().w / 2.0);
  EXPECT_EQ(w.room_height(), 422);
  auto s = splash();
  EXPECT_EQ(s["bg1y"], 15);
  EXPECT_EQ(s["bg8y"], 130);
  EXPECT_EQ(s["bg9y"], 200);
  EXPECT_EQ(s["y"], -50);
  EXPECT_EQ(s["yy"], -50);
  EXPECT_EQ(s["image_alpha"], 1);
  EXPECT_EQ(s["alpha"], 0);

  g.frames(10);  // the last layer waits 10 frames before it moves
  EXPECT_EQ(splash()["bg9y"], 200);
  EXPECT_LT(splash()["bg8y"].get<double>(), 130);

  g.frames(150);
  s = splash();
  for (const char* f : {"bg1y", "bg2y", "bg3y", "bg4y", "bg5y", "bg6y", "bg7y", "bg9y"})
    EXPECT_DOUBLE_EQ(s[f].get<double>(), 16) << f;
  EXPECT_DOUBLE_EQ(s["bg8y"].get<double>(), 30);

  // After their drops both pictures bob 7 units below their resting heights.
  const double mid = 16 + 203;
  double lo = 1e9, hi = -1e9, lo2 = 1e9, hi2 = -1e9;
  for (int i = 0; i < 40; ++i) {
    g.frames(1);
    s = splash();
    lo = std::min(lo, s["y"].get<double>());
    hi = std::max(hi, s["y"].get<double>());
    lo2 = std::min(lo2, s["yy"].get<double>());
    hi2 = std::max(hi2, s["yy"].get<double>());
  }
  EXPECT_GE(lo, mid - 1e-9);
  EXPECT_LE(hi, mid + 7 + 1e-9);
  EXPECT_GT(hi - lo, 6);
  EXPECT_GE(lo2, mid - 50 - 1e-9);
  EXPECT_LE(hi2, mid - 50 + 7 + 1e-9);

  // Splash frame 200: the pictures start fading; frame 230: the black cover rises.
  s = splash();
  EXPECT_EQ(s["image_alpha"], 1);
  g.frames(1);
  s = splash();
  EXPECT_LT(s["image_alpha"].get<double>(), 1);
  EXPECT_EQ(s["alpha"], 0);
  g.frames(29);
  s = splash();
  EXPECT_EQ(s["image_alpha"], 0);
  EXPECT_EQ(s["alpha"], 0);
  g.frames(1);
  const double early = splash()["alpha"].get<double>();
  EXPECT_GT(early, 0);
  g.frames(13);  // splash frame 244, the last whole frame before the farm
  EXPECT_GT(splash()["alpha"].get<double>(), early);
  EXPECT_EQ(g.state()["room"], "rSplash");
}

TEST(Intro, CoversTheFarmAndGoesAfterTenFrames) {
  testing_game::Game g(testing_game::SavedFarm{});
  g.to_farm();
  auto intro = g.entities("oIntro");
  ASSERT_EQ(intro.size(), 1u);
  EXPECT_EQ(intro[0]["image_alpha"], 1);
  g.frames(5);
  intro = g.entities("oIntro");
  ASSERT_EQ(intro.size(), 1u);
  EXPECT_GT(intro[0]["image_alpha"].get<double>(), 0);
  EXPECT_LT(intro[0]["image_alpha"].get<double>(), 1);
  g.frames(4);
  EXPECT_EQ(g.entities("oIntro").size(), 1u);
  g.frames(1);
  EXPECT_EQ(g.entities("oIntro").size(), 0u);
}

}  // namespace
