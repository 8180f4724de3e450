#pragma once
// Bitmap fonts made from a glyph strip: frame i of the strip draws the i-th character of the
// glyph string. Every glyph is as wide as its picture's opaque columns span (proportional);
// `sep` is the gap between neighbouring glyphs, negative values overlap them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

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
  // The strokes of the strip, for drawing glyphs at sizes that are no whole multiple of the
  // strip (see text_detail::stroke_cuts): runs of light or of dark pixels along the columns of
  // every glyph (row_strokes, lines counted from the frame's top) and along the rows of each
  // glyph (col_strokes[frame], lines counted from glyph_left).
  struct Strokes {
    int lines = 0;  // rows of a frame, or columns of a glyph
    struct Run {
      int s, e;    // the run covers lines [s, e)
      int weight;  // how many runs do, a run inside a glyph counting more than one on its rim
    };
    std::vector<Run> runs;
    std::vector<int> inside;  // per line: pixels inside a glyph (fill and counters, not rims)
    // Cuts already worked out: a glyph is drawn at few sizes, and each size looks the same.
    struct Cut {
      double f;
      std::vector<int> totals, cuts;
    };
    mutable std::vector<Cut> cache;
  };
  Strokes row_strokes;
  std::vector<Strokes> col_strokes;

  bool valid() const { return strip != 0; }
};

// Builds a font from a registered strip. The strip must have one frame per glyph.
Font make_font(const Assets& assets, SpriteId strip, std::string_view glyphs, int sep);

}  // namespace eng
