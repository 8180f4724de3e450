/*
 * Draws short strings with tiny hand-made glyph strips and compares every pixel with a grid of
 * letters. The fixture registers the strip, font() turns it into a font, frame() begins a canvas
 * of a given size, and shot() gives back the drawn pixels as text. Layout, colour and uneven sizes
 * are checked this way. The measuring functions are checked against the same glyph widths, so
 * drawing and measuring have to agree.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using eng::Canvas;
using eng::Font;
using eng::HAlign;
using eng::TextStyle;
using eng::VAlign;
using render_test::RenderTest;

class TextTest : public RenderTest {
 protected:
  eng::SpriteId glyph_strip = 0;
  void SetUp() override {
    // Frames 4 x 3: a space, "A" two columns wide one column in, "B" three wide, "." one
    // dot in the last column.
    glyph_strip = strip("sGlyphs", {
                                       {"    ", "    ", "    "},
                                       {" ## ", " ## ", " ## "},
                                       {"### ", "# # ", "### "},
                                       {"    ", "    ", "   #"},
                                   });
  }
  // The characters match the strip's frames by position, so a glyph string without the leading
  // space needs a strip without the space frame; otherwise A would show the empty frame.
  Font font(int sep, const char* glyphs = " AB.") {
    if (std::string(glyphs) == " AB.") return eng::make_font(assets, glyph_strip, glyphs, sep);
    // The same glyphs without a space frame.
    auto s = strip("sNoSpace", {
                                   {" ## ", " ## ", " ## "},
                                   {"### ", "# # ", "### "},
                                   {"    ", "    ", "   #"},
                               });
    return eng::make_font(assets, s, glyphs, sep);
  }
};

TEST_F(TextTest, FontMeasuresProportionalGlyphs) {
  Font f = font(1);
  ASSERT_TRUE(f.valid());
  EXPECT_EQ(f.line_height, 3);
  EXPECT_EQ(f.space_width, 1);
  EXPECT_EQ(f.frame_of['A'], 1);
  EXPECT_EQ(f.frame_of['z'], -1);
  // Both lists follow the frame order. The left is the first inked column, so A starts at 1 and
  // the dot at 3, and the width counts only the inked span.
  EXPECT_EQ(f.glyph_left, (std::vector<int>{0, 1, 0, 3}));
  EXPECT_EQ(f.glyph_width, (std::vector<int>{1, 2, 3, 1}));  // the empty space: a third high
  // More glyphs than frames: the extra characters are missing, not out of bounds.
  Font shortf = eng::make_font(assets, glyph_strip, " AB.xyz", 0);
  EXPECT_EQ(shortf.frame_of['x'], -1);
  Font none = eng::make_font(assets, 0, " AB", 0);
  EXPECT_FALSE(none.valid());
  frame(4, 3);
  canvas.text(none, 0, 0, "AB");
  EXPECT_EQ(Canvas::text_width(none, "AB"), 0);
  EXPECT_EQ(shot(), grid({"....", "....", "...."}));
}

TEST_F(TextTest, LaysOutGlyphsLinesAndAlignment) {
  // A takes 2 columns, then comes 1 of separation, then B from column 3 to 5. A's own blank first
  // column is cut off.
  const std::vector<std::string> ab = {"##.###......", "##.#.#......", "##.###......"};
  TextStyle plain;
  // A line_sep of -1 falls back to the font's line height: in the wrapped cases the second line
  // starts at row 3.
  auto style = [](HAlign h, VAlign v, int wrap = -1, int line_sep = -1) {
    TextStyle st;
    st.halign = h;
    st.valign = v;
    st.wrap_width = wrap;
    st.line_sep = line_sep;
    return st;
  };
  struct Case {
    const char* what;
    const char* glyphs;
    int sep;
    const char* text;
    // The anchor, which the alignment relates to the line: right-aligned at 12, the 6 wide AB
    // starts at 12 - 6 = 6; bottom-aligned at 5, the 3 high A starts at row 2.
    double x, y;
    TextStyle st;
    std::vector<std::string> expected;
  };
  // With separation -1, B starts at 2 - 1 = 1 and shares a column with A. A space costs its width
  // and a separation on both sides, so B lands at 2 + 1 + 1 + 1 = 5. At wrap width 7 the first two
  // letters of A A A take 2 + 1 + 1 + 1 + 2 = 7 and just fit. Centred lines are placed one at a
  // time: AB starts at 6 - 3 = 3, the lone A at 6 - 1 = 5.
  const Case cases[] = {
      {"separation between neighbours", " AB.", 1, "AB", 0, 0, plain, ab},
      {"negative separation overlaps",
       " AB.",
       -1,
       "AB",
       0,
       0,
       plain,
       {"####........", "##.#........", "####........"}},
      {"a space glyph",
       " AB.",
       1,
       "A B",
       0,
       0,
       plain,
       {"##...###....", "##...#.#....", "##...###...."}},
      {"a font without a space still parts words",
       "AB.",
       1,
       "A B",
       0,
       0,
       plain,
       {"##...###....", "##...#.#....", "##...###...."}},
      {"a missing character is skipped", " AB.", 1, "AzB", 0, 0, plain, ab},
      {"CR LF breaks the line",
       " AB.",
       1,
       "A.\r\nB",
       0,
       0,
       plain,
       {"##..........", "##..........", "##.#........", "###.........", "#.#.........",
        "###........."}},
      {"a lone LF breaks too",
       " AB.",
       1,
       "A\nB",
       0,
       0,
       plain,
       {"##..........", "##..........", "##..........", "###.........", "#.#.........",
        "###........."}},
      {"centred",
       " AB.",
       1,
       "AB",
       6,
       0,
       style(HAlign::Center, VAlign::Top),
       {"...##.###...", "...##.#.#...", "...##.###..."}},
      {"right-aligned",
       " AB.",
       1,
       "AB",
       12,
       0,
       style(HAlign::Right, VAlign::Top),
       {"......##.###", "......##.#.#", "......##.###"}},
      {"middle",
       " AB.",
       1,
       "A",
       0,
       3,
       style(HAlign::Left, VAlign::Middle),
       {"............", "##..........", "##..........", "##..........", "............"}},
      {"bottom",
       " AB.",
       1,
       "A",
       0,
       5,
       style(HAlign::Left, VAlign::Bottom),
       {"............", "............", "##..........", "##..........", "##.........."}},
      {"wrapped at spaces",
       " AB.",
       1,
       "A A A",
       0,
       0,
       style(HAlign::Left, VAlign::Top, 7),
       {"##...##.....", "##...##.....", "##...##.....", "##..........", "##..........",
        "##.........."}},
      {"a word wider than the width stands alone",
       " AB.",
       1,
       "B A",
       0,
       0,
       style(HAlign::Left, VAlign::Top, 2),
       {"###.........", "#.#.........", "###.........", "##..........", "##..........",
        "##.........."}},
      {"line separation between line tops",
       " AB.",
       1,
       "A\r\nA",
       0,
       0,
       style(HAlign::Left, VAlign::Top, -1, 4),
       {"##..........", "##..........", "##..........", "............", "##..........",
        "##..........", "##.........."}},
      {"wrapped lines centred one by one",
       " AB.",
       1,
       "AB A",
       6,
       0,
       style(HAlign::Center, VAlign::Top, 6),
       {"...##.###...", "...##.#.#...", "...##.###...", ".....##.....", ".....##.....",
        ".....##....."}},
  };
  for (const Case& c : cases) {
    frame(12, int(c.expected.size()));
    canvas.text(font(c.sep, c.glyphs), c.x, c.y, c.text, c.st);
    EXPECT_EQ(shot(), grid(c.expected)) << c.what;
  }
}

TEST_F(TextTest, ScaleAndColour) {
  TextStyle st;
  st.xscale = 2;
  st.yscale = 2;
  st.color = eng::Color{255, 0, 0};
  frame(6, 6);
  canvas.text(font(1), 0, 0, "A", st);
  st.xscale = st.yscale = 1;
  st.color = eng::kWhite;
  st.alpha = 0.5;
  // Half-opaque white comes out as 128 in each channel, so that grey needs a letter before the
  // picture is compared.
  palette['h'] = eng::Rgba{128, 128, 128, 255};
  canvas.text(font(1), 4, 0, "A", st);
  EXPECT_EQ(shot(), grid({"rrrrhh", "rrrrhh", "rrrrhh", "rrrr..", "rrrr..", "rrrr.."}));
}

// Between whole multiples a glyph's rows and columns are cut by its strokes: a thin bar keeps a
// row below one pixel per font pixel wherever the text stands, and above it a glyph looks the
// same at every position.
TEST_F(TextTest, SizesBetweenWholeMultiplesKeepTheStrokes) {
  // An "H" whose bar is one row of five; plain sampling at 60 % drops it at some positions.
  auto h = strip("sH", {{"#.#", "#.#", "###", "#.#", "#.#"}});
  Font f = eng::make_font(assets, h, "H", 0);
  // Draws the H and returns only its inked rows, cropped to the ink, so results from different
  // positions can be compared directly. A canvas without ink gives an empty list.
  auto drawn = [&](double x, double y, int scale, double xsize, double ysize) {
    frame(8, 8, scale);
    TextStyle st;
    st.xscale = xsize;
    st.yscale = ysize;
    canvas.text(f, x, y, "H", st);
    std::vector<std::string> rows;
    const std::string s = shot();
    // Starts at 1 to step over the first character; the last row ends with the string, not with a
    // newline.
    for (size_t a = 1; a < s.size();) {  // the shot's rows that have ink
      size_t b = s.find('\n', a);
      if (b == std::string::npos) b = s.size();
      std::string r = s.substr(a, b - a);
      if (r.find('#') != std::string::npos) rows.push_back(r);
      a = b + 1;
    }
    size_t left = std::string::npos;  // from the glyph's first column
    // One common left edge for all rows keeps their offsets to one another. Each stored row has
    // ink, so find succeeds.
    for (const auto& r : rows) left = std::min(left, r.find('#'));
    for (auto& r : rows) r = r.substr(left, r.find_last_of('#') + 1 - left);
    return rows;
  };
  for (double x : {0.0, 0.25, 0.5, 0.75})
    for (double y : {0.0, 0.3, 0.6, 0.9}) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      // Five rows at 0.6 come to 3, of which exactly one must be the bar.
      const auto half = drawn(x, y, 1, 1, 0.6);
      int bars = 0;
      for (const auto& r : half) bars += r.find("###") != std::string::npos;
      EXPECT_EQ(bars, 1);
      EXPECT_EQ(half.size(), 3u);
      // At 1.5 pixels per font pixel the glyph is 5 pixels across and 8 down, the same everywhere.
      const auto big = drawn(x, y, 3, 0.5, 0.5);
      EXPECT_EQ(big, drawn(0, 0, 3, 0.5, 0.5));
      ASSERT_EQ(big.size(), 8u);
    }
}

TEST_F(TextTest, MeasuresAsItDraws) {
  Font f = font(1);
  EXPECT_EQ(Canvas::text_width(f, "AB"), 6);
  EXPECT_EQ(Canvas::text_width(f, "A B"), 8);
  EXPECT_EQ(Canvas::text_width(f, "A.\r\nB"), 4);  // the widest line
  EXPECT_EQ(Canvas::text_width(f, "zz"), 0);
  EXPECT_EQ(Canvas::text_width(f, ""), 0);
  EXPECT_EQ(Canvas::text_width(font(-1), "AB"), 4);
  EXPECT_EQ(Canvas::text_width(f, "A A A", 7), 7);
  // At width 5 no two letters fit, since A A needs 7, so there are three lines of 3 rows.
  EXPECT_EQ(Canvas::text_height(f, "A A A", 5), 9);
  // Line tops are 10 apart: two steps of 10 plus the last line's own 3 rows make 23.
  EXPECT_EQ(Canvas::text_height(f, "A A A", 5, 10), 23);
  EXPECT_EQ(Canvas::text_height(f, "A"), 3);
}

}  // namespace
