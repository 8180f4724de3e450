// The two boosters of the shop panel: bought with a video, granted outside the tutorial and the
// unlock page, counting down (and standing still under `pause`), their time text, the pie, the
// idle, disabled and running looks, the icon's play and rest, a restart; and the developer's
// gold basket switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ad_standin.h"
#include "farm_fixture.h"
#include "game/market/unlock.h"
#include "game/rewards/boosters.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace {

using farm_test::Farm;
using game::BoosterBase;

// A tutorial that stays at whatever stage it is given.
class BoostTutorial : public game::oTutorial {
  ENG_KIND(BoostTutorial, game::oTutorial)
 public:
  // Laid over a loaded farm: it must not leave for the plants it finds there.
  void on_create() override {
    oTutorial::on_create();
    set_timer(0, 0);
  }
  void on_step() override {}
};

eng::AdStandin& ads(Farm& f) {
  return f.g.simulator().platform().ads();
}

// The shop as a press on its button leaves it, slid in.
void open_shop(Farm& f) {
  f.w().first<game::oShop>()->open = 1;
  f.w().first<game::oMenuShop>()->open = 1;
  f.frames(25);
}

struct Kind {
  const char* name;
  std::function<BoosterBase&(Farm&)> get;
  bool pauses;        // its video holds the countdowns up
  int running_frame;  // its icon's frame while it runs
};
const Kind kKinds[] = {
    {"LVL2 SEEDS", [](Farm& f) -> BoosterBase& { return *f.w().first<game::oDoublePlant>(); },
     false, 23},
    {"2X BASKET", [](Farm& f) -> BoosterBase& { return *f.w().first<game::oGoldBasket>(); }, true,
     24},
};
BoosterBase& seeds(Farm& f) {
  return kKinds[0].get(f);
}
BoosterBase& basket(Farm& f) {
  return kKinds[1].get(f);
}

void press(Farm& f, const BoosterBase& b) {
  f.g.tap_at(b.x, b.y);
}

// The booster bought as a player buys it: a press with a video ready and the video watched;
// the next frame hears the events and arms timer 3, which grants it in the frame after (its
// countdown starts in the frame after that).
void buy(Farm& f, BoosterBase& b) {
  ads(f).set_ready(true);
  press(f, b);
  f.run("ad watch");
  f.frames(2);
  ASSERT_TRUE(b.running());
  ASSERT_EQ(b.timer, BoosterBase::kRunFrames);
}

TEST(Boosters, APressWithAVideoReadyChoosesTheBoosterAndShowsTheVideo) {
  struct Case {
    const char* what;
    bool ready, running;
    bool shows;
  } cases[] = {
      {"idle, a video ready", true, false, true},
      {"idle, no video ready", false, false, false},
      {"running, a video ready", true, true, false},
  };
  for (const Kind& k : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.name) + ", " + c.what);
      Farm f;
      open_shop(f);
      BoosterBase& b = k.get(f);
      if (c.running) buy(f, b);
      ads(f).set_ready(c.ready);
      const int shown = ads(f).rewards_shown();
      press(f, b);
      EXPECT_EQ(ads(f).rewards_shown(), shown + (c.shows ? 1 : 0));
      EXPECT_EQ(b.selected, c.shows ? 1 : 0);
      EXPECT_EQ(f.gs().pause, c.shows && k.pauses ? 1 : 0);
    }
}

TEST(Boosters, AWatchedVideoSetsTheChosenOneRunningForItsWholeTime) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Farm f;
    open_shop(f);
    BoosterBase& b = k.get(f);
    ads(f).set_ready(true);
    press(f, b);
    f.run("ad watch");
    f.frames(1);  // the events' frame: timer 3 is armed
    EXPECT_FALSE(b.running());
    EXPECT_EQ(f.gs().pause, 0);  // the video closed
    f.frames(1);                 // and grants it
    EXPECT_TRUE(b.running());
    EXPECT_EQ(b.timer, BoosterBase::kRunFrames);
    EXPECT_EQ(b.selected, 0);
    EXPECT_EQ(b.state_text(), std::string("Active"));
    f.frames(1);
    EXPECT_EQ(b.timer, BoosterBase::kRunFrames - 1);
    // The other one was never chosen and stays idle.
    BoosterBase& other = &b == &seeds(f) ? basket(f) : seeds(f);
    EXPECT_FALSE(other.running());
    EXPECT_EQ(other.state_text(), std::string("Watch AD"));
  }
}

TEST(Boosters, AVideoWatchedDuringTheTutorialOrAnUnlockPageGrantsNothing) {
  struct Gate {
    const char* name;
    std::function<void(Farm&)> raise;
  } gates[] = {
      {"tutorial", [](Farm& f) { f.w().create<BoostTutorial>(0, 0).stage = 8; }},
      {"unlock page", [](Farm& f) { f.w().create<game::oFoodUnlocked>(-900, -900); }},
  };
  for (const Gate& g : gates)
    for (const Kind& k : kKinds) {
      SCOPED_TRACE(std::string(g.name) + ", " + k.name);
      Farm f;
      open_shop(f);
      BoosterBase& b = k.get(f);
      ads(f).set_ready(true);
      press(f, b);
      g.raise(f);
      f.run("ad watch");
      f.frames(3);
      EXPECT_FALSE(b.running());
      EXPECT_EQ(b.timer, 0);
      EXPECT_EQ(b.selected, 0);
    }
}

TEST(Boosters, AWatchedVideoGrantsOnlyTheBoosterThatAskedLast) {
  Farm f;
  open_shop(f);
  ads(f).set_ready(true);
  // LVL2 SEEDS asks and its video is closed early: nothing is granted.
  press(f, seeds(f));
  f.run("ad close");
  f.frames(3);
  EXPECT_FALSE(seeds(f).running());
  // 2X BASKET asks next, and its video is watched: only it runs.
  press(f, basket(f));
  EXPECT_EQ(seeds(f).selected, 0);
  EXPECT_EQ(basket(f).selected, 1);
  f.run("ad watch");
  f.frames(2);
  EXPECT_TRUE(basket(f).running());
  EXPECT_FALSE(seeds(f).running());
}

TEST(Boosters, TheCountdownStandsStillWhileA2XBasketVideoPlays) {
  Farm f;
  open_shop(f);
  buy(f, seeds(f));
  f.frames(10);
  press(f, basket(f));  // its video holds the countdowns up until it closes
  ASSERT_EQ(f.gs().pause, 1);
  const double left = seeds(f).timer;
  f.frames(300);
  EXPECT_EQ(seeds(f).timer, left);
  EXPECT_TRUE(seeds(f).running());
  f.run("ad close");
  f.frames(1);  // the close is heard before the countdown's turn
  EXPECT_EQ(f.gs().pause, 0);
  EXPECT_EQ(seeds(f).timer, left - 1);
  EXPECT_FALSE(basket(f).running());
}

TEST(Boosters, ALvl2SeedsVideoLeaves2XBasketCountingDown) {
  Farm f;
  open_shop(f);
  buy(f, basket(f));
  press(f, seeds(f));
  EXPECT_EQ(f.gs().pause, 0);
  const double left = basket(f).timer;
  f.frames(100);
  EXPECT_EQ(basket(f).timer, left - 100);
}

TEST(Boosters, TheFlagClearsOneFrameAfterTheTimeRunsOut) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Farm f;
    open_shop(f);
    BoosterBase& b = k.get(f);
    buy(f, b);
    b.timer = 1;
    f.frames(1);
    EXPECT_EQ(b.timer, 0);
    EXPECT_TRUE(b.running());
    f.frames(1);
    EXPECT_FALSE(b.running());
    EXPECT_EQ(b.flag(), 0);
    // And it can be bought again, for its whole time.
    buy(f, b);
    EXPECT_EQ(b.timer, BoosterBase::kRunFrames);
  }
}

TEST(Boosters, TheTimeIsWrittenAsMinutesAndSecondsWithoutALeadingZero) {
  struct Case {
    double timer;
    double minutes, seconds;
    const char* text;
  } cases[] = {
      {3540, 0, 59, "0:59"}, {3511, 0, 59, "0:59"}, {3480, 0, 58, "0:58"}, {300, 0, 5, "0:5"},
      {329, 0, 5, "0:5"},    {331, 0, 6, "0:6"},    {29, 0, 0, "0:0"},     {0, 0, 0, "0:0"},
      {3600, 1, 0, "1:0"},   {7290, 2, 2, "2:2"},
  };
  Farm f;
  BoosterBase& b = seeds(f);  // idle: the time stays as set
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    b.timer = c.timer;
    f.frames(1);
    EXPECT_EQ(b.minutes, c.minutes);
    EXPECT_EQ(b.seconds, c.seconds);
    EXPECT_EQ(b.time_string, c.text);
  }
}

TEST(Boosters, ARunningBoosterReads0Colon59AndLater0Colon5) {
  Farm f;
  open_shop(f);
  buy(f, seeds(f));
  EXPECT_EQ(seeds(f).time_string, "0:59");
  seeds(f).timer = 301;
  f.frames(1);
  EXPECT_EQ(seeds(f).timer, 300);
  EXPECT_EQ(seeds(f).time_string, "0:5");
}

// ---- the looks, drawn at four pixels a unit

sim::SimOptions drawn() {
  sim::SimOptions o = testing_game::options();
  o.scale = 4;
  return o;
}

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};
Rgb pixel_at(Farm& f, double rx, double ry) {
  const eng::ViewRect& v = f.w().view();
  const eng::Image& fb = f.w().canvas().framebuffer();
  const int s = f.w().render_scale();
  const eng::Rgba p = fb.at(int(std::floor((rx - v.x) * s)), int(std::floor((ry - v.y) * s)));
  return {p.r, p.g, p.b};
}

// The pie's pixel at `deg` degrees (counter-clockwise from the right) and 7 units out.
Rgb pie_pixel(Farm& f, const BoosterBase& b, double deg) {
  const double a = deg * 3.14159265358979323846 / 180;
  return pixel_at(f, b.x + 7 * std::cos(a), b.y - 6 - 7 * std::sin(a));
}

TEST(BoosterLooks, ThePieGrowsFromTwelveOClockInWholeSixDegreeSteps) {
  Farm f(drawn());
  open_shop(f);
  BoosterBase& b = basket(f);
  buy(f, b);
  f.gs().pause = 1;  // the countdown stands still at what each case sets
  struct Case {
    const char* what;
    double timer;
    std::vector<std::pair<double, bool>> lit;  // angle, white
  } cases[] = {
      {"one section of 60: nothing", 59, {{93, false}, {96, false}, {180, false}}},
      {"two sections: 12 degrees from the top",
       118,
       {{84, false}, {93, true}, {99, true}, {108, false}, {180, false}}},
      {"a quarter: from 12 to 9 o'clock",
       885,
       {{84, false}, {120, true}, {170, true}, {190, false}}},
      {"the whole time: the full disc", 3540, {{0, true}, {84, true}, {180, true}, {300, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.timer = c.timer;
    f.frames(1);
    f.w().draw();
    for (auto [deg, white] : c.lit) {
      SCOPED_TRACE(deg);
      const Rgb p = pie_pixel(f, b, deg);
      if (white) {
        EXPECT_GT(p.sum(), 3 * 150) << p.r << " " << p.g << " " << p.b;  // white at 75 % on black
      } else {
        EXPECT_EQ(p.sum(), 0) << p.r << " " << p.g << " " << p.b;  // the black disc
      }
    }
  }
}

TEST(BoosterLooks, IdleWithoutAVideoTheEntryLooksDisabled) {
  // A point of the plate clear of the icon and the texts: its lower left corner.
  auto plate = [](Farm& f, const BoosterBase& b) {
    f.w().draw();
    return pixel_at(f, b.x - 27, b.y + 30).sum();
  };
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Farm f(drawn());
    open_shop(f);
    BoosterBase& b = k.get(f);
    ads(f).set_ready(true);
    f.frames(1);
    const int lit = plate(f, b);
    ASSERT_GT(lit, 60);
    ads(f).set_ready(false);
    f.frames(1);
    EXPECT_NEAR(plate(f, b), lit * 0.5, 6);  // the disabled veil
    EXPECT_EQ(b.state_text(), std::string("Watch AD"));
    // Running, it is not disabled, whatever the video: LVL2 SEEDS darkens its plate itself.
    buy(f, b);
    ads(f).set_ready(false);
    f.frames(1);
    EXPECT_NEAR(plate(f, b), k.pauses ? lit : lit * 0.3, 6);
  }
}

TEST(BoosterLooks, TheIconPlaysRestsAndPlaysAgainAndHoldsItsFrameWhileRunning) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Farm f;
    open_shop(f);
    BoosterBase& b = k.get(f);
    const int last = b.frame_count() - 1;
    ASSERT_GE(last, k.running_frame);
    // Wait for the icon's rest on its last frame.
    int n = 0;
    while (b.image_speed != 0 && n < 200) {
      f.frames(1);
      ++n;
    }
    ASSERT_LT(n, 200);
    EXPECT_EQ(b.image_index, last);
    f.frames(BoosterBase::kIconRest - 1);
    EXPECT_EQ(b.image_speed, 0);
    f.frames(1);
    EXPECT_EQ(b.image_speed, BoosterBase::kIconSpeed);
    EXPECT_LT(b.image_index, 1);
    // Running: its own frame, still.
    buy(f, b);
    f.frames(100);
    EXPECT_EQ(b.image_index, k.running_frame);
    EXPECT_EQ(b.image_speed, 0);
    // Over: it plays again.
    b.timer = 0;
    f.frames(3);
    EXPECT_FALSE(b.running());
    EXPECT_EQ(b.image_speed, BoosterBase::kIconSpeed);
  }
}

TEST(Boosters, ARestartEndsBoth) {
  Farm f;
  open_shop(f);
  buy(f, seeds(f));
  buy(f, basket(f));
  f.run("key R");
  f.frames(1);  // the restart comes at the end of this frame
  f.g.to_farm();
  f.frames(2);
  EXPECT_EQ(f.gs().doubleplant, 0);
  EXPECT_EQ(f.gs().goldbasket, 0);
  EXPECT_EQ(f.gs().pause, 0);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    EXPECT_FALSE(k.get(f).running());
    EXPECT_EQ(k.get(f).timer, 0);
  }
}

// ---- the developer's switch

TEST(GoldBasketSwitch, NoRoomHoldsItAndSpawnedItRidesAboveThe2XBasket) {
  Farm f;
  EXPECT_FALSE(f.w().exists<game::oGoldBasket1>());
  open_shop(f);
  f.run("spawn oGoldBasket1 0 0");
  f.frames(1);
  const auto* s = f.w().first<game::oGoldBasket1>();
  ASSERT_NE(s, nullptr);
  const auto* panel = f.w().first<game::oMenuShop>();
  EXPECT_EQ(s->x, panel->x + 37);
  EXPECT_EQ(s->y, panel->y - 60);
}

TEST(GoldBasketSwitch, APressTurnsTheGoldBasketOnAndOffAndSaysSo) {
  Farm f;
  open_shop(f);
  f.run("spawn oGoldBasket1 0 0");
  f.frames(1);
  auto* s = f.w().first<game::oGoldBasket1>();
  const auto& messages = f.g.simulator().platform().dialogs().messages();
  f.g.tap_at(s->x, s->y);
  EXPECT_EQ(f.gs().goldbasket, 1);
  f.g.tap_at(s->x, s->y);
  EXPECT_EQ(f.gs().goldbasket, 0);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Gold Basket Activated", "Gold Basket De-Activated"}));
  // Not while an unlock page is up.
  f.w().create<game::oFoodUnlocked>(-900, -900);
  s->on_press();
  EXPECT_EQ(f.gs().goldbasket, 0);
  EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
