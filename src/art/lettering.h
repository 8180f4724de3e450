#pragma once
// Big pixel lettering in the style of the title font, for pictures that carry words.
#include <string_view>
#include <vector>

#include "art/paint.h"

namespace art {

// One glyph of a pixel face: its character, the first row of `rows` in the face's grid (rows
// above are empty), and its rows ('#' is ink; other letters name the colours of a coloured
// glyph).
struct Glyph {
  char c;
  int top;
  std::vector<const char*> rows;
};

// The game's medium face: capitals in rows 0..6, descenders in rows 7..8.
const std::vector<Glyph>& medium_face();

// White-on-transparent mask of `text` in the medium face's capitals, doubled and smoothed like
// the title font (14 pixels high), glyphs `spacing` pixels apart.
Image lettering_mask(std::string_view text, int spacing);

}  // namespace art
