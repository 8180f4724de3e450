// Gold and gems: the counters' panels and the coins that fly, rise and spin.
#include <cmath>
#include <string>

#include "art/market_build.h"
#include "art/paint.h"
#include "art/market_figures.h"

namespace art::market {

namespace {
constexpr double kPi = 3.14159265358979;
int iround(double v) {
  return int(std::lround(v));
}

eng::Picture strip(std::string name, std::vector<Image> frames, int xo, int yo) {
  return make_picture(std::move(name), std::move(frames), xo, yo);
}

// One frame of a coin turning about its vertical axis: `turn` 0 faces the viewer, 0.5 is edge on.
void coin(Image& im, double cx, double cy, double r, double turn) {
  const Rgba rim = rgb(0xc8761e), face = rgb(0xf6c232), light = rgb(0xfff0a0), dark = rgb(0xa85a1a),
             mark = rgb(0xd8901e);
  double c = std::cos(turn * kPi);
  double rx = std::max(0.9, r * std::abs(c));
  // The coin's edge shows as a band beside the face while it turns.
  double edge = std::min(1.6, r * 0.3) * std::sqrt(std::max(0.0, 1 - c * c)) + 0.01;
  double side = c >= 0 ? 1 : -1;
  fill_ellipse(im, cx + side * edge * 0.5, cy, rx + edge * 0.5, r, dark);
  fill_ellipse(im, cx - side * edge * 0.5, cy, rx, r, rim);
  if (rx > 2.2) {
    fill_ellipse(im, cx - side * edge * 0.5, cy, rx - 1.2, r - 1.2, face);
    // An embossed leaf-and-acre mark: a small raised diamond.
    double mx = cx - side * edge * 0.5;
    if (rx > 3.5) {
      fill_polygon(
          im, {{mx, cy - r * 0.45}, {mx + rx * 0.3, cy}, {mx, cy + r * 0.45}, {mx - rx * 0.3, cy}},
          mark);
      fill_polygon(im, {{mx, cy - r * 0.45}, {mx - rx * 0.3, cy}, {mx, cy}}, light);
    }
    // Shine on the upper left.
    put(im, iround(mx - rx * 0.55), iround(cy - r * 0.5), light);
    put(im, iround(mx - rx * 0.55) + 1, iround(cy - r * 0.6) - 0, light);
  } else {
    fill_rect(im, iround(cx - 0.5), iround(cy - r + 1), iround(cx - 0.5), iround(cy + r - 2), face);
  }
  outline(im, kInk);
}

std::vector<Image> coin_strip(int size, double r, int frames) {
  std::vector<Image> out;
  for (int i = 0; i < frames; ++i) {
    Image im(size, size);
    coin(im, size / 2.0, size / 2.0, r, double(i) / frames);
    out.push_back(std::move(im));
  }
  return out;
}

// A rounded plate behind a counter's number. Rows y1..y2, columns x1..x2, inclusive.
// One panel, round at both ends. The small font outlines its glyphs in this near-black and
// neighbouring digits' outlines run together, so on any other colour the number would sit in
// a dark box; a face of the outline's own colour lets only the white digits show. A lit rim on
// the top half and a darker one below make it a panel against the sky.
void plate(Image& im, int x1, int y1, int x2, int y2) {
  const Rgba face = rgb(0x26182b), lit = rgb(0x8a6c9c), sheen = rgb(0x4e3860), low = rgb(0x4a3058);
  const double rr = (y2 - y1) / 2.0, cy = y1 + rr;
  auto inside = [&](int x, int y) {
    if (x < x1 || x > x2 || y < y1 || y > y2) return false;
    double ex = x < x1 + rr ? x1 + rr - x : x > x2 - rr ? x - (x2 - rr) : 0, dy = y - cy;
    return ex * ex + dy * dy <= (rr + 0.5) * (rr + 0.5);
  };
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      if (!inside(x, y)) continue;
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      Rgba c = face;
      if (edge) c = y < cy ? lit : low;
      else if (!inside(x, y - 2)) c = sheen;  // a soft second row under the lit top
      put(im, x, y, c);
    }
  outline(im, kInk);
}

void sparkle(Image& im, int x, int y, int arm, Rgba c) {
  for (int k = -arm; k <= arm; ++k) {
    put(im, x + k, y, k == 0 ? rgb(0xffffff) : c);
    put(im, x, y + k, k == 0 ? rgb(0xffffff) : c);
  }
}

// The gold counter: a plate with a coin at its left end. The number is drawn by the game from
// 1 unit right of and 7 units above the origin, so the plate spans that line and the coin sits
// just left of the origin. The coin turns over once through the strip; frame 0 faces front.
std::vector<Image> gold_hud() {
  std::vector<Image> out;
  const int frames = 8;
  for (int i = 0; i < frames; ++i) {
    Image im(62, 20);
    plate(im, 8, 4, 59, 16);
    Image c(20, 20);
    coin(c, 9, 10, 7, double(i) / frames);
    stamp(im, c, 0, 0);
    out.push_back(std::move(im));
  }
  return out;
}

// A cut gem, with a glint that runs over it through the strip.
void gem(Image& im, double cx, double cy, int glint_step) {
  const Rgba top = rgb(0x9af0d8), mid = rgb(0x3ac8a0), low = rgb(0x1e8a78), deep = rgb(0x136058);
  double w = 7, h = 7;
  fill_polygon(im,
               {{cx - w, cy - 2},
                {cx - w * 0.5, cy - h * 0.8},
                {cx + w * 0.5, cy - h * 0.8},
                {cx + w, cy - 2},
                {cx, cy + h}},
               mid);
  fill_polygon(im,
               {{cx - w, cy - 2},
                {cx - w * 0.5, cy - h * 0.8},
                {cx + w * 0.5, cy - h * 0.8},
                {cx + w, cy - 2}},
               top);
  fill_polygon(im, {{cx + w, cy - 2}, {cx + w * 0.3, cy - 2}, {cx, cy + h}}, low);
  fill_polygon(im, {{cx - w * 0.3, cy - 2}, {cx + w * 0.3, cy - 2}, {cx, cy + h}}, mid);
  fill_polygon(im, {{cx - w, cy - 2}, {cx - w * 0.3, cy - 2}, {cx, cy + h}}, shade(mid, 1.12));
  line(im, iround(cx - w * 0.5), iround(cy - 2), iround(cx - w * 0.2), iround(cy - h * 0.8),
       shade(top, 1.08));
  put(im, iround(cx + w * 0.6), iround(cy - 1), deep);
  outline(im, kInk);
  if (glint_step >= 0) {
    int gx = iround(cx - w * 0.6 + glint_step * 1.6), gy = iround(cy - h * 0.4 + glint_step * 0.5);
    sparkle(im, gx, gy, glint_step == 2 || glint_step == 3 ? 2 : 1, rgb(0xf0fff8, 220));
  }
}

std::vector<Image> gem_hud() {
  std::vector<Image> out;
  const int frames = 8;
  for (int i = 0; i < frames; ++i) {
    Image im(50, 20);
    plate(im, 8, 4, 47, 16);
    Image g(20, 20);
    gem(g, 9, 9.5, i == 0 ? -1 : i - 1);
    stamp(im, g, 0, 0);
    out.push_back(std::move(im));
  }
  return out;
}

// The chest's coins are bigger and carry a star-shaped glint on some frames.
std::vector<Image> big_coin_strip() {
  std::vector<Image> out = coin_strip(14, 6, 8);
  for (int i : {1, 5}) sparkle(out[size_t(i)], 3, 3, 2, rgb(0xfff6c0, 230));
  return out;
}

}  // namespace

void build_coins(eng::Assets& a) {
  a.add_picture(strip("sGoldhud", gold_hud(), 17, 13));
  a.add_picture(strip("sGems", gem_hud(), 17, 13));
  a.add_picture(strip("sGoldCollected", coin_strip(12, 5, 8), 6, 6));
  a.add_picture(strip("sGoldSprayup", coin_strip(10, 4, 8), 5, 5));
  a.add_picture(strip("sGoldsprayup2", big_coin_strip(), 7, 7));
}

}  // namespace art::market
