#pragma once
// Painters for the landscape layers shared by the farm's parallax backdrop and the splash
// scene. Every painter works on a layer that repeats horizontally at its width: shapes that
// cross the right edge come back on the left, so a layer tiles without a seam.
#include <cstdint>
#include <vector>

#include "art/paint.h"

namespace art::land {

// The warm, limited palette of the outdoors.
namespace pal {
constexpr Rgba ink = rgb(0x26182b);        // outlines of near objects
constexpr Rgba ink_soft = rgb(0x3a2b45);   // outlines of middle-distance objects
constexpr Rgba grass_hi = rgb(0xb6e36f);
constexpr Rgba grass = rgb(0x84c85a);
constexpr Rgba grass_mid = rgb(0x6db14f);
constexpr Rgba grass_lo = rgb(0x559644);
constexpr Rgba leaf_hi = rgb(0x8fd164);
constexpr Rgba leaf = rgb(0x5fa64e);
constexpr Rgba leaf_lo = rgb(0x3f8046);
constexpr Rgba leaf_deep = rgb(0x2f6340);
constexpr Rgba wood_hi = rgb(0xe0b27a);
constexpr Rgba wood = rgb(0xc08a55);
constexpr Rgba wood_lo = rgb(0x8f5e3c);
}  // namespace pal

// A silhouette: for every column, the first opaque row.
using Profile = std::vector<int>;

// Fills every column from its profile row to the bottom, colouring by `tone(x, y, depth)`,
// depth being rows below the profile. Rows more than `detail` below every profile row are
// filled flat with `flat` (fast, and they only ever show under the ground).
template <class Tone>
void fill_profile(Image& im, const Profile& top, int detail, Rgba flat, Tone tone) {
  int lo = im.h, hi = 0;
  for (int t : top) {
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  for (int y = std::max(lo, 0); y < im.h; ++y) {
    Rgba* row = &im.px[size_t(y) * size_t(im.w)];
    if (y > hi + detail) {
      std::fill(row, row + im.w, flat);
      continue;
    }
    for (int x = 0; x < im.w; ++x)
      if (y >= top[size_t(x)]) row[x] = tone(x, y, y - top[size_t(x)]);
  }
}

// Paints `c` round the opaque shapes of rows y0..y1 (outside, 4 neighbours), the left and
// right neighbours wrapping round the layer's edges so the outline joins across the seam.
void outline_wrapped(Image& im, Rgba c, int y0, int y1);

// Sky: opaque ramp from `cols` front at row `y_top` to its back at `y_horizon`, flat above
// and below.
void sky(Image& im, int y_top, int y_horizon, const std::vector<Rgba>& cols);
// One fluffy cloud, w x h, lit from the upper left with `tones` (light to shade), flat beneath.
Image cloud_shape(int w, int h, uint32_t seed, const std::vector<Rgba>& tones);
// Fluffy flat-bottomed clouds between rows y0 and y1.
void sky_clouds(Image& im, int y0, int y1, int count, double size, uint32_t seed);
// Far mountains with snow caps, peaks between base - amp and base.
void mountains(Image& im, int base, int amp, uint32_t seed);
// Rolling hills; `patchwork` divides them into fields of different crops.
void hills(Image& im, int base, int amp, bool patchwork, uint32_t seed);
// A line of round tree tops along row `base`.
void tree_line(Image& im, int base, double r_min, double r_max, uint32_t seed);
// Meadow from `ground` with a barn, silo, windmill, farmhouse and trees standing on it, at
// `scale` (1 for the farm's backdrop).
void farmstead(Image& im, int ground, int scale, uint32_t seed);
// Flowering bushes along row `base`.
void bushes(Image& im, int base, double r_min, double r_max, uint32_t seed);
// A wooden fence with grass at its foot: posts from `top` down to `ground`.
void fence(Image& im, int top, int ground, int spacing, uint32_t seed);
// Soft translucent haze between rows y0 and y1 (alpha, for a layer drawn at part opacity).
void haze(Image& im, int y0, int y1, uint32_t seed);
// A loose flock of birds between rows y0 and y1, wings up or down.
void birds(Image& im, int y0, int y1, int count, bool wings_up, uint32_t seed);
// Rows of crops in tilled soil from `top` down.
void crop_rows(Image& im, int top, uint32_t seed);
// Tall grass and flowers from `top` down, for the nearest layer of a scene.
void tall_grass(Image& im, int top, uint32_t seed);

}  // namespace art::land
