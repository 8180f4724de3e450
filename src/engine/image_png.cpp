/*
 * Encodes an image as a PNG through stb_image_write, compiled privately here; rows follow without
 * padding, four bytes a pixel.
 */
#include "engine/image_png.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {

bool write_png(const std::string& path, const Image& img) {
  if (img.w <= 0 || img.h <= 0) return false;
  return stbi_write_png(path.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4) != 0;
}

}  // namespace eng
