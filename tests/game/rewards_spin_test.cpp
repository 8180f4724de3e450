// The daily spin: the panel's rise, the wheel's turn and its stop on a multiple of 45 degrees
// with one prize exactly at the bottom, the prizes (one gem slot on every wheel, gold four times
// in five elsewhere), the claim, the extra spin by gem or video, and the day's spin used up by
// the panel's removal.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/market/coins.h"
#include "game/rewards_fixture.h"
#include "game/ui/tutorial.h"

namespace {

using game::oSpin;
using game::oSpinRewards;
using game::oSpinWheel;

class Spin : public rewards_test::OfferPanel<oSpin> {
 public:
  using OfferPanel::OfferPanel;

  oSpinWheel* wheel() { return panel() ? panel()->wheel() : nullptr; }
  game::oPlayAddButton* ok() { return button(panel()->OkButton); }
  oSpinRewards* chosen() { return w().get<oSpinRewards>(wheel()->chosen); }

  // Yesterday's spin was the last: the farm controller brings today's, which has risen to the
  // view's middle on return.
  void bring_spin() {
    gs().lastspin = today() - 1;
    frames(1);
    ASSERT_NE(panel(), nullptr);
    frames(21);
    ASSERT_EQ(panel()->y, panel()->middle_y());
  }
  // The wheel tapped; on return it has stopped and settled, its prize chosen.
  void spin_and_settle() {
    tap(*wheel());
    ASSERT_EQ(wheel()->spinning, 1);
    settle();
  }
  void settle() {
    ASSERT_TRUE(frames_until([&] { return wheel()->chosen != 0; }, 700));
    frames(oSpinWheel::kSettleFrames);
  }
  // On return the chosen prize has grown and the buttons show.
  void to_result() {
    ASSERT_TRUE(frames_until([&] { return panel()->buttons_shown(); }, 200));
  }
};

class SpinTest : public ::testing::Test, public Spin {};

TEST_F(SpinTest, ThePanelRisesAndWaitsForATapOnTheWheel) {
  const int marks = w().count<game::oClose>();  // the menu and mode panels' own
  gs().lastspin = today() - 1;
  frames(1);
  ASSERT_NE(panel(), nullptr);
  // Not drawn until it starts to rise in its next frame, wherever it was made.
  EXPECT_FALSE(panel()->visible);
  EXPECT_FALSE(wheel()->visible);
  EXPECT_TRUE(dimmed());
  frames(1);
  EXPECT_TRUE(panel()->visible);
  EXPECT_TRUE(panel()->sliding());
  frames(20);
  EXPECT_EQ(panel()->y, panel()->middle_y());
  EXPECT_EQ(wheel()->x, panel()->x);
  EXPECT_EQ(wheel()->y, panel()->y - 38);
  EXPECT_EQ(w().count<oSpinRewards>(), 8);
  for (auto* b : {video(), gem(), ok()}) EXPECT_FALSE(b->visible);
  EXPECT_EQ(w().count<game::oClose>(), marks);  // the spin has no close mark
  // Nothing but a tap on the wheel moves it: presses off it, long waits.
  tap_off_panel();
  frames(600);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(wheel()->spinning, 0);
  EXPECT_EQ(wheel()->rot, 0);
  EXPECT_EQ(gs().lastspin, today() - 1);
}

TEST(SpinWheel, StopsOnAMultipleOf45WithOnePrizeExactlyAtTheBottom) {
  for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    Spin t(testing_game::options(testing_game::default_now(), seed));
    t.bring_spin();
    t.tap(*t.wheel());
    oSpinWheel& wh = *t.wheel();
    // It winds back a little before it speeds up, sinking with its panel.
    bool back = false;
    for (int i = 0; i < 50; ++i, t.frames(1)) back = back || wh.curspd < 0;
    EXPECT_TRUE(back);
    EXPECT_EQ(wh.curspd, wh.topspd);
    EXPECT_EQ(t.panel()->y, t.panel()->middle_y() + 50);
    t.settle();
    EXPECT_EQ(wh.rot, wh.rotstop);
    EXPECT_EQ(std::fmod(wh.rot, 45), 0);
    int at_bottom = 0;
    for (oSpinRewards* r : wh.prizes()) {
      // One prize exactly under the centre, the chosen one; the others a slot or more away.
      if (std::abs(r->x - wh.x) < 1e-9 && std::abs(r->y - (wh.y + 45)) < 1e-9) {
        ++at_bottom;
        EXPECT_EQ(r->id(), wh.chosen);
      } else {
        EXPECT_GT(std::hypot(r->x - wh.x, r->y - (wh.y + 45)), 30);
      }
    }
    EXPECT_EQ(at_bottom, 1);
    t.frames(10);
    EXPECT_EQ(t.panel()->y, t.panel()->middle_y());
  }
}

TEST_F(SpinTest, FullSpeedLastsUntilItsTimeAndTheSlowDownTakes400Frames) {
  bring_spin();
  tap(*wheel());
  oSpinWheel& wh = *wheel();
  int full = 0, slowing = 0;
  while (wh.spinning == 1 && full < 400) {
    frames(1);
    ++full;
  }
  // 100 to 160 frames from the tap, whose own frame had run before the count.
  EXPECT_GE(full + 1, 100);
  EXPECT_LT(full + 1, 160);
  while (!wh.stopped() && slowing < 600) {
    frames(1);
    ++slowing;
  }
  EXPECT_EQ(slowing, 400);
}

// A speed that came to full speed by an animation computing its end value rather than landing
// on it may miss by a rounding step; the wheel must slow down all the same, or it would turn
// forever with no way to close the panel. A speed really off full speed does not count.
TEST_F(SpinTest, TheSlowDownStartsAtFullSpeedWithinARoundingStep) {
  struct Case {
    double speed;
    bool slows;
  } const cases[] = {
      {15, true}, {15.000000000000004, true}, {14.999999999999996, true}, {15.001, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Spin t;
    t.bring_spin();
    t.tap(*t.wheel());
    t.frames(60);
    oSpinWheel& wh = *t.wheel();
    wh.curspd = c.speed;
    wh.set_timer(0, 1);
    t.frames(3);
    EXPECT_EQ(wh.spinning, 2);
    EXPECT_EQ(t.w().tweens().field_running(&wh.curspd), c.slows);
  }
}

TEST_F(SpinTest, EveryWheelHasOneGemSlotAndGoldFourTimesInFiveElsewhere) {
  struct Case {
    double foodunlocked, gold_high;
  } const cases[] = {{3, 800}, {26, 6550}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foodunlocked);
    gs().foodunlocked = c.foodunlocked;
    int gold = 0, others = 0;
    double gold_lo = 1e9, gold_hi = -1e9;
    std::set<double> gem_values, gem_slots;
    for (int i = 0; i < 300; ++i) {
      auto& p = w().create<oSpin>(0, 0);
      const std::vector<oSpinRewards*> prizes = p.wheel()->prizes();
      ASSERT_EQ(prizes.size(), 8u);
      gem_slots.insert(p.gem);
      for (size_t k = 0; k < prizes.size(); ++k) {
        const oSpinRewards& r = *prizes[k];
        EXPECT_EQ(r.num, double(k + 1));
        EXPECT_TRUE(r.gold() != r.gems());
        if (r.num == p.gem) {
          EXPECT_TRUE(r.gems());
        }
        if (r.gold()) {
          EXPECT_EQ(r.value, std::round(r.value));
          gold_lo = std::min(gold_lo, r.value);
          gold_hi = std::max(gold_hi, r.value);
        } else {
          gem_values.insert(r.value);
        }
        if (r.num == p.gem) continue;
        ++others;
        gold += r.gold() ? 1 : 0;
      }
      p.destroy();
    }
    EXPECT_EQ(w().count<oSpinRewards>(), 0);
    EXPECT_EQ(gem_slots.size(), 8u);
    EXPECT_EQ(gem_values, (std::set<double>{1, 2, 3, 4}));
    EXPECT_GE(gold_lo, 50);
    EXPECT_LE(gold_hi, c.gold_high);
    EXPECT_LT(gold_lo, 50 + (c.gold_high - 50) * 0.05);
    EXPECT_GT(gold_hi, c.gold_high - (c.gold_high - 50) * 0.05);
    // 2100 draws of weight 4 against 1: 1680 gold expected, about 18 either way.
    EXPECT_NEAR(gold, others * 0.8, 90);
  }
}

TEST(SpinClaim, AddsTheChosenPrizeAtOnceAndUsesUpTheDay) {
  struct Case {
    const char* what;
    bool gold;
  } const cases[] = {{"gold", true}, {"gems", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spin t;
    t.bring_spin();
    t.spin_and_settle();
    t.to_result();
    oSpinRewards& prize = *t.chosen();
    prize.sprite = c.gold ? game::pics().iSpinGold : game::pics().iSpinGems;
    prize.value = c.gold ? 321 : 3;
    EXPECT_TRUE(t.ok()->visible);
    EXPECT_TRUE(t.video()->visible);
    EXPECT_TRUE(t.gem()->visible);
    EXPECT_EQ(t.ok()->x, t.panel()->x + 48);
    EXPECT_EQ(t.gem()->x, t.panel()->x - 50);
    EXPECT_EQ(t.video()->x, t.panel()->x - 6);
    EXPECT_EQ(t.ok()->y, t.panel()->y + 80);
    const double gold = t.gs().gold, gems = t.gs().gems;
    t.sounds();
    t.tap(*t.ok());
    EXPECT_EQ(t.gs().gold, gold + (c.gold ? 321 : 0));
    EXPECT_EQ(t.gs().gems, gems + (c.gold ? 0 : 3));
    EXPECT_TRUE(t.played("menuclose1"));
    EXPECT_EQ(t.panel(), nullptr);
    EXPECT_EQ(t.w().count<oSpinWheel>(), 0);
    EXPECT_EQ(t.w().count<oSpinRewards>(), 0);
    EXPECT_EQ(t.w().count<game::oOntop>(), 0);
    EXPECT_EQ(t.w().count<game::oPlayAddButton>(), 0);
    EXPECT_EQ(t.w().count<game::oGoldCollected>(), 0);  // no coins fly: the counter just shows it
    EXPECT_FALSE(t.dimmed());
    EXPECT_EQ(t.gs().lastspin, t.today());
    t.frames(600);
    EXPECT_EQ(t.panel(), nullptr);
  }
}

TEST(SpinAgain, AnExtraSpinForAGemOrAVideoCanOnlyBeClaimed) {
  for (const rewards_test::Payment& c : rewards_test::kPayments) {
    SCOPED_TRACE(c.how);
    Spin t;
    t.bring_spin();
    t.spin_and_settle();
    t.to_result();
    const eng::EntityId first = t.panel()->id();
    const double x = t.panel()->x;
    t.gs().gems = 1;
    t.frames(1);
    if (c.video) {
      t.gs().gems = 0;
      t.ads().set_ready(true);
      t.tap(*t.video());
      t.ads().end_video(true);
      t.frames(2);
    } else {
      t.tap(*t.gem());
    }
    EXPECT_EQ(t.gs().gems, 0);
    ASSERT_NE(t.panel(), nullptr);
    EXPECT_NE(t.panel()->id(), first);
    EXPECT_EQ(t.w().count<oSpin>(), 1);
    EXPECT_EQ(t.w().count<oSpinWheel>(), 1);
    EXPECT_EQ(t.w().count<oSpinRewards>(), 8);
    EXPECT_EQ(t.panel()->respin, 1);
    EXPECT_EQ(t.panel()->x, x);
    EXPECT_TRUE(t.panel()->visible);
    EXPECT_EQ(t.gs().lastspin, t.today());  // the first panel went: today's spin is used
    EXPECT_TRUE(t.dimmed());
    // It starts at once.
    t.frames(2);
    EXPECT_EQ(t.wheel()->spinning, 1);
    t.settle();
    t.to_result();
    EXPECT_TRUE(t.ok()->visible);
    EXPECT_FALSE(t.video()->visible);
    EXPECT_FALSE(t.gem()->visible);
    EXPECT_EQ(t.ok()->x, t.panel()->x);
    // Where the gem button stood, nothing answers (the video's place lies under the claim).
    const eng::EntityId second = t.panel()->id();
    t.gs().gems = 4;
    t.tap(*t.gem());
    EXPECT_EQ(t.gs().gems, 4);
    ASSERT_NE(t.panel(), nullptr);
    EXPECT_EQ(t.panel()->id(), second);
    const oSpinRewards& prize = *t.chosen();
    const double gold = t.gs().gold + (prize.gold() ? prize.value : 0);
    const double gems = t.gs().gems + (prize.gems() ? prize.value : 0);
    t.tap(*t.ok());
    EXPECT_EQ(t.panel(), nullptr);
    EXPECT_EQ(t.gs().gold, gold);
    EXPECT_EQ(t.gs().gems, gems);
  }
}

TEST_F(SpinTest, WithoutAGemOrAVideoTheExtraSpinDoesNotCome) {
  bring_spin();
  spin_and_settle();
  to_result();
  const eng::EntityId id = panel()->id();
  gs().gems = 0;
  ads().set_ready(false);
  frames(1);
  EXPECT_EQ(gem()->image_alpha, 0.5);
  tap(*gem());
  tap(*video());
  EXPECT_EQ(ads().rewards_shown(), 0);
  // A video closed before its end gives no extra spin either.
  ads().set_ready(true);
  tap(*video());
  ads().end_video(false);
  frames(3);
  // Nor does a press off the panel close it.
  tap_off_panel();
  frames(30);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->id(), id);
  EXPECT_FALSE(video()->spent());
  EXPECT_EQ(gs().lastspin, today() - 1);  // the panel still stands: the day's spin is not used
}

TEST_F(SpinTest, ASpinThatFindsTheTutorialGoesAtOnceAndUsesUpTheDay) {
  gs().lastspin = today() - 1;
  w().create<game::oTutorial>(0, 0);
  w().create<oSpin>(0, 0);
  frames(1);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(w().count<oSpinRewards>(), 0);
  EXPECT_EQ(gs().lastspin, today());
  EXPECT_FALSE(dimmed());
}

TEST_F(SpinTest, TheSKeyBringsOneWhateverTheDay) {
  run("key S\nframes 22");
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->y, panel()->middle_y());
  EXPECT_EQ(panel()->x, w().view().x + w().view().w / 2);
}

// One panel a day: its removal sets `lastspin` to today, the next day brings another, and on
// the first day of a new year the farm controller takes the smaller day for the last spin's, so
// that day brings none.
TEST(SpinDays, TheRemovalUsesUpTheDayAndTheNewYearWaitsADay) {
  struct Case {
    const char* when;
    int year, month, day;
    bool next_day_brings_one;
  } const cases[] = {{"mid-June", 2026, 6, 15, true}, {"31 December", 2026, 12, 31, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Spin t(testing_game::options(eng::make_datetime(c.year, c.month, c.day, 10, 0, 0)));
    t.bring_spin();
    t.spin_and_settle();
    t.to_result();
    t.tap(*t.ok());
    EXPECT_EQ(t.gs().lastspin, t.today());
    t.frames(5);
    EXPECT_EQ(t.panel(), nullptr);
    t.run("clock +86400\nframes 1");
    if (c.next_day_brings_one) {
      EXPECT_NE(t.panel(), nullptr);
      continue;
    }
    // 1 January.
    EXPECT_EQ(t.today(), 1);
    EXPECT_EQ(t.gs().lastspin, 1);
    t.frames(5);
    EXPECT_EQ(t.panel(), nullptr);
    t.run("clock +86400\nframes 1");
    EXPECT_NE(t.panel(), nullptr);
  }
}

TEST_F(SpinTest, AChosenPrizeFliesToTheCentreGrowsAndSparkles) {
  bring_spin();
  spin_and_settle();
  oSpinRewards& prize = *chosen();
  oSpinWheel& wh = *wheel();
  frames(1);  // 31 frames after the stop: picked, the others shrink
  EXPECT_EQ(prize.picked, 1);
  for (oSpinRewards* r : wh.prizes())
    if (r != &prize) {
      EXPECT_NE(r->tween, 0u);
    }
  sounds();
  frames(31);
  EXPECT_TRUE(played("prize1"));
  frames(70);
  EXPECT_EQ(prize.x, wh.x);
  EXPECT_EQ(prize.y, wh.y);
  EXPECT_NEAR(prize.image_xscale, 1.75, 1e-9);
  EXPECT_FALSE(w().get(wh.ontop)->visible);
  for (oSpinRewards* r : wh.prizes())
    if (r != &prize) {
      EXPECT_EQ(r->image_xscale, 0);
    }
  EXPECT_TRUE(panel()->buttons_shown());
  // Grown past 1.4, it sparkles every 10 to 20 frames.
  int sparkles = 0;
  for (int i = 0; i < 60; ++i, frames(1))
    for (auto& s : w().all<game::oSparkle2>()) sparkles += s.image_index < 0.6 ? 1 : 0;
  EXPECT_GE(sparkles, 3);
}

TEST_F(SpinTest, EachPrizeTicksOncePerPassOfThePointer) {
  bring_spin();
  tap(*wheel());
  oSpinWheel& wh = *wheel();
  std::map<double, int> ticks;  // by slot
  int frames_run = 0;
  double turned = 0;
  while (!wh.stopped() && frames_run < 800) {
    const double before = wh.rot;
    std::vector<double> locked;
    for (oSpinRewards* r : wh.prizes()) locked.push_back(r->sound);
    frames(1);
    ++frames_run;
    turned += wh.rot - before;
    const std::vector<oSpinRewards*> prizes = wh.prizes();
    for (size_t i = 0; i < prizes.size(); ++i)
      if (locked[i] == 0 && prizes[i]->sound == 1) ++ticks[prizes[i]->num];
  }
  // Each prize passes the pointer's flap once a turn.
  const double turns = turned / 360;
  for (auto& [slot, n] : ticks) EXPECT_NEAR(n, turns, 1.5) << "slot " << slot;
  EXPECT_EQ(ticks.size(), 8u);
}

}  // namespace
