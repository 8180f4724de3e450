// The fonts and the scenery pictures: names, frame counts, glyph strips, seamless tiling and
// the shapes other code relies on (the level bar's fill, the solid layer bottoms).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "engine/assets.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"

namespace {

const eng::Assets& built() {
  static const eng::Assets* a = [] {
    auto* assets = new eng::Assets;
    art::build_fonts(*assets);
    art::build_scenery(*assets);
    return assets;
  }();
  return *a;
}

const eng::Picture& pic(const char* name) {
  const eng::Picture* p = built().picture(built().sprite(name));
  if (!p) {
    ADD_FAILURE() << "missing picture " << name;
    static const eng::Picture none;
    return none;
  }
  return *p;
}

bool any_opaque(const eng::Image& im) {
  return std::any_of(im.px.begin(), im.px.end(), [](eng::Rgba c) { return c.a > 0; });
}

// Opaque bounding box of a frame: left, top, right, bottom (right < left when empty).
struct Box {
  int l, t, r, b;
};
Box opaque_box(const eng::Image& im) {
  Box bx{im.w, im.h, -1, -1};
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a) {
        bx.l = std::min(bx.l, x);
        bx.t = std::min(bx.t, y);
        bx.r = std::max(bx.r, x);
        bx.b = std::max(bx.b, y);
      }
  return bx;
}

int pixel_distance(eng::Rgba a, eng::Rgba b) {
  if (!a.a) a = {};
  if (!b.a) b = {};
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

// A picture designed to repeat: the join from its last column back to its first must look like
// any join between neighbouring columns inside it. The seam may differ no more than the 99th
// percentile of the inner joins (dithering makes every join differ a little). `by_rows` checks
// the join from the bottom row to the top instead.
::testing::AssertionResult joins_seamlessly(const eng::Image& im, bool by_rows = false) {
  const int n = by_rows ? im.h : im.w, m = by_rows ? im.w : im.h;
  auto px = [&](int i, int j) { return by_rows ? im.at(j, i) : im.at(i, j); };
  auto join = [&](int a, int b) {
    long s = 0;
    for (int j = 0; j < m; ++j) s += pixel_distance(px(a, j), px(b, j));
    return s;
  };
  std::vector<long> inner;
  for (int i = 0; i + 1 < n; ++i) inner.push_back(join(i, i + 1));
  std::sort(inner.begin(), inner.end());
  long limit = inner[size_t(double(inner.size() - 1) * 0.99)];
  long seam = join(n - 1, 0);
  if (seam <= limit) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "seam differs by " << seam << ", inner joins by at most " << limit;
}

TEST(SeamCheck, TellsAPeriodicSilhouetteFromOneThatJumpsAtTheEdge) {
  auto layer = [](auto top) {
    eng::Image im(64, 40);
    for (int x = 0; x < 64; ++x)
      for (int y = top(x); y < 40; ++y) im.at(x, y) = eng::Rgba{90, 160, 70, 255};
    return im;
  };
  const double tau = 6.283185307179586;
  EXPECT_TRUE(joins_seamlessly(layer([&](int x) { return 12 + int(std::lround(6 * std::sin(tau * x / 64))); })));
  EXPECT_FALSE(joins_seamlessly(layer([](int x) { return 6 + x / 4; })));  // a ramp: jumps 16 rows
  eng::Image gap = layer([](int) { return 10; });
  for (int y = 0; y < 40; ++y) gap.at(63, y) = {};  // a transparent last column
  EXPECT_FALSE(joins_seamlessly(gap));
}

TEST(Scenery, EveryPictureExistsWithItsFrames) {
  struct Case {
    const char* name;
    int frames;  // exact count, or at least this many when `at_least`
    bool at_least;
  };
  const Case cases[] = {
      {"sMenuBg", 9, false},          {"sSplash2", 1, false},       {"sSplash", 1, false},
      {"sBlackPixel", 1, false},      {"sBackground", 11, false},   {"sGround", 1, false},
      {"s_levelBar", 2, false},       {"bg1", 8, true},             {"sGrass", 3, true},
      {"sClouds", 3, true},           {"sCreateparticle", 4, true}, {"s_merge_particle", 4, true},
      {"sDust", 4, true},             {"sPoof", 4, true},           {"sSparkle", 4, true},
      {"sSparkle2", 4, true},         {"sSparkle1", 4, true},       {"sLeafparticle", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::Picture& p = pic(c.name);
    if (c.at_least) {
      EXPECT_GE(p.frame_count(), c.frames);
    } else {
      EXPECT_EQ(p.frame_count(), c.frames);
    }
    for (int i = 0; i < p.frame_count(); ++i) {
      const eng::Image& f = p.frames[size_t(i)];
      EXPECT_EQ(f.w, p.w) << "frame " << i;
      EXPECT_EQ(f.h, p.h) << "frame " << i;
      EXPECT_TRUE(any_opaque(f)) << "frame " << i << " is empty";
    }
    EXPECT_TRUE(p.xorig >= 0 && p.xorig < std::max(p.w, 1) && p.yorig >= 0 && p.yorig < std::max(p.h, 1))
        << "origin " << p.xorig << "," << p.yorig << " outside " << p.w << "x" << p.h;
  }
}

struct FontCase {
  const char* strip;
  const char* glyphs;
  int sep;
  int min_h, max_h;  // the strip's height (the font's line height)
  bool tinted;       // drawn with a colour by the game, so its fill must be white
};
const FontCase kFonts[] = {
    {"sFont1", " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1, 7, 10, true},
    {"sFontMoney", " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1, 7, 10, false},
    {"sFont2", " :.-,+/$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1, 9, 13, true},
    {"sFontGold", ":.-,+$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -2, 16, 19, false},
    {"sFontBig", "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?", -2, 14, 18, true},
    {"sFontBig2", ":.-,+/$!?0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -2, 10, 13, true},
};

TEST(Fonts, OneFramePerGlyphAndEveryGlyphButTheSpaceIsInked) {
  for (const FontCase& fc : kFonts) {
    SCOPED_TRACE(fc.strip);
    const eng::Picture& p = pic(fc.strip);
    const std::string_view g = fc.glyphs;
    ASSERT_EQ(p.frame_count(), int(g.size()));
    EXPECT_GE(p.h, fc.min_h);
    EXPECT_LE(p.h, fc.max_h);
    for (size_t i = 0; i < g.size(); ++i) {
      const eng::Image& f = p.frames[i];
      EXPECT_EQ(f.w, p.w);
      EXPECT_EQ(f.h, p.h);
      if (g[i] == ' ') {
        EXPECT_FALSE(any_opaque(f)) << "the space must be blank";
      } else {
        EXPECT_TRUE(any_opaque(f)) << "glyph '" << g[i] << "' is blank";
      }
    }
  }
}

// Glyphs must keep clear of each other at the font's separation: drawn side by side, the fills
// of neighbours never touch (one dark column at least between them), however the glyphs sit
// in their frames.
TEST(Fonts, NeighbouringGlyphsKeepADarkColumnBetweenTheirFills) {
  for (const FontCase& fc : kFonts) {
    SCOPED_TRACE(fc.strip);
    eng::Font f = eng::make_font(built(), built().sprite(fc.strip), fc.glyphs, fc.sep);
    ASSERT_TRUE(f.valid());
    const eng::Picture& p = pic(fc.strip);
    for (size_t i = 0; i < p.frames.size(); ++i) {
      if (fc.glyphs[i] == ' ') continue;
      const eng::Image& im = p.frames[i];
      const int l = f.glyph_left[i], r = l + f.glyph_width[i] - 1;
      // The outermost opaque columns are outline or shadow: dark, never fill.
      for (int x : {l, r}) {
        int extra = fc.sep == -2 && x == r ? 1 : 0;  // with -2 the shadow column overlaps too
        for (int k = 0; k <= extra; ++k)
          for (int y = 0; y < im.h; ++y) {
            eng::Rgba c = im.at(x - k, y);
            EXPECT_TRUE(c.a == 0 || c.r + c.g + c.b < 3 * 90)
                << "glyph '" << fc.glyphs[i] << "' has a light pixel in edge column " << x - k;
          }
      }
    }
  }
}

TEST(Fonts, TintedFontsAreWhiteAndTheCurrencyMarksAreColoured) {
  for (const FontCase& fc : kFonts) {
    SCOPED_TRACE(fc.strip);
    const eng::Picture& p = pic(fc.strip);
    const std::string_view g = fc.glyphs;
    for (size_t i = 0; i < g.size(); ++i) {
      const eng::Image& f = p.frames[i];
      int lightest = 0, colourful = 0;
      for (const eng::Rgba& c : f.px) {
        if (!c.a) continue;
        lightest = std::max(lightest, c.r + c.g + c.b);
        colourful = std::max(colourful, std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}));
      }
      if (g[i] == ',' || g[i] == '$') {
        EXPECT_GE(colourful, 80) << "currency mark '" << g[i] << "' should be in colour";
      } else if (fc.tinted && std::isalnum(static_cast<unsigned char>(g[i]))) {
        EXPECT_EQ(lightest, 3 * 255) << "glyph '" << g[i] << "' should be white where the game tints it";
      }
    }
  }
}

// The tray draws its prices in the gold font at 75 %. At one pixel per unit every digit must
// still read there, wherever the text lands between pixels: no two digits may come out alike,
// and the digits with a hole keep it.
TEST(Fonts, GoldDigitsStayDistinctAtTheTraysScale) {
  const eng::Font f = eng::make_font(built(), built().sprite("sFontGold"),
                                     ":.-,+$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -2);
  ASSERT_TRUE(f.valid());
  eng::Canvas c(built());
  auto fill_of = [&](char d, double phase) {
    c.begin_frame({0, 0, 16, 16}, 1);
    eng::TextStyle st;
    st.xscale = st.yscale = 0.75;
    c.text(f, 2 + phase, 2 + phase, std::string(1, d), st);
    std::vector<std::string> rows;
    const eng::Image& fb = c.framebuffer();
    for (int y = 0; y < fb.h; ++y) {
      std::string r;
      for (int x = 0; x < fb.w; ++x) {
        const eng::Rgba p = fb.at(x, y);
        r += p.a && p.r > 200 && p.g > 120 ? '#' : '.';  // the gold fill, not its dark rim
      }
      rows.push_back(r);
    }
    return rows;
  };
  // A dark pixel with fill to its left, right, above and below.
  auto has_hole = [](const std::vector<std::string>& g) {
    auto fill_in_column = [&g](size_t x, size_t from, size_t to) {
      for (size_t y = from; y < to; ++y)
        if (g[y][x] == '#') return true;
      return false;
    };
    for (size_t y = 1; y + 1 < g.size(); ++y)
      for (size_t x = 1; x + 1 < g[y].size(); ++x)
        if (g[y][x] == '.' && g[y].find('#') < x && g[y].rfind('#') > x && fill_in_column(x, 0, y) &&
            fill_in_column(x, y + 1, g.size()))
          return true;
    return false;
  };
  for (double phase : {0.0, 0.25, 0.5, 0.75}) {
    SCOPED_TRACE(phase);
    std::vector<std::vector<std::string>> seen;
    for (char d = '0'; d <= '9'; ++d) {
      const auto g = fill_of(d, phase);
      for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_NE(g, seen[k]) << "'" << d << "' looks like '" << char('0' + k) << "'";
      if (d == '0' || d == '6' || d == '8' || d == '9') {
        EXPECT_TRUE(has_hole(g)) << "'" << d << "' lost its hole";
      }
      seen.push_back(g);
    }
  }
}

TEST(Scenery, TilingLayersJoinSeamlessly) {
  const eng::Picture& bg = pic("sBackground");
  ASSERT_EQ(bg.frame_count(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(joins_seamlessly(bg.frames[size_t(i)])) << "sBackground frame " << i;
  const eng::Picture& row = pic("bg1");
  for (int i = 0; i < row.frame_count(); ++i) EXPECT_TRUE(joins_seamlessly(row.frames[size_t(i)])) << "bg1 frame " << i;
  const eng::Picture& ground = pic("sGround");
  ASSERT_EQ(ground.frame_count(), 1);
  EXPECT_TRUE(joins_seamlessly(ground.frames[0]));
  EXPECT_TRUE(joins_seamlessly(ground.frames[0], true)) << "the ground tiles downwards too";
}

// The backdrop layers are tiled vertically as well: every layer except the sky and the
// birds/haze is solid from the field's edge (room y 128) to its bottom, and clear above its
// silhouette; the sky is solid everywhere, and so is the ground tile.
TEST(Scenery, BackdropLayersAreSolidBelowAndClearAbove) {
  const eng::Picture& bg = pic("sBackground");
  ASSERT_GT(bg.h, 130);
  auto row_full = [](const eng::Image& im, int y) {
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a != 255) return false;
    return true;
  };
  auto row_clear = [](const eng::Image& im, int y) {
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a) return false;
    return true;
  };
  for (int f : {0, 1, 2, 3, 5, 6, 7}) {
    for (int y = 128; y < bg.h; ++y) ASSERT_TRUE(row_full(bg.frames[size_t(f)], y)) << "frame " << f << " row " << y;
    EXPECT_TRUE(row_clear(bg.frames[size_t(f)], 16)) << "frame " << f << " covers the sky at the view's top";
  }
  for (int y = 0; y < bg.h; ++y) ASSERT_TRUE(row_full(bg.frames[4], y)) << "sky row " << y;
  for (int f : {8, 9, 10}) EXPECT_TRUE(row_clear(bg.frames[size_t(f)], 0)) << "frame " << f;
  const eng::Image& ground = pic("sGround").frames[0];
  for (int y = 0; y < ground.h; ++y) ASSERT_TRUE(row_full(ground, y)) << "ground row " << y;
  // The grass row is drawn at room y -10 and must cover the seam at the field's top (y 128).
  const eng::Image& row = pic("bg1").frames[7];
  EXPECT_TRUE(row_full(row, 128 + 10));
  EXPECT_TRUE(row_clear(row, 0));
}

TEST(Scenery, SplashLayersCoverTheViewAsTheySettle) {
  const eng::Picture& m = pic("sMenuBg");
  ASSERT_EQ(m.frame_count(), 9);
  EXPECT_GE(m.w, 304) << "as wide as the desktop view";
  EXPECT_GE(m.h, 406) << "as tall as the view";
  auto opaque_rows = [](const eng::Image& im, int y0) {
    for (int y = y0; y < im.h; ++y)
      for (int x = 0; x < im.w; ++x)
        if (im.at(x, y).a != 255) return false;
    return true;
  };
  EXPECT_TRUE(opaque_rows(m.frames[0], 0)) << "the sky fills the whole frame";
  for (int f = 1; f <= 7; ++f) EXPECT_TRUE(opaque_rows(m.frames[size_t(f)], m.h - 40)) << "frame " << f;
  // Frame 8 is the mist, translucent in itself.
  bool translucent = false;
  for (const eng::Rgba& c : m.frames[8].px) translucent |= c.a > 0 && c.a < 255;
  EXPECT_TRUE(translucent);
}

// The title and the sun are drawn at 0.4 and 0.5 of their size, so they are made of 5 x 5 and
// 2 x 2 blocks that reduce to whole pixels.
TEST(Scenery, SplashPicturesReduceToWholePixels) {
  struct Case {
    const char* name;
    int block;
  };
  for (const Case& c : {Case{"sSplash", 5}, Case{"sSplash2", 2}}) {
    SCOPED_TRACE(c.name);
    const eng::Picture& p = pic(c.name);
    ASSERT_EQ(p.frame_count(), 1);
    const eng::Image& im = p.frames[0];
    EXPECT_EQ(im.w % c.block, 0);
    EXPECT_EQ(im.h % c.block, 0);
    int broken = 0;
    for (int y = 0; y < im.h; ++y)
      for (int x = 0; x < im.w; ++x)
        if (!(im.at(x, y) == im.at(x - x % c.block, y - y % c.block))) ++broken;
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(p.xorig, p.w / 2);
    EXPECT_EQ(p.yorig, p.h / 2);
  }
  const eng::Picture& px = pic("sBlackPixel");
  ASSERT_EQ(px.frame_count(), 1);
  EXPECT_EQ(px.w, 1);
  EXPECT_EQ(px.h, 1);
  EXPECT_EQ(px.frames[0].at(0, 0), (eng::Rgba{255, 255, 255, 255})) << "white, so a tint gives its colour";
}

TEST(Scenery, LevelBarFillLiesInsideTheEmptyBar) {
  const eng::Picture& p = pic("s_levelBar");
  ASSERT_EQ(p.frame_count(), 2);
  EXPECT_EQ(p.w, 46) << "drawn from the view's centre - 23";
  EXPECT_EQ(p.xorig, 0);
  EXPECT_EQ(p.yorig, 0);
  Box bar = opaque_box(p.frames[0]), fill = opaque_box(p.frames[1]);
  ASSERT_GE(fill.r, fill.l) << "the fill is empty";
  EXPECT_GT(fill.l, bar.l);
  EXPECT_GT(fill.t, bar.t);
  EXPECT_LT(fill.r, bar.r);
  EXPECT_LT(fill.b, bar.b);
  // Every fill pixel lies on the bar's trough, so a part of the fill never shows beside it.
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (p.frames[1].at(x, y).a) {
        EXPECT_EQ(p.frames[0].at(x, y).a, 255) << x << "," << y;
      }
}

TEST(Scenery, GenerationIsRepeatable) {
  eng::Assets again;
  art::build_fonts(again);
  art::build_scenery(again);
  const eng::Assets& first = built();
  ASSERT_EQ(again.picture_count(), first.picture_count());
  for (int id = 1; id <= first.picture_count(); ++id) {
    const eng::Picture* a = first.picture(id);
    const eng::Picture* b = again.picture(again.sprite(a->name));
    ASSERT_NE(b, nullptr) << a->name;
    ASSERT_EQ(a->frames.size(), b->frames.size()) << a->name;
    for (size_t f = 0; f < a->frames.size(); ++f) EXPECT_TRUE(a->frames[f].px == b->frames[f].px) << a->name << " " << f;
  }
}

}  // namespace
