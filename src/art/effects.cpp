// Small pictures of the farm room: the level bar, cloud shapes, grass tufts, and the strips of
// the short effects (each plays once, so its last frames thin out to nothing).
#include <cmath>
#include <string>

#include "art/landscape.h"
#include "art/paint.h"
#include "art/scenery_parts.h"

namespace art {
namespace {

// Paints a set of small pictures in code and hands them to the asset store. Outside callers enter
// through build_effects, which runs one builder after another. A builder makes a transparent
// strip, paints each frame through references into it, and moves the finished picture into the
// store, so those references must not be used after the move. Most effects turn the frame number
// into a time t from 0 to 1 and derive radius, spread and thickness from it. puff_ring and twinkle
// hold the drawing that several builders share.
constexpr double kPi = 3.141592653589793;

// A strip of blank frames to paint into.
eng::Picture strip(const char* name, int w, int h, int frames, int xo, int yo) {
  // Every frame starts as a copy of the same empty image, so builders paint only what should show;
  // xo and yo are the picture's origin in frame pixels.
  return make_picture(name, std::vector<Image>(size_t(frames), Image(w, h)), xo, yo);
}

// --- Level bar ---------------------------------------------------------------------------------

void build_level_bar(eng::Assets& a) {
  const int w = 46, h = 10;
  eng::Picture p = strip("s_levelBar", w, h, 2, 0, 0);
  Image& bar = p.frames[0];
  const Rgba ink = land::pal::ink;
  // Two overlapping rectangles, one narrower and one shorter, leave the four corner pixels bare,
  // which rounds the bar.
  fill_rect(bar, 1, 0, w - 2, h - 1, ink);
  fill_rect(bar, 0, 1, w - 1, h - 2, ink);
  fill_rect(bar, 1, 1, w - 2, h - 2, rgb(0x4f3d5e));  // the empty trough
  fill_rect(bar, 1, 1, w - 2, 1, rgb(0x3a2b47));
  fill_rect(bar, 2, h - 2, w - 3, h - 2, rgb(0x5f4c70));
  // The fill: fresh green with a bright top edge and a darker base, faint diagonal stripes.
  Image& fill = p.frames[1];
  // One colour per row of the fill, indexed by y - 2, so the table and the loop's range 2 to 7
  // must change together.
  const Rgba rows[6] = {rgb(0xdfff9e), rgb(0xa8ea62), rgb(0x8fdb52), rgb(0x79cc4a), rgb(0x62b442), rgb(0x4e9a3c)};
  for (int y = 2; y <= 7; ++y)
    for (int x = 2; x <= w - 3; ++x) {
      Rgba c = rows[y - 2];
      // Integer division groups the diagonals by three and the remainder picks one group in three:
      // x + y of 9, 10 and 11 is tinted, 12 to 17 is not. The top and base rows keep their plain
      // colour.
      if (y > 2 && y < 7 && ((x + y) / 3) % 3 == 0) c = shade(c, 1.08);
      put(fill, x, y, c);
    }
  a.add_picture(std::move(p));
}

// --- Clouds and tufts -------------------------------------------------------------------------

void build_clouds(eng::Assets& a) {
  const int w = 120, h = 56;
  eng::Picture p = strip("sClouds", w, h, 4, w / 2, h / 2);
  const std::vector<Rgba> tones = {rgb(0xffffff), rgb(0xf1f5fc), rgb(0xdbe4f5), rgb(0xc2d0ec)};
  // Width and height of each cloud. They must stay within the 120 by 56 frame, since half the
  // difference is the centring offset: the first sits 2 pixels in and 3 down.
  const int sizes[4][2] = {{116, 50}, {92, 42}, {104, 38}, {70, 34}};
  for (int i = 0; i < 4; ++i) {
    Image c = land::cloud_shape(sizes[i][0], sizes[i][1], 70 + uint32_t(i), tones);
    stamp(p.frames[size_t(i)], c, (w - c.w) / 2, (h - c.h) / 2);
  }
  a.add_picture(std::move(p));
}

void build_grass_tufts(eng::Assets& a) {
  const int w = 14, h = 12;
  // The origin is the middle of the bottom row, where the blades are rooted, so a tuft is placed
  // by its foot.
  eng::Picture p = strip("sGrass", w, h, 5, w / 2, h - 1);
  const Rgba cols[3] = {land::pal::grass_hi, land::pal::grass, land::pal::grass_mid};
  for (int f = 0; f < 5; ++f) {
    Image& t = p.frames[size_t(f)];
    // The five frames get 3, 4, 5, 3 and 4 blades.
    int blades = 3 + f % 3;
    for (int b = 0; b < blades; ++b) {
      // Blades are spread evenly over the middle 8 pixels: with three of them the roots fall at
      // about 4.3, 7 and 9.7.
      double x = 3 + (w - 6) * (b + 0.5) / blades;
      // Blades left of the middle lean left and those right of it lean right, more so towards the
      // edge, with some noise on top.
      double lean = (b - (blades - 1) / 2.0) * 1.3 + (noise(f, b, 7) - 0.5);
      // A smaller y is higher, so the middle blade gets a 2 pixel advantage over its neighbours
      // before noise.
      double top = 2 + noise(b, f, 8) * 4 + (b == blades / 2 ? -1 : 1);
      fill_polygon(t, {{x - 1.5, h - 1.0}, {x + 1.5, h - 1.0}, {x + lean, top}}, cols[(b + f) % 3]);
    }
    if (f == 3) {  // one tuft in flower
      put(t, 7, 2, rgb(0xfffaf0));
      put(t, 6, 3, rgb(0xfffaf0));
      put(t, 8, 3, rgb(0xfffaf0));
      put(t, 7, 3, rgb(0xffd84e));
    }
    // Runs last so that the blades and the flower share one contour.
    outline(t, land::pal::leaf_deep);
  }
  a.add_picture(std::move(p));
}

// --- Effects ---------------------------------------------------------------------------------

// Puffs spread round an ellipse: the building block of the dust, poof and creation strips.
void puff_ring(Image& im, double cx, double cy, double rx, double ry, int n, double r, double phase,
               const std::vector<Rgba>& tones) {
  for (int k = 0; k < n; ++k) {
    double a = phase + 2 * kPi * k / n;
    // The noise depends on k alone, so puff k keeps the same relative size from frame to frame
    // while r shrinks, and the ring does not flicker.
    double rr = r * (0.8 + 0.4 * noise(k, 0, 5));
    shade_ellipse(im, cx + std::cos(a) * rx, cy + std::sin(a) * ry, rr, rr, tones);
  }
}

void build_create_particle(eng::Assets& a) {
  const int w = 48, h = 28, n = 8;
  eng::Picture p = strip("sCreateparticle", w, h, n, w / 2, h / 2);
  const std::vector<Rgba> tones = {rgb(0xffffff), rgb(0xf3efe6), rgb(0xdcd4c6)};
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 makes the last frame land exactly on 1; n must therefore be above 1.
    double t = i / double(n - 1);
    // The ring widens from 7 by 4 to 21 by 10 while the puff radius falls from 5.3 to 0.8, leaving
    // specks at the end.
    puff_ring(p.frames[size_t(i)], w / 2.0, h / 2.0, 7 + 14 * t, 4 + 6 * t, 8, 4.5 * (1 - t) + 0.8, 0.3, tones);
  }
  a.add_picture(std::move(p));
}

void build_merge_particle(eng::Assets& a) {
  const int s = 64, n = 8;
  eng::Picture p = strip("s_merge_particle", s, s, n, s / 2, s / 2);
  const double c = s / 2.0;
  const Rgba white = rgb(0xffffff), gold = rgb(0xffe27a), amber = rgb(0xf5b02e);
  for (int i = 0; i < n; ++i) {
    Image& im = p.frames[size_t(i)];
    double t = i / double(n - 1);
    // The opening flash is painted first, so the ring and rays lie on top of it.
    if (i == 0) fill_circle(im, c, c, 9, white);
    // An expanding ring that thins out.
    double r = 7 + 22 * t, th = 4.0 * (1 - t) + 0.8;
    // The inner third of the ring's thickness is gold and the rest white. In frame 0 the ring runs
    // from 4.6 to 9.4 and turns white at 6.2.
    const double in = std::max(0.0, r - th / 2), out = r + th / 2, mid = r - th / 6;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        // Measured from the pixel's centre and compared squared, which spares a square root per
        // pixel.
        double d2 = (x + 0.5 - c) * (x + 0.5 - c) + (y + 0.5 - c) * (y + 0.5 - c);
        if (d2 > in * in && d2 < out * out) put(im, x, y, d2 < mid * mid ? gold : white);
      }
    // Rays flying outward, and a few star sparks between them.
    for (int k = 0; k < 8; ++k) {
      double ang = k * kPi / 4 + kPi / 8;
      // Rays start just inside the ring and shorten from 10 pixels to 2 as they travel outward;
      // frames 0 to 3 draw them 2 thick.
      double r0 = 6 + 20 * t, r1 = r0 + 8 * (1 - t) + 2;
      line(im, int(c + std::cos(ang) * r0), int(c + std::sin(ang) * r0), int(c + std::cos(ang) * r1),
           int(c + std::sin(ang) * r1), k % 2 ? gold : amber, t < 0.5 ? 2 : 1);
    }
    // Holds for frames 2 to 6. Earlier the sparks, 6 pixels inside the ring, would crowd the
    // centre; the last frame is left thin.
    if (t > 0.2 && t < 0.9)
      for (int k = 0; k < 4; ++k) {
        double ang = k * kPi / 2 + t;
        int sx = int(c + std::cos(ang) * (r - 6)), sy = int(c + std::sin(ang) * (r - 6));
        put(im, sx, sy, white);
        put(im, sx - 1, sy, gold);
        put(im, sx + 1, sy, gold);
        put(im, sx, sy - 1, gold);
        put(im, sx, sy + 1, gold);
      }
  }
  a.add_picture(std::move(p));
}

void build_dust(eng::Assets& a) {
  const int w = 56, h = 48, n = 8;
  eng::Picture p = strip("sDust", w, h, n, w / 2, h / 2);
  const std::vector<Rgba> tones = {rgb(0xf1e2c4), rgb(0xd9bf94), rgb(0xb3946a)};
  for (int i = 0; i < n; ++i) {
    Image& im = p.frames[size_t(i)];
    double t = i / double(n - 1);
    // Eases out and stays at 1 once t passes 0.625, so the cloud has spread fully by frame 5.
    double grow = std::sin(std::min(1.0, t * 1.6) * kPi / 2);
    // The squared t keeps the puffs large at first: 8.2 at the start, still about 5.9 in frame 4,
    // then quickly down to 1.2.
    double r = 7 * (1 - t * t) + 1.2;
    // Billows rolling out along the ground both ways, two rising from the middle.
    puff_ring(im, w / 2.0, h / 2.0 + 7, 6 + 17 * grow, 3 + 6 * grow, 8, r, 0.2, tones);
    for (int k = -1; k <= 1; k += 2)
      shade_ellipse(im, w / 2.0 + k * (3 + 6 * grow), h / 2.0 + 2 - 12 * grow, r * 0.85, r * 0.8, tones);
    // Frames 0 to 4 only; the shrinking puffs after that go without a contour.
    if (t < 0.6) outline(im, rgb(0x8a6a4a));
  }
  a.add_picture(std::move(p));
}

void build_poof(eng::Assets& a) {
  const int s = 48, n = 7;
  eng::Picture p = strip("sPoof", s, s, n, s / 2, s / 2);
  const std::vector<Rgba> tones = {rgb(0xffffff), rgb(0xe9ecf2), rgb(0xc4cad8)};
  for (int i = 0; i < n; ++i) {
    Image& im = p.frames[size_t(i)];
    double t = i / double(n - 1);
    // Frame 0 is a whole round cloud (it also serves as the sell button's icon); later frames
    // burst into puffs that drift apart and shrink.
    double spread = 5 + 14 * t, r = 9 * (1 - t) + 1.5 + (i == 0 ? 1 : 0);
    puff_ring(im, s / 2.0, s / 2.0, spread, spread * 0.85, 6, r, 0.5 + t * 0.6, tones);
    // Fills the hole in the middle of the ring while the puffs are close. As t * 6 equals i here,
    // the radii are 8 by 7 in frame 0 and 5 by 4 in frame 1.
    if (i < 2) shade_ellipse(im, s / 2.0, s / 2.0, 8 - 3 * t * 6, 7 - 3 * t * 6, tones);
    if (t < 0.7) outline(im, rgb(0x5a5270));
  }
  a.add_picture(std::move(p));
}

// A four-pointed twinkle: arms of `len` pixels, white core, gold arms, a few pixels of glow.
void twinkle(Image& im, int cx, int cy, int len, bool diagonals, Rgba arm, Rgba tip) {
  // A length of zero or less leaves the frame untouched, without even the white centre.
  if (len <= 0) return;
  for (int k = 1; k <= len; ++k) {
    Rgba c = k == len ? tip : arm;
    put(im, cx + k, cy, c);
    put(im, cx - k, cy, c);
    put(im, cx, cy + k, c);
    put(im, cx, cy - k, c);
  }
  if (len >= 3) {
    for (auto [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) put(im, cx + dx, cy + dy, arm);
    // Diagonal arms reach half as far as the straight ones, so they appear from len 4 on; len 10
    // gives steps 2 to 5.
    if (diagonals)
      for (int k = 2; k <= len / 2; ++k)
        for (auto [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) put(im, cx + dx * k, cy + dy * k, tip);
  }
  // The core goes on after the arms because it overwrites their first pixels; with len 2 only the
  // tips keep their colour.
  put(im, cx, cy, rgb(0xffffff));
  if (len >= 2) {
    put(im, cx + 1, cy, rgb(0xffffff));
    put(im, cx - 1, cy, rgb(0xffffff));
    put(im, cx, cy + 1, rgb(0xffffff));
    put(im, cx, cy - 1, rgb(0xffffff));
  }
}

void build_sparkles(eng::Assets& a) {
  const Rgba gold = rgb(0xffe27a), amber = rgb(0xf5b02e), pale = rgb(0xfff6c8);
  {
    // Arm length per frame, growing and then dying away. Each table needs one entry per frame and
    // lengths below the centre coordinate: 7 around centre 8 leaves a one pixel margin.
    const int lens[6] = {2, 4, 6, 7, 4, 2};
    eng::Picture p = strip("sSparkle", 17, 17, 6, 8, 8);
    for (int i = 0; i < 6; ++i) twinkle(p.frames[size_t(i)], 8, 8, lens[i], false, gold, amber);
    a.add_picture(std::move(p));
  }
  {
    const int lens[8] = {2, 5, 8, 10, 9, 6, 4, 2};
    eng::Picture p = strip("sSparkle2", 23, 23, 8, 11, 11);
    for (int i = 0; i < 8; ++i) {
      Image& im = p.frames[size_t(i)];
      twinkle(im, 11, 11, lens[i], true, pale, gold);
      // Two specks circling the star as it fades.
      if (i >= 3) {
        // The specks sit on opposite sides at radii 8 and 7 and advance 0.7 radians a frame.
        double ang = i * 0.7;
        put(im, int(11 + std::cos(ang) * 8), int(11 + std::sin(ang) * 8), gold);
        put(im, int(11 - std::cos(ang) * 7), int(11 - std::sin(ang) * 7), pale);
      }
    }
    a.add_picture(std::move(p));
  }
  {
    const int lens[6] = {1, 3, 5, 4, 2, 1};
    eng::Picture p = strip("sSparkle1", 13, 13, 6, 6, 6);
    for (int i = 0; i < 6; ++i) twinkle(p.frames[size_t(i)], 6, 6, lens[i], false, rgb(0xffd84e), rgb(0xffffff));
    a.add_picture(std::move(p));
  }
}

void build_leaves(eng::Assets& a) {
  const int s = 9, n = 6;
  eng::Picture p = strip("sLeafparticle", s, s, n, s / 2, s / 2);
  const Rgba body[6] = {rgb(0x74be56), rgb(0x5fa64e), rgb(0x8fd164), rgb(0xd9c24a), rgb(0xe88a3a), rgb(0x4f9a48)};
  for (int i = 0; i < n; ++i) {
    Image& im = p.frames[size_t(i)];
    // A pointed leaf lying corner to corner, with its midrib; shapes vary a little.
    double wdt = 1.6 + 0.3 * (i % 3);
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        // Coordinates turned by 45 degrees about the centre pixel (4, 4): v runs along the leaf
        // from top left to bottom right, u across it.
        double u = (x - y) / std::sqrt(2.0), v = (x + y - (s - 1)) / std::sqrt(2.0);
        double len = 3.6;
        if (std::fabs(v) > len) continue;
        // A parabola: full half-width at the middle, zero at both ends, which gives the points.
        double half = wdt * (1 - (v / len) * (v / len));
        if (std::fabs(u) <= half) put(im, x, y, u < 0 ? shade(body[i], 1.12) : body[i]);
      }
    // Pixels 2 to 6 are exactly the diagonal inside the blade, since pixel 6 has v of about 2.8
    // and pixel 7 about 4.2, past the 3.6 limit. That puts the stalk just beyond the tip.
    for (int k = 2; k <= 6; ++k) put(im, k, k, shade(body[i], 0.75));
    put(im, 7, 7, land::pal::wood_lo);  // the stalk
    outline(im, land::pal::ink_soft);
  }
  a.add_picture(std::move(p));
}

}  // namespace

// The builders share nothing but the store, so none relies on another having run first.
void build_effects(eng::Assets& a) {
  build_level_bar(a);
  build_clouds(a);
  build_grass_tufts(a);
  build_create_particle(a);
  build_merge_particle(a);
  build_dust(a);
  build_poof(a);
  build_sparkles(a);
  build_leaves(a);
}

}  // namespace art
