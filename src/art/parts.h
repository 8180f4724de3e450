#pragma once
// Small pieces several picture files paint alike: rounded rectangles and plates, the cut gems,
// the twinkles, and the two panel boards (the wooden one of planks, the gilt one with a plum
// face). What differs between their users (a colour, a size, a spacing) is passed in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "art/crop_paint.h"
#include "art/paint.h"

namespace art::parts {

using farm::kInk;
using farm::Ramp;
using farm::ramp;

// The gems' and the gold's materials, shared by the shop's packs and the chest's prizes.
inline constexpr Ramp kGemGreen = ramp(0x136058, 0x2a9a82, 0x4ed0a8, 0xb6f8e0);
inline constexpr Ramp kGemBlue = ramp(0x1a2e78, 0x2e58c0, 0x5a8cf0, 0xbad4ff);
inline constexpr Ramp kGemRed = ramp(0x5a0e26, 0xa81e44, 0xe04468, 0xffb0c4);
inline constexpr Ramp kGold = ramp(0x7a5014, 0xd0a02a, 0xf4d04c, 0xfff4b0);
// The chest's wood.
inline constexpr Ramp kChestWood = ramp(0x3e2212, 0x6e4020, 0x94602e, 0xbc8646);
// The shop board's gilt rim and plum face (the refresh offer wears them too).
inline constexpr Ramp kGilt = ramp(0x6a4012, 0xb67a26, 0xe0ac44, 0xfae28a);
inline constexpr Ramp kPlumBoard = ramp(0x221733, 0x2e2043, 0x3b2a54, 0x4e3a6c);
// The farm's wood, of the plant tray and the wooden panels, and the nails in it.
inline constexpr Ramp kFarmWood = ramp(0x3e2414, 0x6a4024, 0x8a5a32, 0xb07c46);
inline constexpr Ramp kSteel = ramp(0x3c4250, 0x7c8496, 0xb4bccc, 0xeef2f8);

// A filled rectangle x1..x2, y1..y2 (inclusive) with corners rounded by `r`.
inline void round_rect(Image& im, int x1, int y1, int x2, int y2, int r, Rgba c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const double ex = x < x1 + r ? x1 + r - x - 0.5 : x > x2 - r ? x - (x2 - r) + 0.5 : 0;
      const double ey = y < y1 + r ? y1 + r - y - 0.5 : y > y2 - r ? y - (y2 - r) + 0.5 : 0;
      if (ex * ex + ey * ey <= r * r + 0.5) put(im, x, y, c);
    }
}

// Whether (x, y) lies inside the rounded rectangle x1..x2, y1..y2 (inclusive), corner radius r.
inline bool in_round_rect(int x, int y, int x1, int y1, int x2, int y2, double r) {
  if (x < x1 || x > x2 || y < y1 || y > y2) return false;
  const double cx = std::clamp(x + 0.5, x1 + r, x2 + 1 - r),
               cy = std::clamp(y + 0.5, y1 + r, y2 + 1 - r);
  const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
  return dx * dx + dy * dy <= r * r;
}

// Whole pixels from (x, y) to the rounded rectangle's edge (0 on the edge row), -1 outside,
// counted up to `limit`.
inline int depth_in(int x, int y, int x1, int y1, int x2, int y2, double r, int limit) {
  if (!in_round_rect(x, y, x1, y1, x2, y2, r)) return -1;
  for (int d = 1; d <= limit; ++d)
    if (!in_round_rect(x - d, y, x1, y1, x2, y2, r) ||
        !in_round_rect(x + d, y, x1, y1, x2, y2, r) ||
        !in_round_rect(x, y - d, x1, y1, x2, y2, r) || !in_round_rect(x, y + d, x1, y1, x2, y2, r))
      return d - 1;
  return limit;
}

// A four-pointed twinkle, `arm` pixels long each way: a white heart and arms of `tint`, fainter
// (`tip_alpha`) at their ends.
inline void twinkle(Image& im, int x, int y, int arm, uint32_t tint, uint8_t tip_alpha = 150) {
  for (int k = -arm; k <= arm; ++k) {
    const Rgba c =
        k == 0 ? rgb(0xffffff) : rgb(tint, uint8_t(std::abs(k) == arm ? tip_alpha : 230));
    blend(im, x + k, y, c);
    blend(im, x, y + k, c);
  }
}

// The glint of frame f of a strip of `frames`: a twinkle of `tint` running from (x0, y0) to
// (x1, y1) over the middle frames, at its largest from frame 3 to `last_big`; the first and the
// last frame (the one the picture rests on) have none.
inline void glint(Image& im, int f, int frames, int x0, int y0, int x1, int y1, int last_big,
                  uint32_t tint) {
  if (f <= 0 || f >= frames - 1) return;
  const double t = (f - 1) / double(frames - 3);
  const int x = int(std::lround(x0 + (x1 - x0) * t)), y = int(std::lround(y0 + (y1 - y0) * t));
  twinkle(im, x, y, f >= 3 && f <= last_big ? 3 : 2, tint);
}

// A cut gem of radius r: a crown of light facets over a pavilion that narrows to a point.
inline void gem(Image& im, double cx, double cy, double r, const Ramp& m) {
  const double w = r, h = r;
  fill_polygon(im,
               {{cx - w, cy - h * 0.25},
                {cx - w * 0.5, cy - h * 0.8},
                {cx + w * 0.5, cy - h * 0.8},
                {cx + w, cy - h * 0.25},
                {cx, cy + h}},
               m.md);
  fill_polygon(im,
               {{cx - w, cy - h * 0.25},
                {cx - w * 0.5, cy - h * 0.8},
                {cx + w * 0.5, cy - h * 0.8},
                {cx + w, cy - h * 0.25}},
               m.lt);
  fill_polygon(im, {{cx + w, cy - h * 0.25}, {cx + w * 0.25, cy - h * 0.25}, {cx, cy + h}}, m.dk);
  if (r >= 3) put(im, int(std::floor(cx - w * 0.45)), int(std::floor(cy - h * 0.5)), m.hi);
}

// The layer `l` outlined and laid over `im` on its soft shadow, an ellipse about (cx, cy) of
// warm black at `alpha`.
inline void on_shadow(Image& im, Image& l, double cx, double cy, double rx, double ry,
                      uint8_t alpha) {
  farm::sel_outline(l);
  fill_ellipse(im, cx, cy, rx, ry, rgb(0x140a08, alpha));
  farm::overlay(im, l, 0, 0);
}

// The base of a raised plate filling the whole picture: an ink edge rounded by `r`, the face of
// `m` over its darker lip, `lip` rows deep at the bottom. The gloss on it is each plate's own.
inline void plate_base(Image& im, int r, const Ramp& m, int lip) {
  const int w = im.w, h = im.h;
  round_rect(im, 0, 0, w - 1, h - 1, r, kInk);
  round_rect(im, 1, 1, w - 2, h - 2, r - 1, m.dk);
  round_rect(im, 1, 1, w - 2, h - 2 - lip, r - 1, m.md);
}

// A wooden panel filling the picture from row `top` down: a frame of `wood` rounded by `r`,
// lit along its top, round a darker face of planks `plank` rows high (each with its own grain,
// from `grain_row` and `seed`), the face's edge shaded above and left and lit below and right,
// and a nail of `nail` near each corner.
struct PlankLook {
  int top, r, plank, grain_row;
  uint32_t seed;
};
inline void plank_board(Image& im, const PlankLook& k, const Ramp& wood, const Ramp& nail) {
  const int W = im.w, H = im.h, t = k.top;
  round_rect(im, 0, t, W - 1, H - 1, k.r, kInk);
  round_rect(im, 1, t + 1, W - 2, H - 2, k.r - 1, wood.md);
  round_rect(im, 1, t + 1, W - 2, H - 4, k.r - 1, wood.lt);
  round_rect(im, 2, t + 2, W - 3, H - 5, k.r - 2, wood.md);
  for (int x = k.r; x < W - k.r; ++x) put(im, x, t + 2, wood.hi);
  const int face = t + 9;
  for (int y = face; y <= H - 12; ++y)
    for (int x = 9; x <= W - 10; ++x) {
      const int plank = (y - face) / k.plank;
      const double g = noise(x / 6, plank * k.grain_row + (y - face) % k.plank / 3, k.seed);
      Rgba c = g < 0.18 ? shade(wood.dk, 0.82) : wood.dk;
      if ((y - face) % k.plank == 0) c = shade(wood.dk, 0.6);
      if ((y - face) % k.plank == 1) c = farm::mix(wood.dk, wood.md, 0.45);
      put(im, x, y, c);
    }
  for (int x = 9; x <= W - 10; ++x) put(im, x, face, shade(wood.dk, 0.55));
  for (int y = face; y <= H - 12; ++y) put(im, 9, y, shade(wood.dk, 0.55));
  for (int x = 9; x <= W - 10; ++x) put(im, x, H - 12, wood.lt);
  for (int y = face + 1; y <= H - 12; ++y) put(im, W - 10, y, wood.lt);
  for (auto [x, y] : {std::pair{5, t + 5}, {W - 6, t + 5}, {5, H - 9}, {W - 6, H - 9}}) {
    put(im, x, y, nail.lt);
    put(im, x + 1, y + 1, nail.dk);
  }
}

// A board filling the picture: an ink edge rounded by 10, a gilt rim four pixels wide lit from
// the top left (and along the rows above `lit_rows`), an ink line and a plum face with a soft
// shadow under the rim; rivets on the rim's sides every `rivet_step` rows from `rivet_top`,
// stopping `rivet_margin` rows short of the bottom.
struct GiltLook {
  int lit_rows, rivet_top, rivet_step, rivet_margin;
};
inline void gilt_board(Image& im, const GiltLook& k, const Ramp& gilt, const Ramp& face) {
  const int W = im.w, H = im.h, x2 = W - 1, y2 = H - 1;
  for (int y = 0; y <= y2; ++y)
    for (int x = 0; x <= x2; ++x) {
      const int d = depth_in(x, y, 0, 0, x2, y2, 10, 6);
      if (d < 0) continue;
      Rgba c;
      if (d == 0)
        c = kInk;
      else if (d <= 4) {
        const bool lit = (x < W / 2 && d <= 2) || y < k.lit_rows;
        c = d == 1 ? (lit ? gilt.hi : gilt.lt) : d == 4 ? gilt.dk : (lit ? gilt.lt : gilt.md);
      } else if (d == 5)
        c = kInk;
      else
        c = d == 6 ? mix(face.md, face.dk, 0.6) : face.md;
      put(im, x, y, c);
    }
  for (int y = k.rivet_top; y < H - k.rivet_margin; y += k.rivet_step)
    for (int x : {2, W - 3}) {
      put(im, x, y, gilt.hi);
      put(im, x, y + 1, gilt.dk);
    }
}

}  // namespace art::parts
