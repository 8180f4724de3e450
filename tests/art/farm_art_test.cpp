// The farm's pictures: names, frame counts, shared sizes, growth from frame to frame, and the
// placement choices the game's drawing rules rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"

namespace {

using eng::Image;
using eng::Picture;

const char* const kCrops[26] = {"sTomato",   "sWheat",     "sCorn",      "sPotato",     "sCarrot",   "sEggplant",
                                "sPumpkin",  "sCucumber",  "sBeetroot",  "sChilli",     "sCabbage",  "sGarlic",
                                "sCelery",   "sCapsicum",  "sKiwi",      "sLemon",      "sWatermelon", "sApple",
                                "sSugarcane", "sGrapes",   "sCherries",  "sBanana",     "sStrawberry", "sPineapple",
                                "sPear",     "sPeach"};

class FarmArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = new eng::Assets;
    art::build_crops(*assets_);
    art::build_farm(*assets_);
  }
  static void TearDownTestSuite() {
    delete assets_;
    assets_ = nullptr;
  }
  static const Picture& pic(const std::string& name) {
    const Picture* p = assets_->picture(assets_->sprite(name));
    if (!p) throw std::runtime_error("no picture " + name);
    return *p;
  }
  static eng::Assets* assets_;
};
eng::Assets* FarmArt::assets_ = nullptr;

int opaque(const Image& im) { return art::farm::opaque_count(im); }

// Mean position of the opaque pixels, relative to the picture's origin.
std::pair<double, double> centroid(const Picture& p, int frame) {
  const Image& im = p.frames[size_t(frame)];
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a) {
        sx += x - p.xorig;
        sy += y - p.yorig;
        ++n;
      }
  return {sx / std::max(n, 1), sy / std::max(n, 1)};
}

TEST_F(FarmArt, EveryPictureHasItsFramesAllOfOneSize) {
  std::vector<std::pair<std::string, int>> want = {
      {"sPlanter", 4},   {"sFence", 4},          {"sCollecter", 4}, {"sCollectorGold", 4},
      {"sSoil_extra", 1}, {"sFoodtray", 1},      {"sTray_Top", 1},  {"sBuyIcons", 26},
      {"sBuyFood", 26},  {"sBuyIcons2_shadow", 26}};
  for (const char* c : kCrops) want.push_back({c, 9});
  for (auto& [name, frames] : want) {
    SCOPED_TRACE(name);
    const Picture& p = pic(name);
    ASSERT_EQ(p.frame_count(), frames);
    for (const Image& f : p.frames) {
      EXPECT_EQ(f.w, p.w);
      EXPECT_EQ(f.h, p.h);
      EXPECT_GT(opaque(f), 0);
    }
  }
  // Plots and their backing come in several variants, the two plot kinds in the same number
  // since a plot keeps its variant when it changes kind.
  EXPECT_GE(pic("sSoil").frame_count(), 4);
  EXPECT_EQ(pic("sSoilempty").frame_count(), pic("sSoil").frame_count());
  EXPECT_GE(pic("sSoilBack").frame_count(), 2);
}

TEST_F(FarmArt, CropsGrowFrameByFrameOnTheirCell) {
  for (int c = 1; c <= 26; ++c) {
    SCOPED_TRACE(kCrops[c - 1]);
    const Picture& p = pic(kCrops[c - 1]);
    EXPECT_EQ(p.w, 32);
    for (int f = 2; f <= 8; ++f) EXPECT_GT(opaque(p.frames[size_t(f)]), opaque(p.frames[size_t(f - 1)])) << "frame " << f;
    // The plant is hit on its cell only: the cell is the picture's box, whatever the leaves do.
    EXPECT_EQ(p.bbox_left - p.xorig, 0);
    EXPECT_EQ(p.bbox_top - p.yorig, 0);
    EXPECT_EQ(p.bbox_right - p.xorig, 31);
    EXPECT_EQ(p.bbox_bottom - p.yorig, 31);
    // The icon frame is centred on the cell.
    auto [cx, cy] = centroid(p, 0);
    EXPECT_NEAR(cx, 16, 2.5);
    EXPECT_NEAR(cy, 16, 2.5);
  }
}

TEST_F(FarmArt, FullGrownPlantStandsInsideItsPlanter) {
  // Frame 8 is drawn over a planter whose front face starts 22 rows into the cell; the plant
  // must leave that face visible.
  const Picture& planter = pic("sPlanter");
  for (int c = 1; c <= 26; ++c) {
    SCOPED_TRACE(kCrops[c - 1]);
    const Picture& p = pic(kCrops[c - 1]);
    ASSERT_EQ(p.xorig, planter.xorig);
    ASSERT_EQ(p.yorig, planter.yorig);
    const Image& im = p.frames[8];
    int below = 0;
    for (int y = p.yorig + 26; y < im.h; ++y)
      for (int x = 0; x < im.w; ++x) below += im.at(x, y).a == 255;
    EXPECT_EQ(below, 0);
  }
}

TEST_F(FarmArt, ShopIconsAreTheCropsOwnIcons) {
  const Picture& icons = pic("sBuyIcons");
  const Picture& entry = pic("sBuyFood");
  const Picture& shadow = pic("sBuyIcons2_shadow");
  for (int c = 1; c <= 26; ++c) {
    SCOPED_TRACE(kCrops[c - 1]);
    const Image& icon = icons.frames[size_t(c - 1)];
    EXPECT_EQ(icon.px, entry.frames[size_t(c - 1)].px);
    // Frame 0 of the crop picture is the same icon, centred on the cell.
    const Picture& crop = pic(kCrops[c - 1]);
    const Image& f0 = crop.frames[0];
    int ox = crop.xorig + 16 - icon.w / 2, oy = crop.yorig + 16 - icon.h / 2;
    int same = 0, shown = 0;
    for (int y = 0; y < icon.h; ++y)
      for (int x = 0; x < icon.w; ++x) {
        if (!icon.at(x, y).a) continue;
        ++shown;
        same += f0.at(ox + x, oy + y) == icon.at(x, y);
        // The drop shadow never leaves a hole under the icon.
        EXPECT_GT(shadow.frames[size_t(c - 1)].at(x, y).a, 0);
      }
    EXPECT_EQ(same, shown);
    // Neighbouring crops look different.
    if (c > 1) {
      EXPECT_NE(icon.px, icons.frames[size_t(c - 2)].px);
    }
  }
  // The entry's icon and its shadow share an origin, so the shadow falls right under it.
  EXPECT_EQ(entry.xorig, shadow.xorig);
  EXPECT_EQ(entry.yorig, shadow.yorig);
}

TEST_F(FarmArt, FencesLieAlongTheirEdges) {
  const Picture& p = pic("sFence");
  struct Case {
    int frame;
    bool horizontal;  // which coordinate tells the edge
    double lo, hi;    // the centroid's range in cell units
  };
  const Case cases[] = {{0, false, -12, 6}, {1, false, 22, 34}, {2, true, -3, 4}, {3, true, 27, 34}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    auto [cx, cy] = centroid(p, k.frame);
    double v = k.horizontal ? cx : cy;
    EXPECT_GE(v, k.lo);
    EXPECT_LE(v, k.hi);
  }
}

TEST_F(FarmArt, PlotsCoverTheirCellAndEmptyOnesLookDifferent) {
  const Picture& planted = pic("sSoil");
  const Picture& empty = pic("sSoilempty");
  for (const Picture* p : {&planted, &empty}) {
    EXPECT_EQ(p->w, 32);
    EXPECT_EQ(p->h, 32);
    EXPECT_EQ(p->xorig, 0);
    EXPECT_EQ(p->yorig, 0);
    for (const Image& f : p->frames) EXPECT_EQ(opaque(f), 32 * 32);
  }
  for (int v = 0; v < planted.frame_count(); ++v) {
    EXPECT_NE(planted.frames[size_t(v)].px, empty.frames[size_t(v)].px);
    if (v > 0) {
      EXPECT_NE(planted.frames[size_t(v)].px, planted.frames[size_t(v - 1)].px);
    }
  }
}

double luma(eng::Rgba c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// An empty plot is freshly tilled earth: darker than a planted bed, hoed into ridges that rise
// and fall down the cell, with no lit straight rim round it (that rim and brown rows of the
// fences' tone made a field of them read as crates).
TEST_F(FarmArt, EmptyPlotsAreDarkRidgedEarth) {
  const Picture& planted = pic("sSoil");
  const Picture& empty = pic("sSoilempty");
  for (int v = 0; v < empty.frame_count(); ++v) {
    SCOPED_TRACE(v);
    const Image& e = empty.frames[size_t(v)];
    const Image& p = planted.frames[size_t(v)];
    double row[32] = {}, mean_e = 0, mean_p = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        row[y] += luma(e.at(x, y)) / 32;
        mean_e += luma(e.at(x, y)) / 1024;
        mean_p += luma(p.at(x, y)) / 1024;
      }
    EXPECT_LT(mean_e, mean_p);
    // Crests and troughs: the row brightness turns from rising to falling several times.
    int crests = 0;
    for (int y = 2; y < 30; ++y) crests += row[y] > row[y - 1] && row[y] >= row[y + 1] && row[y] > row[y - 2] && row[y] >= row[y + 2];
    EXPECT_GE(crests, 3);
    // The rim is no lit frame: the outer rows and columns are not brighter than the middle.
    double edge = 0, inner = 0;
    for (int i = 0; i < 32; ++i) {
      edge += (luma(e.at(i, 0)) + luma(e.at(i, 31)) + luma(e.at(0, i)) + luma(e.at(31, i))) / 128;
      for (int j = 1; j < 31; ++j) inner += i > 0 && i < 31 ? luma(e.at(i, j)) / (30 * 30) : 0;
    }
    EXPECT_LE(edge, inner);
  }
}

TEST_F(FarmArt, BasketFramesKeepTheirRoles) {
  for (const char* name : {"sCollecter", "sCollectorGold"}) {
    SCOPED_TRACE(name);
    const Picture& p = pic(name);
    // The button sits by its centre in the view's corner.
    EXPECT_EQ(p.xorig, p.w / 2);
    EXPECT_EQ(p.yorig, p.h / 2);
    // The carried basket is smaller than the button that holds it; the button with its basket
    // shows more than the bare button.
    EXPECT_LT(opaque(p.frames[1]), opaque(p.frames[3]));
    EXPECT_GT(opaque(p.frames[3]), 0);
    EXPECT_NE(p.frames[0].px, p.frames[3].px);
  }
  for (int k = 0; k < 4; ++k) EXPECT_NE(pic("sCollecter").frames[size_t(k)].px, pic("sCollectorGold").frames[size_t(k)].px);
}

TEST_F(FarmArt, TrayReachesAcrossWideViews) {
  // The tray starts 60 units into the view and must reach its right edge on a wide window; its
  // board hangs from its position, the top of the strip's drag zone, and covers the zone's 40
  // rows and as many again for a banner to lift into the view, past its rounded corner.
  const Picture& tray = pic("sFoodtray");
  EXPECT_GE(tray.w, 700);
  EXPECT_EQ(tray.xorig, 0);
  EXPECT_EQ(tray.yorig, 0);
  EXPECT_GE(tray.h, 80);
  const Image& im = tray.frames[0];
  for (int y = 0; y < tray.h; ++y)
    for (int x = y < 6 ? 6 : 0; x < im.w; ++x) ASSERT_EQ(im.at(x, y).a, 255) << x << ", " << y;
}

TEST(FarmArtBuild, IsDeterministic) {
  eng::Assets a, b;
  art::build_crops(a);
  art::build_farm(a);
  art::build_crops(b);
  art::build_farm(b);
  ASSERT_EQ(a.picture_count(), b.picture_count());
  for (int id = 1; id <= a.picture_count(); ++id) {
    const Picture* p = a.picture(id);
    const Picture* q = b.picture(id);
    ASSERT_EQ(p->name, q->name);
    for (int f = 0; f < p->frame_count(); ++f) EXPECT_EQ(p->frames[size_t(f)].px, q->frames[size_t(f)].px) << p->name;
  }
}

TEST(FarmArtBuild, UnknownCropHasNoIcon) {
  for (int c : {0, 27, -1}) EXPECT_EQ(art::farm::opaque_count(art::farm::crop_icon(c)), 0);
}

}  // namespace
