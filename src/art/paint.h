#pragma once
// A small painting toolkit for pixel art at one pixel per room unit. Everything draws into an
// eng::Image (straight alpha) with hard edges; `blend` mixes translucent paint over what is
// there. Shapes take inclusive integer coordinates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"

namespace art {

// A picture strip from its frames (all of one size) with its origin.
inline eng::Picture make_picture(std::string name, std::vector<eng::Image> frames, int xo, int yo) {
  eng::Picture p;
  p.name = std::move(name);
  p.w = frames.empty() ? 0 : frames.front().w;
  p.h = frames.empty() ? 0 : frames.front().h;
  p.xorig = xo;
  p.yorig = yo;
  p.frames = std::move(frames);
  return p;
}

using eng::Image;
using eng::Rgba;

constexpr Rgba rgb(uint32_t hex, uint8_t a = 255) {
  return Rgba{uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), a};
}
inline Rgba mix(Rgba a, Rgba b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
inline Rgba shade(Rgba c, double f) {  // f < 1 darkens, > 1 lightens
  auto s = [f](uint8_t x) { return uint8_t(std::clamp(std::lround(x * f), 0L, 255L)); };
  return Rgba{s(c.r), s(c.g), s(c.b), c.a};
}

// Paint `c` over the pixel (source-over with straight alpha).
inline void blend(Image& im, int x, int y, Rgba c) {
  if (!im.in(x, y) || c.a == 0) return;
  Rgba& d = im.at(x, y);
  if (c.a == 255 || d.a == 0) { d = c; return; }
  double sa = c.a / 255.0, da = d.a / 255.0, oa = sa + da * (1 - sa);
  auto ch = [&](uint8_t s, uint8_t dd) { return uint8_t(std::lround((s * sa + dd * da * (1 - sa)) / oa)); };
  d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::lround(oa * 255))};
}
inline void put(Image& im, int x, int y, Rgba c) { if (im.in(x, y)) im.at(x, y) = c; }

inline void fill_rect(Image& im, int x1, int y1, int x2, int y2, Rgba c) {
  for (int y = std::max(y1, 0); y <= std::min(y2, im.h - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, im.w - 1); ++x) blend(im, x, y, c);
}
// The pixels of a filled ellipse with centre (cx, cy) and radii rx, ry (reals, so half-pixel
// centres work): every pixel whose centre lies inside, row by row, each handed to `paint(x, y)`.
// The pixels may lie outside the picture; `paint` skips those.
template <class Paint>
void ellipse_pixels(double cx, double cy, double rx, double ry, Paint&& paint) {
  if (rx <= 0 || ry <= 0) return;
  int y1 = int(std::floor(cy - ry)), y2 = int(std::ceil(cy + ry));
  int x1 = int(std::floor(cx - rx)), x2 = int(std::ceil(cx + rx));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) paint(x, y);
    }
}
inline void fill_ellipse(Image& im, double cx, double cy, double rx, double ry, Rgba c) {
  ellipse_pixels(cx, cy, rx, ry, [&](int x, int y) { blend(im, x, y, c); });
}
inline void fill_circle(Image& im, double cx, double cy, double r, Rgba c) { fill_ellipse(im, cx, cy, r, r, c); }
// Line with Bresenham steps, `w` pixels thick (square brush).
inline void line(Image& im, int x0, int y0, int x1, int y1, Rgba c, int w = 1) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    fill_rect(im, x0 - (w - 1) / 2, y0 - (w - 1) / 2, x0 + w / 2, y0 + w / 2, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}
// Filled polygon (even-odd rule, pixel centres).
inline void fill_polygon(Image& im, const std::vector<std::pair<double, double>>& pts, Rgba c) {
  if (pts.size() < 3) return;
  double miny = pts[0].second, maxy = miny;
  for (auto& p : pts) { miny = std::min(miny, p.second); maxy = std::max(maxy, p.second); }
  for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y) {
    double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      auto [xi, yi] = pts[i];
      auto [xj, yj] = pts[j];
      if ((yi > sy) != (yj > sy)) xs.push_back(xi + (sy - yi) * (xj - xi) / (yj - yi));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = int(std::ceil(xs[k] - 0.5)); x <= int(std::floor(xs[k + 1] - 0.5)); ++x) blend(im, x, y, c);
  }
}
// Vertical gradient from `top` to `bottom` over rows y1..y2 of the rectangle.
inline void gradient_v(Image& im, int x1, int y1, int x2, int y2, Rgba top, Rgba bottom) {
  for (int y = y1; y <= y2; ++y) {
    double t = y2 == y1 ? 0 : double(y - y1) / (y2 - y1);
    fill_rect(im, x1, y, x2, y, mix(top, bottom, t));
  }
}
// 4x4 ordered dither threshold in [0, 1).
inline double bayer4(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (m[y & 3][x & 3] + 0.5) / 16.0;
}
// Dithered vertical gradient: each pixel takes `top` or `bottom` (no in-between colours).
inline void dither_v(Image& im, int x1, int y1, int x2, int y2, Rgba top, Rgba bottom) {
  for (int y = y1; y <= y2; ++y) {
    double t = y2 == y1 ? 0 : double(y - y1) / (y2 - y1);
    for (int x = x1; x <= x2; ++x) blend(im, x, y, t > bayer4(x, y) ? bottom : top);
  }
}
// Recolours every opaque pixel that has a transparent 4-neighbour with `c` inside the shape
// (an inner outline), or, with `outside`, paints the transparent neighbours of the shape.
inline void outline(Image& im, Rgba c, bool outside = true) {
  Image src = im;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      bool opaque = src.at(x, y).a > 0;
      bool edge = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        bool n = src.get(x + dx, y + dy).a > 0;
        if (outside ? (!opaque && n) : (opaque && !n)) edge = true;
      }
      if (edge) im.at(x, y) = c;
    }
}
// Copies `src` into `dst` with its top-left at (x, y), blending.
inline void stamp(Image& dst, const Image& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) blend(dst, x + i, y + j, src.at(i, j));
}
// Mirrors left-right.
inline Image flip_h(const Image& src) {
  Image out(src.w, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) out.at(src.w - 1 - x, y) = src.at(x, y);
  return out;
}
// A small deterministic hash noise in [0, 1) for texture (no shared random state at start-up).
inline double noise(int x, int y, uint32_t seed = 0) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 0xffffff) / double(0x1000000);
}

// --- Scenery helpers -------------------------------------------------------------------------

// Every pixel enlarged to a k x k block: big pictures drawn at a fraction of their size (a splash
// logo at 0.4, say) are painted small and enlarged, so the reduced copy keeps crisp pixels.
inline Image scale_up(const Image& src, int k) {
  Image out(src.w * k, src.h * k);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.at(x, y) = src.at(x / k, y / k);
  return out;
}
// Vertical ramp through several colours over rows y1..y2, dithered between neighbouring steps
// (no in-between colours, the look of a limited palette).
inline void dither_ramp(Image& im, int x1, int y1, int x2, int y2, const std::vector<Rgba>& cols) {
  if (cols.empty()) return;
  int n = int(cols.size());
  for (int y = std::max(y1, 0); y <= std::min(y2, im.h - 1); ++y) {
    double t = y2 == y1 ? 0 : double(y - y1) / (y2 - y1) * (n - 1);
    int i = std::clamp(int(std::floor(t)), 0, n - 1);
    double f = t - i;
    for (int x = std::max(x1, 0); x <= std::min(x2, im.w - 1); ++x)
      blend(im, x, y, (i + 1 < n && f > bayer4(x, y)) ? cols[size_t(i + 1)] : cols[size_t(i)]);
  }
}
// A lit ellipse: tones[0] is the lit side (top left), tones[n-1] the shade (bottom right); the
// steps between tones are dithered so a ball reads round with a handful of colours.
inline void shade_ellipse(Image& im, double cx, double cy, double rx, double ry,
                          const std::vector<Rgba>& tones) {
  if (rx <= 0 || ry <= 0 || tones.empty()) return;
  const int n = int(tones.size());
  const double irx = 1 / rx, iry = 1 / ry;
  const int x1 = std::max(int(std::floor(cx - rx)), 0), x2 = std::min(int(std::ceil(cx + rx)), im.w - 1);
  const int y1 = std::max(int(std::floor(cy - ry)), 0), y2 = std::min(int(std::ceil(cy + ry)), im.h - 1);
  for (int y = y1; y <= y2; ++y) {
    const double dy = (y + 0.5 - cy) * iry;
    if (dy * dy > 1.0) continue;
    for (int x = x1; x <= x2; ++x) {
      const double dx = (x + 0.5 - cx) * irx;
      const double d2 = dx * dx + dy * dy;
      if (d2 > 1.0) continue;
      // Light from the upper left: 0 at the lit pole, 1 at the far rim.
      double l = std::clamp(0.5 + 0.42 * (dx * 0.6 + dy * 0.8) + 0.35 * d2 * d2, 0.0, 0.999);
      double t = l * (n - 1);
      int i = int(t);
      double f = t - i;
      const Rgba& c = (i + 1 < n && f > 0.5 + (bayer4(x, y) - 0.5) * 0.6) ? tones[size_t(i + 1)] : tones[size_t(i)];
      if (c.a == 255) im.at(x, y) = c;
      else blend(im, x, y, c);
    }
  }
}
// Stamps `src` with its top-left at (x, y), wrapping round the left and right edges of `dst`,
// for layers that tile horizontally.
inline void stamp_wrapped(Image& dst, const Image& src, int x, int y) {
  if (dst.w <= 0) return;
  x = ((x % dst.w) + dst.w) % dst.w;
  stamp(dst, src, x, y);
  if (x + src.w > dst.w) stamp(dst, src, x - dst.w, y);
}
// A smooth curve that repeats every `period`: a sum of sines with whole numbers of cycles per
// period, as {cycles, amplitude, phase} terms.
struct Wave {
  int cycles;
  double amp, phase;
};
inline double wave(double x, int period, std::initializer_list<Wave> terms) {
  constexpr double kTau = 6.283185307179586;
  double v = 0;
  for (const Wave& t : terms) v += t.amp * std::sin(kTau * t.cycles * x / period + t.phase);
  return v;
}
// Hash noise that repeats every `period` columns (and rows when `period_y` > 0).
inline double noise_wrapped(int x, int y, int period, uint32_t seed = 0, int period_y = 0) {
  x = ((x % period) + period) % period;
  if (period_y > 0) y = ((y % period_y) + period_y) % period_y;
  return noise(x, y, seed);
}

}  // namespace art
