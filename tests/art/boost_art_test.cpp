// The boosters' and the customer refresh's pictures, where the game's drawing rules depend on
// them: the booster icons line up with their plates, keep clear of the labels under them and
// hold the frames shown while running; the refresh button fits beside the options button; the
// faces are all different and fit 18 units apart at their size; the offer fits the narrowest view.
#include <gtest/gtest.h>

#include <string>

#include "art/art.h"
#include "art_fixture.h"

namespace {

using eng::Image;
using eng::Picture;

class BoostArt : public art_test::Pictures<art::build_all> {};

// Lowest row with an opaque pixel, or -1.
int bottom_row(const Image& im) {
  for (int y = im.h - 1; y >= 0; --y)
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a > 0) return y;
  return -1;
}

TEST_F(BoostArt, TheBoosterIconsSitOnTheirPlatesAboveTheLabels) {
  const Picture& plate = get("sShopIcons1");
  // The label is written 16 below the plate's origin; the icon ends two rows above it.
  const int label_row = plate.yorig + 16;
  struct Case {
    const char* name;
    int running_frame;
  } cases[] = {{"sBoostSeeds", 23}, {"sBoostBasket", 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture& p = get(c.name);
    EXPECT_EQ(p.w, plate.w);
    EXPECT_EQ(p.h, plate.h);
    EXPECT_EQ(p.xorig, plate.xorig);
    EXPECT_EQ(p.yorig, plate.yorig);
    ASSERT_GT(int(p.frames.size()), c.running_frame);
    for (size_t f = 0; f < p.frames.size(); ++f) {
      SCOPED_TRACE(f);
      EXPECT_LE(bottom_row(p.frames[f]), label_row - 2);
    }
  }
}

TEST_F(BoostArt, TheRefreshButtonFitsBesideTheOptionsButton) {
  // Their places are 42 and 20 in from the view's right edge.
  const Picture& b = get("sRefreshCustomers");
  const Picture& o = get("sButtonOptions");
  EXPECT_LE(b.w - b.xorig, 42 - 20 - o.xorig);
}

TEST_F(BoostArt, TheFacesAreAllDifferentAndFitSideBySide) {
  const Picture& f = get("sAdCustomers");
  EXPECT_EQ(f.frames.size(), get("sCustomer").frames.size());
  for (size_t i = 0; i < f.frames.size(); ++i)
    for (size_t j = i + 1; j < f.frames.size(); ++j)
      EXPECT_NE(f.frames[i].px, f.frames[j].px) << i << " and " << j;
  EXPECT_LT(f.w * 0.7, 18);  // drawn at 70 %, 18 apart
}

TEST_F(BoostArt, TheRefreshOfferFitsTheNarrowestView) {
  EXPECT_LE(get("sRefreshCustomerAd").w, 184);
  EXPECT_TRUE(get("sRefreshCustomerAd").precise);
}

}  // namespace
