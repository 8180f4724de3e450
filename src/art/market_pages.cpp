// Light and cards of the big moments: rays behind bosses and unlocked crops, the spinning
// backdrop, the glow behind a boss and the unlock card.
#include <cmath>
#include <string>

#include "art/market_build.h"
#include "art/market_figures.h"

namespace art::market {

namespace {
constexpr double kPi = 3.14159265358979;

eng::Picture single(std::string name, Image im, int xo, int yo) {
  eng::Picture p;
  p.name = std::move(name);
  p.w = im.w, p.h = im.h;
  p.xorig = xo, p.yorig = yo;
  p.frames.push_back(std::move(im));
  return p;
}

// Alpha in a few hard steps, so soft light still reads as pixel art.
uint8_t stepped(double a, int steps = 5) {
  a = std::clamp(a, 0.0, 1.0);
  return uint8_t(std::lround(std::ceil(a * steps - 1e-9) / steps * 255));
}

// Wedge-shaped rays round the centre. `wedges` light rays alternate with gaps; the light fades
// towards the rim. With a multiple of four wedges the picture repeats every quarter turn, so
// only one quadrant is worked out (the angle per pixel is the costly part) and turned into the
// other three.
Image rays(int size, int wedges, double fill, Rgba c, double inner_alpha, double outer_alpha,
           bool soft_edge, bool alternate = false) {
  Image im(size, size);
  const int h = size / 2;
  const double R = h - 0.5;
  // Alternating long and short rays repeat every two wedges, so a quarter turn must span an
  // even number of them.
  const bool quarter = wedges % (alternate ? 8 : 4) == 0 && size % 2 == 0;
  for (int y = quarter ? h : 0; y < size; ++y)
    for (int x = quarter ? h : 0; x < size; ++x) {
      double dx = x + 0.5 - h, dy = y + 0.5 - h, d = std::sqrt(dx * dx + dy * dy) / R;
      if (d > 1) continue;
      double a = std::atan2(dy, dx) / (2 * kPi) * wedges;
      double f = a - std::floor(a);  // position within one ray period
      if (f > fill) continue;
      if (alternate && (int(std::floor(a)) & 1)) {
        d /= 0.68;  // the short rays end at two thirds of the radius
        if (d > 1) continue;
      }
      double t = inner_alpha + (outer_alpha - inner_alpha) * d;
      if (soft_edge) t *= std::min(1.0, (1 - d) * 4);
      // Rays taper: thinner light at their edges.
      double edge = std::min(f, fill - f) / fill;
      if (edge < 0.12) t *= 0.6;
      Rgba p = c;
      p.a = stepped(t);
      if (!p.a) continue;
      im.at(x, y) = p;
      if (quarter) {
        // (u, v) from the centre turns to (-v, u), (-u, -v) and (v, -u).
        int u = x - h, v = y - h;  // pixel offsets; centres at u + 0.5, v + 0.5
        im.at(h - 1 - v, h + u) = p;
        im.at(h - 1 - u, h - 1 - v) = p;
        im.at(h + v, h - 1 - u) = p;
      }
    }
  return im;
}

Image boss_glow() {
  Image im(64, 64);
  const Rgba gold = rgb(0xffd86a), warm = rgb(0xfff2c0);
  double cx = 32, cy = 32;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
      double a = d < 13 ? 0.75 : d < 19 ? 0.5 : d < 25 ? 0.3 : d < 30.5 ? 0.14 : 0;
      if (a <= 0) continue;
      // A dithered seam between rings softens the steps.
      double ring = std::fmod(d, 6.0);
      if (ring > 5.3 && bayer4(x, y) > 0.5) a *= 0.7;
      Rgba c = d < 13 ? warm : gold;
      c.a = uint8_t(std::lround(a * 255));
      im.at(x, y) = c;
    }
  return im;
}

Image ground_shadow(int w, int h, double cx, double cy, double rx, double ry) {
  Image im(w, h);
  fill_ellipse(im, cx, cy, rx, ry, rgb(0x000000));
  return im;
}

// The unlock card: a gold-framed night-blue panel with a spotlight where the crop stands and a
// ribbon for its name. It is drawn at its own size while the crop on it is enlarged.
// The ribbon spans rows ribbon_top..ribbon_bottom below the middle: 17..42 under a crop's name
// (big letters from 22 below), 9..31 under the finishing message (small letters from 15 below,
// their shadow 5 lower), so each text sits in the middle of the red and clear of its edges.
Image unlock_card(int ribbon_top, int ribbon_bottom, bool stars_below) {
  const int W = 176, H = 144;
  Image im(W, H);
  const Rgba gold = rgb(0xf2b632), gold_l = rgb(0xffe38a), gold_d = rgb(0xb87420),
             gold_dd = rgb(0x7a4418);
  const Rgba top = rgb(0x4a5ea8), bottom = rgb(0x2a2f6a);
  auto rounded = [&](int x1, int y1, int x2, int y2, int rr, Rgba c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        int ex = x < x1 + rr ? x1 + rr - x : x > x2 - rr ? x - (x2 - rr) : 0;
        int ey = y < y1 + rr ? y1 + rr - y : y > y2 - rr ? y - (y2 - rr) : 0;
        if (ex * ex + ey * ey <= rr * rr) put(im, x, y, c);
      }
  };
  rounded(1, 1, W - 2, H - 2, 10, gold_dd);
  rounded(1, 1, W - 2, H - 3, 10, gold_d);
  rounded(2, 2, W - 3, H - 4, 9, gold);
  rounded(2, 2, W - 3, 4, 9, gold_l);
  rounded(2, 2, W - 3, H - 6, 9, gold);
  rounded(6, 6, W - 7, H - 9, 6, gold_dd);
  // Inner panel: dithered night gradient.
  {
    for (int y = 7; y <= H - 10; ++y)
      for (int x = 7; x <= W - 8; ++x) {
        if (im.at(x, y) != gold_dd) continue;
        if ((x == 7 || x == W - 8) && (y < 12 || y > H - 15)) continue;
        // Four bands of night blue, dithered only where one meets the next.
        double t = double(y - 7) / (H - 17) * 3;
        int band = std::min(2, int(t));
        double f = t - band;
        if (f > 0.7 && (f - 0.7) / 0.3 > bayer4(x, y)) ++band;
        im.at(x, y) = mix(top, bottom, band / 3.0);
      }
  }
  // Spotlight behind the crop (its centre is 25 above the card's middle).
  const double sx = W / 2.0, sy = H / 2.0 - 25;
  for (int y = 7; y <= H - 10; ++y)
    for (int x = 7; x <= W - 8; ++x) {
      double d = std::hypot(x + 0.5 - sx, (y + 0.5 - sy) * 1.05);
      if (im.at(x, y).a == 0 || im.at(x, y) == gold_dd) continue;
      if (d < 30)
        im.at(x, y) =
            mix(im.at(x, y), rgb(0x8ab0f0), d < 24 ? 0.45 : (bayer4(x, y) > 0.5 ? 0.3 : 0.15));
      else if (d < 36 && bayer4(x, y) > 0.6)
        im.at(x, y) = mix(im.at(x, y), rgb(0x8ab0f0), 0.2);
    }
  // Little stars in the corners of the panel.
  for (auto [x, y] : {std::pair{20, 18}, {150, 24}, {30, 60}, {146, 66}, {16, 40}, {160, 46}}) {
    put(im, x, y, rgb(0xfff6d0));
    put(im, x - 1, y, rgb(0x8aa0e0)), put(im, x + 1, y, rgb(0x8aa0e0)),
        put(im, x, y - 1, rgb(0x8aa0e0)), put(im, x, y + 1, rgb(0x8aa0e0));
  }
  // With the ribbon raised, the panel below it gets a few more stars.
  if (stars_below)
    for (auto [x, y] : {std::pair{28, 118}, {62, 126}, {118, 122}, {152, 114}}) {
      put(im, x, y, rgb(0xfff6d0));
      put(im, x - 1, y, rgb(0x8aa0e0)), put(im, x + 1, y, rgb(0x8aa0e0)),
          put(im, x, y - 1, rgb(0x8aa0e0)), put(im, x, y + 1, rgb(0x8aa0e0));
    }
  // The ribbon, with notched tails past the frame.
  const int ry1 = H / 2 + ribbon_top, ry2 = H / 2 + ribbon_bottom;
  const Rgba red = rgb(0xd8403c), red_l = rgb(0xf07a5a), red_d = rgb(0x9a2438),
             red_dd = rgb(0x6a1a30);
  for (int side : {-1, 1}) {
    int x0 = side < 0 ? 0 : W - 16, x1 = side < 0 ? 15 : W - 1;
    for (int y = ry1 + 5; y <= ry2 + 5; ++y)
      for (int x = x0; x <= x1; ++x) {
        int from_out = side < 0 ? x - x0 : x1 - x;
        int mid = (ry1 + ry2) / 2 + 5;
        if (from_out < 6 - std::abs(y - mid) * 6 / ((ry2 - ry1) / 2)) continue;  // notch
        put(im, x, y, red_d);
      }
  }
  for (int y = ry1; y <= ry2; ++y)
    for (int x = 10; x <= W - 11; ++x)
      put(im, x, y, y <= ry1 + 1 ? red_l : y >= ry2 - 1 ? red_d : red);
  for (int side : {-1, 1}) {  // folds where the ribbon turns back
    int x = side < 0 ? 10 : W - 11;
    for (int y = ry2 - 2; y <= ry2 + 5; ++y) put(im, x, y, red_dd), put(im, x - side, y, red_dd);
  }
  // Jewels set in the frame's corners.
  for (auto [x, y] : {std::pair{5, 5}, {W - 6, 5}, {5, H - 9}, {W - 6, H - 9}}) {
    fill_polygon(im,
                 {{x - 3.0, y + 0.5}, {x + 0.5, y - 3.0}, {x + 4.0, y + 0.5}, {x + 0.5, y + 4.0}},
                 rgb(0x2a8ad8));
    fill_polygon(im, {{x - 3.0, y + 0.5}, {x + 0.5, y - 3.0}, {x + 0.5, y + 0.5}}, rgb(0x8ad0ff));
    fill_polygon(im, {{x + 4.0, y + 0.5}, {x + 0.5, y + 4.0}, {x + 0.5, y + 0.5}}, rgb(0x1a5a9a));
    put(im, x - 1, y - 1, rgb(0xffffff));
  }
  outline(im, kInk);
  return im;
}

}  // namespace

void build_pages(eng::Assets& a) {
  a.add_picture(
      single("s_effect_unlock", rays(96, 16, 0.4, rgb(0xffdc5a), 1.0, 0.3, true, true), 48, 48));
  a.add_picture(single("sRadialSpin", rays(400, 16, 0.5, rgb(0xfff0c8), 1.0, 0.7, true), 200, 200));
  a.add_picture(single("sBossBack", boss_glow(), 32, 40));
  {
    // Frame 0 the unlock page's card, frame 1 the finished page's (its ribbon raised to the
    // message).
    eng::Picture card = single("sUnlockedPage", unlock_card(17, 42, false), 88, 72);
    card.frames.push_back(unlock_card(9, 31, true));
    a.add_picture(std::move(card));
  }
  a.add_picture(single("sCustomerShadow", ground_shadow(32, 44, 16, 42, 10, 2.6), 16, 22));
  a.add_picture(single("sBossShadow", ground_shadow(48, 56, 24, 54, 15, 3.2), 24, 34));
}

}  // namespace art::market
