/*
 * Paints figures onto a Rig, a grid holding a material and a tone for each pixel, and turns it
 * into an image in one last step. Shape calls end in plot(), which enforces the clip and the row
 * window; detail() dots skip both and wait in a list. render() derives light and shade from where
 * materials meet, adds the outline and puts the details on top. The functions for clothes, hair
 * and faces measure from a Body, so one set serves both figure sizes. A later shape replaces an
 * earlier one, so callers paint from back to front.
 */
#include "art/market_figures.h"

#include <algorithm>
#include <cmath>

namespace art::market {

Ramp ramp(uint32_t base_hex) {
  Rgba b = rgb(base_hex);
  // Hue-shifted tones: shadows cool towards plum, lights warm towards cream.
  return Ramp{mix(shade(b, 0.48), rgb(0x2b1b2a), 0.35), mix(shade(b, 0.74), rgb(0x4a2a64), 0.16), b,
              mix(shade(b, 1.14), rgb(0xfff6dc), 0.32)};
}

Rig::Rig(int w, int h) : w_(w), h_(h), mat_(size_t(w * h), 0), tone_(size_t(w * h), int8_t(kAuto)) {
  mats_.push_back(Material{});  // 0: empty
}

int Rig::mat(uint32_t base_hex, int rim, bool flat) {
  return mat(ramp(base_hex), rim, flat);
}
// The returned id is an index into mats_. The empty entry takes 0, so the first material is 1, and
// since plot() stores ids in a byte, one rig has room for ids up to 255.
int Rig::mat(const Ramp& r, int rim, bool flat) {
  mats_.push_back(Material{r, rim, flat});
  return int(mats_.size()) - 1;
}

// Every shape ends here, so this is where the limits apply. With kAnyMat a pixel must already hold
// something, with an id of 0 or more it must hold just that material, and otherwise the clip is
// off. Painting with m = 0 erases a pixel and resets its tone.
void Rig::plot(int x, int y, int m, int tone) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || y < row1_ || y > row2_) return;
  size_t i = size_t(y * w_ + x);
  if (clip_ == kAnyMat ? mat_[i] == 0 : (clip_ >= 0 && mat_[i] != clip_)) return;
  mat_[i] = uint8_t(m);
  tone_[i] = int8_t(m == 0 ? kAuto : tone);
}

void Rig::rect(int x1, int y1, int x2, int y2, int m, int tone) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) plot(x, y, m, tone);
}

void Rig::ellipse(double cx, double cy, double rx, double ry, int m, int tone) {
  ellipse_pixels(cx, cy, rx, ry, [&](int x, int y) { plot(x, y, m, tone); });
}

void Rig::poly(const std::vector<std::pair<double, double>>& pts, int m, int tone) {
  if (pts.size() < 3) return;
  double miny = pts[0].second, maxy = miny;
  for (auto& p : pts) {
    miny = std::min(miny, p.second);
    maxy = std::max(maxy, p.second);
  }
  std::vector<double> xs;
  for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y) {
    // Samples each row at its centre, so a row is filled where y + 0.5 lies within the shape. That
    // is why torso() ends at torso_bot + 0.9: row 34 has its centre at 34.5, inside 34.9, and is
    // painted.
    double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      auto [xi, yi] = pts[i];
      auto [xj, yj] = pts[j];
      // An edge counts when its ends lie on different sides of sy. Using the same strict test for
      // both ends makes a corner where the outline passes through count once and skips level
      // edges, so yj - yi is never zero here.
      if ((yi > sy) != (yj > sy)) xs.push_back(xi + (sy - yi) * (xj - xi) / (yj - yi));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are taken in pairs, with the inside of the shape between them. A column
    // counts if its centre is inside: crossings at 2 and 5 fill columns 2 to 4.
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = int(std::ceil(xs[k] - 0.5)); x <= int(std::floor(xs[k + 1] - 0.5)); ++x)
        plot(x, y, m, tone);
  }
}

// Steps along with an integer error term and stamps a square of the given width at each point. An
// even width leans right and down: 2 covers x0 and x0 + 1, while 3 covers one pixel either side.
// Equal ends draw a single stamp.
void Rig::line(int x0, int y0, int x1, int y1, int m, int tone, int width) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    rect(x0 - (width - 1) / 2, y0 - (width - 1) / 2, x0 + width / 2, y0 + width / 2, m, tone);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Rig::px(int x, int y, int m, int tone) {
  plot(x, y, m, tone);
}

// Keeps the position packed into one index, untouched by clip and row limits. Dots outside the
// frame are dropped here because render() uses the index without checking it.
void Rig::detail(int x, int y, Rgba c) {
  if (x >= 0 && y >= 0 && x < w_ && y < h_) details_.emplace_back(y * w_ + x, c);
}

Image Rig::render(bool outline_it, Rgba ink) const {
  Image im(w_, h_);
  auto same = [&](int x, int y, int m) { return at(x, y) == m; };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      int m = mat_[size_t(y * w_ + x)];
      if (m == 0) continue;
      const Material& mt = mats_[size_t(m)];
      int t = tone_[size_t(y * w_ + x)];
      if (t == kAuto) {
        if (mt.flat) {
          t = kBase;
        } else {
          bool dark = false;
          // Looks right and down for up to rim pixels, but left and up for just one, as if light
          // came from the upper left. Across the middle of a strip five wide with rim 2 the tones
          // run light, base, base, dark, dark.
          for (int k = 1; k <= mt.rim && !dark; ++k)
            dark = !same(x + k, y, m) || !same(x, y + k, m);
          bool lit = !same(x - 1, y, m) || !same(x, y - 1, m);
          // Thin pieces lit on one side and shaded on the other keep their base colour.
          t = dark && lit ? kBase : dark ? kDark : lit ? kLight : kBase;
          if (dark && !lit && !same(x + 1, y + 1, m) && !same(x + 1, y, m) && !same(x, y + 1, m))
            t = kDeep;
        }
      }
      const Ramp& r = mt.r;
      im.at(x, y) = t == kDeep ? r.deep : t == kDark ? r.dark : t == kLight ? r.light : r.base;
    }
  // The outline comes before the details so that eyes and highlights near an edge aren't inked
  // over. Details are applied in the order they were queued, so a later dot lies on top of an
  // earlier one at the same place.
  if (outline_it) outline(im, ink);
  for (auto& [i, c] : details_) {
    if (c.a == 255)
      im.px[size_t(i)] = c;
    else
      blend(im, i % w_, i / w_, c);
  }
  return im;
}

// Sizes in pixels for a 32 by 44 frame. s scales small parts, and many painters below test s > 1
// to choose their larger variants, so raising it above 1 here would switch customers to those.
Body customer_body() {
  Body b{};
  b.w = 32, b.h = 44, b.cx = 16;
  b.head_cy = 15, b.head_rx = 7.5, b.head_ry = 7;
  b.torso_top = 21, b.torso_bot = 34, b.torso_hw = 6.5;
  b.foot_y = 42, b.s = 1;
  return b;
}

Body boss_body() {
  Body b{};
  b.w = 48, b.h = 56, b.cx = 24;
  b.head_cy = 21, b.head_rx = 9.5, b.head_ry = 9;
  b.torso_top = 29, b.torso_bot = 47, b.torso_hw = 10;
  b.foot_y = 54, b.s = 1.3;
  return b;
}

namespace {
int iround(double v) {
  return int(std::lround(v));
}
}  // namespace

// cl is the first column right of the middle, so a span starting at cl + a is matched by one
// ending at cl - a - 1. For a customer the legs cover cl - 5 to cl - 2 and cl + 1 to cl + 4, with
// shoes one column wider on the outside.
void legs(Rig& r, const Body& b, uint32_t pants, uint32_t shoes, bool boots) {
  int pm = r.mat(pants), sm = r.mat(shoes);
  int gap = b.s > 1 ? 2 : 1, lw = b.s > 1 ? 6 : 4;
  int cl = b.cl(), top = b.torso_bot - 1, bot = b.foot_y - 2;
  r.rect(cl - gap - lw, top, cl - gap - 1, bot, pm);
  r.rect(cl + gap, top, cl + gap + lw - 1, bot, pm);
  int st = boots ? bot - iround(2 * b.s) : b.foot_y - 1;
  r.rect(cl - gap - lw - 1, st, cl - gap - 1, b.foot_y, sm);
  r.rect(cl + gap, st, cl + gap + lw, b.foot_y, sm);
}

void torso(Rig& r, const Body& b, uint32_t shirt, double flare) {
  int m = r.mat(shirt, b.s > 1 ? 2 : 1);
  double C = b.cx, hw = b.torso_hw, t = b.torso_top, bt = b.torso_bot + 0.9;
  r.poly({{C - hw + 1.5, t},
          {C + hw - 1.5, t},
          {C + hw, t + 2.5},
          {C + hw + 0.6 + flare, bt},
          {C - hw - 0.6 - flare, bt},
          {C - hw, t + 2.5}},
         m);
}

void robe(Rig& r, const Body& b, uint32_t cloth, uint32_t trim) {
  int m = r.mat(cloth, b.s > 1 ? 2 : 1), tm = r.mat(trim);
  double C = b.cx, hw = b.torso_hw, t = b.torso_top, bt = b.foot_y + 0.9;
  r.poly({{C - hw + 1.5, t},
          {C + hw - 1.5, t},
          {C + hw, t + 2.5},
          {C + hw + 3, bt},
          {C - hw - 3, bt},
          {C - hw, t + 2.5}},
         m);
  r.clip(m);
  r.rect(0, b.foot_y - iround(1.5 * b.s), b.w, b.foot_y, tm);
  r.unclip();
}

// Both panels are solid and unclipped, so the cape has to go on before the torso and legs, which
// would otherwise vanish under it. At the hem the lining stops 3 * s short of the outer cloth on
// each side.
void cape(Rig& r, const Body& b, uint32_t outside, uint32_t lining) {
  int om = r.mat(outside, 2), lm = r.mat(lining);
  double C = b.cx, hw = b.torso_hw;
  r.poly({{C - hw - 1, double(b.torso_top)},
          {C + hw + 1, double(b.torso_top)},
          {C + hw + 5 * b.s, b.foot_y - 1.0},
          {C - hw - 5 * b.s, b.foot_y - 1.0}},
         om);
  // The lining shows along the inner edges where the cape falls open.
  r.poly({{C - hw + 1, b.torso_top + 3.0},
          {C + hw - 1, b.torso_top + 3.0},
          {C + hw + 2 * b.s, b.foot_y - 1.0},
          {C - hw - 2 * b.s, b.foot_y - 1.0}},
         lm);
}

void arms(Rig& r, const Body& b, uint32_t sleeve, uint32_t hand, bool raise_right) {
  int m = r.mat(sleeve), hm = r.mat(hand);
  double C = b.cx, hw = b.torso_hw, aw = b.s > 1 ? 4 : 3, t = b.torso_top + 1;
  double bt = b.torso_bot - 2.5 * b.s;
  // Left arm hangs down by the side, slightly out.
  r.poly({{C - hw + 1, t},
          {C - hw + 1, t + 2},
          {C - hw - aw + 1.6, bt},
          {C - hw - aw - 0.4, bt},
          {C - hw - aw + 0.3, t + 1}},
         m);
  r.ellipse(C - hw - aw / 2 + 0.2, bt + 0.8 * b.s, aw / 2 + 0.4, aw / 2 + 0.2, hm);
  if (!raise_right) {
    r.poly({{C + hw - 1, t},
            {C + hw - 1, t + 2},
            {C + hw + aw - 1.6, bt},
            {C + hw + aw + 0.4, bt},
            {C + hw + aw - 0.3, t + 1}},
           m);
    r.ellipse(C + hw + aw / 2 - 0.2, bt + 0.8 * b.s, aw / 2 + 0.4, aw / 2 + 0.2, hm);
  } else {
    // Raised: elbow out, hand at shoulder height (holding something up).
    double ex = C + hw + aw + 0.5, ey = t + 4 * b.s;
    r.poly({{C + hw - 1.5, t},
            {ex + 1, ey - 1},
            {ex + 0.5, ey + aw - 0.5},
            {C + hw - 1.5, t + aw + 1}},
           m);
    r.poly({{ex - aw + 1, ey + 0.5},
            {ex + 1, ey - 0.5},
            {ex + 1.5, t - 2 * b.s},
            {ex - aw + 1.5, t - 2 * b.s}},
           m);
    r.ellipse(ex - aw / 2 + 1.5, t - 2.6 * b.s, aw / 2 + 0.4, aw / 2 + 0.2, hm);
  }
}

// Repeats the hand positions from arms(), so a change to either has to be made in both. For a
// customer the raised hand is centred at (26, 19.4) and the lowered one at (23.8, 32.3).
std::pair<double, double> right_hand(const Body& b, bool raised) {
  double aw = b.s > 1 ? 4 : 3, t = b.torso_top + 1;
  if (raised) return {b.cx + b.torso_hw + aw + 0.5 - aw / 2 + 1.5, t - 2.6 * b.s};
  return {b.cx + b.torso_hw + aw / 2 - 0.2, b.torso_bot - 2.5 * b.s + 0.8 * b.s};
}

void overalls(Rig& r, const Body& b, uint32_t denim) {
  int m = r.mat(denim);
  int cl = b.cl(), mid = b.torso_top + b.torso_h() / 2;
  double C = b.cx, hw = b.torso_hw;
  // The panel is drawn wider than the body and kAnyMat trims it to what is already painted, so the
  // torso has to come first. Arms painted earlier would be covered too where the panel reaches
  // them.
  r.clip(Rig::kAnyMat);
  r.poly({{C - hw * 0.6, mid - 1.0},
          {C + hw * 0.6, mid - 1.0},
          {C + hw + 2, b.torso_bot + 1.0},
          {C - hw - 2, b.torso_bot + 1.0}},
         m);
  r.unclip();
  // Straps and buttons.
  int sw = b.s > 1 ? 2 : 1;
  r.rect(cl - iround(hw * 0.55), b.torso_top, cl - iround(hw * 0.55) + sw - 1, mid, m);
  r.rect(cl + iround(hw * 0.55) - sw, b.torso_top, cl + iround(hw * 0.55) - 1, mid, m);
  r.detail(cl - iround(hw * 0.55), mid, rgb(0xf6d86a));
  r.detail(cl + iround(hw * 0.55) - 1, mid, rgb(0xf6d86a));
}

void apron(Rig& r, const Body& b, uint32_t cloth) {
  int m = r.mat(cloth);
  double C = b.cx, hw = b.torso_hw;
  int top = b.torso_top + iround(2 * b.s);
  r.clip(Rig::kAnyMat);
  r.poly({{C - hw * 0.55, double(top)},
          {C + hw * 0.55, double(top)},
          {C + hw * 0.8, b.torso_bot + 1.0},
          {C - hw * 0.8, b.torso_bot + 1.0}},
         m);
  r.unclip();
  r.rect(b.cl() - iround(hw * 0.55), top, b.cl() + iround(hw * 0.55) - 1, top, m, kLight);
}

void belt(Rig& r, const Body& b, uint32_t strap, uint32_t buckle) {
  int m = r.mat(strap, 1, true), bm = r.mat(buckle, 1, true);
  int y = b.torso_top + iround(b.torso_h() * 0.62), hgt = b.s > 1 ? 2 : 1;
  r.clip(Rig::kAnyMat);
  // Runs across the whole frame and is cut to the figure by the clip. Arms that are already
  // painted would get the strap as well, so they belong after it.
  r.rect(0, y, b.w, y + hgt - 1, m);
  r.unclip();
  r.rect(b.cl() - hgt, y, b.cl() + hgt - 1, y + hgt - 1, bm);
}

void sash(Rig& r, const Body& b, uint32_t cloth) {
  int m = r.mat(cloth);
  double C = b.cx, hw = b.torso_hw;
  r.clip(Rig::kAnyMat);
  double w = 1.6 * b.s;
  r.poly({{C - hw, b.torso_top + 1.0},
          {C - hw + w * 1.5, b.torso_top + 0.0},
          {C + hw + 1, b.torso_bot - 1.0},
          {C + hw - w * 1.5, b.torso_bot + 1.0}},
         m);
  r.unclip();
}

// Rows are at least 2 apart so that dots on a short torso stay separate. With n at 0 or below the
// loop body never runs, so n + 1 is never a zero divisor. As details the buttons show over
// anything painted later.
void buttons(Rig& r, const Body& b, uint32_t c, int n) {
  Rgba col = rgb(c);
  int x = b.cl() - (b.s > 1 ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    int y = b.torso_top + 3 + i * std::max(2, b.torso_h() / (n + 1));
    r.detail(x, y, col);
    if (b.s > 1) r.detail(x + 1, y, col);
  }
}

void collar(Rig& r, const Body& b, uint32_t c) {
  int m = r.mat(c);
  double C = b.cx, t = b.torso_top;
  double k = 2.5 * b.s;
  r.poly({{C - k - 1.5, t - 0.5}, {C - 0.5, t + 0.5}, {C - 0.5, t + k}, {C - k - 1.5, t + k * 0.8}},
         m);
  r.poly({{C + k + 1.5, t - 0.5}, {C + 0.5, t + 0.5}, {C + 0.5, t + k}, {C + k + 1.5, t + k * 0.8}},
         m);
}

void tie(Rig& r, const Body& b, uint32_t c) {
  int m = r.mat(c);
  double C = b.cx, t = b.torso_top + 1;
  double len = b.torso_h() * 0.55;
  r.poly({{C - 1, t},
          {C + 1, t},
          {C + 1.6 * b.s, t + len},
          {C, t + len + 1.5},
          {C - 1.6 * b.s, t + len}},
         m);
}

int head(Rig& r, const Body& b, uint32_t skin, bool ears) {
  int m = r.mat(skin, b.s > 1 ? 2 : 1);
  if (ears) {
    r.ellipse(b.cx - b.head_rx + 0.3, b.head_cy + 1.2, 1.6 * b.s, 1.9 * b.s, m);
    r.ellipse(b.cx + b.head_rx - 0.3, b.head_cy + 1.2, 1.6 * b.s, 1.9 * b.s, m);
  }
  r.ellipse(b.cx, b.head_cy, b.head_rx, b.head_ry, m);
  // Neck, so a small head sits on its shoulders.
  r.rect(b.cl() - iround(2 * b.s), iround(b.head_cy + b.head_ry - 1), b.cl() + iround(2 * b.s) - 1,
         b.torso_top, m, kDark);
  return m;
}

// Draws everything as details, so shapes painted later cannot cover it, and order matters just
// among the details themselves. For a customer the eyes sit at cl - 4 and cl + 3 from row 16 down,
// and the mouth line is row 19.
void face(Rig& r, const Body& b, uint32_t skin, Eyes eyes, Mouth mouth, bool blush) {
  const Rgba ink = kInk, white = rgb(0xffffff), lip = rgb(0x8a2c3c), cheek = rgb(0xf4707c, 150);
  bool big = b.s > 1;
  int cl = b.cl(), ex = iround(3 * b.s) + 1, ey = iround(b.head_cy + 0.5);
  int lx = cl - ex, rx = cl + ex - 1;  // the inner columns of the two eyes
  int my = ey + iround(3 * b.s);
  // Runs f for both eyes, with side -1 for the left and +1 for the right, so that one piece of
  // code can mirror its offsets.
  auto eye_pair = [&](auto&& f) {
    f(lx, -1);
    f(rx, +1);
  };
  switch (eyes) {
    case Eyes::Dots:
    case Eyes::Wide:
      eye_pair([&](int x, int side) {
        int x0 = big ? (side < 0 ? x - 1 : x) : x;
        int ew = big ? 2 : 1;
        for (int i = 0; i < ew; ++i)
          for (int j = 0; j < 2; ++j) r.detail(x0 + i, ey + j, ink);
        if (eyes == Eyes::Wide) {
          r.detail(x0 - (side < 0 ? 1 : 0) + (side < 0 ? 0 : ew), ey, white);
          r.detail(x0 - (side < 0 ? 1 : 0) + (side < 0 ? 0 : ew), ey + 1, white);
        }
        if (big) r.detail(x0 + (side < 0 ? 0 : 1), ey, white);
      });
      if (big) {  // brows
        r.detail(lx - 2, ey - 2, shade(ink, 1.4)), r.detail(lx - 1, ey - 2, shade(ink, 1.4));
        r.detail(rx, ey - 2, shade(ink, 1.4)), r.detail(rx + 1, ey - 2, shade(ink, 1.4));
      }
      break;
    case Eyes::Happy:
      eye_pair([&](int x, int) {
        r.detail(x - 1, ey + 1, ink), r.detail(x, ey, ink), r.detail(x + 1, ey + 1, ink);
      });
      break;
    case Eyes::Sleepy:
      eye_pair([&](int x, int) {
        r.detail(x - 1, ey + 1, ink), r.detail(x, ey + 1, ink), r.detail(x + 1, ey + 1, ink);
      });
      break;
    case Eyes::Glasses: {
      Rgba frame = rgb(0x4a3a48), glass = rgb(0xe8f6ff, 110);
      eye_pair([&](int x, int side) {
        int x0 = x - 1 - (side < 0 && big ? 1 : 0), x1 = x + 1 + (side > 0 && big ? 1 : 0);
        for (int i = x0 - 1; i <= x1 + 1; ++i)
          for (int j = -1; j <= 2; ++j) {
            bool corner = (i == x0 - 1 || i == x1 + 1) && (j == -1 || j == 2);
            if (corner) continue;
            bool edge = i == x0 - 1 || i == x1 + 1 || j == -1 || j == 2;
            r.detail(i, ey + j, edge ? frame : glass);
          }
        r.detail(x, ey, ink), r.detail(x, ey + 1, ink);
        if (big)
          r.detail(x + (side < 0 ? -1 : 1), ey, ink),
              r.detail(x + (side < 0 ? -1 : 1), ey + 1, ink);
      });
      break;
    }
    case Eyes::Patch: {
      Rgba patch = rgb(0x231822), strap = rgb(0x3a2a36);
      for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 2; ++j) r.detail(lx + i, ey + j, patch);
      for (int k = 2; k <= iround(b.head_rx) - 3; ++k) r.detail(lx + k, ey - 1 - k / 2, strap);
      for (int k = 2; k <= 3; ++k) r.detail(lx - k, ey - k + 1, strap);
      r.detail(rx, ey, ink), r.detail(rx, ey + 1, ink);
      if (big)
        r.detail(rx + 1, ey, ink), r.detail(rx + 1, ey + 1, ink), r.detail(rx + 1, ey, white);
      break;
    }
    case Eyes::Shades: {
      Rgba lens = rgb(0x2a2438), glint = rgb(0x8ab0d8);
      for (int x = lx - (big ? 2 : 1); x <= rx + (big ? 2 : 1); ++x) r.detail(x, ey, lens);
      eye_pair([&](int x, int side) {
        for (int i = -1; i <= (big ? 1 : 0); ++i)
          r.detail(x + i * -side + (side > 0 ? 0 : 0), ey + 1, lens);
        r.detail(x + (side < 0 ? -1 : 0), ey, glint);
      });
      break;
    }
  }
  // Nose: one shaded pixel of skin (two on a boss).
  Rgba nose = ramp(skin).dark;
  r.detail(cl - (big ? 1 : 0), my - 2, nose);
  if (big) r.detail(cl, my - 2, nose);
  switch (mouth) {
    case Mouth::Smile:
      r.detail(cl - 1, my, lip), r.detail(cl, my, lip);
      r.detail(cl - 2, my - 1, lip), r.detail(cl + 1, my - 1, lip);
      break;
    case Mouth::Grin:
      for (int x = cl - 2; x <= cl + 1; ++x) r.detail(x, my, lip), r.detail(x, my - 1, white);
      r.detail(cl - 3, my - 1, lip), r.detail(cl + 2, my - 1, lip);
      break;
    case Mouth::Open:
      r.detail(cl - 1, my - 1, lip), r.detail(cl, my - 1, lip), r.detail(cl - 1, my, lip),
          r.detail(cl, my, lip);
      break;
    case Mouth::Flat:
      r.detail(cl - 1, my, lip), r.detail(cl, my, lip);
      break;
    case Mouth::None:
      break;
  }
  if (blush) {
    r.detail(lx - 1 - (big ? 1 : 0), my - 1, cheek), r.detail(lx - (big ? 1 : 0), my - 1, cheek);
    r.detail(rx + (big ? 1 : 0), my - 1, cheek), r.detail(rx + 1 + (big ? 1 : 0), my - 1, cheek);
  }
}

void hair_short(Rig& r, const Body& b, uint32_t c) {
  int m = r.mat(c);
  int fringe = iround(b.head_cy - b.head_ry * 0.3);
  // The row window keeps the part of the ellipse down to the fringe, row 13 for a customer, so the
  // face stays bare. all_rows() has to follow, or later shapes would lose everything below that
  // row as well.
  r.rows(-1000, fringe);
  r.ellipse(b.cx, b.head_cy - 0.6, b.head_rx + 0.7, b.head_ry + 0.4, m);
  r.all_rows();
  int cl = b.cl(), rx = iround(b.head_rx);
  int sw = b.s > 1 ? 2 : 1;
  r.rect(cl - rx, fringe, cl - rx + sw, iround(b.head_cy + 1), m);
  r.rect(cl + rx - 1 - sw, fringe, cl + rx - 1, iround(b.head_cy + 1), m);
  // A parting: a few locks hang over the forehead.
  r.rect(cl - 3, fringe + 1, cl - 1, fringe + 1, m);
  r.px(cl + 2, fringe + 1, m);
}

void hair_side(Rig& r, const Body& b, uint32_t c) {
  int m = r.mat(c);
  int cl = b.cl(), rx = iround(b.head_rx);
  // Tufts over the ears, inside the head's outline, thinning towards the crown.
  int y1 = iround(b.head_cy - b.head_ry * 0.2), y2 = iround(b.head_cy + 1.5);
  int sw = b.s > 1 ? 2 : 1;
  r.rect(cl - rx, y1, cl - rx + sw, y2, m);
  r.rect(cl + rx - 1 - sw, y1, cl + rx - 1, y2, m);
  r.rect(cl - rx + 1, y1 - 1, cl - rx + sw, y1 - 1, m);
  r.rect(cl + rx - 1 - sw, y1 - 1, cl + rx - 2, y1 - 1, m);
  // The shine on a bald crown.
  r.detail(cl - 3, iround(b.head_top()) + 2, rgb(0xffffff, 170));
  r.detail(cl - 2, iround(b.head_top()) + 2, rgb(0xffffff, 120));
}

// A solid shape larger than the head, so it has to be painted before the head and torso that stand
// in front of it.
void hair_long_back(Rig& r, const Body& b, uint32_t c) {
  int m = r.mat(c, 2);
  r.ellipse(b.cx, b.head_cy, b.head_rx + 1.3, b.head_ry + 1, m);
  r.poly({{b.cx - b.head_rx - 1.3, b.head_cy},
          {b.cx + b.head_rx + 1.3, b.head_cy},
          {b.cx + b.head_rx + 1.8, b.torso_top + 5 * b.s},
          {b.cx - b.head_rx - 1.8, b.torso_top + 5 * b.s}},
         m);
}

void hair_fringe(Rig& r, const Body& b, uint32_t c) {
  int m = r.mat(c);
  int fringe = iround(b.head_cy - b.head_ry * 0.2);
  r.rows(-1000, fringe);
  r.ellipse(b.cx, b.head_cy - 0.5, b.head_rx + 0.8, b.head_ry + 0.5, m);
  r.all_rows();
  int cl = b.cl(), rx = iround(b.head_rx);
  r.rect(cl - rx - 1, fringe, cl - rx + 1, iround(b.head_cy + 3 * b.s), m);
  r.rect(cl + rx - 2, fringe, cl + rx, iround(b.head_cy + 3 * b.s), m);
}

void hair_bun(Rig& r, const Body& b, uint32_t c) {
  hair_short(r, b, c);
  int m = r.mat(c);
  r.ellipse(b.cx, b.head_top() - 1.2 * b.s, 3.4 * b.s, 3 * b.s, m);
}

void hair_spiky(Rig& r, const Body& b, uint32_t c) {
  int m = r.mat(c);
  double T = b.head_top(), C = b.cx, s = b.s;
  for (int i = -2; i <= 2; ++i) {
    double x = C + i * 2.7 * s;
    // The middle spike is the tallest; the others lose one s per step and lean outwards by 0.7
    // pixels per step. hair_short() comes afterwards to cover their bases.
    r.poly({{x - 2.2 * s, T + 3 * s},
            {x + 2.2 * s, T + 3 * s},
            {x + i * 0.7, T - 3 * s + std::abs(i) * s}},
           m);
  }
  hair_short(r, b, c);
}

void pigtails(Rig& r, const Body& b, uint32_t c, uint32_t ribbon) {
  int m = r.mat(c), rm = r.mat(ribbon, 1, true);
  double y = b.head_cy + 1;
  r.ellipse(b.cx - b.head_rx - 2.2 * b.s, y + 2, 2.5 * b.s, 3.6 * b.s, m);
  r.ellipse(b.cx + b.head_rx + 2.2 * b.s, y + 2, 2.5 * b.s, 3.6 * b.s, m);
  int cl = b.cl(), rx = iround(b.head_rx);
  r.rect(cl - rx - 2, iround(y - 2), cl - rx - 1, iround(y - 1), rm);
  r.rect(cl + rx, iround(y - 2), cl + rx + 1, iround(y - 1), rm);
}

void beard(Rig& r, const Body& b, uint32_t c, bool full) {
  int m = r.mat(c, 2);
  // The same sum as my in face() and in moustache(), which keeps beard, lips and moustache
  // aligned; change all three together.
  int my = iround(b.head_cy + 0.5) + iround(3 * b.s);
  if (full) {
    r.rows(my - 2, 1000);
    r.ellipse(b.cx, b.head_cy + 2, b.head_rx + 0.6, b.head_ry + 2.5 * b.s, m);
    r.all_rows();
    // Side whiskers join the hair.
    int cl = b.cl(), rx = iround(b.head_rx);
    r.rect(cl - rx, iround(b.head_cy), cl - rx + 1, my - 2, m);
    r.rect(cl + rx - 2, iround(b.head_cy), cl + rx - 1, my - 2, m);
    // Leave the mouth open in the beard.
    r.rect(cl - 2, my - 1, cl + 1, my, r.mat(0x7a2a36, 1, true));
  } else {
    r.poly({{b.cx - 2.5 * b.s, my + 0.5}, {b.cx + 2.5 * b.s, my + 0.5}, {b.cx, my + 4.5 * b.s}}, m);
  }
}

// Fills the two rows above the mouth line, where face() puts the nose and the corners of a smile;
// those are details and still show on top. The curls add two pixels at each end, rising to row my
// - 3.
void moustache(Rig& r, const Body& b, uint32_t c, bool curly) {
  int m = r.mat(c, 1, true);
  int cl = b.cl(), my = iround(b.head_cy + 0.5) + iround(3 * b.s);
  int k = b.s > 1 ? 4 : 3;
  r.rect(cl - k, my - 1, cl + k - 1, my - 1, m);
  r.rect(cl - k + 1, my - 2, cl + k - 2, my - 2, m);
  if (curly) {
    r.px(cl - k - 1, my - 2, m), r.px(cl + k, my - 2, m);
    r.px(cl - k - 1, my - 3, m), r.px(cl + k, my - 3, m);
  }
}

}  // namespace art::market
