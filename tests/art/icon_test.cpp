// The game's icon: every size the web build and the desktop install ask for, in both shapes.
// A rounded icon leaves its corners clear; a full-bleed one is opaque to its edges and keeps the
// plot and its plant inside the middle circle every launcher's mask leaves whole.
#include "art/icon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool greenish(const eng::Rgba& c) {
  return c.g > c.r && c.g > c.b;
}
bool tomato_red(const eng::Rgba& c) {
  return c.r > 150 && c.g < 110 && c.b < 110;
}

struct Case {
  int size;
  art::IconShape shape;
};

class IconTest : public ::testing::TestWithParam<Case> {};

TEST_P(IconTest, FillsItsSquareAndShowsTheTomatoInTheMiddle) {
  const auto [size, shape] = GetParam();
  const eng::Image im = art::paint_icon(size, shape);
  ASSERT_EQ(im.w, size);
  ASSERT_EQ(im.h, size);
  const bool rounded = shape == art::IconShape::kRounded;
  for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
    EXPECT_EQ(im.at(x, y).a, rounded ? 0 : 255) << x << "," << y;
  // The edges' middles are the grass, opaque in both shapes.
  for (auto [x, y] :
       {std::pair{size / 2, 0}, {0, size / 2}, {size - 1, size / 2}, {size / 2, size - 1}}) {
    EXPECT_EQ(im.at(x, y).a, 255) << x << "," << y;
    EXPECT_TRUE(greenish(im.at(x, y))) << x << "," << y;
  }
  int red = 0, outside_not_green = 0;
  const double safe = 0.4 * size, mid = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const eng::Rgba& c = im.at(x, y);
      if (tomato_red(c)) ++red;
      if (!rounded && std::hypot(x + 0.5 - mid, y + 0.5 - mid) > safe && !greenish(c))
        ++outside_not_green;
      if (!rounded) {
        ASSERT_EQ(c.a, 255) << x << "," << y;
      }
    }
  // Tomatoes show in the middle (about 5% of a rounded icon, 2% of a full-bleed one).
  EXPECT_GT(red, size * size / 100);
  EXPECT_EQ(outside_not_green, 0) << "the plot reaches past the maskable safe zone";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, IconTest,
    ::testing::Values(Case{48, art::IconShape::kRounded}, Case{64, art::IconShape::kRounded},
                      Case{192, art::IconShape::kRounded}, Case{256, art::IconShape::kRounded},
                      Case{512, art::IconShape::kRounded}, Case{180, art::IconShape::kFullBleed},
                      Case{512, art::IconShape::kFullBleed}));

}  // namespace
