// The game's icon, from its own pictures: the planted plot and its dug-earth backing from the
// farm, and the tomato at full growth from the crops, laid out at one pixel per room unit as the
// field shows them, on grass, then enlarged by a whole factor so every pixel stays square.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/art.h"
#include "art/icon.h"
#include "art/paint.h"

namespace art {
namespace {

// The field's grass (the landscape palette's greens).
constexpr Rgba kGrass = rgb(0x84c85a);
constexpr Rgba kGrassHi = rgb(0xb6e36f);
constexpr Rgba kGrassMid = rgb(0x6db14f);
constexpr Rgba kGrassLo = rgb(0x559644);

uint32_t hash(int x, int y) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u;
  h ^= h >> 13;
  h *= 0x9e3779b1u;
  return h ^ (h >> 16);
}

void stamp(Image& dst, const eng::Picture* p, int frame, int x, int y) {
  if (!p || frame >= p->frame_count()) return;
  const Image& src = p->frames[size_t(frame)];
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) blend(dst, x - p->xorig + i, y - p->yorig + j, src.at(i, j));
}

// The scene in room units, `n` square, the plot's cell centred a little below the middle so the
// plant's crown, which rises above the cell, is centred too.
Image scene(int n) {
  eng::Assets a;
  build_farm(a);
  build_crops(a);
  Image im(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      uint32_t h = hash(x, y);
      // A calm lawn, a shade deeper towards the bottom, with a few lighter and darker blades.
      Rgba c = bayer4(x, y) < double(y) / n - 0.35 ? kGrassMid : kGrass;
      if (h % 23 == 0) c = kGrassMid;
      if (h % 61 == 1) c = kGrassHi;
      put(im, x, y, c);
    }
  // A few tufts: a light blade over a dark root, as the field's grass has them.
  for (int k = 0; k < n * n / 160; ++k) {
    uint32_t h = hash(k, 977);
    int x = int(h % uint32_t(n)), y = int((h >> 12) % uint32_t(n));
    put(im, x, y, kGrassHi);
    put(im, x, y + 1, kGrassLo);
    put(im, x + 1, y + 1, kGrassLo);
  }
  const int cx = (n - 32) / 2, cy = (n - 32) / 2 + 4;
  stamp(im, a.picture(a.sprite("sSoil_extra")), 0, cx, cy);
  stamp(im, a.picture(a.sprite("sSoilBack")), 0, cx, cy);
  stamp(im, a.picture(a.sprite("sSoil")), 0, cx, cy);
  const eng::Picture* tomato = a.picture(a.sprite("sTomato"));
  stamp(im, tomato, tomato ? tomato->frame_count() - 1 : 0, cx, cy);
  return im;
}

}  // namespace

eng::Image paint_icon(int size, IconShape shape) {
  size = std::max(size, 16);
  const bool rounded = shape == IconShape::kRounded;
  // The plot and its plant take about 44 units; a rounded icon fills its square with them, a
  // full-bleed one keeps them inside the middle 80% that any launcher's shape leaves whole.
  const int k = std::max(1, size / (rounded ? 48 : 80));
  const int n = (size + k - 1) / k + 2;  // units that cover the whole square
  const Image art = scene(n);
  const int off = (n * k - size) / 2;  // output pixel 0 lies this far into the scene
  Image out(size, size);
  const double r = rounded ? size * 0.19 : 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgba c = art.at((x + off) / k, (y + off) / k);
      if (rounded) {
        // Coverage of the rounded square, measured at the pixel's centre, smoothed over a pixel.
        double px = x + 0.5, py = y + 0.5;
        double dx = std::max({r - px, px - (size - r), 0.0});
        double dy = std::max({r - py, py - (size - r), 0.0});
        double cover = std::clamp(r - std::hypot(dx, dy) + 0.5, 0.0, 1.0);
        c.a = uint8_t(std::lround(c.a * cover));
      }
      out.at(x, y) = c;
    }
  return out;
}

}  // namespace art
