// The gold and gem counters and the coins that fly and rise to them.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/core/effects.h"
#include "game/market/coins.h"
#include "game/rewards/rewards.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"
#include "market_fixture.h"

namespace {

using game::oGemsHud;
using game::oGoldCollected;
using game::oGoldhud;
using game::oGoldSprayup;
using game::oGoldsprayup2;
using market_test::Market;

TEST(Counters, WriteAmountsAsPlainWholeNumbers) {
  struct Case {
    double v;
    const char* text;
  } const cases[] = {{0, "0"}, {-0.0, "0"}, {8, "8"}, {12345, "12345"}, {1000000, "1000000"}};
  for (const Case& c : cases) EXPECT_EQ(game::counter_text(c.v), c.text) << c.v;
}

TEST(Counters, StandAtTheTopLeftOfTheViewAndFollowIt) {
  Market m;
  m.w().view().x = 400;
  m.frames(1);
  const auto* gold = m.w().first<oGoldhud>();
  const auto* gems = m.w().first<oGemsHud>();
  const eng::ViewRect& v = m.w().view();
  EXPECT_EQ(gold->x, v.x + 16);
  EXPECT_EQ(gold->y, v.y + 19);
  EXPECT_EQ(gems->x, v.x + 16);
  EXPECT_EQ(gems->y, v.y + 37);
  // Their strips have played once and rest on the first frame.
  EXPECT_EQ(gold->image_index, 0);
  EXPECT_EQ(gold->image_speed, 0);
  EXPECT_EQ(gems->image_speed, 0);
}

// The gem counter comes before the camera in the frame's order, the gold counter after it: both
// take their places from the view as it is drawn, so a fast pan, its glide and a plant pushing
// the view at the screen's edge leave them at the view's left edge + 16 in every frame.
TEST(Counters, StayAtTheViewsLeftEdgeInEveryFrameOfAPan) {
  Market m;
  const auto id = m.plant(1, 672, 192, 1, 0);
  ASSERT_NE(id, 0u);
  const auto* gold = m.w().first<oGoldhud>();
  const auto* gems = m.w().first<oGemsHud>();
  const eng::ViewRect& v = m.w().view();
  double moved = 0;
  auto check = [&](const std::string& lines, const char* what) {
    const double x0 = v.x;
    m.run(lines);
    moved = std::max(moved, std::abs(v.x - x0));
    EXPECT_EQ(gold->x, v.x + 16) << what;
    EXPECT_EQ(gems->x, v.x + 16) << what;
    EXPECT_EQ(gold->y, v.y + 19) << what;
    EXPECT_EQ(gems->y, v.y + 37) << what;
  };
  // A fast pan: the field follows the finger, then glides on.
  check("vpress 280 200\nframes 1", "press");
  for (double vx = 240; vx >= 0; vx -= 40)
    check("vmove " + testing_game::num(vx) + " 200\nframes 1", "pan");
  check("release\nframes 1", "release");
  for (int k = 0; k < 40; ++k) check("frames 1", "glide");
  EXPECT_GT(moved, 30);  // fast enough to have left a trailing counter far behind
  // A plant held at the right edge pushes the view along.
  const game::oFood* p = m.food(id);
  ASSERT_NE(p, nullptr);
  check("press " + testing_game::num(p->x + 16) + " " + testing_game::num(p->y + 16) + "\nframes 1",
        "pick-up");
  for (int k = 0; k < 20; ++k) check("vmove 300 200\nframes 1", "push");
  EXPECT_EQ(m.food(id)->drag, 1);
  check("release\nframes 1", "drop");
}

TEST(Counters, HiddenUntilTheTutorialReachesTheGoldCounter) {
  for (double stage : {1.0, 5.0, 6.0, 9.0}) {
    SCOPED_TRACE(stage);
    Market m;
    auto& t = m.w().create<game::oTutorial>(0, 0);
    t.stage = stage;
    m.frames(1);
    EXPECT_EQ(m.w().first<oGoldhud>()->visible, stage >= 6);
    EXPECT_EQ(m.w().first<oGemsHud>()->visible, stage >= 6);
  }
}

// A daily spin that stays until the test closes it.
class StayingSpin : public game::oSpin {
  ENG_KIND(StayingSpin, game::oSpin)
  void on_timer(int) override {}
};

TEST(Counters, TheGemCounterIsDrawnOverTheDailySpin) {
  Market m;
  EXPECT_EQ(m.w().first<oGemsHud>()->depth, oGemsHud::kDepth);
  auto& spin = m.w().create<StayingSpin>(0, 0);
  m.frames(1);
  EXPECT_EQ(m.w().first<oGemsHud>()->depth, oGemsHud::kDepthOverPopups);
  spin.destroy();
  m.frames(1);
  EXPECT_EQ(m.w().first<oGemsHud>()->depth, oGemsHud::kDepth);
}

TEST(Counters, ASaleOf171GoldArrivesWithTenCoinsAndTenPulses) {
  Market m;
  game::oCustomer& c = m.slot(2);
  c.payment = 171;
  c.coins = 10;
  m.gs().tomato = 4;
  const double gold = m.gs().gold;
  m.tap(c);
  EXPECT_EQ(m.gs().gold, gold + 171);  // the whole payment at the tap
  auto* hud = m.w().first<oGoldhud>();
  int pulses = 0, clinks = 0;
  for (int i = 0; i < 90; ++i) {
    m.frames(1);
    // An arrival restarts the strip at half a frame per frame in the frame it lands.
    if (hud->image_speed == 0.5 && hud->image_index == 0.5) ++pulses;
    clinks += m.count_started("scoin");
  }
  EXPECT_EQ(pulses, 10);
  EXPECT_EQ(clinks, 10);
  EXPECT_EQ(m.w().count<oGoldCollected>(), 0);
  EXPECT_EQ(m.gs().gold, gold + 171);
  EXPECT_EQ(hud->image_xscale, 1);
}

TEST(Counters, AFlyingCoinReachesTheCounterIn46Frames) {
  Market m;
  auto* hud = m.w().first<oGoldhud>();
  auto& coin = m.w().create<oGoldCollected>(700, 70);
  const eng::EntityId id = coin.id();
  EXPECT_NEAR(coin.targetx, hud->x, 5);
  EXPECT_NEAR(coin.targety, hud->y, 5);
  EXPECT_EQ(coin.image_xscale, 0.75);
  m.frames(45);
  ASSERT_NE(m.w().get<oGoldCollected>(id), nullptr);
  EXPECT_EQ(coin.x, coin.targetx);
  EXPECT_EQ(coin.y, coin.targety);
  m.frames(1);
  EXPECT_EQ(m.w().get<oGoldCollected>(id), nullptr);
  EXPECT_EQ(hud->image_speed, 0.5);
}

TEST(Counters, RisingCoinsStartTwoFramesApartAndStayOpaqueUntilTheEnd) {
  Market m;
  std::vector<eng::EntityId> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(m.w().create<oGoldSprayup>(700, 200).id());
  // Coin k (1 .. 6) waits 2k frames and rises over 25: it is gone after 2k + 25 frames.
  for (int f = 1; f <= 37; ++f) {
    m.frames(1);
    for (int k = 1; k <= 6; ++k) {
      const bool alive = m.w().get<oGoldSprayup>(ids[size_t(k - 1)]) != nullptr;
      EXPECT_EQ(alive, f < 2 * k + 25) << "coin " << k << " frame " << f;
    }
  }
  auto& one = m.w().create<oGoldSprayup>(700, 200);
  m.frames(2 + 24);
  EXPECT_NEAR(one.y, 175, 0.5);
  EXPECT_GT(one.image_alpha, 1);  // drawn at 1 until the very last frames
}

TEST(Counters, ChestCoinsCountOnlyPlantSaleCoinsForTheirDelay) {
  Market m;
  auto& a = m.w().create<oGoldsprayup2>(700, 200);
  auto& b = m.w().create<oGoldsprayup2>(700, 200);
  m.frames(1);
  EXPECT_LT(a.y, 200);  // no delay: both rise at once
  EXPECT_LT(b.y, 200);
  m.w().create<oGoldSprayup>(700, 300);
  auto& c = m.w().create<oGoldsprayup2>(700, 200);
  m.frames(1);
  EXPECT_EQ(c.y, 200);  // one plant-sale coin present: 2 frames
  m.frames(25);
  const eng::EntityId cid = c.id();
  m.frames(1);
  EXPECT_EQ(m.w().get<oGoldsprayup2>(cid), nullptr);
  EXPECT_GE(m.w().count<game::oSparkle1>(), 1);
}

TEST(Counters, ChestCoinsRiseThirtyFiveUnits) {
  Market m;
  auto& c = m.w().create<oGoldsprayup2>(700, 200);
  m.frames(24);
  EXPECT_NEAR(c.y, 165, 0.5);
}

TEST(Counters, TheModeGoldCounterFollowsTheModesTopBar) {
  Market m;
  // The modes' panels bring their gold counter once they are built; until then the test does.
  if (!m.w().exists<game::oGoldeditmode>()) m.w().create<game::oGoldeditmode>(0, 0);
  auto* c = m.w().first<game::oGoldeditmode>();
  m.frames(1);
  EXPECT_EQ(c->y, game::oGoldeditmode::kHiddenY);
  struct Case {
    double mode;
    const char* why;
    std::pair<double, double> (*bar)(Market&);  // the mode's top bar: its x and the lower edge
  } const cases[] = {
      {1, "buying land",
       [](Market& m) {
         const auto* b = m.w().first<game::oBuylandCont>();
         return std::pair{b->x, b->top_y};
       }},
      {2, "selling plants",
       [](Market& m) {
         const auto* b = m.w().first<game::oSellPlantCont>();
         return std::pair{b->x, b->top_y};
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    m.gs().landbuying = k.mode;
    m.frames(1);
    const auto [bar_x, bar_bottom] = k.bar(m);
    EXPECT_EQ(c->x, bar_x + 20);
    EXPECT_EQ(c->y, bar_bottom + 64);
  }
  m.gs().landbuying = 0;
  m.frames(1);
  EXPECT_EQ(c->y, game::oGoldeditmode::kHiddenY);
}

TEST(Counters, TheShopGoldSitsBelowThePanelsTopEdge) {
  Market m;
  auto* panel = m.w().first<game::oMenuShop>();
  ASSERT_NE(panel, nullptr);
  // A panel whose picture reaches above its position (centred on it), so its top edge is not y.
  panel->sprite = m.w().assets().sprite("sSplash");
  panel->y = 200;
  // The shop panel brings its gold once it is built; until then the test does.
  if (!m.w().exists<game::oGoldShop>()) m.w().create<game::oGoldShop>(0, 0);
  m.frames(1);
  const eng::BBox b = panel->bbox();  // where the panel stands after its own frame's rules
  ASSERT_LT(b.top, panel->y);
  const auto* g = m.w().first<game::oGoldShop>();
  EXPECT_EQ(g->x, panel->x);
  EXPECT_EQ(g->y, b.top + 21);
  EXPECT_LT(g->depth, panel->depth);
}

}  // namespace
