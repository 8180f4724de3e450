/*
 * Paints the layers of a farm landscape, from sky and mountains down to crops and meadow grass,
 * into images the caller supplies. Shapes that overhang the left or right edge are brought round
 * to the other side, so that a layer can repeat sideways. Positions, sizes and colours that vary
 * come from noise of an index and the caller's seed, and no state is kept between calls. Within a
 * layer the order of painting gives the depth: back shapes first, then front ones. Outline passes
 * come after the shapes they edge, because they look for clear pixels beside painted ones.
 */
#include "art/landscape.h"

#include <algorithm>
#include <cmath>

namespace art::land {
namespace {

constexpr double kPi = 3.141592653589793;

// In C++ the remainder keeps the sign of x, so the second step lifts negatives into 0 .. w - 1:
// wrap(-3, 10) goes from -3 to 7. w must be positive.
int wrap(int x, int w) { return ((x % w) + w) % w; }

// Stamps a shape at x and at its copies one layer width to either side, so it wraps.
void stamp_tiled(Image& dst, const Image& src, int x, int y) { stamp_wrapped(dst, src, x, y); }

// shade_ellipse drawn at x and its wrapped copies.
void ball_wrapped(Image& im, double cx, double cy, double rx, double ry, const std::vector<Rgba>& tones) {
  // Three copies are enough for a centre within about one width of the layer. With im.w = 400, cx
  // = 5 and rx = 10, the copies at 5 and 405 are drawn and the one at -395 is skipped as out of
  // view.
  for (int k = -1; k <= 1; ++k) {
    double x = cx + k * im.w;
    if (x + rx < 0 || x - rx > im.w) continue;
    shade_ellipse(im, x, cy, rx, ry, tones);
  }
}

// The second noise coordinate is fixed, so under one seed equal indices give equal values. Callers
// keep their draws apart by adding a different offset to the index for each purpose, such as 10 +
// i for a radius and 20 + i for a position.
double hash01(int i, uint32_t seed) { return noise(i, 7, seed); }

// A grass blade: a triangle from a base `2 * half` wide at row `base` up to its tip, drawn
// span by span straight into the layer (thousands of these make a meadow), wrapping at the
// layer's edges.
void blade(Image& im, double x, double base, double hgt, double lean, double half, Rgba c) {
  // Takes the rows whose centres lie between tip and base. For base 20 and hgt 8 these are rows 12
  // to 19, where t runs from 0.9375 down to 0.0625. hgt must be positive, as t divides by it.
  int y0 = int(std::ceil(base - hgt - 0.5)), y1 = int(std::floor(base - 0.5));
  for (int y = std::max(y0, 0); y <= std::min(y1, im.h - 1); ++y) {
    double t = (base - (y + 0.5)) / hgt;  // 0 at the base, 1 at the tip
    double cx = x + lean * t, hw = half * (1 - t);
    // Close to the tip the span can hold no pixel centre; xa then exceeds xb and the row is left
    // alone.
    int xa = int(std::ceil(cx - hw - 0.5)), xb = int(std::floor(cx + hw - 0.5));
    // This writes to the pixels directly, so the clamp on y above and the wrap on xi below are
    // what keep it inside the image.
    Rgba* row = &im.px[size_t(y) * size_t(im.w)];
    for (int xi = xa; xi <= xb; ++xi) row[wrap(xi, im.w)] = c;
  }
}

}  // namespace

// Colours the clear pixels in rows y0 .. y1 that touch a painted pixel above, below, left or
// right; diagonal contact does not count. The mask is finished before any pixel is coloured, so
// fresh outline pixels do not attract more outline and the line stays one pixel thick.
void outline_wrapped(Image& im, Rgba c, int y0, int y1) {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, im.h - 1);
  // Clamping can leave no rows at all, for a band wholly above or below the image. The mask size
  // and row pointers below rely on at least one row and one column.
  if (y1 < y0 || im.w <= 0) return;
  // An opacity mask of the rows y0 - 1 .. y1 + 1 with one wrapped column either side, so the
  // neighbour tests need no bounds or wrap arithmetic.
  const int w = im.w, mw = w + 2, r0 = y0 - 1, rows = y1 - y0 + 3;
  std::vector<uint8_t> mask(size_t(mw) * size_t(rows), 0);
  for (int j = 0; j < rows; ++j) {
    int y = r0 + j;
    // Mask rows beyond the image stay 0, so the top and bottom edges count as clear.
    if (y < 0 || y >= im.h) continue;
    const Rgba* row = &im.px[size_t(y) * size_t(w)];
    uint8_t* m = &mask[size_t(j) * size_t(mw)];
    for (int x = 0; x < w; ++x) m[x + 1] = row[x].a > 0;
    // The spare column on the left copies the last real column and the one on the right copies the
    // first, which lets the outline carry on across the seam.
    m[0] = m[w];
    m[w + 1] = m[1];
  }
  for (int y = y0; y <= y1; ++y) {
    // Mask row 0 stands for image row y0 - 1, so y - r0 - 1 is the row above y and is 0 for the
    // first row of the band.
    const uint8_t* up = &mask[size_t(y - r0 - 1) * size_t(mw)];
    const uint8_t* mid = up + mw;
    const uint8_t* dn = mid + mw;
    Rgba* row = &im.px[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) {
      int i = x + 1;
      if (!mid[i] && (mid[i - 1] | mid[i + 1] | up[i] | dn[i])) row[x] = c;
    }
  }
}

// Spreads the colours evenly from y_top down to y_horizon, with the first colour solid above and
// the last solid below. cols must hold at least one colour.
void sky(Image& im, int y_top, int y_horizon, const std::vector<Rgba>& cols) {
  const int n = int(cols.size());
  for (int y = 0; y < im.h; ++y) {
    Rgba* row = &im.px[size_t(y) * size_t(im.w)];
    // With five colours, y_top 0 and y_horizon 100, row 30 gives t = 1.2: pixels whose bayer4
    // value is below 0.2 take cols[2], the others cols[1]. The division is reached only when y
    // lies strictly between the two limits, so it cannot divide by zero.
    double t = y <= y_top ? 0 : y >= y_horizon ? n - 1 : double(y - y_top) / (y_horizon - y_top) * (n - 1);
    int i = std::clamp(int(t), 0, n - 1);
    double f = t - i;
    // The last colour has no successor to mix with, and a row exactly on a colour needs no
    // dithering, so both are filled solid.
    if (i + 1 >= n || f <= 0) {
      std::fill(row, row + im.w, cols[size_t(i)]);
      continue;
    }
    for (int x = 0; x < im.w; ++x) row[x] = f > bayer4(x, y) ? cols[size_t(i + 1)] : cols[size_t(i)];
  }
}

// Builds one cloud on a clear picture of its own. The puffs run below the base line at first and
// are cut off flat afterwards. tones must not be empty, since its last entry colours the
// underside.
Image cloud_shape(int w, int h, uint32_t seed, const std::vector<Rgba>& tones) {
  Image c(w, h);
  int base = h - 2;
  // Back puffs first, then the big middle one, so the shading overlaps like a heap.
  int puffs = 4 + int(hash01(1, seed) * 3);
  for (int i = 0; i < puffs; ++i) {
    double t = (i + 0.5) / puffs;
    // The sine makes the puffs near the middle the largest, so the heap tapers to both ends.
    double r = h * (0.28 + 0.2 * std::sin(t * kPi) + 0.08 * hash01(10 + i, seed));
    double cx = w * (0.12 + 0.76 * t) + (hash01(20 + i, seed) - 0.5) * w * 0.08;
    double cy = base - r * (0.75 + 0.3 * hash01(30 + i, seed));
    shade_ellipse(c, cx, cy, r * 1.15, r, tones);
  }
  double r = h * 0.42;
  shade_ellipse(c, w * (0.42 + 0.12 * hash01(40, seed)), base - r * 1.05, r * 1.2, r, tones);
  // Flat underside in the shade tone.
  for (int y = base; y < h; ++y)
    for (int x = 0; x < w; ++x) c.at(x, y) = Rgba{};
  // Only pixels already painted are recoloured, so gaps between puffs stay clear. For h = 26 the
  // base is 24: rows 24 and 25 were just cleared and row 23 becomes the shaded underside.
  for (int x = 0; x < w; ++x)
    if (c.at(x, base - 1).a) c.at(x, base - 1) = tones.back();
  return c;
}

void sky_clouds(Image& im, int y0, int y1, int count, double size, uint32_t seed) {
  const std::vector<Rgba> tones = {rgb(0xffffff), rgb(0xf3f6fc), rgb(0xdfe7f6), rgb(0xc5d3ee)};
  for (int i = 0; i < count; ++i) {
    double s = size * (0.7 + 0.6 * hash01(100 + i, seed));
    int w = int(s * 3.2), h = int(s * 1.3);
    // Each cloud gets a seed of its own, or clouds of the same size would all have the same shape.
    Image c = cloud_shape(w, h, seed * 31 + uint32_t(i), tones);
    // The width is shared out in `count` equal slots and each cloud starts in the first 35% of its
    // slot. With a width of 400 and four clouds, cloud 1 starts between 100 and 135.
    int x = int((i + 0.35 * hash01(200 + i, seed)) * im.w / count);
    // When the cloud is taller than the band, the max keeps the range at 1 rather than negative,
    // so the cloud sits at y0 instead of moving up.
    int y = y0 + int(hash01(300 + i, seed) * std::max(1, y1 - y0 - h));
    stamp_tiled(im, c, x, y);
  }
}

void mountains(Image& im, int base, int amp, uint32_t seed) {
  const int w = im.w;
  auto peak = [w](double x, int k, double ph) {
    // One minus the absolute sine has a sharp crest wherever the sine is zero, and the power
    // narrows it further. For a whole k the curve repeats every w / k columns, so both ends of the
    // layer meet.
    return std::pow(1.0 - std::fabs(std::sin(kPi * k * x / w + ph)), 1.7);
  };
  double p1 = hash01(1, seed) * kPi, p2 = hash01(2, seed) * kPi, p3 = hash01(3, seed) * kPi;
  Profile top(size_t(w), 0);
  for (int x = 0; x < w; ++x) {
    // The weights add up to 1, so v stays within 0 .. 1 and the ridge between base - amp and base.
    double v = 0.62 * peak(x, 3, p1) + 0.28 * peak(x, 5, p2) + 0.1 * peak(x, 13, p3);
    top[size_t(x)] = base - int(std::lround(amp * v));
  }
  const Rgba lit = rgb(0xaab8e3), shade = rgb(0x8d99cf), snow = rgb(0xf6f8ff), snow_sh = rgb(0xc9cff0);
  const Rgba mist = rgb(0xc2d2ee);
  const int snowline = base - int(amp * 0.62);
  fill_profile(im, top, amp + 8, mist, [&](int x, int y, int depth) {
    // Smaller rows are higher, so r <= l means the ground is level or climbs to the right and its
    // face is lit. A drop of a single row is dithered half and half, which softens near-level
    // ground.
    int l = top[size_t(wrap(x - 2, w))], r = top[size_t(wrap(x + 2, w))];
    bool sunny = r <= l || (r - l <= 1 && bayer4(x, y) < 0.5);
    // Snow on the high ground, with a ragged lower edge.
    int cap = snowline - top[size_t(x)];
    // cap is how far this column's crest rises above the snow line. With base 100 and amp 50 the
    // line is row 69; a crest at row 55 gives cap 14, and snow covers depths below 9.8 plus the
    // noise.
    if (cap > 0 && depth < cap * 0.7 + 2 * noise(x, 3, seed)) return sunny ? snow : snow_sh;
    // The foot of the range fades into the morning haze.
    double t = double(y - (base - amp * 0.35)) / (amp * 0.5);
    // Snow was decided first, so haze never covers it. With base 100 and amp 50, t is 0 at row
    // 82.5 and 1 at row 107.5, so row 95 is half mist.
    if (t > bayer4(x, y)) return mist;
    return sunny ? lit : shade;
  });
}

void hills(Image& im, int base, int amp, bool patchwork, uint32_t seed) {
  const int w = im.w;
  double p1 = hash01(1, seed) * 6, p2 = hash01(2, seed) * 6, p3 = hash01(3, seed) * 6;
  Profile top(size_t(w), 0);
  for (int x = 0; x < w; ++x) {
    double v = wave(x, w, {{2, 0.5, p1}, {3, 0.32, p2}, {7, 0.12, p3}});
    top[size_t(x)] = base - int(std::lround(amp * (0.5 + 0.5 * v)));
  }
  const Rgba rim = rgb(0xc6e690), body = rgb(0x9ccf74), low = rgb(0x8cc06a), hedge = rgb(0x6e9f5a);
  const Rgba fields[4] = {rgb(0xa8d67a), rgb(0x93c66c), rgb(0xdcd98a), rgb(0x85bb66)};
  fill_profile(im, top, 60, low, [&](int x, int y, int depth) {
    if (depth == 0) return rim;
    if (!patchwork) return depth > 6 && bayer4(x, y) < 0.5 ? low : body;
    // Fields slanting with the slope of the land, parted by hedgerows.
    int band = (depth + 2) / 9;
    // Each band shifts by 13, half a field, so fields are staggered like bricks, and the 0.8 per
    // row of depth tilts their side hedges.
    int u = x + int(band * 13 + depth * 0.8);
    int cell = u / 26;
    // Side hedges fall every 26 columns of u, and cross hedges at depths 7, 16, 25 and so on,
    // where band also steps up.
    if (wrap(u, 26) == 0 || (depth + 2) % 9 == 0) return hedge;
    int cells = std::max(1, w / 26);
    // Wrapping the field number gives a field cut by the seam one colour on both sides when w is a
    // multiple of 26. The & 3 keeps the index within the four colours even if noise returned
    // exactly 1.
    return fields[int(noise(wrap(cell, cells), band, seed) * 4) & 3];
  });
}

void tree_line(Image& im, int base, double r_min, double r_max, uint32_t seed) {
  const std::vector<Rgba> tones = {pal::leaf_hi, pal::leaf, pal::leaf_lo, pal::leaf_deep};
  // Crowns are spaced 1.6 mean radii apart but are 2.1 radii wide, so neighbours overlap into a
  // solid line. Radii 6 to 10 on a width of 480 give 37 trees.
  int n = std::max(1, int(im.w / ((r_min + r_max) * 0.8)));
  for (int i = 0; i < n; ++i) {
    double r = r_min + (r_max - r_min) * hash01(i, seed);
    double cx = (i + 0.3 * (hash01(50 + i, seed) - 0.5)) * im.w / n;
    double cy = base - r * 0.6 - 3 * hash01(90 + i, seed);
    ball_wrapped(im, cx, cy, r * 1.05, r, tones);
  }
  Profile top(size_t(im.w), base);
  fill_profile(im, top, 6, pal::leaf_deep, [&](int x, int y, int depth) {
    return depth < 3 && bayer4(x, y) < 0.5 ? pal::leaf_lo : pal::leaf_deep;
  });
  // A crown reaches at most 1.6 radii and 3 rows above base, so this band takes in the tallest
  // tree and its outline.
  outline_wrapped(im, pal::ink_soft, base - int(r_max * 2.2) - 4, base);
}

namespace {

// --- Farm buildings, each painted on its own and outlined ------------------------------------

Image barn() {
  Image b(30, 26);
  const Rgba red = rgb(0xcc5040), red_lo = rgb(0xa83f36), roof = rgb(0x7e3838), roof_hi = rgb(0xa24c44);
  const Rgba trim = rgb(0xf4ecdc);
  fill_rect(b, 2, 11, 27, 25, red);
  for (int x = 4; x <= 26; x += 3) fill_rect(b, x, 12, x, 25, red_lo);
  // Painted after the board grooves, so it covers those in columns 23 to 27 and leaves the shaded
  // side plain.
  fill_rect(b, 23, 11, 27, 25, red_lo);  // shaded side
  fill_polygon(b, {{0, 12}, {5, 4}, {15, 0}, {25, 4}, {30, 12}}, roof);
  line(b, 0, 11, 5, 4, roof_hi);
  line(b, 5, 4, 14, 0, roof_hi);
  // Double door with its white cross-braces, and the hay loft.
  fill_rect(b, 10, 15, 19, 25, trim);
  fill_rect(b, 11, 16, 18, 25, red_lo);
  line(b, 11, 16, 18, 25, trim);
  line(b, 18, 16, 11, 25, trim);
  fill_rect(b, 12, 6, 17, 10, trim);
  fill_rect(b, 13, 7, 16, 10, rgb(0x4a2a30));
  outline(b, land::pal::ink_soft);
  return b;
}

Image silo() {
  Image s(12, 34);
  const Rgba body = rgb(0xc9d0da), hi = rgb(0xe8ecf2), lo = rgb(0x9ca6b6), dome = rgb(0x8b98ae);
  fill_rect(s, 1, 7, 10, 33, body);
  fill_rect(s, 1, 7, 3, 33, hi);
  fill_rect(s, 8, 7, 10, 33, lo);
  for (int y = 12; y < 33; y += 6) fill_rect(s, 1, y, 10, y, lo);
  // The dome goes on after the walls and bands, so its curve hides their square top.
  fill_ellipse(s, 6, 7.5, 5.5, 6, dome);
  fill_ellipse(s, 4.5, 5.5, 2.5, 2.5, rgb(0xb4bfd0));
  outline(s, land::pal::ink_soft);
  return s;
}

Image windmill() {
  Image m(36, 52);
  const Rgba wall = rgb(0xf1e4c8), wall_lo = rgb(0xcdb994), cap = rgb(0x7a4a3a);
  const Rgba cloth = rgb(0xfaf3e2), frame = land::pal::wood_lo;
  fill_polygon(m, {{12, 51}, {15, 16}, {21, 16}, {24, 51}}, wall);
  fill_polygon(m, {{18, 51}, {18, 16}, {21, 16}, {24, 51}}, wall_lo);
  fill_rect(m, 16, 44, 19, 51, land::pal::wood_lo);
  fill_rect(m, 17, 28, 18, 31, rgb(0x5a6f94));
  fill_polygon(m, {{13, 17}, {18, 10}, {23, 17}}, cap);
  // Four sails round the hub, turned a little off the vertical.
  const double hx = 18, hy = 14;
  // The sails point to 20, 110, 200 and 290 degrees. (ca, sa) runs along a sail and (px, py)
  // across it, so P turns a distance from the hub and a sideways offset into picture coordinates.
  for (int k = 0; k < 4; ++k) {
    double a = (20 + 90 * k) * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    double px = -sa, py = ca;  // across the sail
    auto P = [&](double along, double side) { return std::pair<double, double>{hx + ca * along + px * side, hy + sa * along + py * side}; };
    // The cloth lies on one side of the arm only, from 0 to 4.5 across, and starts 3 out from the
    // hub.
    fill_polygon(m, {P(3, 0), P(16, 0), P(16, 4.5), P(3, 4.5)}, cloth);
    line(m, int(hx), int(hy), int(std::lround(hx + ca * 16)), int(std::lround(hy + sa * 16)), frame);
    for (double t = 6; t <= 16; t += 5) {
      auto a0 = P(t, 0), a1 = P(t, 4.5);
      line(m, int(std::lround(a0.first)), int(std::lround(a0.second)), int(std::lround(a1.first)), int(std::lround(a1.second)), frame);
    }
  }
  // The hub comes after the sails to cover the point where their arms cross.
  fill_rect(m, 17, 13, 18, 14, land::pal::ink);
  outline(m, land::pal::ink_soft);
  return m;
}

Image farmhouse() {
  Image h(30, 26);
  const Rgba wall = rgb(0xf3dcae), wall_lo = rgb(0xd8bc8a), roof = rgb(0xd4704a), roof_lo = rgb(0xae5438);
  const Rgba glass = rgb(0x86c2e8);
  // The chimney is painted before the roof, whose slope then covers its foot.
  fill_rect(h, 20, 1, 23, 8, rgb(0x9a5a48));  // chimney
  fill_rect(h, 3, 12, 26, 25, wall);
  fill_rect(h, 21, 12, 26, 25, wall_lo);
  fill_polygon(h, {{0, 13}, {15, 2}, {30, 13}}, roof);
  fill_polygon(h, {{15, 2}, {30, 13}, {15, 13}}, roof_lo);
  for (int wx : {6, 19}) {
    fill_rect(h, wx, 15, wx + 4, 19, rgb(0xffffff));
    fill_rect(h, wx + 1, 16, wx + 3, 18, glass);
  }
  fill_rect(h, 12, 17, 16, 25, land::pal::wood);
  fill_rect(h, 15, 21, 15, 21, rgb(0xffe07a));
  outline(h, land::pal::ink_soft);
  return h;
}

Image round_tree(int r, uint32_t seed) {
  int w = r * 2 + 4, ht = r * 2 + 8;
  Image t(w, ht);
  // The trunk starts inside the crown, which is painted over it, so no gap can show. For r = 5 the
  // trunk fills rows 7 to 17 and the crown ends near row 12.
  fill_rect(t, w / 2 - 1, r + 2, w / 2 + 1, ht - 1, land::pal::wood_lo);
  shade_ellipse(t, w / 2.0, r + 1.5, r, r + 0.5 * noise(1, 1, seed),
                {land::pal::leaf_hi, land::pal::leaf, land::pal::leaf_lo});
  outline(t, land::pal::ink_soft);
  return t;
}

}  // namespace

void farmstead(Image& im, int ground, int scale, uint32_t seed) {
  const int w = im.w;
  auto place = [&](const Image& src, double fx, int sink) {
    // fx is the centre as a fraction of the width, and sink pushes the foot below the ground line.
    // A 30-wide farmhouse at 0.84 of 400 starts at column 321, and with sink 2 its last row is
    // ground + 1.
    Image s = scale > 1 ? scale_up(src, scale) : src;
    stamp_tiled(im, s, int(fx * w) - s.w / 2, ground - s.h + sink);
  };
  // Trees first (behind), then the buildings.
  for (int i = 0; i < 9; ++i) {
    double fx = (i + 0.5 * noise(i, 2, seed)) / 9.0;
    // Keeps trees out of the stretches around the barn and silo (0.09 to 0.23) and the windmill
    // (0.54 to 0.62). The farmhouse has no such gap, so a tree may stand behind it.
    if (std::fabs(fx - 0.16) < 0.07 || std::fabs(fx - 0.58) < 0.04) continue;
    place(round_tree(5 + int(noise(i, 3, seed) * 4), seed + uint32_t(i)), fx, 2);
  }
  place(barn(), 0.14, 2);
  // Dividing by w turns 22 pixels into a fraction of the width. At scale 1 the barn reaches 15
  // from its centre and the silo 6, so they stand side by side.
  place(silo(), 0.14 + 22.0 / w, 2);
  place(windmill(), 0.58, 2);
  place(farmhouse(), 0.84, 2);
  Profile top(size_t(w), 0);
  double p = noise(5, 5, seed) * 6;
  for (int x = 0; x < w; ++x) top[size_t(x)] = ground + int(std::lround(1.5 * wave(x, w, {{3, 1, p}, {8, 0.4, p * 2}})));
  // The grass comes last so that it can overlap the feet that were sunk below the ground line.
  fill_profile(im, top, 8, pal::grass_mid, [&](int x, int y, int depth) {
    if (depth == 0) return pal::grass_hi;
    if (depth < 4) return pal::grass;
    return depth < 7 && bayer4(x, y) < 0.5 ? pal::grass : pal::grass_mid;
  });
}

void bushes(Image& im, int base, double r_min, double r_max, uint32_t seed) {
  const std::vector<Rgba> tones = {rgb(0xa2dc6e), rgb(0x74be56), rgb(0x559e4a), rgb(0x3d7e44)};
  const Rgba flowers[3] = {rgb(0xf7a1c4), rgb(0xfffaf0), rgb(0xffd84e)};
  int n = std::max(1, int(im.w / ((r_min + r_max) * 0.9)));
  for (int i = 0; i < n; ++i) {
    double r = r_min + (r_max - r_min) * hash01(i, seed);
    double cx = (i + 0.4 * (hash01(40 + i, seed) - 0.5)) * im.w / n;
    double cy = base - r * 0.55;
    ball_wrapped(im, cx, cy, r * 1.15, r, tones);
    // A few blossoms on the sunny top of the bush.
    Rgba fc = flowers[int(hash01(70 + i, seed) * 3) % 3];
    int blossoms = 2 + int(hash01(80 + i, seed) * 4);
    for (int k = 0; k < blossoms; ++k) {
      // The angle runs from 1.1 to 1.9 pi, where the sine is negative; as rows count downwards,
      // the blossoms land on the upper half. They stay within 0.8 r of the centre, inside the
      // bush.
      double a = kPi * (1.1 + 0.8 * noise(i, k, seed));
      double d = r * (0.35 + 0.45 * noise(k, i, seed + 9));
      int fx = wrap(int(cx + std::cos(a) * d * 1.2), im.w), fy = int(cy + std::sin(a) * d);
      put(im, fx, fy, fc);
      if (k % 2 == 0) put(im, fx, fy - 1, shade(fc, 1.08));
    }
  }
  Profile top(size_t(im.w), base);
  fill_profile(im, top, 4, tones[3], [&](int, int, int) { return tones[3]; });
  outline_wrapped(im, pal::ink, base - int(r_max * 2) - 3, base);
}

void fence(Image& im, int top, int ground, int spacing, uint32_t seed) {
  const int w = im.w;
  // Two rails across the whole width, then the posts in front of them.
  int rails[2] = {top + 3, top + (ground - top) * 3 / 5};
  // Rails are three rows thick and span the full width, so they meet at the seam. With top 20 and
  // ground 40 they start at rows 23 and 32.
  for (int ry : rails) {
    fill_rect(im, 0, ry, w - 1, ry, pal::wood_hi);
    fill_rect(im, 0, ry + 1, w - 1, ry + 1, pal::wood);
    fill_rect(im, 0, ry + 2, w - 1, ry + 2, pal::wood_lo);
  }
  // spacing must be positive or the loop would not end, and w should be a multiple of it for the
  // gap across the seam to match the others.
  for (int x = 2; x < w; x += spacing) {
    fill_rect(im, x, top + 1, x + 3, ground, pal::wood);
    fill_rect(im, x, top + 1, x, ground, pal::wood_hi);
    fill_rect(im, x + 3, top + 1, x + 3, ground, pal::wood_lo);
    fill_rect(im, x + 1, top, x + 2, top, pal::wood_hi);  // rounded top
  }
  // The fence is inked before the grass is laid, so the blades cover the ink at the foot of the
  // posts.
  outline_wrapped(im, pal::ink, top - 1, ground);
  // Grass at the foot, blades poking up in front of the posts.
  Profile gtop(size_t(w), 0);
  for (int x = 0; x < w; ++x) {
    double n = noise_wrapped(x, 1, w, seed);
    // The noise picks a blade height of 0 to 3 extra rows: 0.6 gives 2, so the grass there starts
    // at ground - 4.
    gtop[size_t(x)] = ground - 2 - (n > 0.8 ? 3 : n > 0.5 ? 2 : n > 0.25 ? 1 : 0);
  }
  fill_profile(im, gtop, 6, pal::grass_mid, [&](int x, int y, int depth) {
    if (depth == 0) return pal::grass_hi;
    return depth < 4 || bayer4(x, y) < 0.5 ? pal::grass : pal::grass_mid;
  });
  // Grass tops lie between ground - 5 and ground - 2. Wood and its ink are already opaque, so this
  // pass leaves their colours alone.
  outline_wrapped(im, pal::leaf_deep, ground - 7, ground - 2);
}

void haze(Image& im, int y0, int y1, uint32_t seed) {
  const Rgba c = rgb(0xf4f8ff);
  double p1 = noise(1, 1, seed) * 6, p2 = noise(2, 2, seed) * 6;
  // Wisps slant across the band: one period of their thickness, looked up per pixel.
  std::vector<double> wisp(size_t(im.w));
  for (int u = 0; u < im.w; ++u) wisp[size_t(u)] = 0.55 + 0.45 * wave(u, im.w, {{3, 0.6, p1}, {7, 0.4, p2}});
  for (int y = std::max(y0, 0); y <= std::min(y1, im.h - 1); ++y) {
    // Rises from near 0 at the top row of the band to 1 in the middle and back, so the haze has no
    // hard edge; squaring it below thins the edges further.
    double b = std::sin(kPi * (y - y0 + 0.5) / (y1 - y0 + 1));
    for (int x = 0; x < im.w; ++x) {
      // Each row reads the table two columns further along, which slants the wisps, and the wrap
      // keeps the lookup within the one stored period.
      double a = std::clamp(b * b * wisp[size_t(wrap(x + (y - y0) * 2, im.w))], 0.0, 1.0);
      // Four levels of thickness, dithered between.
      double q = a * 4;
      // For a = 0.6, q is 2.4: level 2, raised to 3 where bayer4 is below 0.4.
      int level = int(q) + (q - int(q) > bayer4(x, y) ? 1 : 0);
      // Level 4 gives an alpha of 224, so even the thickest haze lets some of the scene through.
      // The pixel is replaced, not blended, and level 0 leaves it untouched.
      if (level > 0) im.at(x, y) = Rgba{c.r, c.g, c.b, uint8_t(std::min(4, level) * 56)};
    }
  }
}

void birds(Image& im, int y0, int y1, int count, bool wings_up, uint32_t seed) {
  static const char* up_small[] = {"#...#", ".#.#.", "..#.."};
  static const char* down_small[] = {"..#..", ".#.#.", "#...#"};
  static const char* up_big[] = {"#.....#", ".#...#.", "..#.#..", "...#..."};
  static const char* down_big[] = {"...#...", "..###..", ".#...#.", "#.....#"};
  const Rgba c = rgb(0x2f2640);
  for (int i = 0; i < count; ++i) {
    bool big = hash01(10 + i, seed) > 0.6;
    const char** rows = big ? (wings_up ? up_big : down_big) : (wings_up ? up_small : down_small);
    int n = big ? 4 : 3;
    // A loose V of birds: each a little behind and beside the one before.
    int x = int((0.1 + 0.35 * (i % 4) / 4.0 + 0.5 * (i / 4)) * im.w + hash01(20 + i, seed) * 18);
    // Birds come in groups of four, each a quarter of the band lower than the last, and each new
    // group starts half a width further on. Bird 8 starts beyond the right edge, and the wrap
    // below brings it back round.
    int y = y0 + int(((i % 4) * 0.25 + 0.2 * hash01(30 + i, seed)) * (y1 - y0));
    // Each bird beats its wings on its own beat: odd birds show the other pose.
    if (i % 3 == 1) rows = big ? (wings_up ? down_big : up_big) : (wings_up ? down_small : up_small);
    // The two poses of a size have the same number of rows, so n still fits after the pose is
    // swapped for birds 1, 4, 7 and so on.
    for (int r = 0; r < n; ++r)
      for (int k = 0; rows[r][k]; ++k)
        if (rows[r][k] == '#') put(im, wrap(x + k, im.w), y + r, c);
  }
}

void crop_rows(Image& im, int top, uint32_t seed) {
  const Rgba soil = rgb(0xa4714a), soil_lo = rgb(0x7d5238), soil_hi = rgb(0xbf8a5c);
  const std::vector<Rgba> leaves = {pal::leaf_hi, pal::leaf, pal::leaf_lo};
  const Rgba fruit[3] = {rgb(0xe8483c), rgb(0xf29a2e), rgb(0xf6d74a)};
  // Rows grow taller towards the viewer.
  Profile rim(size_t(im.w), top);
  fill_profile(im, rim, 2, soil, [&](int, int, int depth) { return depth == 0 ? pal::grass_hi : soil; });
  int y = top + 2;
  for (int k = 0; y < im.h; ++k) {
    // The strips are 5, 7, 9 and more rows tall, starting at top + 2, top + 7, top + 14 and top +
    // 23. The height is never zero, so the outer loop always reaches the bottom.
    int hgt = 5 + k * 2;
    fill_rect(im, 0, y, im.w - 1, y, soil_hi);
    fill_rect(im, 0, y + hgt - 2, im.w - 1, y + hgt - 1, soil_lo);
    double r = 2.0 + k * 0.8;
    int step = int(r * 2.6) + 2;
    int fcol = k % 3;
    // The start shifts by 5 per strip so plants do not line up in columns, and running one step
    // past the edge leaves no gap there.
    for (int x = (k * 5) % step; x < im.w + step; x += step) {
      double cx = x + 0.5 * noise(x, k, seed);
      double cy = y + hgt * 0.35;
      ball_wrapped(im, cx, cy, r * 1.1, r * 0.9, leaves);
      // The farthest strip has no fruit. The changed seed keeps this choice independent of the
      // jitter above, which reads noise at the same x and k.
      if (k >= 1 && noise(x, k, seed + 3) > 0.45) {
        put(im, wrap(int(cx) + 1, im.w), int(cy), fruit[fcol]);
        if (k >= 3) put(im, wrap(int(cx), im.w), int(cy) + 1, fruit[fcol]);
      }
    }
    y += hgt;
  }
  outline_wrapped(im, pal::ink_soft, top + 1, im.h - 1);
}

void tall_grass(Image& im, int top, uint32_t seed) {
  const int w = im.w;
  const Rgba blade_c[3] = {pal::grass_hi, pal::grass, pal::grass_mid};
  Profile body(size_t(w), 0);
  for (int x = 0; x < w; ++x) body[size_t(x)] = top + 10 + int(2 * wave(x, w, {{4, 1, 0.3}, {9, 0.5, 1.1}}));
  fill_profile(im, body, 80, pal::grass_mid, [&](int x, int y, int depth) {
    if (depth == 0) return pal::grass_hi;
    return depth < 5 || bayer4(x, y) < 0.5 ? pal::grass : pal::grass_mid;
  });
  // The back row of blades stands against the scene behind, outlined.
  for (int i = 0; i < w / 2; ++i) {
    double x = noise(i, 1, seed) * w;
    // Blades are 8 to 22 rows tall on a base at top + 14, so the tips reach up to about top - 8.
    blade(im, x, top + 14, 8 + noise(i, 2, seed) * 14, (noise(i, 3, seed) - 0.5) * 8, 2, blade_c[int(noise(i, 4, seed) * 3) % 3]);
  }
  // This runs before the nearer rows are drawn, so only the back row gets an ink edge and later
  // blades may cover it.
  outline_wrapped(im, pal::leaf_deep, top - 14, top + 12);
  // Nearer rows, taller and bolder towards the bottom, light blades over dark.
  for (int row = 1; row <= 3; ++row) {
    double base = top + 14 + row * 16;
    for (int i = 0; i < w / 3; ++i) {
      double x = noise(i, 10 + row, seed) * w;
      double hgt = 10 + row * 5 + noise(i, 20 + row, seed) * 12;
      double lean = (noise(i, 30 + row, seed) - 0.5) * (6 + row * 3);
      bool dark = noise(i, 40 + row, seed) > 0.55;
      // The dark copy sits one pixel right and down and is drawn first, so the blade over it
      // leaves just a thin shadow showing.
      blade(im, x + 1, base + 1, hgt, lean, 1.5 + row * 0.5, pal::leaf_lo);  // its shadow side
      blade(im, x, base, hgt, lean, 1.5 + row * 0.5, dark ? pal::grass_mid : pal::grass_hi);
    }
  }
  // Daisies and poppies among the blades, bigger nearer the viewer.
  for (int i = 0; i < w / 9; ++i) {
    int x = int(noise(i, 5, seed) * w), y = top + int(noise(i, 6, seed) * 60) - 2;
    bool big = y > top + 30;
    bool daisy = noise(i, 7, seed) > 0.35;
    Rgba petal = daisy ? rgb(0xfffaf2) : rgb(0xe8483c), heart = daisy ? rgb(0xffcf3e) : rgb(0x5a2a2a);
    // The stem is 3 rows long for small flowers and 7 for big ones, and starts below the heart so
    // the petals drawn next cover its top.
    line(im, wrap(x, w), y + 1, wrap(x, w), y + (big ? 7 : 3), pal::leaf_lo);
    int r = big ? 2 : 1;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (std::abs(dx) + std::abs(dy) <= r && (dx || dy)) put(im, wrap(x + dx, w), y + dy, petal);
    // The petal loop skips the centre and fills a diamond round it, 4 pixels for a small flower
    // and 12 for a big one; the heart goes in the middle.
    put(im, wrap(x, w), y, heart);
    if (big) put(im, wrap(x + r, w), y + r, shade(petal, 0.85));
  }
}

}  // namespace art::land
