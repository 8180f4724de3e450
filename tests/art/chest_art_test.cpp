// The chest's and the daily spin's pictures: the frames the rules play and stack, and the
// places in them the rules rely on (the wheel's segments between the prizes' slots, the mask
// that leaves the winning segment bright).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/art.h"
#include "art_fixture.h"

namespace {

using eng::Picture;

class ChestArt : public art_test::Pictures<art::build_chest> {
 protected:
  // The wheel's pixel `r` from its centre at `deg` degrees counter-clockwise from the right.
  static eng::Rgba at(const Picture& p, int frame, double r, double deg) {
    const double a = deg * M_PI / 180;
    const int x = int(std::floor(p.xorig + r * std::cos(a))),
              y = int(std::floor(p.yorig - r * std::sin(a)));
    return p.frames[size_t(frame)].at(x, y);
  }
};

TEST_F(ChestArt, EveryPictureHasTheFramesTheRulesPlay) {
  struct Case {
    const char* name;
    int frames, w, h, xorig, yorig;
  } const cases[] = {
      // The coins start at frame 3 and a doubling replays from frame 4: frames beyond it.
      {"sChest", 10, 32, 36, 16, 23},
      {"sChest_notification", 1, 16, 14, 8, 7},
      {"sNotification_back", 1, 28, 28, 14, 14},
      {"sChestPanel", 1, 168, 196, 84, 98},
      // Resting and lit.
      {"sSpinPanel", 2, 176, 230, 88, 115},
      // Rim, sharp segments, four blur layers, the darkening mask.
      {"sSpinWheel", 7, 140, 140, 70, 70},
      {"sOntop", 1, 140, 140, 70, 70},
      {"iSpinGold", 8, 26, 22, 13, 12},
      {"iSpinGems", 8, 26, 22, 13, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture& p = get(c.name);
    EXPECT_EQ(p.frame_count(), c.frames);
    EXPECT_EQ(p.w, c.w);
    EXPECT_EQ(p.h, c.h);
    EXPECT_EQ(p.xorig, c.xorig);
    EXPECT_EQ(p.yorig, c.yorig);
    for (const eng::Image& f : p.frames) {
      int opaque = 0;
      for (const eng::Rgba& px : f.px) opaque += px.a > 0;
      EXPECT_GT(opaque, 0);
    }
  }
}

TEST_F(ChestArt, TheChestOpensFrameByFrameAndRestsOpen) {
  const Picture& p = get("sChest");
  for (int f = 1; f < p.frame_count(); ++f)
    EXPECT_NE(p.frames[size_t(f)].px, p.frames[size_t(f - 1)].px) << f;
  // The prizes rest on frame 0 between plays, and it is plain, as the last frame is.
  for (const char* pile : {"iSpinGold", "iSpinGems"}) {
    const Picture& q = get(pile);
    EXPECT_EQ(q.frames.front().px, q.frames.back().px) << pile;
  }
}

// Turned 22.5 degrees further than the prizes' angles, the segments must have their middles
// between the borders at 22.5 + 45 k in the picture: then every prize rides in the middle of one.
TEST_F(ChestArt, TheSegmentsLieBetweenThePrizesSlots) {
  const Picture& p = get("sSpinWheel");
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const double mid = 22.5 + 45 * k;
    EXPECT_EQ(at(p, 1, 40, mid - 15), at(p, 1, 40, mid + 15));
    EXPECT_NE(at(p, 1, 40, mid), at(p, 1, 40, mid + 45));
    EXPECT_EQ(at(p, 1, 40, mid).a, 255);
  }
}

TEST_F(ChestArt, TheMaskDarkensEverySegmentButTheBottomOne) {
  const Picture& p = get("sSpinWheel");
  // The mask is drawn unturned over a wheel at rest, whose segments then have their middles
  // at 270 + 45 k: straight down (k = 0) is where the chosen prize rests.
  for (int k = 0; k < 8; ++k) {
    const double mid = 270 + 45 * k;
    for (double r : {20.0, 40.0, 55.0}) {
      EXPECT_EQ(at(p, 6, r, mid).a == 0, k == 0) << mid << " " << r;
      EXPECT_EQ(at(p, 6, r, mid + 15).a == 0, k == 0) << mid + 15 << " " << r;
    }
  }
  EXPECT_EQ(at(p, 6, 64, 90).a, 0);  // the rim is never masked
}

}  // namespace
