#pragma once
// Pictures as PNG files: the frame farmsim and the desktop's test aid save, the art test card,
// the benchmark's dumps. One writer, so every PNG the game makes is encoded alike.
#include <string>

#include "engine/image.h"

namespace eng {

// Writes `img` as an 8-bit RGBA PNG (straight alpha, as the image holds it). False when the
// image is empty or the file cannot be written.
bool write_png(const std::string& path, const Image& img);

}  // namespace eng
