// The farm room's scenery: the parallax backdrop strip, the ground tile and the grass border.
//
// The backdrop layers are tiled over the whole view, their tiling grid at room y 0 (the sky at
// 5), so a layer's row r shows at room y r. Only rows above the field (room y 16 to 128) are
// ever seen; below their silhouettes the layers are filled flat to the frame's bottom, so a
// layer is solid wherever the field's edge may uncover it. Each layer repeats at
// kBackdropWidth.
#include <string>

#include "art/landscape.h"
#include "art/paint.h"
#include "art/scenery_parts.h"

namespace art {
namespace {

eng::Picture strip(const char* name, int w, int h, int frames) {
  eng::Picture p;
  p.name = name;
  p.w = w;
  p.h = h;
  p.frames.reserve(size_t(frames));
  for (int i = 0; i < frames; ++i) p.frames.emplace_back(w, h);
  // Scenery is never hit-tested: the frame is its box, which spares scanning every pixel.
  p.bbox_left = 0;
  p.bbox_top = 0;
  p.bbox_right = w - 1;
  p.bbox_bottom = h - 1;
  return p;
}

void build_background(eng::Assets& a) {
  const int w = kBackdropWidth, h = kBackdropHeight;
  eng::Picture p = strip("sBackground", w, h, 11);
  auto& f = p.frames;
  // Nearest to farthest as the controller draws them: 6 fence, 5 bushes, 0 farmstead,
  // 1 tree line, 2 hills, 3 mountains, 4 sky (drawn 5 rows down); 8 haze and 9/10 the birds.
  land::farmstead(f[0], 103, 1, 11);
  land::tree_line(f[1], 99, 5, 9, 12);
  land::hills(f[2], 95, 14, true, 13);
  land::mountains(f[3], 94, 54, 14);
  land::sky(f[4], 0, 118, {rgb(0x56aee4), rgb(0x72c0ea), rgb(0x95d3ef), rgb(0xbce4f1), rgb(0xe2f3ee)});
  land::sky_clouds(f[4], 8, 56, 5, 13, 15);
  land::bushes(f[5], 114, 6, 10, 16);
  land::fence(f[6], 103, 121, 24, 17);
  // Frame 7 is not part of the farm's layer order; it holds a spare orchard row in the same
  // style so the strip stays whole.
  land::tree_line(f[7], 104, 4, 7, 18);
  land::haze(f[8], 76, 100, 19);
  land::birds(f[9], 24, 52, 7, true, 20);
  land::birds(f[10], 24, 52, 7, false, 20);
  a.add_picture(std::move(p));
}

// Ground colours, shared with the grass border so the two meet without a line.
constexpr Rgba kGround = rgb(0x86c65c), kGroundDark = rgb(0x74b552), kGroundLight = rgb(0x9fd86c);
constexpr Rgba kGroundLight2 = rgb(0x8dcb60);  // the lighter mowing band

void build_ground(eng::Assets& a) {
  const int s = 128;
  eng::Picture p = strip("sGround", s, s, 1);
  Image& g = p.frames[0];
  // Faint mowing bands running across the field, a little uneven, then specks of light and
  // shade; every term repeats at the tile's size so tiles join unseen. The waves are looked
  // up from one period each.
  std::vector<double> bend(size_t(s), 0.0), band_of(size_t(s), 0.0), diag1(size_t(s), 0.0), diag2(size_t(s), 0.0);
  for (int i = 0; i < s; ++i) {
    bend[size_t(i)] = std::lround(3 * wave(i, s, {{2, 1, 0.7}}));
    band_of[size_t(i)] = wave(i, s, {{4, 1, 0.3}});
    diag1[size_t(i)] = wave(i, s, {{1, 0.5, 0.4}});
    diag2[size_t(i)] = wave(i, s, {{2, 0.5, 1.9}});
  }
  auto at = [](const std::vector<double>& t, int i) { int n = int(t.size()); return t[size_t(((i % n) + n) % n)]; };
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      double band = at(band_of, y + int(bend[size_t(x)]));
      double patch = at(diag1, x + y) * at(diag2, x - y);
      Rgba c = band + patch > 0.55 + 0.9 * bayer4(x, y) ? kGroundLight2 : kGround;
      double n = noise_wrapped(x, y, s, 31, s);
      if (n < 0.035) c = kGroundDark;
      else if (n > 0.975) c = kGroundLight;
      g.at(x, y) = c;
    }
  // Little grass marks and a few flowers.
  for (int i = 0; i < 22; ++i) {
    int mx = int(noise(i, 1, 33) * (s - 4)) + 1, my = int(noise(i, 2, 33) * (s - 4)) + 2;
    put(g, mx, my, kGroundDark);
    put(g, mx + 2, my, kGroundDark);
    put(g, mx + 1, my + 1, kGroundDark);
    put(g, mx, my - 1, kGroundLight);
  }
  for (int i = 0; i < 7; ++i) {
    int fx = int(noise(i, 3, 34) * (s - 3)), fy = int(noise(i, 4, 34) * (s - 3));
    Rgba petal = i % 3 == 0 ? rgb(0xffd84e) : rgb(0xfffaf0);
    put(g, fx, fy, petal);
    put(g, fx + 1, fy + 1, petal);
    put(g, fx + 1, fy, i % 3 == 0 ? rgb(0xf29a2e) : rgb(0xffd84e));
  }
  a.add_picture(std::move(p));
}

// The grass bank that hides the seam where the backdrop meets the field. Drawn from room
// y -10, so frame row r shows at room y r - 10: the bank covers room y 116..131.
void grass_border(Image& im, Rgba bloom_a, Rgba bloom_b, uint32_t seed) {
  const int w = im.w;
  const int top = 128;  // room y 118
  land::Profile prof(size_t(w), 0);
  for (int x = 0; x < w; ++x) {
    double n = noise_wrapped(x, 0, w, seed);
    double n2 = noise_wrapped(x / 3, 1, (w + 2) / 3, seed);
    prof[size_t(x)] = top - (n > 0.82 ? 4 : n > 0.55 ? 2 : n > 0.3 ? 1 : 0) - (n2 > 0.7 ? 2 : 0);
  }
  const int bottom = 139;  // room y 129: just over the field's top edge
  for (int y = 0; y <= bottom; ++y)
    for (int x = 0; x < w; ++x) {
      int d = y - prof[size_t(x)];
      if (d < 0) continue;
      Rgba c = d == 0 ? land::pal::grass_hi
               : d < 3 ? land::pal::grass
               : (y > bottom - 3 && bayer4(x, y) < 0.5) || y > bottom - 1 ? land::pal::grass_lo
                                                                           : land::pal::grass_mid;
      im.at(x, y) = c;
    }
  land::outline_wrapped(im, land::pal::leaf_deep, top - 8, top + 2);
  // A soft shadow on the field under the bank.
  for (int x = 0; x < w; ++x) {
    put(im, x, bottom + 1, Rgba{0x2f, 0x63, 0x40, 110});
    if (bayer4(x, bottom + 2) < 0.5) put(im, x, bottom + 2, Rgba{0x2f, 0x63, 0x40, 60});
  }
  // Blossoms along the bank.
  for (int i = 0; i < w / 10; ++i) {
    int x = int(noise(i, 1, seed) * w), y = top + 1 + int(noise(i, 2, seed) * 6);
    Rgba c = noise(i, 3, seed) > 0.5 ? bloom_a : bloom_b;
    put(im, x, y, c);
    put(im, (x + 1) % w, y, shade(c, 0.85));
    put(im, x, y - 1, shade(c, 1.1));
  }
}

void build_grass_row(eng::Assets& a) {
  const int w = 128, h = 150;
  eng::Picture p = strip("bg1", w, h, 8);
  // Eight bank variants differing in their flowers; the farm draws frame 7.
  const Rgba blooms[8][2] = {
      {rgb(0xfffaf0), rgb(0xffd84e)}, {rgb(0xf7a1c4), rgb(0xfffaf0)}, {rgb(0xffd84e), rgb(0xf29a2e)},
      {rgb(0xb9a7f2), rgb(0xfffaf0)}, {rgb(0xe8483c), rgb(0xffd84e)}, {rgb(0x9fd6ff), rgb(0xfffaf0)},
      {rgb(0xf29a2e), rgb(0xe8483c)}, {rgb(0xf7a1c4), rgb(0xffd84e)},
  };
  for (int i = 0; i < 8; ++i) grass_border(p.frames[size_t(i)], blooms[i][0], blooms[i][1], 40 + uint32_t(i));
  a.add_picture(std::move(p));
}

}  // namespace

void build_backdrop(eng::Assets& a) {
  build_background(a);
  build_ground(a);
  build_grass_row(a);
}

}  // namespace art
