// The farm's furniture: planters, plots and their backing, fences, the harvest basket and the
// plant shop tray with its crop icons. Sizes and origins are chosen for where the game draws
// them (see README.md, "Farm pictures").
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"

namespace art::farm {
namespace {


// ---- planters: drawn under plants of the top levels, in the same 32 x 40 frame as the plant
// (origin (0, 8)); the plant's frame 8 stands on the planter's soil at row 31.

Image planter(int kind) {
  static const Ramp kBody[4] = {pal::wood, ramp(0x6e2c1c, 0xb0502e, 0xd47444, 0xf0a070),
                                ramp(0x1e3460, 0x3a62a8, 0x5a8ed0, 0xa8d0f4), ramp(0x7a5014, 0xd0a02a, 0xf4d04c, 0xfff4b0)};
  const Ramp& b = kBody[kind];
  Image im(32, 40);
  Image l(32, 40);
  if (kind == 0) {  // a plank crate
    fill_rect(l, 3, 28, 28, 39, b.md);
    for (int y : {32, 36}) fill_rect(l, 3, y, 28, y, b.dk);
    fill_rect(l, 3, 28, 5, 39, b.lt);
    fill_rect(l, 26, 28, 28, 39, b.dk);
    fill_rect(l, 3, 27, 28, 28, b.lt);
    fill_rect(l, 6, 27, 25, 28, pal::soil.dk);
    for (auto [x, y] : {std::pair{4, 30}, {27, 30}, {4, 37}, {27, 37}}) put(l, x, y, b.hi);
    for (int x = 8; x < 25; x += 5) put(l, x, 34, b.lt);
  } else {  // a pot narrowing to its foot, with a rim
    std::vector<std::pair<double, double>> body{{4, 30}, {28, 30}, {25.5, 40}, {6.5, 40}};
    fill_polygon(l, body, b.md);
    for (int y = 30; y < 40; ++y) {
      double t = (y - 30) / 10.0;
      int xl = int(std::lround(4 + 2.5 * t)), xr = int(std::lround(27 - 2.5 * t));
      put(l, xl, y, b.lt);
      put(l, xl + 1, y, b.lt);
      put(l, xr, y, b.dk);
      put(l, xr - 1, y, b.dk);
    }
    fill_rect(l, 2, 26, 29, 30, b.md);
    fill_rect(l, 2, 26, 29, 26, b.lt);
    fill_rect(l, 2, 30, 29, 30, b.dk);
    fill_rect(l, 4, 26, 27, 27, pal::soil.dk);
    put(l, 4, 28, b.hi);
    put(l, 5, 28, b.hi);
    if (kind == 2) {  // a glazed band of little white diamonds
      for (int x = 7; x < 26; x += 4) {
        put(l, x, 34, rgb(0xf4f8ff));
        put(l, x + 1, 33, rgb(0xf4f8ff));
        put(l, x + 1, 35, rgb(0xf4f8ff));
        put(l, x + 2, 34, rgb(0xf4f8ff));
      }
    } else if (kind == 3) {  // gold with a ruby and a glint
      fill_rect(l, 14, 33, 17, 36, rgb(0xc0203a));
      put(l, 14, 33, rgb(0xff8a9a));
      put(l, 17, 36, rgb(0x6a0a1e));
      for (int x = 6; x < 27; x += 3) put(l, x, 38, b.dk);
      put(l, 8, 32, rgb(0xffffff));
      put(l, 7, 33, rgb(0xffffff));
    } else {
      for (int x = 8; x < 25; x += 3) put(l, x, 31, b.dk);
    }
  }
  sel_outline(l);
  fill_ellipse(im, 16, 39, 14, 2, rgb(0x1a1008, 70));
  overlay(im, l, 0, 0);
  return im;
}

// ---- plots: 32 x 32, origin (0, 0). A raised bed with a lit top edge and a darker front lip.

void bed_edges(Image& im, uint32_t seed) {
  for (int x = 0; x < 32; ++x) {
    put(im, x, 0, pal::soil.hi);
    put(im, x, 1, mix(pal::soil.lt, pal::soil.hi, 0.5));
    for (int y = 29; y < 32; ++y) put(im, x, y, y == 29 ? pal::soil.dk : mix(pal::soil.dk, kInk, 0.3 + 0.1 * (y - 30)));
    if (noise(x, 3, seed) < 0.25) put(im, x, 29, pal::soil.md);
  }
  for (int y = 1; y < 29; ++y) {
    put(im, 0, y, mix(pal::soil.lt, pal::soil.hi, 0.3));
    put(im, 31, y, pal::soil.dk);
  }
}

void pebbles(Image& im, uint32_t seed, int n) {
  for (int k = 0; k < n; ++k) {
    int x = 3 + int(noise(k, 1, seed) * 25), y = 4 + int(noise(k, 2, seed) * 22);
    Rgba c = noise(k, 3, seed) < 0.5 ? rgb(0x9c8a78) : rgb(0x7e6e60);
    put(im, x, y, c);
    put(im, x + 1, y, shade(c, 0.75));
    put(im, x, y - 1, shade(c, 1.25));
  }
}

Image planted_plot(int v) {
  uint32_t seed = 101 + uint32_t(v) * 17;
  Image im(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      double n = noise(x, y, seed) * 0.6 + noise(x / 3, y / 2, seed + 5) * 0.4;
      put(im, x, y, n < 0.16 ? pal::soil.dk : n < 0.8 ? mix(pal::soil.md, pal::soil.dk, 0.35) : pal::soil.md);
    }
  // a watered ring round the middle, where the plant stands
  for (int y = 6; y < 28; ++y)
    for (int x = 4; x < 28; ++x) {
      double d = std::hypot((x + 0.5 - 16) / 10.5, (y + 0.5 - 18) / 7.5);
      if (d < 1 && d > 0.55 && noise(x, y, seed + 9) < 0.8) put(im, x, y, mix(pal::soil.dk, kInk, 0.15));
    }
  pebbles(im, seed, 3 + v % 3);
  // a bit of straw mulch
  for (int k = 0; k < 3; ++k) {
    int x = 4 + int(noise(k, 8, seed) * 22), y = 5 + int(noise(k, 9, seed) * 20);
    line(im, x, y, x + 2, y - 1, rgb(0xd8b060));
  }
  bed_edges(im, seed);
  return im;
}

// Freshly tilled earth: darker and moister than a planted bed, hoed into soft rounded ridges
// that run across the plot. Each ridge is lit on its upper flank and falls into a damp trough;
// the rows wander a little and carry crumbs and a few pebbles, so a field of them reads as
// ploughed ground rather than boards. No straight lit rim: the plot fades into its backing.
Image empty_plot(int v) {
  static const Rgba kTone[6] = {rgb(0x1b110b), rgb(0x26180f), rgb(0x321f14), rgb(0x3f291a),
                                rgb(0x4e3421), rgb(0x60432b)};
  uint32_t seed = 301 + uint32_t(v) * 23;
  constexpr double kPeriod = 32.0 / 5;  // five ridges, so neighbouring plots line up
  const double phase = 1.2 + v * 0.9;
  Image im(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // A gentle sway along each row, a little different per variant, plus lumpy noise.
      double wob = std::sin((x + v * 5) * 0.32) * 0.7 + std::sin((x + v * 3) * 0.11 + y * 0.05) * 0.5 +
                   (noise(x / 3, y / 3, seed) - 0.5) * 0.9;
      double u = (y + 0.5 + wob + phase) / kPeriod * 2 * kPi;
      double height = std::cos(u);   // 1 on a ridge's crest, -1 in a trough
      double facing = std::sin(u);   // > 0 on the flank turned towards the light above
      double t = 0.5 + 0.31 * height + 0.15 * facing + (noise(x, y, seed + 1) - 0.5) * 0.3;
      // Ordered dither between neighbouring tones keeps the slopes soft.
      double level = std::clamp(t, 0.0, 0.999) * 6;
      int k = int(level);
      if (level - k > 0.55 + 0.4 * bayer4(x, y)) ++k;
      put(im, x, y, kTone[std::min(k, 5)]);
    }
  // Crumbs of dry earth on the crests and damp dark pits in the troughs.
  for (int n = 0; n < 40; ++n) {
    int x = int(noise(n, 11, seed) * 32), y = int(noise(n, 12, seed) * 32);
    Rgba c = im.get(x, y);
    if (c == kTone[4] || c == kTone[5]) put(im, x, y, rgb(0x806040));
    else if (c == kTone[0] || c == kTone[1]) put(im, x, y, rgb(0x120b07));
  }
  // A few small pebbles, lit from above.
  for (int n = 0; n < 2 + v % 2; ++n) {
    int x = 3 + int(noise(n, 21, seed) * 25), y = 3 + int(noise(n, 22, seed) * 25);
    Rgba c = noise(n, 23, seed) < 0.5 ? rgb(0x8c8478) : rgb(0x746a60);
    put(im, x, y, c);
    put(im, x + 1, y, shade(c, 0.8));
    put(im, x, y - 1, shade(c, 1.25));
    put(im, x, y + 1, kTone[0]);
  }
  // A soft, uneven edge a shade darker, so plots side by side read as one field.
  for (int i = 0; i < 32; ++i)
    for (auto [x, y] : {std::pair{i, 0}, {i, 31}, {0, i}, {31, i}})
      put(im, x, y, shade(im.get(x, y), noise(x, y, seed + 7) < 0.6 ? 0.72 : 0.86));
  return im;
}

// The backing: a patch of dug earth a little larger than the cell (40 x 40, origin (4, 4)), so
// the field has a soft dark border where it meets the grass. Plots cover its middle.
Image backing(int v) {
  uint32_t seed = 501 + uint32_t(v) * 13;
  Image im(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      double ex = std::max(0.0, std::max(4.0 - x, x - 35.0)), ey = std::max(0.0, std::max(4.0 - y, y - 35.0));
      double out = std::hypot(ex, ey);  // distance beyond the cell
      double lim = 2.6 + noise(x, y, seed) * 1.6;
      if (out > lim) continue;
      double n = noise(x, y, seed + 3);
      Rgba c = n < 0.3 ? pal::soil.dk : n < 0.85 ? mix(pal::soil.dk, pal::soil.md, 0.5) : pal::soil.md;
      if (out > lim - 1) c = mix(c, kInk, 0.35);
      put(im, x, y, c);
    }
  return im;
}

// Overlay of the backing: a soft shadow cast on the grass just outside the dug earth.
Image backing_extra() {
  Image im(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      double ex = std::max(0.0, std::max(8.0 - x, x - 39.0)), ey = std::max(0.0, std::max(8.0 - y, y - 39.0));
      double out = std::hypot(ex, ey);
      if (out < 3.5 || out > 7.5) continue;
      double t = (out - 3.5) / 4.0;
      if (bayer4(x, y) < 1 - t) put(im, x, y, rgb(0x10200a, 46));
    }
  return im;
}

// ---- fences: 36 x 44, origin (2, 10): the plot's cell is at (2, 10) .. (33, 41).
// Frame 0 the top edge, 1 the bottom edge, 2 the left edge, 3 the right edge.

constexpr int kFx = 2, kFy = 10;

void post(Image& im, int cx, int ytop, int ybot) {
  fill_rect(im, cx - 1, ytop, cx + 1, ybot, pal::wood.md);
  fill_rect(im, cx - 1, ytop, cx - 1, ybot, pal::wood.lt);
  fill_rect(im, cx + 1, ytop + 1, cx + 1, ybot, pal::wood.dk);
  fill_rect(im, cx - 1, ytop, cx + 1, ytop, pal::wood.hi);
}
void rail_h(Image& im, int x1, int x2, int y) {
  fill_rect(im, x1, y, x2, y, pal::wood.lt);
  fill_rect(im, x1, y + 1, x2, y + 1, pal::wood.md);
  for (int x = x1 + 3; x < x2; x += 7) put(im, x, y + 1, pal::wood.dk);
}

Image fence(int side) {
  Image im(36, 44);
  if (side <= 1) {
    int base = side == 0 ? 2 : 31;  // cell row where the posts stand
    int top = base - 9;
    rail_h(im, kFx, kFx + 31, kFy + top + 2);
    rail_h(im, kFx, kFx + 31, kFy + top + 6);
    for (int cx : {0, 16, 31}) post(im, kFx + cx, kFy + top, kFy + base);
  } else {
    int cx = side == 2 ? 0 : 31;
    // seen from above, a side fence is a beam along the edge standing on its posts
    fill_rect(im, kFx + cx - 1, kFy - 5, kFx + cx + 1, kFy + 24, pal::wood.md);
    fill_rect(im, kFx + cx - 1, kFy - 5, kFx + cx - 1, kFy + 24, pal::wood.lt);
    fill_rect(im, kFx + cx + 1, kFy - 5, kFx + cx + 1, kFy + 24, pal::wood.dk);
    for (int y = kFy; y < kFy + 24; y += 6) put(im, kFx + cx, y, pal::wood.dk);
    for (int py : {0, 16, 31}) post(im, kFx + cx, kFy + py - 7, kFy + py + 2);
  }
  sel_outline(im);
  return im;
}

// ---- the harvest basket and its button: 52 x 52, origin (26, 26).
// Frame 0 the button while the basket is out, 1 the carried basket, 2 the box that slides in
// over the button, 3 the button with the basket at rest.

struct BasketLook {
  Ramp plate, wicker, crate;
  Rgba trim;
};

void button_plate(Image& im, const BasketLook& k) {
  Image l(52, 52);
  // a chunky rounded button with a darker front lip
  for (int y = 4; y <= 49; ++y)
    for (int x = 2; x <= 49; ++x) {
      double dx = std::max(0.0, std::max(8.0 - x, x - 43.0)), dy = std::max(0.0, std::max(10.0 - y, y - 43.0));
      if (dx * dx + dy * dy > 36) continue;
      Rgba c = y >= 44 ? k.plate.dk : y <= 7 ? k.plate.lt : k.plate.md;
      if (y > 7 && y < 44 && (x <= 4)) c = k.plate.lt;
      if (y > 7 && y < 44 && (x >= 47)) c = mix(k.plate.md, k.plate.dk, 0.5);
      put(l, x, y, c);
    }
  for (int x = 9; x <= 42; ++x) put(l, x, 5, k.plate.hi);
  // an inset ring
  for (int y = 10; y <= 40; ++y)
    for (int x = 8; x <= 43; ++x) {
      double dx = std::max(0.0, std::max(13.0 - x, x - 38.0)), dy = std::max(0.0, std::max(15.0 - y, y - 35.0));
      double d = dx * dx + dy * dy;
      if (d <= 25 && d > 12) put(l, x, y, y < 24 ? shade(k.plate.md, 0.82) : mix(k.plate.md, k.plate.lt, 0.4));
    }
  sel_outline(l, 0.75);
  overlay(im, l, 0, 0);
}

// The wicker basket centred on (cx, cy): body about 34 x 16 plus its handle.
void basket(Image& im, const BasketLook& k, int cx, int cy) {
  Image l(im.w, im.h);
  // handle
  for (int i = 0; i <= 40; ++i) {
    double a = kPi + kPi * i / 40.0;
    int x = int(std::lround(cx + std::cos(a) * 13)), y = int(std::lround(cy - 3 + std::sin(a) * 11));
    put(l, x, y, k.wicker.lt);
    put(l, x, y + 1, k.wicker.md);
  }
  sel_outline(l);
  Image b(im.w, im.h);
  std::vector<std::pair<double, double>> body{{cx - 17.0, cy - 3.0}, {cx + 17.0, cy - 3.0}, {cx + 13.0, cy + 13.0}, {cx - 13.0, cy + 13.0}};
  fill_polygon(b, body, k.wicker.md);
  for (int y = cy - 3; y <= cy + 13; ++y)
    for (int x = cx - 17; x <= cx + 17; ++x) {
      if (!b.in(x, y) || !b.at(x, y).a) continue;
      int u = (x - cx + 40 + ((y - cy + 40) / 3 % 2) * 2) % 4;  // basket weave
      Rgba c = u == 0 ? k.wicker.dk : u == 3 ? k.wicker.lt : k.wicker.md;
      if ((y - cy + 40) % 3 == 2) c = mix(c, k.wicker.dk, 0.5);
      b.at(x, y) = c;
    }
  fill_rect(b, cx - 17, cy - 4, cx + 17, cy - 2, k.wicker.lt);
  fill_rect(b, cx - 17, cy - 4, cx + 17, cy - 4, k.wicker.hi);
  fill_rect(b, cx - 13, cy + 11, cx + 13, cy + 12, k.wicker.dk);
  fill_rect(b, cx - 16, cy + 2, cx + 16, cy + 3, k.trim);
  fill_rect(b, cx - 16, cy + 2, cx + 16, cy + 2, shade(k.trim, 1.25));
  sel_outline(b);
  overlay(im, l, 0, 0);
  overlay(im, b, 0, 0);
}

Image basket_frame(const BasketLook& k, int frame) {
  Image im(52, 52);
  if (frame == 0 || frame == 3) button_plate(im, k);
  if (frame == 3) basket(im, k, 26, 26);
  if (frame == 1) {
    fill_ellipse(im, 26, 45, 15, 3, rgb(0x1a1008, 70));
    basket(im, k, 26, 28);
  }
  if (frame == 2) {  // the box: a crate open at the top, ready to catch the harvest
    Image l(52, 52);
    fill_rect(l, 6, 14, 45, 20, shade(k.crate.dk, 0.6));
    fill_rect(l, 6, 12, 45, 13, k.crate.lt);
    fill_rect(l, 4, 20, 47, 46, k.crate.md);
    for (int y : {27, 34, 41}) fill_rect(l, 4, y, 47, y, k.crate.dk);
    fill_rect(l, 4, 20, 47, 21, k.crate.lt);
    fill_rect(l, 4, 20, 7, 46, k.crate.lt);
    fill_rect(l, 44, 20, 47, 46, k.crate.dk);
    for (auto [x, y] : {std::pair{5, 23}, {46, 23}, {5, 44}, {46, 44}}) put(l, x, y, k.trim);
    fill_rect(l, 18, 30, 33, 36, shade(k.crate.dk, 0.8));  // a hand hole
    fill_rect(l, 19, 31, 32, 35, shade(k.crate.dk, 0.5));
    sel_outline(l);
    overlay(im, l, 0, 0);
  }
  return im;
}

// ---- the shop tray: 768 x 80, origin (0, 0). The tray's y is 16 + view height - 40, the top of
// the band at the view's bottom where a swipe scrolls the strip and never pans the field: so the
// board's top edge is that band's top edge, and everything on the tray (the icons on the shelf,
// their prices on the front below it) lies inside the band's 40 rows. The lower 40 rows lie below
// the view until a banner lifts the tray; they keep the board reaching the banner.

constexpr int kTrayW = 768, kTrayH = 80;
constexpr int kShelfFront = 30;  // the shelf's front lip, rows 30 .. 32; the front from row 33

Image tray_panel() {
  Image im(kTrayW, kTrayH);
  const Ramp board = ramp(0x3e2414, 0x6a4024, 0x8a5a32, 0xb07c46);
  for (int y = 0; y < kTrayH; ++y)
    for (int x = 0; x < kTrayW; ++x) {
      if (x < 6 && y < 6 && std::hypot(6 - x - 0.5, 6 - y - 0.5) > 6) continue;  // rounded corner
      Rgba c;
      if (y < 3) c = y == 0 ? kInk : board.hi;
      else if (y < kShelfFront) {  // the shelf the icons stand on, planks running along
        double g = noise(x / 9, y, 7) * 0.5 + noise(x, y, 8) * 0.5;
        c = g < 0.12 ? board.md : mix(board.lt, board.md, 0.35);
        if ((y - 3) % 13 == 12) c = board.md;
      } else if (y < kShelfFront + 3) c = y == kShelfFront ? board.hi : board.lt;  // its lip
      else {
        double g = noise(x / 11, y / 2, 9);
        c = g < 0.2 ? shade(board.dk, 0.9) : board.dk;
        if (y == kShelfFront + 3) c = kInk;
      }
      if (x < 2) c = x == 0 ? kInk : board.hi;
      put(im, x, y, c);
    }
  // plank ends and nails
  for (int x = 90; x < kTrayW; x += 128) {
    fill_rect(im, x, 3, x, kShelfFront - 1, board.md);
    put(im, x + 2, 6, board.dk);
    put(im, x + 2, kShelfFront - 4, board.dk);
  }
  return im;
}

Image tray_top() {
  Image im(kTrayW, kTrayH);
  const Ramp trim = ramp(0x3a4a22, 0x5e7a2a, 0x86a63c, 0xb8d46a);
  // a painted green lip along the top with small rivets, and a bracket down the left end; the
  // lip is 4 rows, so the icons below it show whole
  fill_rect(im, 0, 0, kTrayW - 1, 3, trim.md);
  fill_rect(im, 0, 0, kTrayW - 1, 0, kInk);
  fill_rect(im, 0, 1, kTrayW - 1, 1, trim.hi);
  fill_rect(im, 0, 3, kTrayW - 1, 3, trim.dk);
  for (int x = 12; x < kTrayW; x += 24) put(im, x, 2, trim.hi);
  fill_rect(im, 0, 0, 5, kTrayH - 1, trim.md);
  fill_rect(im, 0, 0, 0, kTrayH - 1, kInk);
  fill_rect(im, 1, 1, 1, kTrayH - 1, trim.hi);
  fill_rect(im, 5, 4, 5, kTrayH - 1, trim.dk);
  for (int y : {10, 30}) put(im, 3, y, trim.hi);
  return im;
}

// Icon strips: the icon itself; the entry's copy hangs from an origin 5 pixels above its centre,
// so an entry drawn 9 below its position (the tray's top edge) shows its icon from 3.6 below that
// edge, clear of the lip, and swells within the tray when bought; the shadow is the icon's shape
// grown by a pixel.
Image icon_shadow(const Image& icon) {
  Image im(icon.w, icon.h);
  for (int y = 0; y < icon.h; ++y)
    for (int x = 0; x < icon.w; ++x) {
      bool on = false;
      for (int dy = -1; dy <= 1 && !on; ++dy)
        for (int dx = -1; dx <= 1 && !on; ++dx) on = icon.get(x + dx, y + dy).a > 0;
      if (on) im.at(x, y) = rgb(0xffffff);
    }
  return im;
}

}  // namespace
}  // namespace art::farm

namespace art {

void build_farm(eng::Assets& a) {
  using namespace farm;
  std::vector<Image> f;
  for (int k = 0; k < 4; ++k) f.push_back(planter(k));
  a.add_picture(make_picture("sPlanter", f, 0, 8));

  constexpr int kVariants = 4;
  f.clear();
  for (int v = 0; v < kVariants; ++v) f.push_back(planted_plot(v));
  a.add_picture(make_picture("sSoil", f, 0, 0));
  f.clear();
  for (int v = 0; v < kVariants; ++v) f.push_back(empty_plot(v));
  a.add_picture(make_picture("sSoilempty", f, 0, 0));
  f.clear();
  for (int v = 0; v < kVariants; ++v) f.push_back(backing(v));
  {
    // The backing overlaps its neighbours' margins; its box is still its cell.
    eng::Picture p = make_picture("sSoilBack", f, 4, 4);
    p.bbox_left = 4;
    p.bbox_top = 4;
    p.bbox_right = 35;
    p.bbox_bottom = 35;
    a.add_picture(std::move(p));
  }
  a.add_picture(make_picture("sSoil_extra", {backing_extra()}, 8, 8));

  f.clear();
  for (int s = 0; s < 4; ++s) f.push_back(fence(s));
  a.add_picture(make_picture("sFence", f, kFx, kFy));

  const BasketLook plain{ramp(0x2e4a1e, 0x4e7a2e, 0x74a63c, 0xa8d460), ramp(0x5a3416, 0xa0682e, 0xcc9448, 0xf0c47a),
                         pal::wood, rgb(0xc83c2c)};
  const BasketLook golden{ramp(0x6a4410, 0xb8841e, 0xe0b43a, 0xfff09a), ramp(0x7a5014, 0xd8a42a, 0xf4d050, 0xfff6c0),
                          ramp(0x7a5014, 0xc8922a, 0xeec050, 0xfff0a0), rgb(0xf8f4e8)};
  for (auto [name, look] : {std::pair{"sCollecter", &plain}, {"sCollectorGold", &golden}}) {
    f.clear();
    for (int k = 0; k < 4; ++k) f.push_back(basket_frame(*look, k));
    a.add_picture(make_picture(name, f, 26, 26));
  }

  a.add_picture(make_picture("sFoodtray", {tray_panel()}, 0, 0));
  a.add_picture(make_picture("sTray_Top", {tray_top()}, 0, 0));

  std::vector<Image> icons, shadows;
  for (int c = 1; c <= 26; ++c) {
    icons.push_back(crop_icon(c));
    shadows.push_back(icon_shadow(icons.back()));
  }
  a.add_picture(make_picture("sBuyIcons", icons, 8, 8));
  a.add_picture(make_picture("sBuyFood", icons, 8, 3));
  a.add_picture(make_picture("sBuyIcons2_shadow", shadows, 8, 3));
  // Never drawn: an entry's press area, the icon where it is drawn (9 below the entry's
  // position, at the entry's scale 1.8) and its price below it.
  a.add_picture(make_picture("sBuyFoodMask", {Image(16, 20, rgb(0xffffff))}, 8, -2));
}

}  // namespace art
