// Every font at every size the game draws it, on every render scale the desktop and the browser
// use: each glyph drawn alone keeps every row and column of its strip, looks the same wherever it
// stands, and stays unlike every other glyph.
//
// Render scale 1 (farmsim's default, not used for play) has less than one pixel per font pixel
// for text drawn under 100 %, and there a 3 x 5 face cannot keep everything: LosesAtRenderScaleOne
// says what goes (and so does the fonts section of src/art/README.md).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/assets.h"
#include "engine/render/canvas.h"

namespace {

struct FontCase {
  const char* name;
  const char* strip;
  const char* glyphs;  // the game's glyph strings, frame by frame
  int sep;
  // The sizes the game draws it at, as (xscale, yscale).
  std::vector<std::pair<double, double>> sizes;
};

const std::vector<FontCase>& fonts() {
  static const std::vector<FontCase> f = {
      // Counters at 100 % and 90 %, the boss's line at 80 %, "Tap to continue" at 75 %, the
      // amounts customers and bosses ask for at 70 %.
      {"font1", "sFont1", " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1,
       {{1, 1}, {0.9, 0.9}, {0.8, 0.8}, {0.75, 0.75}, {0.7, 0.7}}},
      {"fontmoney", "sFontMoney",
       " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1, {{1, 1}}},
      // Customers' prices.
      {"font2", "sFont2", " :.-,+/$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1,
       {{1, 1}, {0.7, 0.7}}},
      // The tray's prices.
      {"fontgold", "sFontGold", ":.-,+$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -2,
       {{1, 1}, {0.75, 0.75}}},
      // Titles, and their shadows drawn a little larger.
      {"fontbig", "sFontBig", "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?", -2, {{1, 1}, {1.05, 1.025}}},
      // Names, "UNLOCKED!" and the last page's message at 70 %, the shadow of "UNLOCKED" at 72.5 %.
      {"fontbig2", "sFontBig2",
       ":.-,+/$!?0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -2,
       {{1, 1}, {0.7, 0.7}, {0.725, 0.725}}},
  };
  return f;
}

constexpr eng::Rgba kBack{1, 2, 3, 255};  // a colour no strip uses
constexpr eng::Color kBackColour{1, 2, 3};

using Grid = std::vector<std::vector<uint32_t>>;  // rows of pixels, 0 = nothing

uint32_t key(eng::Rgba c) {
  return c.a == 0 || c == kBack ? 0 : (uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
}

// The inked box of an image's part [x0, x1) x [y0, y1).
Grid crop(const eng::Image& im, int x0, int y0, int x1, int y1) {
  int l = x1, r = x0 - 1, t = y1, b = y0 - 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (key(im.at(x, y))) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
  Grid g;
  for (int y = t; y <= b; ++y) {
    g.emplace_back();
    for (int x = l; x <= r; ++x) g.back().push_back(key(im.at(x, y)));
  }
  return g;
}

// The grid with every run of equal neighbouring rows, then columns, kept once: what a glyph is at
// its own resolution, however many pixels each of its rows and columns were given.
Grid collapse(const Grid& g) {
  Grid rows;
  for (const auto& r : g)
    if (rows.empty() || rows.back() != r) rows.push_back(r);
  if (rows.empty()) return rows;
  Grid out(rows.size());
  for (size_t x = 0; x < rows[0].size(); ++x) {
    bool same = x > 0;
    for (size_t y = 0; y < rows.size() && same; ++y) same = rows[y][x] == rows[y][x - 1];
    if (same) continue;
    for (size_t y = 0; y < rows.size(); ++y) out[y].push_back(rows[y][x]);
  }
  return out;
}

std::string show(const Grid& g) {
  std::set<uint32_t> colours;
  for (const auto& r : g) colours.insert(r.begin(), r.end());
  const std::string marks = ".#o+=*%@abcdefgh";
  std::string out;
  for (const auto& r : g) {
    out += '\n';
    for (uint32_t v : r) out += marks[std::min<size_t>(marks.size() - 1, std::distance(colours.begin(), colours.find(v)))];
  }
  return out;
}

class FontSizes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = new eng::Assets;
    art::build_fonts(*assets_);
  }
  static void TearDownTestSuite() {
    delete assets_;
    assets_ = nullptr;
  }
  static eng::Font font(const FontCase& fc) {
    return eng::make_font(*assets_, assets_->sprite(fc.strip), fc.glyphs, fc.sep);
  }
  // Glyph c drawn alone at room (x, y) on render scale s.
  static Grid drawn(const eng::Font& f, char c, double x, double y, int s, std::pair<double, double> size) {
    const int w = 40, h = 40;
    eng::Canvas canvas(*assets_);
    canvas.begin_frame({0, 0, double(w), double(h)}, s);
    canvas.rect(0, 0, w, h, kBackColour, 1);
    eng::TextStyle st;
    st.xscale = size.first;
    st.yscale = size.second;
    canvas.text(f, x, y, std::string(1, c), st);
    const eng::Image& fb = canvas.framebuffer();
    return crop(fb, 0, 0, fb.w, fb.h);
  }
  // Glyph c as its strip has it.
  static Grid strip(const eng::Font& f, char c) {
    const int fr = f.frame_of[static_cast<unsigned char>(c)];
    const eng::Image& im = assets_->picture(f.strip)->frames[size_t(fr)];
    return crop(im, 0, 0, im.w, im.h);
  }
  static eng::Assets* assets_;
};

eng::Assets* FontSizes::assets_ = nullptr;

// Where a glyph is put: whole units, and points a fraction of a pixel off them.
const double kOffsets[][2] = {{3, 3}, {3.3, 3.6}, {3.55, 3.15}, {3.8, 3.85}, {3.1, 3.45}};

TEST_F(FontSizes, EveryGlyphKeepsItsStrokesLooksTheSameAndStaysUnlikeTheOthers) {
  for (const FontCase& fc : fonts()) {
    const eng::Font f = font(fc);
    ASSERT_TRUE(f.valid()) << fc.name;
    ASSERT_EQ(int(std::string(fc.glyphs).size()), assets_->picture(f.strip)->frame_count()) << fc.name;
    for (const auto& size : fc.sizes)
      for (int s : {2, 3, 4}) {
        SCOPED_TRACE(std::string(fc.name) + " at " + std::to_string(size.first) + " x " +
                     std::to_string(size.second) + ", render scale " + std::to_string(s));
        std::vector<std::pair<char, Grid>> seen;
        for (char c : std::string(fc.glyphs)) {
          if (c == ' ') continue;
          const Grid own = collapse(strip(f, c));
          const Grid first = drawn(f, c, kOffsets[0][0], kOffsets[0][1], s, size);
          // Every row and column of the glyph is still there, in its order: merging the pixels
          // each was given gives back the strip's glyph.
          EXPECT_EQ(show(collapse(first)), show(own)) << "'" << c << "' lost a row or a column";
          for (const auto& at : kOffsets)
            EXPECT_EQ(drawn(f, c, at[0], at[1], s, size), first)
                << "'" << c << "' at " << at[0] << ", " << at[1] << " differs from at 3, 3";
          for (const auto& [d, g] : seen) EXPECT_NE(g, first) << "'" << c << "' looks like '" << d << "'";
          seen.emplace_back(c, first);
        }
      }
  }
}

// Neighbours overlap by the font's separation: each glyph's rim falls on its neighbour's rim and
// never on its strokes, so in a word every glyph keeps its inside whole.
TEST_F(FontSizes, NeighboursNeverCoverEachOthersStrokes) {
  auto frame = [](const eng::Font& f, double x, double y, int s, std::pair<double, double> size,
                  const std::string& text) {
    eng::Canvas canvas(*assets_);
    canvas.begin_frame({0, 0, 60, 40}, s);
    canvas.rect(0, 0, 60, 40, kBackColour, 1);
    eng::TextStyle st;
    st.xscale = size.first;
    st.yscale = size.second;
    canvas.text(f, x, y, text, st);
    return canvas.framebuffer();
  };
  auto light = [](eng::Rgba c) { return c != kBack && 299 * c.r + 587 * c.g + 114 * c.b >= 128000; };
  for (const FontCase& fc : fonts()) {
    const eng::Font f = font(fc);
    for (const auto& size : fc.sizes)
      for (int s : {2, 3, 4})
        for (const char* pair : {"ee", "88", "ad", "1l", "$5", "Bo", "WM"}) {
          if (f.frame_of[static_cast<unsigned char>(pair[0])] < 0 ||
              f.frame_of[static_cast<unsigned char>(pair[1])] < 0)
            continue;
          SCOPED_TRACE(std::string(fc.name) + " \"" + pair + "\" at " + std::to_string(size.first) +
                       ", render scale " + std::to_string(s));
          for (const auto& at : kOffsets) {
            const eng::Image a = frame(f, at[0], at[1], s, size, std::string(1, pair[0]));
            const eng::Image both = frame(f, at[0], at[1], s, size, pair);
            // Up to the first glyph's last light column, the pair shows the first glyph alone.
            int first_x = both.w, last_fill = -1;  // the pair's first inked column; the first
            for (int y = 0; y < a.h; ++y)          // glyph's last light column
              for (int x = 0; x < a.w; ++x) {
                if (key(a.at(x, y))) first_x = std::min(first_x, x);
                if (light(a.at(x, y))) last_fill = std::max(last_fill, x);
              }
            ASSERT_GE(last_fill, 0);
            for (int y = 0; y < a.h; ++y)
              for (int x = first_x; x <= last_fill; ++x)
                ASSERT_EQ(key(both.at(x, y)), key(a.at(x, y)))
                    << "the second glyph covers the first at " << x << ", " << y;
          }
        }
  }
}

// What render scale 1 loses. Under 100 % the small face has fewer pixels than rows and columns:
// of its 9 rows (outline, 5 of capitals, 2 of descenders, outline) 90 % keeps 8 and drops the
// bottom outline; 80 % and 75 % keep 7, dropping the lower descender row too (g, j, p, q, y lose
// their tail's last row); 70 % keeps 6, the capitals and one descender row, with no outline
// above or below. Across, a glyph 3 columns wide with its outline gets 3 pixels to the next
// glyph at 75 % to 90 % (sometimes 4 at 90 %) and 2 or 3 at 70 %: the outline between neighbours
// is kept, so one or two of its columns go (at 3 pixels the last, which reads as a C for an O
// and an E for an 8). Counting a glyph as whole when all its rows and columns are still there,
// and writing down the pairs that come out alike:
TEST_F(FontSizes, LosesAtRenderScaleOne) {
  struct Loss {
    double size;
    int whole;          // of the 71 glyphs
    const char* alike;  // pairs that come out the same, by the later glyph of each
  };
  const Loss losses[] = {{0.9, 58, "HN"}, {0.8, 8, ".- ac"}, {0.75, 4, "ac !i"}, {0.7, 2, "HN ac !i"}};
  const eng::Font f = font(fonts()[0]);
  const std::string glyphs = fonts()[0].glyphs;
  for (const Loss& l : losses) {
    SCOPED_TRACE(l.size);
    int whole = 0;
    std::vector<std::pair<char, Grid>> seen;
    std::string alike;
    for (char c : glyphs) {
      if (c == ' ') continue;
      const Grid g = drawn(f, c, 3, 3, 1, {l.size, l.size});
      if (collapse(g) == collapse(strip(f, c))) ++whole;
      for (const auto& [d, h] : seen)
        if (h == g) alike += std::string(alike.empty() ? "" : " ") + d + c;
      seen.emplace_back(c, g);
    }
    EXPECT_EQ(whole, l.whole);
    // Digits, "$", "/" and "x" (every amount and price) stay unlike each other at every size.
    EXPECT_EQ(alike, l.alike);
  }
}

}  // namespace
