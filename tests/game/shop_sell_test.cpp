// Selling plants: the SELL PLANTS button and its refusals, choosing a plant, the sale itself
// and the mode's end when one plant is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/effects.h"
#include "game/market/coins.h"
#include "game/market/counters.h"
#include "shop_fixture.h"

namespace {

using game::oSellPlant_button;
using game::oSellPlantCont;
using shop_test::Farm;
using shop_test::tap_on;

oSellPlantCont& panel(Farm& f) {
  return *f.w().first<oSellPlantCont>();
}

// Presses SELL PLANTS on the shop panel (open, with the farm dimmed) and lets the banners in.
void press_sell_plants(Farm& f) {
  oSellPlant_button& b = shop_test::mode_button<oSellPlant_button>(f);
  f.w().first<game::oShop>()->open = 1;
  game::dim_farm(f.w(), true);
  tap_on(f, b);
  f.frames(30);
}

// Taps the sell button in the bottom banner.
void tap_sell(Farm& f) {
  const eng::Entity* b = f.w().get(panel(f).sell_button);
  ASSERT_NE(b, nullptr);
  tap_on(f, *b);
}

int count(const std::vector<std::string>& v, const char* s) {
  return int(std::count(v.begin(), v.end(), s));
}

TEST(SellPlants, SellingOneOfTwoPaysItsPriceAndEndsTheMode) {
  Farm f;
  const eng::EntityId corn = f.plant(3, 672, 192, 2, 0);  // a level-2 corn: 3 x 3 x 2 x 2
  f.plant(1, 672, 224, 1, 0);
  f.gs().gold = 100;
  f.sounds();
  press_sell_plants(f);
  EXPECT_EQ(f.gs().landbuying, game::kModeSellPlants);
  EXPECT_EQ(f.w().first<game::oShop>()->open, 0);
  EXPECT_EQ(f.w().first<game::oBlackPixel>()->shade, 0);
  const std::vector<std::string> opened = f.sounds();
  EXPECT_EQ(count(opened, "transition3"), 1);
  EXPECT_EQ(count(opened, "clickpop1"), 1);
  EXPECT_EQ(count(opened, "landbuyopen"), 2);

  tap_on(f, *f.food(corn));
  EXPECT_EQ(f.gs().sellplantselected, corn);
  EXPECT_EQ(f.food(corn)->price, 36);
  f.sounds();
  tap_sell(f);
  EXPECT_EQ(f.food(corn), nullptr);
  EXPECT_EQ(f.gs().gold, 136);
  EXPECT_EQ(f.gs().sellplantselected, 0u);
  EXPECT_EQ(f.w().count<game::oGoldSprayup>(), 6);
  EXPECT_TRUE(f.w().exists<game::oPoof>());
  const std::vector<std::string> sold = f.sounds();
  for (const char* s : {"Poof", "purchase2", "sale"}) EXPECT_EQ(count(sold, s), 1) << s;
  EXPECT_EQ(f.gs().landbuying, game::kModeNormal);  // one plant left
  EXPECT_EQ(f.count_plants(), 1);
}

TEST(SellPlants, ASeedlingSellsForNothingAndIsStillRemoved) {
  Farm f;
  const eng::EntityId seedling = f.plant(5, 640, 192, 0, 1);
  f.plant(1, 672, 192, 1, 0);
  f.plant(1, 672, 224, 1, 0);
  f.gs().gold = 50;
  press_sell_plants(f);
  tap_on(f, *f.food(seedling));  // a seedling can't be picked up, but it can be chosen
  ASSERT_EQ(f.gs().sellplantselected, seedling);
  tap_sell(f);
  EXPECT_EQ(f.food(seedling), nullptr);
  EXPECT_EQ(f.gs().gold, 50);
  EXPECT_EQ(f.count_plants(), 2);
  EXPECT_EQ(f.gs().landbuying, game::kModeSellPlants);  // two are left to choose from
}

TEST(SellPlants, TheButtonSellsOnlyAChosenPlantAndAPressElsewhereUnchoosesIt) {
  Farm f;
  const eng::EntityId a = f.plant(2, 672, 192, 1, 0);
  f.plant(2, 672, 224, 1, 0);
  f.gs().gold = 0;
  press_sell_plants(f);
  tap_sell(f);  // nothing chosen yet
  EXPECT_EQ(f.count_plants(), 2);
  tap_on(f, *f.food(a));
  ASSERT_EQ(f.gs().sellplantselected, a);
  f.run("tap 900 300");  // an empty part of the field
  EXPECT_EQ(f.gs().sellplantselected, 0u);
  tap_sell(f);
  EXPECT_EQ(f.count_plants(), 2);
  EXPECT_EQ(f.gs().gold, 0);
}

TEST(SellPlants, TheLastPlantIsNeverSold) {
  // SELL PLANTS refuses with one plant, with none, during the tutorial and in another mode.
  struct Case {
    const char* name;
    int plants;
    bool tutorial;
    double mode;
  } const cases[] = {
      {"one plant", 1, false, 0},
      {"no plant", 0, false, 0},
      {"the tutorial", 2, true, 0},
      {"buying land", 2, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Farm f;
    for (int i = 0; i < c.plants; ++i) f.plant(1, 672, 192 + 32 * i, 1, 0);
    if (c.tutorial) f.w().create<shop_test::LandTutorial>(0, 0);
    f.gs().landbuying = c.mode;
    f.frames(1);
    f.sounds();
    oSellPlant_button& b = shop_test::mode_button<oSellPlant_button>(f);
    tap_on(f, b);
    EXPECT_NE(f.gs().landbuying, game::kModeSellPlants);
    EXPECT_EQ(count(f.sounds(), "landbuyopen"), 0);
  }
  // Inside the mode, the panel ends it as soon as one plant is left.
  Farm f;
  const eng::EntityId only = f.plant(1, 672, 192, 1, 0);
  f.gs().landbuying = game::kModeSellPlants;
  f.frames(1);
  EXPECT_EQ(f.gs().landbuying, game::kModeNormal);
  f.gs().sellplantselected = only;
  f.frames(30);
  tap_sell(f);
  EXPECT_NE(f.food(only), nullptr);
}

TEST(SellPanel, BannersRideInWithTheSellButtonAndTheCloseMarkEndsTheMode) {
  Farm f;
  f.plant(1, 672, 192, 1, 0);
  f.plant(1, 672, 224, 1, 0);
  oSellPlantCont& p = panel(f);
  const eng::ViewRect v = f.w().view();
  const double h = f.w().assets().picture(game::pics().sBuyLandTop)->h;
  EXPECT_EQ(p.top_y, v.y - h);
  EXPECT_EQ(p.bottom_y, v.y + v.h + 56);
  press_sell_plants(f);
  EXPECT_EQ(p.top_y, v.y - 25);
  EXPECT_EQ(p.bottom_y, v.y + v.h);
  const eng::Entity* button = f.w().get(p.sell_button);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->x, v.x + v.w / 2);
  EXPECT_EQ(button->y, p.bottom_y - 45);
  // The mode gold counter serves this mode too.
  const auto* gold = f.w().first<game::oGoldeditmode>();
  EXPECT_EQ(gold->y, p.top_y + 64);

  const eng::Entity& close = shop_test::close_mark<oSellPlantCont>(f);
  EXPECT_EQ(close.x, v.x + v.w - 32);
  EXPECT_EQ(close.y, p.top_y + 118);
  EXPECT_EQ(close.image_alpha, 1);
  f.sounds();
  tap_on(f, close);
  EXPECT_EQ(f.gs().landbuying, game::kModeNormal);
  const std::vector<std::string> heard = f.sounds();
  for (const char* s : {"menuclose1", "clickpop1", "transition3"})
    EXPECT_EQ(count(heard, s), 1) << s;
  EXPECT_EQ(close.image_alpha, 0);
  f.frames(30);
  EXPECT_EQ(p.top_y, v.y - h);
  EXPECT_EQ(p.bottom_y, v.y + v.h + 56);
}

}  // namespace
