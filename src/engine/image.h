#pragma once
// Pixel images shared by the painter (art/), the asset registry and the renderer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// An opaque colour; tints multiply by it (white leaves a picture as it is).
struct Color {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

// One pixel: straight (not premultiplied) alpha, bytes R, G, B, A in memory order, so a buffer
// can be handed as it is to PNG writers and to a browser canvas.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
};
static_assert(sizeof(Rgba) == 4);

struct Image {
  int w = 0, h = 0;
  std::vector<Rgba> px;  // row-major, w * h

  Image() = default;
  Image(int width, int height, Rgba fill = {}) : w(width), h(height), px(size_t(width) * size_t(height), fill) {}
  bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Rgba& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
  const Rgba& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  Rgba get(int x, int y) const { return in(x, y) ? at(x, y) : Rgba{}; }
};

}  // namespace eng
