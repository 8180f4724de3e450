// Land buying: the BUY LAND button, the land panel's banners and close mark, the markers that
// plots offer, buying them and the price, and the tutorial's free plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/core/effects.h"
#include "game/market/counters.h"
#include "game/market/unlock.h"
#include "game/save/saveload.h"
#include "shop_fixture.h"

namespace {

using game::oBuyland;
using game::oBuyLand_button;
using game::oBuylandCont;
using shop_test::Farm;
using shop_test::marker_at;
using shop_test::markers;
using shop_test::plots;
using shop_test::tap_on;

// The two starting plots and seven more: a 3 x 3 block with its top-left cell at (640, 192).
void nine_plots(Farm& f) {
  for (double x : {640, 672, 704})
    for (double y : {192, 224, 256})
      if (!game::plot_on_cell(f.w(), x, y)) f.plot(x, y);
  f.frames(1);
  ASSERT_EQ(plots(f), 9);
}

void enter_land_mode(Farm& f, double gold, double landcost) {
  f.gs().gold = gold;
  f.gs().landcost = landcost;
  f.gs().landbuying = game::kModeBuyLand;
  f.frames(1);
}

oBuylandCont& panel(Farm& f) {
  return *f.w().first<oBuylandCont>();
}

TEST(LandPrice, GrowsByNinetyAndTwicePlotsIncludingTheNewOne) {
  // From 9 plots and 150: the 10th plot costs 150, the 11th 260, the 12th 372, the 13th 486.
  double cost = 150;
  const double next[] = {260, 372, 486};
  for (int i = 0; i < 3; ++i) {
    cost = game::next_landcost(cost, 10 + i);
    EXPECT_EQ(cost, next[i]);
  }
}

TEST(LandBuying, BuyingTheTenthPlotRaisesThePriceAndEndsAModeItCanNoLongerPay) {
  Farm f;
  nine_plots(f);
  auto* saver = f.w().first<game::oSaveLoad>();
  ASSERT_NE(saver, nullptr);
  enter_land_mode(f, 300, 150);
  oBuyland* m = marker_at(f, 608, 224);  // left of the block
  ASSERT_NE(m, nullptr);
  saver->set_timer(1, 0);
  f.sounds();
  tap_on(f, *m);
  EXPECT_EQ(plots(f), 10);
  auto* bought = game::plot_on_cell(f.w(), 608, 224);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(&bought->kind(), &game::oSoilempty::static_kind());
  EXPECT_EQ(bought->x, 608);
  EXPECT_EQ(bought->y, 224);
  EXPECT_EQ(f.gs().gold, 150);
  EXPECT_EQ(f.gs().landcost, 260);
  EXPECT_EQ(f.gs().landbuying, game::kModeNormal);  // 150 < 260
  EXPECT_EQ(saver->timer(1), 180);                  // the new plot asked for the plots file
  EXPECT_TRUE(f.w().exists<game::oDust>());
  EXPECT_TRUE(f.played("buyland2"));
  f.frames(1);
  EXPECT_EQ(markers(f), 0);
}

TEST(LandBuying, PurchasesGoOnWhileTheNextPlotCanBePaid) {
  Farm f;
  nine_plots(f);
  enter_land_mode(f, 1000, 150);
  tap_on(f, *marker_at(f, 608, 224));
  EXPECT_EQ(f.gs().landbuying, game::kModeBuyLand);
  // The new plot offers the cells round it at once.
  EXPECT_NE(marker_at(f, 576, 224), nullptr);
  EXPECT_EQ(marker_at(f, 608, 224), nullptr);
  tap_on(f, *marker_at(f, 576, 224));
  EXPECT_EQ(plots(f), 11);
  EXPECT_EQ(f.gs().gold, 1000 - 150 - 260);
  EXPECT_EQ(f.gs().landcost, 372);
  EXPECT_EQ(f.gs().landbuying, game::kModeBuyLand);
}

TEST(LandBuying, EveryFreeNeighbourCellHasOneMarker) {
  Farm f;
  enter_land_mode(f, 1000, 150);
  f.frames(3);  // markers are made once, not every frame
  // Around the two starting plots at (672, 192) and (672, 224).
  const std::pair<double, double> cells[] = {{640, 192}, {640, 224}, {704, 192},
                                             {704, 224}, {672, 160}, {672, 256}};
  EXPECT_EQ(markers(f), 6);
  for (auto [x, y] : cells) EXPECT_NE(marker_at(f, x, y), nullptr) << x << "," << y;
}

TEST(LandBuying, MarkersStayInsideTheFieldEvenAtItsEdges) {
  Farm f;
  // A plot offers its right neighbour while x < room width - 64, so the last column is the
  // first cell at or past that line.
  const double last_column = std::ceil((f.w().room_width() - 64) / 32.0) * 32;
  // A plot in each corner of the field and one beside the left edge.
  const std::pair<double, double> corners[] = {
      {32, 128}, {32, 288}, {1312, 128}, {1312, 288}, {64, 224}};
  for (auto [x, y] : corners) f.plot(x, y);
  enter_land_mode(f, 100000, 150);
  auto inside = [&] {
    for (auto& m : f.w().all<oBuyland>()) {
      SCOPED_TRACE(std::to_string(m.x) + "," + std::to_string(m.y));
      EXPECT_GE(m.x, 32);
      EXPECT_LE(m.x, last_column);
      EXPECT_GE(m.y, 128);
      EXPECT_LE(m.y, 288);
    }
  };
  inside();
  EXPECT_NE(marker_at(f, 64, 128), nullptr);
  EXPECT_NE(marker_at(f, 32, 160), nullptr);
  EXPECT_EQ(marker_at(f, 0, 128), nullptr);
  // A plot bought at the edge offers nothing beyond it either.
  tap_on(f, *marker_at(f, 32, 224));
  ASSERT_NE(game::plot_on_cell(f.w(), 32, 224), nullptr);
  f.frames(1);
  inside();
  EXPECT_EQ(marker_at(f, 0, 224), nullptr);
}

TEST(LandBuying, OnlyATapWithinTenFramesBuys) {
  struct Case {
    int held;
    bool buys;
  } const cases[] = {{1, true}, {9, true}, {10, false}, {30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    Farm f;
    enter_land_mode(f, 1000, 150);
    tap_on(f, *marker_at(f, 640, 192), c.held);
    EXPECT_EQ(plots(f), c.buys ? 3 : 2);
    EXPECT_EQ(f.gs().gold, c.buys ? 850 : 1000);
  }
}

TEST(LandBuying, ATapBuysNothingWithoutTheGoldOverAnUnlockPageOrOnTheGoldCounter) {
  struct Case {
    const char* name;
    double gold;
    bool page, on_counter;
  } const cases[] = {
      {"too little gold", 149, false, false},
      {"an unlock page", 1000, true, false},
      {"the gold counter under the finger", 1000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm f;
    if (c.page) f.w().create<game::oFoodUnlocked>(0, 0);  // it ends the mode as it comes
    enter_land_mode(f, c.gold, 150);
    oBuyland* m = marker_at(f, 640, 192);
    ASSERT_NE(m, nullptr);
    const double px = m->x + 16, py = m->y + 16;
    f.press(px, py);
    f.frames(1);
    if (c.on_counter) {
      // The counter's plate over the marker in the frame of the release.
      auto* hud = f.w().first<game::oGoldhud>();
      ASSERT_NE(hud, nullptr);
      hud->x = px;
      hud->y = py;
    }
    f.release();
    f.frames(1);
    EXPECT_EQ(plots(f), 2);
    EXPECT_EQ(f.gs().gold, c.gold);
    EXPECT_EQ(f.gs().landbuying, game::kModeBuyLand);  // only a purchase ends it this way
  }
}

TEST(LandBuying, TheMarkersGoTheFrameAfterThePanelIsClosed) {
  Farm f;
  enter_land_mode(f, 1000, 150);
  f.frames(30);  // the banners are in
  ASSERT_GT(markers(f), 0);
  eng::Entity& close = shop_test::close_mark<oBuylandCont>(f);
  f.frames(1);
  f.sounds();
  f.press(shop_test::mid_x(close), shop_test::mid_y(close));
  f.frames(1);
  EXPECT_EQ(f.gs().landbuying, game::kModeNormal);
  EXPECT_EQ(markers(f), 0);
  const std::vector<std::string> heard = f.sounds();
  for (const char* s : {"transition3", "menuclose1", "clickpop1"})
    EXPECT_NE(std::find(heard.begin(), heard.end(), s), heard.end()) << s;
  f.release();
  f.frames(1);
  EXPECT_EQ(plots(f), 2);
}

TEST(LandBuying, AMarkerGivesWayToAPlotPutOnItsCell) {
  // The developer's middle press puts a plot wherever it points; the marker there goes, so the
  // cell can't be bought a second time.
  Farm f;
  enter_land_mode(f, 1000, 150);
  f.run("mpress 656 208");  // the middle of the marker at (640, 192)
  f.frames(1);
  EXPECT_EQ(plots(f), 3);
  EXPECT_EQ(marker_at(f, 640, 192), nullptr);
  f.frames(2);
  EXPECT_EQ(marker_at(f, 640, 192), nullptr);
  EXPECT_NE(marker_at(f, 608, 192), nullptr);  // the new plot offers its own neighbours
  f.run("tap 656 208");
  EXPECT_EQ(plots(f), 3);
  EXPECT_EQ(f.gs().gold, 1000);
}

TEST(LandButton, OpensTheModeOnlyWhenThePriceCanBePaidAndPulsesThePriceOtherwise) {
  struct Case {
    const char* name;
    double gold, landcost, mode;
    bool opens;
    bool pulses;
  } const cases[] = {
      {"enough gold", 150, 150, 0, true, false},
      {"too little gold", 149, 150, 0, false, true},
      {"already selling", 1000, 150, 2, false, false},
      {"selling and too little gold", 10, 150, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm f;
    oBuyLand_button& b = shop_test::mode_button<oBuyLand_button>(f);
    f.w().first<game::oShop>()->open = 1;
    game::dim_farm(f.w(), true);
    f.gs().gold = c.gold;
    f.gs().landcost = c.landcost;
    f.gs().landbuying = c.mode;
    f.sounds();
    f.press(shop_test::mid_x(b), shop_test::mid_y(b));
    f.frames(1);
    EXPECT_EQ(f.gs().landbuying, c.opens ? game::kModeBuyLand : c.mode);
    EXPECT_EQ(f.w().first<game::oShop>()->open, c.opens ? 0 : 1);
    EXPECT_EQ(f.w().first<game::oBlackPixel>()->shade, c.opens ? 0 : 1);
    const std::vector<std::string> heard = f.sounds();
    const auto n = [&](const char* s) { return std::count(heard.begin(), heard.end(), s); };
    EXPECT_EQ(n("transition3"), c.opens ? 1 : 0);
    EXPECT_EQ(n("landbuyopen"), c.opens ? 2 : 0);
    EXPECT_EQ(n("clickpop1"), c.opens ? 1 : 0);
    f.frames(6);
    if (c.pulses) {
      EXPECT_DOUBLE_EQ(b.goldscale, 1.1);  // 6 frames out ...
      f.frames(6);
    }
    EXPECT_DOUBLE_EQ(b.goldscale, 0.7);  // ... and 6 back
    f.release();
    f.frames(1);
  }
}

TEST(ModeButtons, FollowTheShopPanelAndRestBetweenTheirAnimations) {
  Farm f;
  auto* shop = f.w().first<game::oMenuShop>();
  ASSERT_NE(shop, nullptr);
  eng::Entity& land = shop_test::mode_button<oBuyLand_button>(f);
  eng::Entity& sell = shop_test::mode_button<game::oSellPlant_button>(f);
  for (eng::Entity* b : {&land, &sell}) {
    SCOPED_TRACE(b->kind().name);
    const double dx = b == &land ? -37 : 37;
    EXPECT_EQ(b->x, shop->x + dx);
    EXPECT_EQ(b->y, shop->y - 90);
    EXPECT_LT(b->depth, shop->depth);
    // Half a frame per frame up to the last picture, which holds for 60 frames.
    b->image_index = 0;
    b->image_speed = 0.5;
    const int last = b->frame_count() - 1;
    ASSERT_GT(last, 0);
    int n = 0;
    while (b->image_speed > 0 && n < 100) {
      f.frames(1);
      ++n;
    }
    EXPECT_EQ(n, 2 * (last + 1));
    EXPECT_EQ(b->image_index, last);
    f.frames(59);
    EXPECT_EQ(b->image_index, last);
    f.frames(1);  // back to the first picture, which moves on in the same frame
    EXPECT_EQ(b->image_index, 0.5);
    EXPECT_EQ(b->image_speed, 0.5);
  }
}

TEST(LandPanel, BannersSlideInAndOutFromRestAndTheMarkAndCounterRideWithThem) {
  Farm f;
  oBuylandCont& p = panel(f);
  const eng::ViewRect v = f.w().view();
  const double h = f.w().assets().picture(game::pics().sBuyLandTop)->h;
  EXPECT_EQ(f.w().count<game::oGoldeditmode>(), 1);
  EXPECT_EQ(p.top_y, v.y - h);
  EXPECT_EQ(p.bottom_y, v.y + v.h + 56);
  f.gs().landbuying = game::kModeBuyLand;
  f.frames(11);
  EXPECT_GT(p.top_y, v.y - h);
  // Ending the mode mid-slide: the banners finish coming in, then go out.
  // (A slide starts in the frame's step and moves from the next frame on: 30 frames later it
  // rests.)
  f.gs().landbuying = game::kModeNormal;
  f.frames(20);
  EXPECT_EQ(p.top_y, v.y - 25);
  EXPECT_EQ(p.bottom_y, v.y + v.h);
  f.frames(30);
  EXPECT_EQ(p.top_y, v.y - h);
  EXPECT_EQ(p.bottom_y, v.y + v.h + 56);

  f.gs().landbuying = game::kModeBuyLand;
  f.frames(31);
  const eng::Entity& close = shop_test::close_mark<oBuylandCont>(f);
  const auto* gold = f.w().first<game::oGoldeditmode>();
  EXPECT_EQ(p.image_alpha, 1);
  EXPECT_EQ(close.image_alpha, 1);
  EXPECT_EQ(close.x, v.x + v.w - 32);
  EXPECT_EQ(close.y, p.top_y + 118);
  EXPECT_EQ(gold->x, v.x + 20);
  EXPECT_EQ(gold->y, p.top_y + 64);
  EXPECT_TRUE(close.visible);
  EXPECT_TRUE(gold->visible);
  f.gs().landbuying = game::kModeNormal;
  f.frames(1);
  EXPECT_EQ(close.image_alpha, 0);
}

TEST(LandTutorial, SevenFreeTapsNearTheCentreMakeNinePlotsAndEndTheStep) {
  Farm f;
  auto& t = f.w().create<shop_test::LandTutorial>(0, 0);
  t.stage = 9;
  enter_land_mode(f, 8, 0);  // the tutorial makes land free
  f.frames(30);
  // The panel keeps quiet: no close mark, no gold counter, and the mark closes nothing.
  const eng::Entity& close = shop_test::close_mark<oBuylandCont>(f);
  EXPECT_FALSE(close.visible);
  EXPECT_FALSE(f.w().first<game::oGoldeditmode>()->visible);
  f.press(shop_test::mid_x(close), shop_test::mid_y(close));
  f.frames(1);
  f.release();
  f.frames(1);
  EXPECT_EQ(f.gs().landbuying, game::kModeBuyLand);

  const eng::ViewRect v = f.w().view();
  const double cx = v.x + v.w / 2, cy = v.y + v.h / 2 + 16;
  // Markers far from the centre are hidden, and a tap on one buys nothing.
  oBuyland* far = nullptr;
  for (auto& m : f.w().all<oBuyland>())
    if (!m.visible) far = &m;
  ASSERT_NE(far, nullptr);
  tap_on(f, *far);
  EXPECT_EQ(plots(f), 2);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    oBuyland* pick = nullptr;
    double best = 1e9;
    for (auto& m : f.w().all<oBuyland>()) {
      const double d = std::hypot(m.x + 16 - cx, m.y + 16 - cy);
      if (m.visible && d < best) pick = &m, best = d;
    }
    ASSERT_NE(pick, nullptr);
    tap_on(f, *pick);
    EXPECT_EQ(plots(f), 3 + i);
  }
  f.frames(1);
  EXPECT_EQ(plots(f), 9);
  EXPECT_EQ(f.gs().landbuying, game::kModeNormal);
  EXPECT_EQ(f.gs().landcost, 150);
  EXPECT_EQ(f.gs().gold, 8);
  EXPECT_EQ(t.stage, 10);
  EXPECT_EQ(markers(f), 0);
}

}  // namespace
