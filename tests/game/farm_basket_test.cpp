// The harvest basket: its button, carrying, harvesting, the flying icons and the golden look.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "farm_fixture.h"
#include "game/core/effects.h"
#include "game/core/util.h"

namespace {

using farm_test::Farm;
using game::oBasket;
using game::oBasket_button;
using game::oFoodcollected;

oBasket_button& button(Farm& f) {
  auto* b = f.w().first<oBasket_button>();
  EXPECT_NE(b, nullptr);
  return *b;
}

// Presses the basket button and carries the basket so it hangs over the cell at (x, y).
void take_basket_to(Farm& f, double x, double y) {
  oBasket_button& b = button(f);
  f.press(b.x, b.y);
  f.frames(1);
  f.move(x + 16, y + 16 + 16);
  f.frames(1);
}

TEST(BasketButton, RestsInTheBottomLeftCornerAndSpringsTheBoxIn) {
  Farm f;
  const eng::ViewRect v = f.w().view();
  oBasket_button& b = button(f);
  EXPECT_EQ(b.x, v.x + 26);
  EXPECT_EQ(b.y, v.y + v.h - 26);
  EXPECT_EQ(b.ind, 3);
  EXPECT_EQ(b.boxx, v.x - 100);
  f.sounds();

  f.press(b.x, b.y);
  f.frames(1);
  EXPECT_TRUE(f.w().exists<oBasket>());
  EXPECT_EQ(b.ind, 0);
  EXPECT_TRUE(f.played("transition3"));
  f.frames(49);
  EXPECT_TRUE(f.w().tweens().running(b.tween));
  f.frames(1);
  EXPECT_EQ(b.boxx, v.x + 26);

  f.release();
  f.frames(1);
  EXPECT_TRUE(f.played("transition1"));
  f.frames(9);
  EXPECT_TRUE(f.w().exists<oBasket>());
  EXPECT_LT(b.boxx, v.x);  // sliding out
  f.frames(1);
  EXPECT_FALSE(f.w().exists<oBasket>());  // gone 10 frames after the release
  EXPECT_EQ(b.ind, 3);
  EXPECT_EQ(b.boxx, v.x - 100);

  f.gs().banner_h2 = 20;
  f.frames(1);
  EXPECT_EQ(b.y, v.y + v.h - 26 - 20);
}

TEST(BasketButton, Gates) {
  struct Case {
    const char* why;
    double mode, shade, tutorial_stage;  // stage 0: no tutorial
    bool out;
  } cases[] = {
      {"free", 0, 0, 0, true},     {"buying land", 1, 0, 0, false}, {"selling", 2, 0, 0, false},
      {"overlay", 0, 1, 0, false}, {"tutorial 1", 0, 0, 1, false},  {"tutorial 3", 0, 0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Farm f;
    f.gs().landbuying = c.mode;
    f.w().first<game::oBlackPixel>()->shade = c.shade;
    if (c.tutorial_stage > 0) f.w().create<game::oTutorial>(0, 0).stage = c.tutorial_stage;
    oBasket_button& b = button(f);
    f.press(b.x, b.y);
    f.frames(1);
    EXPECT_EQ(f.w().exists<oBasket>(), c.out);
  }
}

TEST(Basket, FollowsTheFingerAndGlidesHome) {
  Farm f;
  take_basket_to(f, 672, 192);
  auto* k = f.w().first<oBasket>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->x, f.w().mouse_x());
  EXPECT_EQ(k->y, f.w().mouse_y() - 16);
  EXPECT_EQ(k->image_index, 1);
  // While a land or sell mode is on, a basket that exists stays where it is.
  const double kx = k->x;
  f.gs().landbuying = 1;
  f.move(600, 300);
  f.frames(1);
  EXPECT_EQ(k->x, kx);
  f.gs().landbuying = 0;
  f.release();
  f.frames(1);
  EXPECT_TRUE(f.w().tweens().field_running(&k->x));
  f.frames(9);
  EXPECT_TRUE(f.w().exists<oBasket>());
  f.frames(1);
  EXPECT_FALSE(f.w().exists<oBasket>());
}

TEST(Basket, HarvestsEveryFullPlantItPassesInOneDrag) {
  Farm f;
  const auto a = f.plant(1, 640, 192, 2, 3);
  const auto b = f.plant(1, 672, 192, 2, 3);
  const auto c = f.plant(1, 704, 192, 2, 3);
  f.settle();
  const double before = f.gs().tomato;
  take_basket_to(f, 640, 192);
  f.move(672 + 16, 192 + 32);
  f.frames(1);
  f.move(704 + 16, 192 + 32);
  f.frames(1);
  EXPECT_EQ(f.gs().tomato, before + 9);
  for (auto id : {a, b, c}) EXPECT_EQ(f.food(id)->foodinside, 0);
  // Back over a plant that was emptied: nothing more until it produces.
  f.move(640 + 16, 192 + 32);
  f.frames(1);
  EXPECT_EQ(f.gs().tomato, before + 9);
  EXPECT_EQ(f.w().count<game::oLeafparticle>(), 15);
  f.release();
  // Each plant's production restarted as it was passed, one frame after the other: its next unit
  // comes a level-2 interval of 480 frames later.
  f.frames(480 - 4);
  for (auto id : {a, b, c}) EXPECT_EQ(f.food(id)->foodinside, 0);
  const eng::EntityId order[] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    f.frames(1);
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(f.food(order[j])->foodinside, j <= k ? 1 : 0) << "plant " << j << ", frame " << k;
  }
}

TEST(Basket, ReleasingEndsTheHarvestAtOnce) {
  Farm f;
  f.plant(1, 640, 192, 2, 3);
  const auto far = f.plant(1, 704, 224, 2, 3);
  take_basket_to(f, 640, 128);  // above the field, touching nothing
  f.release();
  f.frames(1);
  f.move(704 + 16, 224 + 32);  // the pointer is up: the basket no longer follows or harvests
  f.frames(5);
  EXPECT_EQ(f.food(far)->foodinside, 3);
}

TEST(Basket, SeedlingsAreNotHarvested) {
  Farm f;
  const auto id = f.plant(1, 672, 192, 0, 1);
  const double before = f.gs().tomato;
  take_basket_to(f, 672, 192);
  f.frames(2);
  EXPECT_EQ(f.food(id)->foodinside, 1);
  EXPECT_EQ(f.gs().tomato, before);
}

TEST(Basket, HarvestReleasesUpToTenIconsAndCountsDoubleUnderTheBooster) {
  struct Case {
    double inside, goldbasket, added, icons;
  } cases[] = {{7, 1, 14, 7}, {7, 0, 7, 7}, {25, 0, 25, 10}, {1, 1, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inside * 10 + c.goldbasket);
    Farm f;
    const auto id = f.plant(2, 672, 192, 10, c.inside);
    f.gs().goldbasket = c.goldbasket;
    const double before = f.gs().wheat;
    take_basket_to(f, 672, 192);
    EXPECT_EQ(f.gs().wheat, before + c.added);
    EXPECT_EQ(f.food(id)->foodbox, c.icons);
    f.release();  // no second harvest when the plant produces again
    std::set<eng::EntityId> seen;
    for (int k = 0; k < 40; ++k) {
      f.frames(1);
      for (auto& icon : f.w().all<oFoodcollected>()) {
        if (!seen.insert(icon.id()).second) continue;
        EXPECT_EQ(icon.sprite, f.food(id)->sprite);
        EXPECT_EQ(icon.image_index, 0);
      }
    }
    EXPECT_EQ(double(seen.size()), c.icons);
    EXPECT_EQ(f.food(id)->foodbox, 0);
  }
}

TEST(FoodIcon, FliesFadesAndAsksForTheDropSound) {
  Farm f;
  auto& icon = f.w().create<oFoodcollected>(680, 190);
  icon.sprite = f.w().assets().sprite("sTomato");
  const auto id = icon.id();
  const eng::ViewRect v = f.w().view();
  f.gs().dropsound = 0;
  f.frames(30);
  ASSERT_NE(f.w().get<oFoodcollected>(id), nullptr);
  EXPECT_EQ(icon.image_xscale, 1.5);
  EXPECT_LT(icon.image_alpha, 1);
  EXPECT_GE(icon.y, v.h - 65);
  EXPECT_LT(icon.y, v.h - 55);
  EXPECT_LT(icon.x, v.x + 40);
  EXPECT_EQ(f.gs().dropsound, 0);
  f.sounds();
  f.frames(1);
  EXPECT_EQ(f.w().get<oFoodcollected>(id), nullptr);  // 31 frames after its creation
  // Its arrival makes the basket button swell and, within two frames, a drop sound play.
  oBasket_button& b = button(f);
  EXPECT_TRUE(f.w().tweens().field_running(&b.xscale));
  f.frames(2);
  const auto s = f.sounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "box1") + std::count(s.begin(), s.end(), "box2"), 1);
  f.frames(1);
  EXPECT_GT(b.xscale, 1);
  EXPECT_EQ(b.yscale, b.xscale);
  f.frames(9);
  EXPECT_EQ(b.xscale, 1);
}

TEST(FoodIcon, ArrivalSetsTheDropFlag) {
  Farm f;
  auto& icon = f.w().create<oFoodcollected>(680, 190);
  f.gs().dropsound = 0;
  icon.destroy();
  EXPECT_EQ(f.gs().dropsound, 1);
}

TEST(Basket, GoldenWhileTheBoosterRuns) {
  Farm f;
  const eng::SpriteId plain = f.w().assets().sprite("sCollecter"),
                      gold = f.w().assets().sprite("sCollectorGold");
  take_basket_to(f, 640, 128);
  auto* k = f.w().first<oBasket>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->sprite, plain);
  f.gs().goldbasket = 1;
  f.frames(1);
  EXPECT_EQ(k->sprite, gold);
  EXPECT_EQ(button(f).sprite, gold);
  f.gs().goldbasket = 0;
  f.frames(1);
  EXPECT_EQ(k->sprite, plain);
  EXPECT_EQ(button(f).sprite, plain);
}

}  // namespace
