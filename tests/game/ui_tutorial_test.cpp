// The first-run tutorial's own rules: who meets it, its welcome and timers, the stages that move
// on by themselves or fall back, its end, and where its text stands on every view width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/media.h"
#include "game/core/util.h"
#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/save/saveload.h"
#include "game/shop/land.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"
#include "harness.h"

namespace {

using game::oTutorial;

// A new game, no save: the farm room begun and its first frame played.
struct NewGame {
  NewGame() {
    g.to_farm();
    g.frames(1);
  }
  eng::World& w() { return g.world(); }
  oTutorial* t() { return w().first<oTutorial>(); }
  eng::Storage& storage() { return *w().platform().storage; }
  bool saved_any() {
    for (const char* f : {game::kPlantsFile, game::kPlotsFile, game::kSettingsFile})
      if (storage().exists(f)) return true;
    return false;
  }
  // The tutorial at a stage, its welcome timer spent.
  oTutorial& at_stage(double stage) {
    oTutorial& tu = *t();
    tu.set_timer(1, 0);
    tu.stage = stage;
    return tu;
  }
  testing_game::Game g;
};

TEST(Tutorial, ALoadedGameNeverMeetsItAndANewGameAlwaysDoes) {
  testing_game::FarmGame loaded;
  EXPECT_FALSE(loaded.world().exists<oTutorial>());
  EXPECT_TRUE(game::allowed(loaded.world(), game::Action::WriteSaves));

  NewGame n;
  ASSERT_NE(n.t(), nullptr);
  EXPECT_TRUE(n.t()->visible);
  EXPECT_EQ(n.t()->stage, 0);  // the welcome
  EXPECT_EQ(n.t()->depth, oTutorial::kDepth);
}

TEST(Tutorial, TheWelcomeLasts150FramesAndTimer1MovesOnlyAWelcome) {
  {
    NewGame n;  // created one frame ago
    n.g.frames(oTutorial::kWelcomeFrames - 2);
    EXPECT_EQ(n.t()->stage, 0);
    EXPECT_EQ(n.t()->message, "WELCOME \r\nTO YOUR \r\nFARM!");
    n.g.frames(1);
    EXPECT_EQ(n.t()->stage, 1);
    EXPECT_EQ(n.t()->message, "Tap here to buy plants!");
  }
  // A tutorial already past stage 1 when the timer fires is not sent back to it.
  NewGame n;
  n.t()->stage = 3;
  n.g.frames(oTutorial::kWelcomeFrames);
  EXPECT_EQ(n.t()->stage, 3);
}

TEST(Tutorial, TheGoldStageEndsWhenTheGlideComesWithinARoundingStepOf50) {
  NewGame n;
  oTutorial& t = n.at_stage(6);
  n.g.run("set gold 6");
  n.g.frames(1);
  // Each frame's glide starts again from where the radius is: it creeps toward 50.
  t.curscale = 49.99999999999997;
  n.w().tweens().cancel_field(&t.curscale);
  n.g.frames(1);
  EXPECT_EQ(t.stage, 7);
  // And from its start the stage does end.
  t.stage = 6;
  t.curscale = 40;
  n.w().tweens().cancel_field(&t.curscale);
  int frames = 0;
  while (t.stage == 6 && frames < 600) {
    n.g.frames(1);
    ++frames;
  }
  EXPECT_EQ(t.stage, 7) << "after " << frames << " frames";
}

TEST(Tutorial, AtTheHarvestStageABasketPutBackBeforeAnyFoodFliesGoesBackTo3) {
  NewGame n;
  oTutorial& t = n.at_stage(3);
  game::create_plant(n.w(), 1, 672, 192);
  n.g.frames(1);
  const game::oBasket_button* b = n.w().first<game::oBasket_button>();
  ASSERT_NE(b, nullptr);
  n.g.run("press " + testing_game::num(b->x) + " " + testing_game::num(b->y) + "\nframes 1");
  EXPECT_EQ(t.stage, 4);
  n.g.run("release");
  for (int i = 0; i < 120 && t.stage == 4; ++i) n.g.frames(1);
  EXPECT_EQ(t.stage, 3);
  EXPECT_FALSE(n.w().exists<game::oBasket>());
}

TEST(Tutorial, TheStoragePanelClosesItself240FramesAfterTheLastPress) {
  NewGame n;
  oTutorial& t = n.at_stage(7);
  n.g.frames(2);  // the menu buttons show from stage 6 on
  game::oStorage* button = n.w().first<game::oStorage>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->visible);
  n.g.tap_at(button->x, button->y);
  const game::oMenuStorage* panel = n.w().first<game::oMenuStorage>();
  EXPECT_EQ(panel->open, 1);
  n.g.frames(oTutorial::kStorageWait - 2);  // the tap took two frames
  EXPECT_EQ(panel->open, 1);
  EXPECT_EQ(t.stage, 7);
  n.g.frames(1);
  EXPECT_EQ(panel->open, 0);
  EXPECT_EQ(button->open, 0);
  EXPECT_EQ(n.w().first<game::oBlackPixel>()->shade, 0);
  EXPECT_EQ(t.stage, 8);
}

TEST(Tutorial, TheLandStageMakesBuyLandFreeAndTheLastOnePutsThePriceBack) {
  NewGame n;
  oTutorial& t = n.at_stage(9);
  n.g.run("set gold 0\nframes 1");
  EXPECT_EQ(game::gs().landcost, 0);
  t.stage = 10;
  n.g.frames(1);
  EXPECT_EQ(game::gs().landcost, 150);
}

TEST(Tutorial, NothingIsSavedUntilTheEndWhichSetsGold8AndSavesInTheNextFrame) {
  NewGame n;
  n.g.run("set gold 500\nset landcost 0");
  game::request_save(n.w());
  n.g.frames(2);
  EXPECT_FALSE(n.saved_any());
  oTutorial& t = n.at_stage(10);
  (void)t;
  for (int i = 0; i < 400 && n.w().exists<oTutorial>(); ++i) n.g.frames(1);
  ASSERT_FALSE(n.w().exists<oTutorial>());
  EXPECT_EQ(game::gs().gold, 8);  // whatever the player held
  EXPECT_EQ(game::gs().landcost, 150);
  EXPECT_FALSE(n.saved_any());  // written in the next frame
  n.g.frames(1);
  for (const char* f : {game::kPlantsFile, game::kPlotsFile, game::kSettingsFile})
    EXPECT_TRUE(n.storage().exists(f)) << f;
}

// ---------------------------------------------------------------- the text on every width

struct Box {
  double x1, y1, x2, y2;
};

// Whether the box meets the ring between radii r1 and r2 around (cx, cy).
bool meets_ring(const Box& b, double cx, double cy, double r1, double r2) {
  const double nx = std::clamp(cx, b.x1, b.x2), ny = std::clamp(cy, b.y1, b.y2);
  const double fx = std::max(std::abs(b.x1 - cx), std::abs(b.x2 - cx));
  const double fy = std::max(std::abs(b.y1 - cy), std::abs(b.y2 - cy));
  return std::hypot(nx - cx, ny - cy) <= r2 && std::hypot(fx, fy) >= r1;
}

// Every stage that shows a text, at rest on its target and at points of its last approach (the
// text shows within 20 units of the target; in stage 3 all along the glide from the plots):
// the text lies inside the view, clear of the land mode's banners, and off the spotlight's rim.
TEST(TutorialText, StaysInTheViewAndOffTheRimOnEveryWidthFrom184To304) {
  NewGame n;
  eng::World& w = n.w();
  oTutorial& t = n.at_stage(0);
  int checked = 0;
  const auto check = [&](const std::string& when) {
    if (!t.text_shown()) return;
    ++checked;
    const eng::ViewRect& v = w.view();
    const oTutorial::Box tb = t.text_box();
    const Box b{tb.x1, tb.y1, tb.x2, tb.y2};
    SCOPED_TRACE(when + " stage " + std::to_string(int(t.stage)) + " text at " +
                 std::to_string(t.textx) + "," + std::to_string(t.texty));
    EXPECT_GE(b.x1, v.x);
    EXPECT_LE(b.x2, v.x + v.w);
    EXPECT_GE(b.y1, v.y);
    EXPECT_LE(b.y2, v.y + v.h);
    if (t.stage != 0) {
      EXPECT_FALSE(meets_ring(b, t.curx, t.cury, t.curscale, t.curscale + 2));
    }
    if (t.stage == 9 && game::gs().landbuying == game::kModeBuyLand) {
      const game::BannerRests r = game::banner_rests(w);
      const eng::Picture* top = w.assets().picture(game::pics().sBuyLandTop);
      const eng::Picture* bottom = w.assets().picture(game::pics().sBuyLandBottom);
      EXPECT_GE(b.y1, r.top_open + (top ? top->h : 0));
      EXPECT_LE(b.y2, r.bottom_open - (bottom ? bottom->h : 0));
    }
  };
  // Puts the spotlight where asked and runs the stage's rules over it for one frame.
  const auto place = [&](double x, double y, double r) {
    for (double* f : {&t.curx, &t.cury, &t.curscale}) w.tweens().cancel_field(f);
    t.curx = x;
    t.cury = y;
    t.curscale = r;
    n.g.frames(1);
  };
  const auto approach = [&](const std::string& when) {
    n.g.frames(1);  // the stage's target
    const double tx = t.stagex, ty = t.stagey, tr = t.stagescale;
    place(tx, ty, tr);
    check(when + " at rest");
    for (int k = 0; k < 8; ++k) {
      const double a = k * 3.14159265358979 / 4;
      for (double d : {10.0, 19.5})
        for (double r : {tr, tr * 0.8}) {
          place(tx + d * std::cos(a), ty + d * std::sin(a), r);
          check(when + " approaching");
        }
    }
  };
  game::GameState& g = game::gs();
  for (int width = 184; width <= 304; width += 2) {
    const std::string at = "width " + std::to_string(width);
    eng::ViewRect& v = w.view();
    v.w = width;
    v.x = w.room_width() / 2.0 - width / 2.0;
    n.g.frames(1);
    for (double stage : {0.0, 1.0, 2.0, 5.0, 7.0, 8.0}) {
      t.stage = stage;
      n.g.run("set gold 0");
      approach(at);
    }
    // The gold stage ends once the radius is 50: approached with a smaller one.
    t.stage = 6;
    n.g.frames(1);
    const double gx = t.stagex, gy = t.stagey;
    for (int k = 0; k < 8; ++k)
      for (double r : {40.0, 45.0, 49.0}) {
        place(gx + 19.5 * std::cos(k * 0.785398), gy + 19.5 * std::sin(k * 0.785398), r);
        if (t.stage == 6) check(at + " gold");
        t.stage = 6;
      }
    // The basket stage shows its text all along the glide from the plots to the basket button.
    t.stage = 3;
    n.g.frames(1);
    const double bx = t.stagex, by = t.stagey;
    for (int k = 0; k <= 10; ++k) {
      const double f = k / 10.0;
      place(687 + (bx - 687) * f, 223 + (by - 223) * f, 40 + 10 * f);
      check(at + " basket");
    }
    t.stage = 9;
    g.landbuying = game::kModeNormal;
    approach(at + " BUY LAND");
    g.landbuying = game::kModeBuyLand;
    approach(at + " plots");
    g.landbuying = game::kModeNormal;
    n.g.frames(1);
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace

// The dark layer lies over the whole view wherever the view stands in the room: every corner of
// the frame is dimmed, and the spotlight's opening is not.
TEST(Tutorial, ItsDarkLayerDimsTheViewAroundTheSpotlight) {
  NewGame n;
  oTutorial& tu = n.at_stage(2);
  n.g.frames(120);  // the spotlight has glided to its place
  ASSERT_TRUE(tu.visible);
  eng::World& w = n.w();
  const eng::ViewRect v = w.view();
  ASSERT_GT(v.x, 100);  // the farm's view is far from the room's origin
  w.draw();
  const eng::Image dim = w.canvas().framebuffer();
  tu.visible = false;
  w.draw();
  const eng::Image& plain = w.canvas().framebuffer();
  auto light = [](const eng::Rgba& p) { return int(p.r) + p.g + p.b; };
  const int s = w.canvas().scale();
  for (const auto& [x, y] : {std::pair{2, 120}, std::pair{int(v.w) - 3, 120},
                            std::pair{2, int(v.h) - 60}, std::pair{int(v.w) - 3, int(v.h) - 60}})
    EXPECT_LT(light(dim.at(x * s, y * s)), light(plain.at(x * s, y * s))) << x << "," << y;
  const int cx = int(tu.curx - v.x), cy = int(tu.cury - v.y);
  ASSERT_GT(tu.curscale, 4);
  EXPECT_EQ(light(dim.at(cx * s, cy * s)), light(plain.at(cx * s, cy * s)));
}
