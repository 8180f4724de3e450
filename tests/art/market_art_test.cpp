// The market's pictures: names and frame counts, shared frame sizes, distinct characters, and
// the placements the game's drawing rules depend on (feet on the shadows, the counter's number
// on its plate, the crop strip lining up with the shop's icons).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/art.h"

namespace {

using eng::Image;
using eng::Picture;

const Picture& pic(const eng::Assets& a, const std::string& name) {
  const Picture* p = a.picture(a.sprite(name));
  if (!p) throw std::runtime_error(std::string("no picture ").append(name));
  return *p;
}

int opaque(const Image& im) {
  int n = 0;
  for (auto& px : im.px) n += px.a > 0;
  return n;
}

// Lowest row with an opaque pixel, or -1.
int bottom_row(const Image& im) {
  for (int y = im.h - 1; y >= 0; --y)
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a > 0) return y;
  return -1;
}

class MarketArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = new eng::Assets;
    art::build_market(*assets_);
  }
  static void TearDownTestSuite() {
    delete assets_;
    assets_ = nullptr;
  }
  static const Picture& get(const std::string& name) { return pic(*assets_, name); }
  static eng::Assets* assets_;
};
eng::Assets* MarketArt::assets_ = nullptr;

TEST_F(MarketArt, EveryPictureExistsWithItsFramesAndOneFrameSize) {
  struct Case {
    const char* name;
    int min_frames, max_frames;
  };
  const Case cases[] = {
      {"sCustomer", 8, 64},    {"sCustomerShadow", 1, 1}, {"sUnlockextra", 26, 26},
      {"sGoldhud", 2, 16},     {"sGems", 2, 16},          {"sGoldCollected", 4, 16},
      {"sGoldSprayup", 4, 16}, {"sGoldsprayup2", 4, 16},  {"sBoss", 26, 26},
      {"sBossShadow", 1, 1},   {"sBossBack", 1, 1},       {"s_effect_unlock", 1, 1},
      {"sRadialSpin", 1, 1},   {"sUnlockedPage", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture& p = get(c.name);
    EXPECT_GE(p.frame_count(), c.min_frames);
    EXPECT_LE(p.frame_count(), c.max_frames);
    for (const Image& f : p.frames) {
      EXPECT_EQ(f.w, p.w);
      EXPECT_EQ(f.h, p.h);
      EXPECT_EQ(f.px.size(), size_t(f.w) * size_t(f.h));
      EXPECT_GT(opaque(f), 0);
    }
  }
}

TEST_F(MarketArt, CharactersAreAllDifferent) {
  for (const char* name : {"sCustomer", "sBoss", "sUnlockextra"}) {
    SCOPED_TRACE(name);
    const Picture& p = get(name);
    std::set<std::vector<uint8_t>> seen;
    for (const Image& f : p.frames) {
      std::vector<uint8_t> bytes(f.px.size() * 4);
      for (size_t i = 0; i < f.px.size(); ++i)
        bytes[i * 4] = f.px[i].r, bytes[i * 4 + 1] = f.px[i].g, bytes[i * 4 + 2] = f.px[i].b,
                  bytes[i * 4 + 3] = f.px[i].a;
      EXPECT_TRUE(seen.insert(bytes).second) << "a repeated frame";
    }
  }
}

TEST_F(MarketArt, CustomersFitTheirSlotAndBossesStandTaller) {
  const Picture& c = get("sCustomer");
  const Picture& b = get("sBoss");
  // Customers stand 32 units apart.
  EXPECT_LE(c.w, 32);
  EXPECT_GE(c.h, 40);
  EXPECT_LE(c.h, 50);
  EXPECT_GT(b.w, c.w);
  EXPECT_GT(b.h, c.h);
  int least_boss = 1 << 30, most_customer = 0;
  for (auto& f : b.frames) least_boss = std::min(least_boss, opaque(f));
  for (auto& f : c.frames) most_customer = std::max(most_customer, opaque(f));
  EXPECT_GT(least_boss, most_customer);
}

// Shadows are drawn at the figure's own position, so with the same origin their ellipse must lie
// under the feet of every frame.
TEST_F(MarketArt, FeetStandOnTheirShadows) {
  struct Case {
    const char* figure;
    const char* shadow;
  };
  for (const Case& c : {Case{"sCustomer", "sCustomerShadow"}, Case{"sBoss", "sBossShadow"}}) {
    SCOPED_TRACE(c.figure);
    const Picture& fig = get(c.figure);
    const Picture& sh = get(c.shadow);
    int shadow_feet = bottom_row(sh.frames[0]) - sh.yorig;
    for (size_t i = 0; i < fig.frames.size(); ++i) {
      SCOPED_TRACE(i);
      int feet = bottom_row(fig.frames[i]) - fig.yorig;
      EXPECT_NEAR(feet, shadow_feet, 2);
      EXPECT_LT(fig.yorig, fig.h);  // the origin lies inside the figure, so pulses stay centred
      EXPECT_EQ(fig.xorig * 2, fig.w);
    }
  }
}

// The counters write their number from 1 (gold) or 2 (gems) units right of and 7 above their
// position; the plate must be under that line in every frame, and the coin or gem left of it.
TEST_F(MarketArt, CounterNumbersSitOnThePlate) {
  struct Case {
    const char* name;
    int dx, digits;  // room for this many digits of about 4 units
  };
  for (const Case& c : {Case{"sGoldhud", 1, 9}, Case{"sGems", 2, 6}}) {
    SCOPED_TRACE(c.name);
    const Picture& p = get(c.name);
    for (const Image& f : p.frames) {
      for (int x = p.xorig + c.dx; x < p.xorig + c.dx + 4 * c.digits; ++x)
        for (int y = p.yorig - 7; y <= p.yorig; ++y) ASSERT_GT(f.at(x, y).a, 0) << x << "," << y;
      // Something bright (gold or the gem) stands left of the origin.
      int bright = 0;
      for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.xorig; ++x) bright += f.at(x, y).a > 0 && f.at(x, y).g > 120;
      EXPECT_GE(bright, 8);
    }
  }
}

// The small font outlines its digits in a near-black, and neighbours' outlines run together.
// The rows the counter's number covers must be one colour, and that colour the outline's, or the
// number shows up sitting in a box of another shade.
TEST_F(MarketArt, CounterNumberRowsAreOneFaceTheColourOfTheFontOutline) {
  eng::Assets fonts;
  art::build_fonts(fonts);
  std::map<uint32_t, int> seen;
  for (const Image& g : pic(fonts, "sFont1").frames)
    for (auto& px : g.px)
      if (px.a == 255 && px.r + px.g + px.b < 3 * 100) ++seen[uint32_t(px.r) << 16 | uint32_t(px.g) << 8 | px.b];
  ASSERT_FALSE(seen.empty());
  uint32_t ink = 0;
  int most = 0;
  for (auto& [c, n] : seen)
    if (n > most) most = n, ink = c;

  struct Case {
    const char* name;
    int dx, digits;
  };
  for (const Case& c : {Case{"sGoldhud", 1, 9}, Case{"sGems", 2, 6}}) {
    SCOPED_TRACE(c.name);
    const Picture& p = get(c.name);
    for (size_t i = 0; i < p.frames.size(); ++i) {
      const Image& f = p.frames[i];
      for (int y = p.yorig - 7; y <= p.yorig + 1; ++y)
        for (int x = p.xorig + c.dx; x < p.xorig + c.dx + 4 * c.digits; ++x) {
          const eng::Rgba px = f.at(x, y);
          ASSERT_EQ(uint32_t(px.r) << 16 | uint32_t(px.g) << 8 | px.b, ink) << "frame " << i << " at " << x << "," << y;
        }
    }
  }
}

// Frame 0 carries a crop's name in big letters from 22 below the middle (shadow 3 lower); frame 1
// the finishing message in small letters from 15 below (about 9 tall, shadow 5 lower). Each text
// must lie on the red of its ribbon, not on the ribbon's lit or dark edge.
TEST_F(MarketArt, CardRibbonsHoldTheirTexts) {
  const Picture& card = get("sUnlockedPage");
  ASSERT_EQ(card.frame_count(), 2);
  struct Case {
    int frame, first, last;  // rows below the middle the text and its shadow cover
  };
  const eng::Rgba red = card.frames[0].at(card.xorig, card.yorig + 28);
  for (const Case& c : {Case{0, 22, 40}, Case{1, 15, 28}}) {
    SCOPED_TRACE(c.frame);
    const Image& f = card.frames[size_t(c.frame)];
    for (int y = c.first; y <= c.last; ++y)
      for (int x = card.xorig - 60; x <= card.xorig + 60; ++x) ASSERT_EQ(f.at(x, card.yorig + y), red) << x << "," << y;
  }
  // Both keep the spotlight where the crop or the title stands.
  EXPECT_EQ(card.frames[0].at(card.xorig, card.yorig - 25), card.frames[1].at(card.xorig, card.yorig - 25));
}

TEST_F(MarketArt, LightsAndCardsTurnAboutTheirMiddle) {
  for (const char* name : {"s_effect_unlock", "sRadialSpin", "sUnlockedPage", "sGoldCollected",
                           "sGoldSprayup", "sGoldsprayup2"}) {
    SCOPED_TRACE(name);
    const Picture& p = get(name);
    EXPECT_EQ(p.xorig * 2, p.w);
    EXPECT_EQ(p.yorig * 2, p.h);
  }
  // The spinning backdrop is drawn at 110 % over the view: it must reach the corners of a
  // 304 x 406 view when turned, so its radius is at least half the view's height.
  const Picture& spin = get("sRadialSpin");
  EXPECT_GE(spin.w * 1.1 / 2, 406 / 2.0);
  // The unlock card holds the crop raised above its middle and the name and word below it.
  const Picture& card = get("sUnlockedPage");
  EXPECT_GE(card.h / 2, 47 + 10);
  EXPECT_GT(card.frames[0].at(card.xorig, card.yorig + 22).a, 0);
  EXPECT_GT(card.frames[0].at(card.xorig, card.yorig - 25).a, 0);
}

TEST(MarketArtCrops, TakesTheShopIconsWhenTheyAreThere) {
  // A shop icon strip registered before the market's pictures: the crop strip copies it so the
  // two stack exactly.
  eng::Assets a;
  Picture icons;
  icons.name = "sBuyIcons";
  icons.w = 5, icons.h = 4, icons.xorig = 2, icons.yorig = 3;
  for (int i = 0; i < 26; ++i) {
    Image f(5, 4);
    f.at(i % 5, i / 5 % 4) = eng::Rgba{uint8_t(10 * i), 200, 30, 255};
    icons.frames.push_back(f);
  }
  a.add_picture(icons);
  art::build_market(a);
  const Picture& extra = pic(a, "sUnlockextra");
  ASSERT_EQ(extra.frame_count(), 26);
  EXPECT_EQ(extra.w, 5);
  EXPECT_EQ(extra.h, 4);
  EXPECT_EQ(extra.xorig, 2);
  EXPECT_EQ(extra.yorig, 3);
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(extra.frames[size_t(i)].px, icons.frames[size_t(i)].px) << i;

  // A strip of another length is not a crop strip: the market paints its own.
  eng::Assets b;
  icons.frames.resize(3);
  b.add_picture(icons);
  art::build_market(b);
  const Picture& own = pic(b, "sUnlockextra");
  EXPECT_EQ(own.frame_count(), 26);
  EXPECT_NE(own.w, 5);
}

}  // namespace
