#pragma once
// Bitmap fonts made from a glyph strip: frame i of the strip draws the i-th character of the
// glyph string. Every glyph is as wide as its picture's opaque columns span (proportional);
// `sep` is the gap between neighbouring glyphs, negative values overlap them.
#include <array>
#include <string>
#include <string_view>

#include "engine/assets.h"

namespace eng {

struct Font {
  SpriteId strip = 0;
  std::string glyphs;
  int sep = 0;
  // Per byte value: frame in the strip, or -1 when the font lacks the character.
  std::array<int, 256> frame_of{};
  // Per frame: left edge and width of the glyph inside its frame (proportional widths).
  std::vector<int> glyph_left, glyph_width;
  int line_height = 0;   // height of the strip's frames
  int space_width = 0;   // width of " " when the font has no space glyph: a third of the height

  bool valid() const { return strip != 0; }
};

// Builds a font from a registered strip. The strip must have one frame per glyph.
Font make_font(const Assets& assets, SpriteId strip, std::string_view glyphs, int sep);

}  // namespace eng
