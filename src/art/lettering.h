#pragma once
// Big pixel lettering in the style of the title font, for pictures that carry words.
#include <string_view>

#include "art/paint.h"

namespace art {

// White-on-transparent mask of `text` in the medium face's capitals, doubled and smoothed like
// the title font (14 pixels high), glyphs `spacing` pixels apart.
Image lettering_mask(std::string_view text, int spacing);

}  // namespace art
