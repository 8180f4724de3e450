#pragma once
// Line breaking and measuring shared by Canvas::text and the width/height queries, so what is
// measured is exactly what is drawn.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"

namespace eng::text_detail {

struct Line {
  std::string glyphs;  // only characters the font can show (plus spaces)
  int width = 0;       // unscaled font pixels
};

// Width of a space: its own glyph when the font has one, else the font's space width.
int advance_of(const Font& f, unsigned char c);
// Width of a run of drawable characters, `sep` between neighbours.
int measure(const Font& f, std::string_view glyphs);
// Splits at "\r\n" or "\n", drops characters the font lacks, and wraps at `wrap_width` (font
// pixels, -1 for none) at spaces; a word wider than the width stands alone on its line.
std::vector<Line> layout(const Font& f, std::string_view s, int wrap_width);

// How the source lines of a glyph axis (its rows or columns, with the strokes `st`) fall on
// pixels when drawn `f` pixels per line: line j covers pixels [cuts[j], cuts[j + 1]) from the
// glyph's first pixel. `groups` splits the lines into consecutive groups, each (its end line,
// its pixels): a group's lines share exactly that many pixels. Within them the pixels go where
// they keep the strokes: no stroke vanishes while another keeps more than it needs, and each
// stroke covers about as many pixels as its lines times f. The same glyph cut the same way
// always looks the same, wherever it stands.
void stroke_cuts(const Font::Strokes& st, double f, const std::vector<std::pair<int, int>>& groups,
                 std::vector<int>& cuts);

}  // namespace eng::text_detail
