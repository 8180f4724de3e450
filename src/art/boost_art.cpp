// The boosters' and the customer refresh's pictures: the LVL2 SEEDS and 2X BASKET icons that
// play on their shop plates, the refresh button at the top right, the refresh offer's panel and
// the small customer faces standing on it, and the developer's gold basket switch. Sizes and
// origins follow where the game draws them (README.md, "Boosters and the customer refresh").
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"
#include "art/market_build.h"
#include "art/parts.h"

namespace art::boost {
namespace {

using farm::kInk;
using farm::kPi;
using farm::overlay;
using farm::Ramp;
using farm::ramp;
using farm::sel_outline;
using parts::depth_in;

// The booster icons share the plates' frame: 64 x 64, origin (32, 30); the icon stands 6 above
// the origin and must stay above row 44, where the plate's darker text band begins.
constexpr int kIconW = 64, kIconH = 64, kIconOx = 32, kIconOy = 30;
constexpr int kIconFrames = 25;  // frame 23 (seeds) and 24 (basket) are shown while running

// The refresh button: a small plate like the menu buttons', 20 x 20, origin in the middle, so it
// stands clear of the options button beside it.
constexpr int kButtonSize = 20;

// The refresh offer: 176 x 150, origin in the middle. Its question is written from 55 above the
// middle (two lines, 18 apart), the faces stand on the middle in a window 36 to either side, and
// the two offer buttons sit 40 below it, 23 to either side.
constexpr int kPanelW = 176, kPanelH = 150, kPanelOx = 88, kPanelOy = 75;

// The faces: a customer's head and shoulders, 24 x 24, origin in the middle; drawn at 70 %.
constexpr int kFaceSize = 24;

using parts::kGold;
const Ramp kGoldDeep = ramp(0x5a3a10, 0xa87a22, 0xd8aa36, 0xf8dc78);
const Ramp kPot = ramp(0x6a2a16, 0xb0542c, 0xd8783e, 0xf4a66a);
const Ramp kPaper = ramp(0xb8ac98, 0xeee6d4, 0xfaf6ec, 0xffffff);
const Ramp& kFrame = parts::kGilt;       // the shop board's gilt
const Ramp& kBoard = parts::kPlumBoard;  // and its plum face
const Ramp kSky = ramp(0x4a7ab0, 0x7eb0dc, 0xa8d0ee, 0xdaf0ff);
const Ramp kCounter = ramp(0x4a2c1a, 0x8a5a32, 0xb88048, 0xe0b070);
const Ramp kOrangePlate = ramp(0x6a3210, 0xc4641e, 0xec8e34, 0xffc470);
const Ramp kArrow = ramp(0xb8c4d4, 0xeef4fa, 0xffffff, 0xffffff);

// Tiny 3 x 5 glyphs for the badges.
void glyph(Image& im, char ch, int x, int y, Rgba c) {
  static const char* k2[5] = {"##.", "..#", ".#.", "#..", "###"};
  static const char* kX[5] = {"...", "#.#", ".#.", "#.#", "..."};
  const char** g = ch == '2' ? k2 : kX;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 3; ++i)
      if (g[j][i] == '#') put(im, x + i, y + j, c);
}

// The boosters' twinkle: warm white, its tips a little fainter.
void twinkle(Image& im, int x, int y, int arm) {
  parts::twinkle(im, x, y, arm, 0xfffbe0, 140);
}

// A gold badge of radius r with a text of tiny glyphs on it ("2" or "x2"), outlined.
void badge(Image& im, double cx, double cy, double r, const char* text) {
  if (r < 1) return;
  Image b(im.w, im.h);
  farm::ball(b, cx, cy, r, r, kGold, false);
  if (r >= 4) {
    const int n = int(std::char_traits<char>::length(text));
    const int w = 4 * n - 1;
    int x = int(std::lround(cx - w / 2.0)), y = int(std::lround(cy - 2.5));
    for (int i = 0; i < n; ++i, x += 4) glyph(b, text[i], x, y, kInk);
  }
  sel_outline(b, 0.8);
  overlay(im, b, 0, 0);
}

// ---- LVL2 SEEDS: a seed packet pours into a pot, a seedling comes up and grows on past its
// first leaves to a second pair, and a gold "2" pops up beside it.

// The packet, turned by `ang` radians (clockwise) about its lower right corner (px, py).
void packet(Image& im, double px, double py, double ang) {
  Image l(im.w, im.h);
  const double c = std::cos(ang), s = std::sin(ang);
  auto at = [&](double x, double y) {  // (x, y) from the corner, x to the left, y up
    return std::pair{px - x * c + y * s, py - x * s - y * c};
  };
  auto quad = [&](double x1, double y1, double x2, double y2, Rgba col) {
    fill_polygon(l, {at(x1, y1), at(x2, y1), at(x2, y2), at(x1, y2)}, col);
  };
  quad(0, 0, 14, 20, kPaper.md);       // the body
  quad(12, 0, 14, 20, kPaper.lt);      // its lit left side
  quad(0, 0, 2, 20, kPaper.dk);        // and shaded right side
  quad(0, 14, 14, 17, rgb(0x4f8a2e));  // a green band under the crimped top
  quad(0, 20, 14, 21.5, kPaper.dk);    // the crimp
  // A sprout in a window on the front.
  quad(3, 3, 11, 11, rgb(0xcfe8f4));
  quad(3, 3, 11, 5, farm::pal::soil.md);
  quad(6.5, 5, 7.5, 9, farm::pal::stem.md);
  quad(7.5, 7.5, 10, 9.5, farm::pal::leaf.lt);
  quad(4, 7.5, 6.5, 9.5, farm::pal::leaf.md);
  sel_outline(l);
  overlay(im, l, 0, 0);
}

// The pot of earth the seedling grows in, its rim at row `top`.
void pot(Image& im, int cx, int top) {
  Image l(im.w, im.h);
  fill_polygon(l,
               {{cx - 9.5, top + 4.0},
                {cx + 9.5, top + 4.0},
                {cx + 7.0, top + 14.0},
                {cx - 7.0, top + 14.0}},
               kPot.md);
  fill_polygon(l,
               {{cx - 9.5, top + 4.0},
                {cx - 6.0, top + 4.0},
                {cx - 4.0, top + 14.0},
                {cx - 7.0, top + 14.0}},
               kPot.lt);
  fill_polygon(l,
               {{cx + 6.0, top + 4.0},
                {cx + 9.5, top + 4.0},
                {cx + 7.0, top + 14.0},
                {cx + 4.0, top + 14.0}},
               kPot.dk);
  // The rim, and the earth inside it.
  fill_rect(l, cx - 11, top, cx + 10, top + 3, kPot.lt);
  fill_rect(l, cx - 11, top, cx + 10, top, kPot.hi);
  fill_rect(l, cx - 11, top + 3, cx + 10, top + 3, kPot.dk);
  fill_rect(l, cx - 9, top - 1, cx + 8, top - 1, farm::pal::soil.md);
  for (int x = cx - 8; x <= cx + 7; x += 3) put(l, x, top - 1, farm::pal::soil.lt);
  put(l, cx + 2, top - 1, farm::pal::soil.dk);
  parts::on_shadow(im, l, cx - 0.5, top + 14.5, 10, 1.8, 80);
}

// The seedling standing on the earth at (cx, base): `grow` from 0 (nothing yet) through 1 (the
// first pair of leaves, a level 1 plant) to 2 (taller, with a second, larger pair: level 2).
void seedling(Image& im, int cx, int base, double grow) {
  if (grow <= 0) return;
  Image l(im.w, im.h);
  const double h = grow <= 1 ? 1 + 4 * grow : 5 + 8 * (grow - 1);
  const int top = int(std::lround(base - h));
  fill_rect(l, cx, top, cx, base - 1, farm::pal::stem.md);
  fill_rect(l, cx + 1, top + 1, cx + 1, base - 1, farm::pal::stem.dk);
  // The first pair, low on the stem, grows with the plant up to its full size at level 1.
  const double first = std::min(grow, 1.0);
  if (first > 0.3) {
    const int y = grow <= 1 ? top + 1 : base - 4;
    farm::leaf(l, cx, y, kPi + 0.5, 2 + 4.5 * first, 1.4 + 2.2 * first, farm::pal::leaf, false);
    farm::leaf(l, cx + 1, y, -0.5, 2 + 4.5 * first, 1.4 + 2.2 * first, farm::pal::leaf, false);
  }
  // The second pair, on top, from level 1 on.
  if (grow > 1.3) {
    const double k = std::min(1.0, (grow - 1.3) / 0.7);
    farm::leaf(l, cx, top + 1, kPi + 0.9, 3 + 6 * k, 1.8 + 2.8 * k, farm::pal::leaf_pale, false);
    farm::leaf(l, cx + 1, top + 1, -0.9, 3 + 6 * k, 1.8 + 2.8 * k, farm::pal::leaf_pale, false);
  }
  sel_outline(l);
  overlay(im, l, 0, 0);
}

Image seeds_frame(int f) {
  Image im(kIconW, kIconH);
  const int cx = 38, rim = 27;  // the pot; the packet stands to its left
  // The packet tips towards the pot (frames 2 to 5) and stands up again (6 to 9).
  static const double kTilt[10] = {0, 0, 0.25, 0.5, 0.75, 0.9, 0.75, 0.5, 0.25, 0.1};
  const double tilt = f < 10 ? kTilt[f] : 0;
  packet(im, 26, 40 - 5 * tilt, tilt);
  pot(im, cx, rim);
  // Three seeds fall from the packet's mouth into the pot (frames 4 to 8).
  if (f >= 4 && f <= 8) {
    for (int k = 0; k < 3; ++k) {
      const double t = std::clamp((f - 4 - k * 0.6) / 3.5, 0.0, 1.0);
      if (t <= 0 || t >= 1) continue;
      const double x = 28 + (cx - 3 + 3 * k - 28) * t, y = 17 + (rim - 2 - 17) * t * t;
      put(im, int(x), int(y), farm::pal::potato.lt);
      put(im, int(x) + 1, int(y), farm::pal::potato.dk);
    }
  }
  // The seedling comes up (frames 9 to 13: level 1) and grows on (14 to 18: level 2).
  double grow = 0;
  if (f >= 9) grow = f <= 13 ? (f - 8) / 5.0 : std::min(2.0, 1 + (f - 13) / 5.0);
  seedling(im, cx - 1, rim - 1, grow);
  // The "2" pops up beside it and settles (19 to 21), then glints.
  static const double kBadge[] = {3.5, 8, 6.5};
  if (f >= 19) badge(im, 51, 10, f <= 21 ? kBadge[f - 19] : 6.5, "2");
  if (f == 22) twinkle(im, 30, 12, 2);
  if (f == 23) twinkle(im, 55, 5, 2);
  return im;
}

// ---- 2X BASKET: a golden basket catches a tomato and then a lemon, bobbing as each lands, a
// gold "x2" pops up over it and a glint runs across the gold.

// A golden basket with its heap, bottom row at `bottom` (it sinks a pixel as a crop lands).
void basket(Image& im, int cx, int bottom, int heap, bool glint_on, int glint) {
  Image back(im.w, im.h), front(im.w, im.h);
  const int rim = bottom - 14;
  // The handle, an arch over the basket.
  for (double a = 0; a <= kPi; a += 0.02) {
    const int x = int(std::lround(cx + 13 * std::cos(a))),
              y = int(std::lround(rim - 14 * std::sin(a)));
    put(back, x, y, kGold.md);
    put(back, x, y - 1, kGold.lt);
    put(back, x, y + 1, kGoldDeep.md);
  }
  // The heap inside: the crops that have landed so far.
  farm::ball(back, cx - 7, rim - 1, 5, 4.5, farm::pal::orange, true);
  farm::ball(back, cx + 7, rim - 1, 5, 4.5, farm::pal::leaf, true);
  if (heap >= 1) farm::ball(back, cx - 2, rim - 4, 5.5, 5, farm::pal::red, true);
  if (heap >= 2) farm::ball(back, cx + 5, rim - 5, 4.5, 4, farm::pal::yellow, true);
  sel_outline(back);
  overlay(im, back, 0, 0);
  // The body, woven: rows of light and dark strands, narrowing to its foot.
  for (int y = rim; y <= bottom; ++y) {
    const int half = 15 - (y - rim) / 3;
    for (int x = cx - half; x <= cx + half; ++x) {
      const bool strand = ((x + (y / 2) * 2) / 2) % 2 == 0;
      Rgba c = (y - rim) % 3 == 0 ? kGoldDeep.md : strand ? kGold.lt : kGold.md;
      if (x >= cx + half - 1) c = kGoldDeep.md;
      if (x <= cx - half + 1 && c.r != kGoldDeep.md.r) c = kGold.hi;
      put(front, x, y, c);
    }
  }
  fill_rect(front, cx - 16, rim - 2, cx + 16, rim, kGold.lt);
  fill_rect(front, cx - 16, rim - 2, cx + 16, rim - 2, kGold.hi);
  fill_rect(front, cx - 16, rim + 1, cx + 16, rim + 1, kGoldDeep.md);
  // A glint: a light band running across the weave.
  if (glint_on)
    for (int y = rim - 2; y <= bottom; ++y)
      for (int d = 0; d < 3; ++d) {
        const int x = glint - (y - rim) + d;
        if (front.in(x, y) && front.at(x, y).a) front.at(x, y) = d == 1 ? rgb(0xffffff) : kGold.hi;
      }
  parts::on_shadow(im, front, cx - 0.5, bottom + 1.5, 14, 1.8, 80);
}

Image basket_frame(int f) {
  Image im(kIconW, kIconH);
  const int cx = 30;
  // Two crops fall in: a tomato (frames 2 to 6) and a lemon (8 to 12); the basket sinks a
  // pixel in the frame each lands.
  const int bottom = 41 - (f == 6 || f == 12 ? 0 : 1);
  const int heap = f < 6 ? 0 : f < 12 ? 1 : 2;
  const bool glint_on = f >= 18 && f <= 22;
  basket(im, cx, bottom, heap, glint_on, cx - 18 + (f - 18) * 10);
  auto falling = [&](int start, const Ramp& r, double rx, double tx, double land) {
    const int k = f - start;
    if (k < 0 || k > 3) return;
    Image l(im.w, im.h);
    const double y = std::min(land, 2 + (land - 2) * (k / 3.0) * (k / 3.0));
    farm::ball(l, tx, y, rx, rx, r, true);
    sel_outline(l);
    overlay(im, l, 0, 0);
  };
  falling(2, farm::pal::red, 5.5, cx - 2, bottom - 18);
  falling(8, farm::pal::yellow, 4.5, cx + 5, bottom - 19);
  // The "x2" pops up over the basket's right shoulder and settles (14 to 17).
  static const double kBadge[] = {3.5, 9, 7.5, 7.5};
  if (f >= 14) badge(im, 50, 11, f <= 17 ? kBadge[f - 14] : 7.5, "x2");
  if (f == 23) twinkle(im, 55, 5, 2);
  return im;
}

// ---- the refresh button: an orange plate with two arrows chasing each other round a small
// customer, saying "other customers".

Image refresh_button() {
  const int n = kButtonSize;
  Image im(n, n);
  parts::plate_base(im, 5, kOrangePlate, 2);
  for (int x = 4; x <= n - 5; ++x) put(im, x, 1, kOrangePlate.lt);
  for (int y = 4; y <= n - 7; ++y) put(im, 1, y, kOrangePlate.lt);
  put(im, 3, 2, kOrangePlate.hi);
  const double cx = n / 2.0, cy = n / 2.0 - 1;
  // A small customer in the middle: head and shoulders.
  Image p(n, n);
  fill_rect(p, int(cx) - 3, int(cy) + 2, int(cx) + 2, int(cy) + 4, rgb(0x4a7ad0));
  fill_circle(p, cx, cy, 2.4, rgb(0xf8d0a8));
  fill_rect(p, int(cx) - 2, int(cy) - 3, int(cx) + 1, int(cy) - 2, rgb(0x6a4028));
  sel_outline(p, 0.8);
  overlay(im, p, 0, 0);
  // Two arrows round it, each a half circle ending in a head.
  Image a(n, n);
  const double r = 6.6;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
      if (d < r - 1.1 || d > r + 0.6) continue;
      double ang = std::atan2(dy, dx);      // clockwise on screen from the right
      ang = std::fmod(ang + 2 * kPi, kPi);  // both halves alike
      if (ang > 0.25 && ang < kPi - 0.5) put(a, x, y, d > r - 0.2 ? kArrow.md : kArrow.dk);
    }
  // The heads, where each arc ends (going clockwise): at the top right and the bottom left.
  for (int s : {1, -1}) {
    const double ex = cx + s * r * std::cos(kPi - 0.5), ey = cy + s * r * std::sin(kPi - 0.5);
    fill_polygon(
        a,
        {{ex - s * 2.6, ey - s * 0.2}, {ex + s * 1.6, ey - s * 1.4}, {ex + s * 0.4, ey + s * 2.6}},
        kArrow.md);
  }
  sel_outline(a, 0.85);
  overlay(im, a, 0, 0);
  return im;
}

// ---- the refresh offer's panel: the shop board's gilt and plum, with a bright window across
// its middle where the five waiting faces stand on a wooden counter.

Image offer_panel() {
  Image im(kPanelW, kPanelH);
  parts::gilt_board(im, {.lit_rows = 30, .rivet_top = 20, .rivet_step = 36, .rivet_margin = 10},
                    kFrame, kBoard);
  // The window: sky behind the faces, 44 to either side of the middle, from 28 above it (under
  // the question) to 10 below, where the faces' shoulders meet the counter.
  const int wx1 = kPanelOx - 44, wx2 = kPanelOx + 43, wy1 = kPanelOy - 28, wy2 = kPanelOy + 10;
  for (int y = wy1 - 1; y <= wy2 + 1; ++y)
    for (int x = wx1 - 1; x <= wx2 + 1; ++x) {
      const int d = depth_in(x, y, wx1 - 1, wy1 - 1, wx2 + 1, wy2 + 1, 4, 2);
      if (d < 0) continue;
      Rgba c = d == 0 ? kInk : kSky.md;
      if (d > 0) {
        const double t = double(y - wy1) / (wy2 - wy1);
        c = t < 0.3 ? kSky.lt : t < 0.7 ? kSky.md : mix(kSky.md, kSky.dk, 0.4);
      }
      put(im, x, y, c);
    }
  // Two small clouds drifting across it.
  for (auto [cx, cy] : {std::pair{wx1 + 16, wy1 + 8}, {wx2 - 22, wy1 + 12}}) {
    fill_ellipse(im, cx, cy, 6, 2.6, kSky.hi);
    fill_ellipse(im, cx - 4, cy + 1, 4, 2, kSky.hi);
    fill_ellipse(im, cx + 4, cy + 1, 4.5, 2, kSky.hi);
    fill_rect(im, cx - 7, cy + 2, cx + 7, cy + 2, mix(kSky.hi, kSky.lt, 0.5));
  }
  // A far row of hedges along the window's bottom, behind the counter.
  for (int x = wx1; x <= wx2; ++x) {
    const int top = wy2 - 5 - int(std::lround(1.5 + 1.5 * std::sin(x * 0.55)));
    for (int y = top; y <= wy2; ++y)
      if (depth_in(x, y, wx1 - 1, wy1 - 1, wx2 + 1, wy2 + 1, 4, 2) > 0)
        put(im, x, y, y == top ? farm::pal::leaf.lt : farm::pal::leaf_dark.md);
  }
  // The counter the faces lean on, across the window's foot.
  for (int x = wx1 - 3; x <= wx2 + 3; ++x) {
    put(im, x, wy2 + 1, kInk);
    put(im, x, wy2 + 2, kCounter.hi);
    put(im, x, wy2 + 3, kCounter.lt);
    put(im, x, wy2 + 4, x % 9 ? kCounter.md : kCounter.dk);
    put(im, x, wy2 + 5, kCounter.dk);
    put(im, x, wy2 + 6, kInk);
  }
  // A soft shadow under the counter on the board.
  for (int x = wx1 - 2; x <= wx2 + 2; ++x)
    for (int y = wy2 + 7; y <= wy2 + 8; ++y)
      if (bayer4(x, y) < 0.5) put(im, x, y, kBoard.dk);
  return im;
}

// ---- the faces: each customer's head and shoulders, cut from the customers' own pictures.

std::vector<Image> faces() {
  std::vector<Image> out;
  for (const Image& c : market::customer_frames()) {
    Image f(kFaceSize, kFaceSize);
    // The head's middle (16, 15) of the customer's frame goes to (12, 11) of the face.
    for (int y = 0; y < kFaceSize; ++y)
      for (int x = 0; x < kFaceSize; ++x) {
        const int sx = x + 4, sy = y + 4;
        if (sy < c.h && sx < c.w) f.at(x, y) = c.at(sx, sy);
      }
    // The shoulders end in a rounded cut rather than a straight one.
    for (int y = kFaceSize - 4; y < kFaceSize; ++y)
      for (int x = 0; x < kFaceSize; ++x) {
        const double dx = (x + 0.5 - 12) / 10.5, dy = (y + 0.5 - (kFaceSize - 5)) / 5.0;
        if (dx * dx + dy * dy > 1) f.at(x, y) = Rgba{};
      }
    out.push_back(f);
  }
  return out;
}

// ---- the developer's gold basket switch: a gold plate with a small basket, 20 x 20.

Image gold_switch() {
  const int n = kButtonSize;
  Image im(n, n);
  parts::plate_base(im, 5, kGoldDeep, 2);
  for (int x = 4; x <= n - 5; ++x) put(im, x, 1, kGold.lt);
  Image b(n, n);
  for (double a = 0; a <= kPi; a += 0.05)
    put(b, int(std::lround(10 + 5 * std::cos(a))), int(std::lround(9 - 5 * std::sin(a))), kGold.hi);
  for (int y = 9; y <= 14; ++y)
    for (int x = 4 + (y - 9) / 2; x <= 15 - (y - 9) / 2; ++x)
      put(b, x, y, (x + y) % 2 ? kGold.lt : kGold.md);
  sel_outline(b, 0.8);
  overlay(im, b, 0, 0);
  return im;
}

}  // namespace
}  // namespace art::boost

namespace art {

void build_boost(eng::Assets& a) {
  using namespace boost;
  std::vector<Image> seeds, basket;
  for (int f = 0; f < kIconFrames; ++f) {
    seeds.push_back(seeds_frame(f));
    basket.push_back(basket_frame(f));
  }
  a.add_picture(make_picture("sBoostSeeds", seeds, kIconOx, kIconOy));
  a.add_picture(make_picture("sBoostBasket", basket, kIconOx, kIconOy));
  a.add_picture(
      make_picture("sRefreshCustomers", {refresh_button()}, kButtonSize / 2, kButtonSize / 2));
  // The offer is pressed by its exact pixels: a press on its rounded corners is off it.
  eng::Picture panel = make_picture("sRefreshCustomerAd", {offer_panel()}, kPanelOx, kPanelOy);
  panel.precise = true;
  a.add_picture(std::move(panel));
  a.add_picture(make_picture("sAdCustomers", faces(), kFaceSize / 2, kFaceSize / 2));
  a.add_picture(make_picture("sGoldBasket1", {gold_switch()}, kButtonSize / 2, kButtonSize / 2));
}

}  // namespace art
