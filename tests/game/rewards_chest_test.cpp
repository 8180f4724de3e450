// The treasure chest: its notification (place, gates, tutorial), the panel and its chest, the
// amount, the doubling by video or gem that pays the amount three times in all, and the closing
// that never loses a payment the panel has shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/hud.h"
#include "game/market/coins.h"
#include "game/market/counters.h"
#include "game/market/customer.h"
#include "game/market/unlock.h"
#include "game/rewards_fixture.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace {

using game::oChest;
using game::oChest_notification;
using game::oChestSprite;
using rewards_test::Rewards;

class Chest : public rewards_test::OfferPanel<oChest> {
 public:
  using OfferPanel::OfferPanel;

  oChestSprite* chest() { return the<oChestSprite>(); }
  game::oClose* mark() { return w().get<game::oClose>(panel()->close_mark); }

  // The notification tapped: the panel has risen to the view's middle on return.
  void open_panel() {
    auto& n = w().create<oChest_notification>(0, 0);
    frames(1);
    tap(n);
    ASSERT_NE(panel(), nullptr);
    frames(20);
    ASSERT_FALSE(panel()->sliding());
  }
  // The chest tapped, and its opening played to its end.
  void open_chest() {
    tap(*chest());
    ASSERT_TRUE(frames_until([&] { return !chest()->animating(); }, 80));
    frames(1);
  }
  void double_by_gem() {
    gs().gems = 1;
    frames(1);
    tap(*gem());
  }
  void double_by_video() {
    ads().set_ready(true);
    tap(*video());
    ads().end_video(true);
    frames(3);  // the events, the grant, and the frame after it (as a tap's release frame)
  }
};

class ChestTest : public ::testing::Test, public Chest {};

TEST_F(ChestTest, TheAmountGrowsWithTheCropsUnlocked) {
  struct Case {
    double foodunlocked, low, high;
  } const cases[] = {{3, 10, 310}, {26, 10, 2610}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foodunlocked);
    gs().foodunlocked = c.foodunlocked;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 400; ++i) {
      auto& p = w().create<oChest>(0, 0);
      const double a = p.goldammount;
      EXPECT_EQ(a, std::round(a));
      lo = std::min(lo, a);
      hi = std::max(hi, a);
      p.destroy();
    }
    EXPECT_GE(lo, c.low);
    EXPECT_LE(hi, c.high);
    // The whole range is used: 10 plus up to 100 for every crop, not (10 + up to 100) each.
    const double span = c.high - c.low;
    EXPECT_LT(lo, c.low + span * 0.05);
    EXPECT_GT(hi, c.high - span * 0.05);
  }
}

TEST_F(ChestTest, ATapOnTheNotificationOpensThePanelAndTheChestPaysOnce) {
  auto& n = w().create<oChest_notification>(0, 0);
  frames(1);
  sounds();
  const double before = w().now();
  frames(60);  // the last chest was just opened: the farm controller brings no second one
  EXPECT_EQ(w().count<oChest_notification>(), 1);
  const int marks = w().count<game::oClose>();  // the menu and mode panels' own
  tap(n);
  EXPECT_TRUE(played("chestsound"));
  EXPECT_GE(gs().lastchest, before);
  EXPECT_EQ(w().count<oChest_notification>(), 0);
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(dimmed());
  frames(20);
  EXPECT_EQ(panel()->y, panel()->middle_y());
  EXPECT_EQ(chest()->x, panel()->x);
  EXPECT_EQ(chest()->y, panel()->y);
  EXPECT_EQ(panel()->message, "You have unlocked a");
  EXPECT_EQ(panel()->message2, "CHEST");

  // Shut, it cannot be closed, and shows neither the amount's offers nor the close mark.
  tap_off_panel();
  frames(25);
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(video()->visible);
  EXPECT_FALSE(gem()->visible);
  EXPECT_FALSE(mark()->visible);

  const double gold = gs().gold, a = panel()->goldammount;
  sounds();
  tap(*chest());
  const auto s = sounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "chestopen"), 1);
  EXPECT_EQ(std::count(s.begin(), s.end(), "chestunlock"), 2);
  EXPECT_EQ(chest()->open, 1);
  // The coins start at the lid's first crack, with the pulse stopped.
  ASSERT_TRUE(frames_until([&] { return w().count<game::oGoldsprayup2>() > 0; }, 30));
  EXPECT_EQ(std::floor(chest()->image_index), oChestSprite::kCoinsFrame);
  EXPECT_FALSE(w().tweens().running(chest()->tween));
  EXPECT_EQ(gs().gold, gold);
  ASSERT_TRUE(frames_until([&] { return !chest()->animating(); }, 60));
  EXPECT_EQ(gs().gold, gold + a);
  EXPECT_EQ(chest()->image_index, chest()->frame_count() - 1);
  frames(1);
  EXPECT_TRUE(video()->visible);
  EXPECT_TRUE(gem()->visible);
  EXPECT_TRUE(mark()->visible);
  EXPECT_EQ(video()->x, panel()->x + 23);
  EXPECT_EQ(gem()->x, panel()->x - 23);
  EXPECT_EQ(video()->y, panel()->y + 53);
  EXPECT_EQ(video()->sprite, game::pics().sPlayAdx2);
  EXPECT_EQ(gem()->sprite, game::pics().sSpendGem);
  // All thirty coins come out, then the spray stops.
  frames(80);
  EXPECT_EQ(chest()->coins, 0);

  // Now a press off it closes it, and nothing more is paid.
  sounds();
  tap_off_panel();
  EXPECT_TRUE(played("menuclose1"));
  EXPECT_FALSE(dimmed());
  frames(25);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(chest(), nullptr);
  EXPECT_EQ(w().count<game::oPlayAddButton>(), 0);
  EXPECT_EQ(w().count<game::oClose>(), marks);
  EXPECT_EQ(gs().gold, gold + a);
}

TEST(Chest, ADoublingPaysTheAmountThreeTimesInAll) {
  for (const rewards_test::Payment& c : rewards_test::kPayments) {
    SCOPED_TRACE(c.how);
    Chest t;
    t.open_panel();
    const double gold = t.gs().gold, a = t.panel()->goldammount;
    t.open_chest();
    ASSERT_EQ(t.gs().gold, gold + a);
    if (c.video)
      t.double_by_video();
    else
      t.double_by_gem();
    EXPECT_TRUE(t.video()->spent());
    EXPECT_TRUE(t.gem()->spent());
    EXPECT_EQ(t.gs().gems, 0);
    EXPECT_TRUE(t.chest()->animating());
    EXPECT_EQ(std::floor(t.chest()->image_index), oChestSprite::kAgainFrame);
    EXPECT_EQ(t.chest()->coins, oChestSprite::kCoinsAgain - 1);  // the first one is out
    // The second opening pays again; the close mark is gone and a press off the panel does
    // nothing while the last payment is still to come.
    ASSERT_TRUE(t.frames_until([&] { return !t.chest()->animating(); }, 60));
    EXPECT_EQ(t.gs().gold, gold + 2 * a);
    t.frames(1);
    EXPECT_FALSE(t.mark()->visible);
    EXPECT_TRUE(t.video()->visible);
    t.tap_off_panel();
    ASSERT_FALSE(t.panel()->sliding());
    // A second doubling is not to be had.
    t.gs().gems = 5;
    t.tap(*t.gem());
    EXPECT_EQ(t.gs().gems, 5);
    // 150 frames after the doubling: the last payment, and the panel slides away by itself.
    ASSERT_TRUE(t.frames_until([&] { return t.gs().gold != gold + 2 * a; }, 160));
    EXPECT_EQ(t.gs().gold, gold + 3 * a);
    EXPECT_FALSE(t.dimmed());
    t.frames(25);
    EXPECT_EQ(t.panel(), nullptr);
    EXPECT_EQ(t.gs().gold, gold + 3 * a);
  }
}

TEST_F(ChestTest, TheSlideAfterADoublingWaitsForTheChestToPay) {
  open_panel();
  const double gold = gs().gold, a = panel()->goldammount;
  open_chest();
  double_by_gem();
  chest()->image_speed = 0.02;  // a long second opening: 300 frames
  frames(200);
  EXPECT_EQ(gs().gold, gold + a);
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(panel()->sliding());
  ASSERT_TRUE(frames_until([&] { return !chest()->animating(); }, 200));
  EXPECT_EQ(gs().gold, gold + 2 * a);
  frames(2);
  EXPECT_EQ(gs().gold, gold + 3 * a);
  frames(25);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(gs().gold, gold + 3 * a);
}

TEST_F(ChestTest, APressOffThePanelWaitsWhileTheChestIsStillPaying) {
  open_panel();
  const double gold = gs().gold, a = panel()->goldammount;
  tap(*chest());
  frames(4);
  ASSERT_TRUE(chest()->animating());
  tap_off_panel();
  ASSERT_FALSE(panel()->sliding());
  EXPECT_TRUE(dimmed());
  ASSERT_TRUE(frames_until([&] { return !chest()->animating(); }, 60));
  EXPECT_EQ(gs().gold, gold + a);
  frames(1);
  tap_off_panel();
  EXPECT_TRUE(panel()->sliding());
}

TEST_F(ChestTest, WithoutAVideoOrAGemTheOffersDoNothing) {
  open_panel();
  const double gold = gs().gold, a = panel()->goldammount;
  open_chest();
  // No video ready.
  ads().set_ready(false);
  tap(*video());
  EXPECT_EQ(ads().rewards_shown(), 0);
  EXPECT_EQ(panel()->selected, 0);
  // A video closed before its end grants nothing.
  ads().set_ready(true);
  tap(*video());
  EXPECT_EQ(ads().rewards_shown(), 1);
  ads().end_video(false);
  frames(3);
  EXPECT_FALSE(video()->spent());
  // No gem: the gem button is greyed and does nothing.
  gs().gems = 0;
  frames(1);
  EXPECT_EQ(gem()->image_alpha, 0.5);
  tap(*gem());
  EXPECT_FALSE(gem()->spent());
  EXPECT_EQ(gs().gems, 0);
  frames(200);
  EXPECT_EQ(gs().gold, gold + a);
  EXPECT_NE(panel(), nullptr);
}

TEST(Chest, TheNotificationIsRefusedWhileSomethingElseHoldsTheFarm) {
  struct Case {
    const char* what;
    void (*set)(Chest&);
  } const cases[] = {
      {"the dimmed farm", [](Chest& t) { game::dim_farm(t.w(), true); }},
      {"buying plots", [](Chest& t) { t.gs().landbuying = game::kModeBuyLand; }},
      {"selling plants", [](Chest& t) { t.gs().landbuying = game::kModeSellPlants; }},
      {"the unlock page", [](Chest& t) { t.w().create<game::oFoodUnlocked>(-500, -500); }},
      {"a HUD piece over it",
       [](Chest& t) {
         auto* hud = t.the<game::oGoldhud>();
         auto* n = t.the<oChest_notification>();
         hud->x = n->x;
         hud->y = n->y;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chest t;
    auto& n = t.w().create<oChest_notification>(0, 0);
    t.frames(1);
    const double lastchest = t.gs().lastchest;
    c.set(t);
    t.tap(n);
    EXPECT_EQ(t.panel(), nullptr);
    EXPECT_EQ(t.w().count<oChest_notification>(), 1);
    EXPECT_EQ(t.gs().lastchest, lastchest);
  }
}

TEST_F(ChestTest, TheNotificationGoesWhileTheTutorialRuns) {
  w().create<oChest_notification>(0, 0);
  w().create<game::oTutorial>(0, 0);
  frames(1);
  EXPECT_EQ(w().count<oChest_notification>(), 0);
}

TEST_F(ChestTest, TheNotificationSparklesNowAndThen) {
  auto& n = w().create<oChest_notification>(0, 0);
  int sparkles = 0;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // Its sparkles lie just over it, under the dimmed farm's veil (the gem packs' lie in front
    // of their panel).
    for (auto& s : w().all<game::oSparkle2>())
      if (s.image_index < 0.6 && s.depth > game::oBlackPixel::kDepth) {
        ++sparkles;
        EXPECT_LE(std::abs(s.x - n.x), 6);
        EXPECT_LE(std::abs(s.y - n.y), 6);
        EXPECT_EQ(s.depth, n.depth - 1);
      }
  }
  // One at once, then every 20 to 30 frames.
  EXPECT_GE(sparkles, 4);
  EXPECT_LE(sparkles, 7);
}

// On the desktop's view the notification stands where it is meant to; on a phone's, where the
// customer row reaches that place, just under the row, still at the left.
TEST(ChestNotification, StandsAtTheLeftAndClearOfTheCustomerRow) {
  struct Case {
    int display_w, display_h;
    bool narrow;
  } const cases[] = {{2048, 2732, false}, {1080, 2332, true}, {1080, 2400, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display_w);
    sim::SimOptions o = testing_game::options();
    o.platform.display_w = c.display_w;
    o.platform.display_h = c.display_h;
    o.platform.display_given = true;
    Rewards t(o);
    auto& n = t.w().create<oChest_notification>(0, 0);
    const eng::ViewRect& v = t.w().view();
    const eng::BBox row = game::customer_row_box(v);
    for (int i = 0; i < 100; ++i) {  // through the whole pulse
      t.frames(1);
      EXPECT_EQ(n.x, v.x + 15);
      EXPECT_FALSE(n.bbox().overlaps(row)) << "frame " << i;
      if (!c.narrow) {
        EXPECT_EQ(n.y, v.y + 101);
      }
      // The backing too, a unit lower and still.
      const eng::Picture* back = t.w().assets().picture(game::pics().sNotification_back);
      ASSERT_NE(back, nullptr);
      eng::BBox b;
      b.left = n.x - back->xorig;
      b.right = b.left + back->w - 1;
      b.top = n.y + 1 - back->yorig;
      b.bottom = b.top + back->h - 1;
      EXPECT_FALSE(b.overlaps(row)) << "frame " << i;
    }
  }
}

TEST(ChestNotification, ComesOnTheNextStartAfterNinetyMinutesAway) {
  const double now = testing_game::default_now();
  struct Case {
    double seconds_away;
    bool chest;
  } const cases[] = {{5000, false}, {5401, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds_away);
    const std::string ini =
        "[savegame]\nfoodunlocked=3\nlastspin=" + std::to_string(eng::day_of_year(now)) +
        "\nlastchest=" + testing_game::num(now - c.seconds_away / 86400) + "\n";
    testing_game::FarmGame g(testing_game::SavedFarm{}.with_settings(ini));
    g.frames(1);
    EXPECT_EQ(g.world().count<oChest_notification>(), c.chest ? 1 : 0);
  }
}

}  // namespace
