#pragma once
// Shared brushes for the farm's pictures: four-tone ramps, balls and leaves lit from the top
// left, grass blades, and the coloured outline that gives every object its dark edge. The crop
// icons live here too, so every picture that shows a crop draws the same one.
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/paint.h"

namespace art::farm {

using art::mix;  // the colour mix, beside the ramp mix below

// Dark, base, light and highlight tone of one material.
struct Ramp {
  Rgba dk, md, lt, hi;
};
constexpr Ramp ramp(uint32_t dk, uint32_t md, uint32_t lt, uint32_t hi) {
  return Ramp{rgb(dk), rgb(md), rgb(lt), rgb(hi)};
}
inline Ramp mix(const Ramp& a, const Ramp& b, double t) {
  return Ramp{mix(a.dk, b.dk, t), mix(a.md, b.md, t), mix(a.lt, b.lt, t), mix(a.hi, b.hi, t)};
}

// The warm near-black every outline leans to.
inline constexpr Rgba kInk = rgb(0x2a1a16);
inline constexpr double kPi = 3.14159265358979323846;

// A ball lit from the top left: the ramp's tones by how much each pixel faces the light, and a
// glint where the shape is big enough to carry one.
inline void ball(Image& im, double cx, double cy, double rx, double ry, const Ramp& r, bool gloss = true) {
  if (rx <= 0 || ry <= 0) return;
  int x1 = int(std::floor(cx - rx)), x2 = int(std::ceil(cx + rx));
  int y1 = int(std::floor(cy - ry)), y2 = int(std::ceil(cy + ry));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry, d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      double s = 0.55 * (-0.62 * dx - 0.78 * dy) + 0.45 * std::sqrt(1.0 - d);
      put(im, x, y, s > 0.5 ? r.lt : s > -0.1 ? r.md : r.dk);
    }
  double m = std::min(rx, ry);
  if (!gloss || m < 1.4) return;
  if (m < 2.6)
    put(im, int(std::floor(cx - rx * 0.45)), int(std::floor(cy - ry * 0.45)), r.hi);
  else
    fill_ellipse(im, cx - rx * 0.42, cy - ry * 0.46, std::max(0.8, rx * 0.2), std::max(0.8, ry * 0.2), r.hi);
}

// The leaf's half-width along its length (u in [0, 1]), widest a little before the middle.
inline double leaf_profile(double u) {
  static const auto table = [] {
    std::vector<double> t(65);
    for (int i = 0; i <= 64; ++i) t[size_t(i)] = std::pow(std::sin(kPi * std::pow(i / 64.0, 0.75)), 0.8);
    return t;
  }();
  double f = std::clamp(u, 0.0, 1.0) * 64;
  int i = std::min(63, int(f));
  return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * (f - i);
}

// A pointed leaf from its base (bx, by) along `ang` (radians; -pi/2 points up): the half that
// faces the light is lighter, the other half darkens at its rim, long leaves show a midrib.
inline void leaf(Image& im, double bx, double by, double ang, double len, double wid, const Ramp& r,
                 bool rib = true) {
  double ux = std::cos(ang), uy = std::sin(ang), vx = -uy, vy = ux;
  double facing = vx * -0.6 + vy * -0.8;  // > 0: the +v half faces the light
  int x1 = int(std::floor(std::min(bx, bx + ux * len) - wid)), x2 = int(std::ceil(std::max(bx, bx + ux * len) + wid));
  int y1 = int(std::floor(std::min(by, by + uy * len) - wid)), y2 = int(std::ceil(std::max(by, by + uy * len) + wid));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double px = x + 0.5 - bx, py = y + 0.5 - by;
      double u = (px * ux + py * uy) / len, v = px * vx + py * vy;
      if (u < 0 || u > 1) continue;
      double hw = wid * 0.5 * leaf_profile(u) + 0.25;
      if (std::fabs(v) > hw) continue;
      bool lit = v * facing > 0;
      Rgba c = lit ? r.lt : r.md;
      if (!lit && std::fabs(v) > hw - 0.9) c = r.dk;
      if (rib && len >= 6 && std::fabs(v) < 0.5 && u > 0.1 && u < 0.8) c = r.dk;
      put(im, x, y, c);
    }
}

// A leaf whose midrib bends by `bend` radians from base to tip (drooping banana and corn leaves),
// swept along its length; the half facing the light is lighter.
inline void sweep_leaf(Image& im, double bx, double by, double ang, double len, double wid, double bend, const Ramp& r,
                       bool rib = true) {
  int steps = std::max(8, int(len * 3));
  double x = bx, y = by;
  for (int i = 0; i <= steps; ++i) {
    double u = double(i) / steps, a = ang + bend * u;
    double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
    double facing = vx * -0.6 + vy * -0.8;
    double hw = wid * 0.5 * leaf_profile(u) + 0.3;
    for (double v = -hw; v <= hw; v += 0.45) {
      bool lit = v * facing > 0;
      Rgba c = lit ? r.lt : r.md;
      if (!lit && std::fabs(v) > hw - 0.8) c = r.dk;
      if (rib && std::fabs(v) < 0.35 && u > 0.05 && u < 0.85) c = lit ? r.md : r.dk;
      put(im, int(std::floor(x + vx * v)), int(std::floor(y + vy * v)), c);
    }
    x += ux * len / steps;
    y += uy * len / steps;
  }
}

// A curved blade (quadratic curve from base through a control point to the tip), `w` wide at
// the base and one pixel at the tip; the lit edge on the left.
inline void blade(Image& im, double x0, double y0, double cx, double cy, double x1, double y1, double w,
                  const Ramp& r) {
  double len = std::hypot(cx - x0, cy - y0) + std::hypot(x1 - cx, y1 - cy);
  int steps = std::max(4, int(len * 2.5));
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps, a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
    double px = a * x0 + b * cx + c * x1, py = a * y0 + b * cy + c * y1;
    double ww = w * (1 - t) + 0.9 * t;
    int l = int(std::floor(px - ww / 2 + 0.5)), rr = int(std::floor(px + ww / 2 - 0.5 + 0.5));
    if (rr < l) rr = l;
    for (int x = l; x <= rr; ++x) put(im, x, int(std::floor(py)), x == l && rr > l ? r.lt : (t > 0.75 ? r.lt : r.md));
  }
}

// Paints the transparent pixels around the shape with a darkened copy of their neighbour, the
// coloured outline pixel art uses instead of flat black. Translucent pixels (shadows) are
// not outlined.
inline void sel_outline(Image& im, double k = 0.68, Rgba ink = kInk) {
  int x1 = im.w, y1 = im.h, x2 = -1, y2 = -1;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a >= 200) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
      }
  if (x2 < 0) return;
  std::vector<std::pair<size_t, Rgba>> edge;
  for (int y = std::max(0, y1 - 1); y <= std::min(im.h - 1, y2 + 1); ++y)
    for (int x = std::max(0, x1 - 1); x <= std::min(im.w - 1, x2 + 1); ++x) {
      if (im.at(x, y).a != 0) continue;
      for (auto [dx, dy] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
        Rgba n = im.get(x + dx, y + dy);
        if (n.a < 200) continue;
        Rgba c = mix(n, ink, k);
        c.a = 255;
        edge.push_back({size_t(y) * size_t(im.w) + size_t(x), c});
        break;
      }
    }
  for (auto& [i, c] : edge) im.px[i] = c;
}

// Lays `src` over `dst` with its top-left at (x, y), replacing (not blending) opaque pixels.
inline void overlay(Image& dst, const Image& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i)
      if (src.at(i, j).a) blend(dst, x + i, y + j, src.at(i, j));
}

// A capsule (a thick rounded segment) shaded like a ball across its width.
inline void capsule(Image& im, double x0, double y0, double x1, double y1, double r, const Ramp& rp,
                    bool gloss = true) {
  double ex = x1 - x0, ey = y1 - y0, l2 = std::max(1e-9, ex * ex + ey * ey);
  int xa = int(std::floor(std::min(x0, x1) - r)), xb = int(std::ceil(std::max(x0, x1) + r));
  int ya = int(std::floor(std::min(y0, y1) - r)), yb = int(std::ceil(std::max(y0, y1) + r));
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double t = std::clamp(((px - x0) * ex + (py - y0) * ey) / l2, 0.0, 1.0);
      double dx = (px - (x0 + ex * t)) / r, dy = (py - (y0 + ey * t)) / r, d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      double s = 0.55 * (-0.62 * dx - 0.78 * dy) + 0.45 * std::sqrt(1.0 - d);
      put(im, x, y, s > 0.5 ? rp.lt : s > -0.1 ? rp.md : rp.dk);
    }
  if (gloss && r >= 1.8) {
    double gx = -0.62 * r * 0.5, gy = -0.78 * r * 0.5;
    line(im, int(std::floor(x0 + ex * 0.2 + gx)), int(std::floor(y0 + ey * 0.2 + gy)),
         int(std::floor(x0 + ex * 0.55 + gx)), int(std::floor(y0 + ey * 0.55 + gy)), rp.hi);
  }
}

// A crescent: the band between radii r - w and r around (cx, cy), from angle a0 to a1
// (radians, increasing clockwise on screen); lit on its outer side, dark inside.
inline void crescent(Image& im, double cx, double cy, double r, double w, double a0, double a1, const Ramp& rp) {
  int xa = int(std::floor(cx - r)), xb = int(std::ceil(cx + r)), ya = int(std::floor(cy - r)), yb = int(std::ceil(cy + r));
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
      double a = std::atan2(dy, dx);
      while (a < a0) a += 2 * kPi;
      if (a > a1) continue;
      double t = (a - a0) / (a1 - a0), ww = w * std::pow(std::sin(kPi * t), 0.55);
      if (d > r || d < r - ww) continue;
      double k = (d - (r - ww)) / std::max(ww, 1e-9);
      put(im, x, y, k > 0.62 ? rp.lt : k > 0.25 ? rp.md : rp.dk);
    }
}

// Dots `c` on every `every`-th pixel of a diagonal lattice inside the opaque part of the
// image (seeds, kernels, fuzz) within the rectangle.
inline void speckle(Image& im, int x1, int y1, int x2, int y2, int every, int phase, Rgba c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (im.in(x, y) && im.at(x, y).a == 255 && ((x * 2 + y * 3 + phase) % every + every) % every == 0) im.at(x, y) = c;
}

// An image of the same size with only what is painted after this call: draw a part into a
// layer, outline it, then lay it over the rest, so parts in front keep their own edge.
inline Image layer_like(const Image& im) { return Image(im.w, im.h); }
inline void outline_onto(Image& dst, Image layer, double k = 0.68) {
  sel_outline(layer, k);
  overlay(dst, layer, 0, 0);
}

// Number of pixels that are not wholly transparent.
inline int opaque_count(const Image& im) {
  int n = 0;
  for (const Rgba& p : im.px) n += p.a > 0;
  return n;
}

// The farm's materials.
namespace pal {
inline constexpr Ramp leaf = ramp(0x2f5a24, 0x4f8a2e, 0x7cb83a, 0xb8e066);
inline constexpr Ramp leaf_dark = ramp(0x22452a, 0x356b33, 0x54953f, 0x88c45a);
inline constexpr Ramp leaf_blue = ramp(0x244a44, 0x3a745c, 0x5fa070, 0x9ccf94);
inline constexpr Ramp leaf_pale = ramp(0x46702e, 0x80b447, 0xb4da72, 0xe4f5ae);
inline constexpr Ramp leaf_grey = ramp(0x334a2e, 0x587a44, 0x80a45e, 0xb2cc8a);
inline constexpr Ramp stem = ramp(0x3a4a1e, 0x5e7a2a, 0x86a63c, 0xb0cc64);
inline constexpr Ramp bark = ramp(0x3a2416, 0x62402a, 0x8a5e3a, 0xb08252);
inline constexpr Ramp wood = ramp(0x4a2c1a, 0x8a5a32, 0xb88048, 0xe0b070);
inline constexpr Ramp unripe = ramp(0x2e5a22, 0x5a9632, 0x8cc44a, 0xc8ec8a);
inline constexpr Ramp red = ramp(0x6e1a22, 0xbc2a2e, 0xe8503c, 0xffb09a);
inline constexpr Ramp cherry = ramp(0x4c0a18, 0x9c1628, 0xd42e3c, 0xff9a9a);
inline constexpr Ramp orange = ramp(0x8a3812, 0xd8681c, 0xf4962e, 0xffd488);
inline constexpr Ramp yellow = ramp(0x8a6414, 0xd8b02a, 0xf6de58, 0xfff8c0);
inline constexpr Ramp gold = ramp(0x7a5014, 0xc88e2a, 0xe8bc4c, 0xfae48e);
inline constexpr Ramp purple = ramp(0x2e143a, 0x5a2a6a, 0x8a4c9c, 0xc890d8);
inline constexpr Ramp grape = ramp(0x2a1638, 0x55306e, 0x7e52a0, 0xb496d8);
inline constexpr Ramp potato = ramp(0x5a381e, 0x9a683a, 0xc8965a, 0xeccb92);
inline constexpr Ramp kiwi = ramp(0x43301c, 0x75542f, 0x9c7646, 0xc6a070);
inline constexpr Ramp beet = ramp(0x3c0c22, 0x781a3c, 0xa8304f, 0xdc6c84);
inline constexpr Ramp garlic = ramp(0x8c7c6c, 0xd6cebe, 0xf2ede2, 0xffffff);
inline constexpr Ramp peach = ramp(0xa4402c, 0xf08a58, 0xffb47c, 0xffe2b4);
inline constexpr Ramp pear = ramp(0x687a1c, 0xa8b83a, 0xd2dc5c, 0xf4f4a4);
inline constexpr Ramp melon = ramp(0x1c461e, 0x2e762e, 0x56a43a, 0x98d25c);
inline constexpr Ramp flesh = ramp(0xa01e2c, 0xe0404a, 0xff6e6a, 0xffb0a0);
inline constexpr Ramp cane = ramp(0x3c5a22, 0x6a9a34, 0x9cc850, 0xd0ec88);
inline constexpr Ramp soil = ramp(0x3a2416, 0x5a3822, 0x7a5030, 0x9c6c40);
inline constexpr Ramp white = ramp(0xb0a89c, 0xe8e4dc, 0xfaf8f2, 0xffffff);
}  // namespace pal

// The crop's food icon, 16 x 16, for crops 1 (tomato) .. 26 (peach); a blank image for any
// other number. Outlined, centred, lit from the top left.
Image crop_icon(int crop);

// The nine frames (32 x 40, origin (0, 8)) of a crop's plant picture: the icon, then the plant
// from sprout to full growth.
std::vector<Image> crop_frames(int crop);

}  // namespace art::farm
