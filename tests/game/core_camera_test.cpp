// Panning the field: which presses pan, the lag under the finger, the glide and the room's edges.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/camera.h"
#include "game/core/controller.h"
#include "game/core/effects.h"
#include "game/core/hud.h"
#include "game/core/util.h"
#include "game/core_fixture.h"
#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/shop/tray.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace {

using core_test::Farm;

// A tutorial that stays for as long as a test needs it.
class StayingTutorial : public game::oTutorial {
  ENG_KIND(StayingTutorial, game::oTutorial)
 public:
  // Laid over a loaded farm: it must not leave for the plants it finds there.
  void on_create() override {
    oTutorial::on_create();
    set_timer(0, 0);
  }
  void on_step() override {}
};

double view_x(Farm& f) { return f.w().view().x; }
double speed() { return game::gs().drag_speedx; }
double pan(Farm& f) { return f.w().first<game::oCamera>()->pan; }

// Drags the finger from one view point to another in `steps` frames, then lets go.
void flick(Farm& f, double vx0, double vx1, double vy, int steps) {
  f.g.run("vpress " + std::to_string(vx0) + " " + std::to_string(vy) + "\nframes 1");
  for (int i = 1; i <= steps; ++i)
    f.g.run("vmove " + std::to_string(vx0 + (vx1 - vx0) * i / steps) + " " + std::to_string(vy) +
            "\nframes 1");
  f.g.run("release\nframes 1");
}

TEST(Camera, DragPansWithALagAndStaysUnderTheFinger) {
  Farm f;
  const double x0 = view_x(f);
  f.g.run("vpress 40 200\nframes 1\nvmove 10 200\nframes 1");
  EXPECT_EQ(pan(f), 1);
  const double after_one = view_x(f);
  EXPECT_GT(after_one, x0);
  EXPECT_LT(after_one, x0 + 30);  // it lags behind the finger
  f.g.frames(60);
  EXPECT_NEAR(view_x(f), x0 + 30, 0.01);  // settled under the held finger
}

TEST(Camera, ATapThatDoesNotMoveLeavesTheViewStill) {
  Farm f;
  const double x0 = view_x(f);
  f.g.run("vtap 40 200\nframes 30");
  EXPECT_EQ(pan(f), 1);
  EXPECT_EQ(view_x(f), x0);
  EXPECT_EQ(speed(), 0);
}

TEST(Camera, AFlickGlidesAndStopsExactlyAtEitherEdge) {
  struct Case {
    double start, from, to, edge;
  } cases[] = {
      {120, 40, 200, 0},            // finger to the right: the view goes left
      {960, 200, 40, 1374 - 304},   // and the other way
  };
  for (const Case& c : cases) {
    Farm f;
    f.w().view().x = c.start;
    flick(f, c.from, c.to, 200, 4);
    double last = view_x(f);
    const bool leftward = c.edge < c.start;
    bool monotonic = true;
    for (int i = 0; i < 200; ++i) {
      f.g.frames(1);
      monotonic = monotonic && (leftward ? view_x(f) <= last : view_x(f) >= last);
      last = view_x(f);
    }
    EXPECT_TRUE(monotonic) << "no bounce";
    EXPECT_EQ(view_x(f), c.edge);
    EXPECT_EQ(speed(), 0);
  }
}

TEST(Camera, GlideSlowsByFrictionAfterRelease) {
  Farm f;
  f.w().view().x = 600;
  flick(f, 200, 160, 200, 2);
  const double v1 = speed();
  ASSERT_NE(v1, 0);
  f.g.frames(1);
  EXPECT_NEAR(speed(), v1 * 0.95, 1e-9);
}

TEST(Camera, PressZoneLiesBetweenTheCustomerRowAndTheBottomBar) {
  struct Case {
    double room_y, banner;
    double pans;
  } cases[] = {
      {110, 0, 0}, {111, 0, 1},   // the customer row never pans
      {381, 0, 1}, {382, 0, 0},   // view bottom 422 - 40
      {361, 20, 1}, {362, 20, 0}, // a banner raises the bar
  };
  for (const Case& c : cases) {
    Farm f;
    // Only the band decides here: the bottom bar's own controls are taken away.
    for (auto& b : f.w().all<game::oBasket_button>()) b.destroy();
    for (auto& t : f.w().all<game::oFoodtray>()) t.destroy();
    game::gs().banner_h2 = c.banner;
    f.g.run("vpress 40 " + std::to_string(c.room_y - 16) + "\nframes 1\nrelease\nframes 1");
    EXPECT_EQ(pan(f), c.pans) << c.room_y << " with banner " << c.banner;
  }
}

// A picture under the press point, big enough to hold it.
void cover_press_point(eng::Entity& e, Farm& f) {
  e.sprite = f.w().assets().sprite("sBlackPixel");
  e.x = view_x(f) + 20;
  e.y = 16 + 180;
  e.image_xscale = e.image_yscale = 50;
}

TEST(Camera, ModalThingsAndControlsRefuseThePress) {
  struct Case {
    const char* name;
    std::function<void(Farm&)> set;
  } cases[] = {
      {"tutorial", [](Farm& f) { f.w().create<StayingTutorial>(0, 0); }},
      {"unlock page", [](Farm& f) { f.g.run("spawn oFoodUnlocked -900 -900"); }},
      {"basket", [](Farm& f) { f.g.run("spawn oBasket -900 -900"); }},
      {"menu open", [](Farm& f) { f.w().first<game::oMenuShop>()->open = 1; }},
      {"overlay", [](Farm& f) { f.w().first<game::oBlackPixel>()->shade = 1; }},
      {"HUD", [](Farm& f) { cover_press_point(f.w().create<game::oHud>(0, 0), f); }},
      {"menu button", [](Farm& f) { cover_press_point(f.w().create<game::oButton>(0, 0), f); }},
  };
  for (const Case& c : cases) {
    Farm f;
    c.set(f);
    const double x0 = view_x(f);
    f.g.run("vpress 40 200\nframes 1\nvmove 0 200\nframes 10\nrelease\nframes 5");
    EXPECT_EQ(pan(f), 0) << c.name;
    EXPECT_EQ(view_x(f), x0) << c.name;
  }
}

TEST(Camera, APressOnAPlantPansOnlyWhileBuyingLandOrSelling) {
  struct Case {
    double mode;
    bool tutorial;
    double pans;
  } cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 1}, {1, true, 1}};
  for (const Case& c : cases) {
    Farm f;  // its plant stands on the upper starting plot
    game::gs().landbuying = c.mode;
    if (c.tutorial) f.w().create<StayingTutorial>(0, 0);
    const nlohmann::json plant = f.first("oFood");
    ASSERT_FALSE(plant.is_null());
    f.g.run("press " + testing_game::centre(plant) + "\nframes 1\nrelease\nframes 1");
    EXPECT_EQ(pan(f), c.pans) << "mode " << c.mode << (c.tutorial ? " in the tutorial" : "");
  }
}

TEST(Camera, ARefusedPressFreezesAGlide) {
  Farm f;
  f.w().view().x = 600;
  flick(f, 200, 120, 200, 2);
  ASSERT_NE(speed(), 0);
  f.g.run("vpress 40 50\nframes 1");  // on the customer row
  EXPECT_EQ(pan(f), 0);
  const double x = view_x(f);
  f.g.run("release\nframes 20");
  EXPECT_EQ(view_x(f), x);
}

TEST(Camera, AnAcceptedPressBringsAnEscapedViewBackIntoTheRoom) {
  struct Case {
    double x, back;
  } cases[] = {{-30, 0}, {1374 - 304 + 25, 1374 - 304}};
  for (const Case& c : cases) {
    Farm f;
    f.w().view().x = c.x;  // put out by hand: nothing in play takes it past the room's edges
    f.g.frames(3);
    EXPECT_EQ(view_x(f), c.x);  // nothing bounds it until a press pans
    f.g.run("vpress 40 200\nframes 1");
    EXPECT_EQ(view_x(f), c.back);
  }
}

}  // namespace
