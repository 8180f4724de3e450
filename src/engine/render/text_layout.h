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

}  // namespace eng::text_detail
