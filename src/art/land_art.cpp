// Land buying and plant selling: the two mode buttons of the shop panel, the banners the two
// modes slide in, the land marker and the long sell button. Sizes and origins are chosen for
// where the game draws them (see README.md, "Land and sell modes").
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"

namespace art::land {
namespace {

using farm::kInk;
using farm::Ramp;
namespace pal = farm::pal;

int iround(double v) {
  return int(std::lround(v));
}

// The HUD plates' face: the small fonts' outline colour, so white text on it shows no box.
constexpr Rgba kPlum = rgb(0x26182b);
constexpr Rgba kPlumSheen = rgb(0x4e3860);
constexpr Ramp kAwningRed = farm::ramp(0x6e1a22, 0xb8302e, 0xd8503c, 0xf08a6a);
constexpr Ramp kAwningCream = farm::ramp(0x9c8468, 0xe2d2b0, 0xf6ecd2, 0xfffaf0);

// Both banners repeat every kPeriod columns, so a view wider than the picture gets another
// copy beside it without a seam.
constexpr int kBannerW = 420, kPeriod = 28;
static_assert(kBannerW % kPeriod == 0, "the banners tile");
constexpr int kTopH = 136, kBottomH = 56;

// The mode buttons: the picture above the origin, the labels (drawn 16 and 26 below it) inside
// the frame's empty lower part, so a press on the labels counts too.
constexpr int kButtonW = 52, kButtonH = 64, kButtonXo = 26, kButtonYo = 30;

// ---- the top banner: a plum sign board with a gold trim and a striped shop awning below it.

Image top_banner() {
  Image im(kBannerW, kTopH);
  constexpr int board_end = 111, trim = 112, awning = 116, fringe = 128;
  fill_rect(im, 0, 0, kBannerW - 1, board_end, kPlum);
  // A faint lit line above the trim, as the plates have.
  fill_rect(im, 0, board_end - 1, kBannerW - 1, board_end, kPlumSheen);
  // Gold trim with nail heads.
  const Ramp& g = pal::gold;
  fill_rect(im, 0, trim, kBannerW - 1, trim, g.hi);
  fill_rect(im, 0, trim + 1, kBannerW - 1, trim + 2, g.lt);
  fill_rect(im, 0, trim + 3, kBannerW - 1, trim + 3, g.dk);
  for (int x = kPeriod / 2; x < kBannerW; x += kPeriod) {
    put(im, x, trim + 1, g.hi);
    put(im, x, trim + 2, g.md);
  }
  // Awning stripes, darker where they tuck under the trim, ending in one scallop per stripe.
  const int half = kPeriod / 2;
  for (int x = 0; x < kBannerW; ++x) {
    const int in = x % kPeriod;
    const Ramp& r = in < half ? kAwningRed : kAwningCream;
    const int s = in % half;
    const double sc = half / 2.0;
    const double dx = (s + 0.5 - sc) / sc;
    const int bottom = fringe + iround(6 * std::sqrt(std::max(0.0, 1 - dx * dx)));
    for (int y = awning; y <= bottom; ++y) {
      Rgba c = r.md;
      if (y < awning + 2)
        c = r.dk;
      else if (s == 0 || s == half - 1)
        c = r.dk;
      else if (s <= 2 && y < bottom - 1)
        c = r.lt;
      if (y >= bottom - 1) c = r.dk;
      put(im, x, y, c);
    }
    // A lit fold along each stripe's middle.
    if (s == half / 2)
      for (int y = awning + 3; y < fringe; ++y) put(im, x, y, r.lt);
  }
  // The ink edge under the scallops.
  Image edge = im;
  for (int y = awning; y < kTopH - 1; ++y)
    for (int x = 0; x < kBannerW; ++x)
      if (edge.at(x, y).a && !edge.at(x, y + 1).a) put(im, x, y + 1, kInk);
  return im;
}

// ---- the bottom banner: a market-stall counter of planks under a gold trim.

Image bottom_banner() {
  Image im(kBannerW, kBottomH);
  const Ramp& w = pal::wood;
  const Ramp& g = pal::gold;
  fill_rect(im, 0, 0, kBannerW - 1, 0, kInk);
  fill_rect(im, 0, 1, kBannerW - 1, 1, g.hi);
  fill_rect(im, 0, 2, kBannerW - 1, 3, g.lt);
  fill_rect(im, 0, 4, kBannerW - 1, 4, g.dk);
  fill_rect(im, 0, 5, kBannerW - 1, 5, kInk);
  // Planks, 12 rows each, their seams staggered so the front reads as boards.
  constexpr int plank = 12, seam = 70;  // 70 divides the banner's width
  static_assert(kBannerW % seam == 0, "the seams tile");
  for (int y = 6; y < kBottomH; ++y) {
    const int row = (y - 6) / plank, in = (y - 6) % plank;
    for (int x = 0; x < kBannerW; ++x) {
      const int sx = (x + row * 35) % seam;
      Rgba c = w.md;
      if (in == 0)
        c = w.lt;
      else if (in == plank - 1)
        c = w.dk;
      else if (noise_wrapped(x / 3, y, kBannerW / 3, 41) > 0.82)
        c = mix(w.md, w.dk, 0.5);
      if (sx == 0)
        c = w.dk;
      else if (sx == 1 && in != plank - 1)
        c = w.lt;
      put(im, x, y, c);
      if ((sx == 4 || sx == seam - 4) && (in == 3 || in == 8)) put(im, x, y, w.hi);  // nails
    }
  }
  return im;
}

// ---- the land marker: a "+" badge on the faint outline of the plot it offers.

Image marker() {
  Image im(32, 32);
  const Rgba line = rgb(0xfff8e0, 230), fill = rgb(0xfff8e0, 46);
  fill_rect(im, 2, 2, 29, 29, fill);
  // A dashed outline with whole corners.
  for (int i = 2; i <= 29; ++i) {
    const bool dash = ((i + 1) / 3) % 2 == 0 || i <= 4 || i >= 27;
    if (!dash) continue;
    put(im, i, 1, line);
    put(im, i, 30, line);
    put(im, 1, i, line);
    put(im, 30, i, line);
  }
  // The badge, with a soft shadow below it.
  fill_circle(im, 16, 17.5, 8.5, rgb(0x1a1008, 90));
  Image badge(32, 32);
  farm::ball(badge, 16, 15.5, 7.5, 7.5, farm::ramp(0x2f5a24, 0x58a030, 0x7cc040, 0xb8e066), false);
  const Rgba white = rgb(0xffffff);
  fill_rect(badge, 15, 11, 16, 20, white);
  fill_rect(badge, 11, 15, 20, 16, white);
  put(badge, 13, 10, rgb(0xd8f0a0));
  put(badge, 12, 11, rgb(0xd8f0a0));
  farm::sel_outline(badge, 0.8);
  farm::overlay(im, badge, 0, 0);
  return im;
}

// ---- the long sell button: a green pill with a dark price tag under its label.

Image long_button() {
  constexpr int w = 112, h = 36;
  Image im(w, h);
  Image l(w, h);
  const Ramp face = farm::ramp(0x24502a, 0x3f8a34, 0x5cae40, 0x9ad466);
  const double r = (h - 4) / 2.0;
  auto inside = [&](double px, double py, double x1, double x2, double y1, double y2) {
    const double rr = (y2 - y1) / 2, cy = (y1 + y2) / 2;
    const double ex = px < x1 + rr ? x1 + rr - px : px > x2 - rr ? px - (x2 - rr) : 0;
    const double dy = py - cy;
    return ex * ex + dy * dy <= rr * rr;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // The lip: the same shape 4 rows lower, darker.
      if (inside(px, py, 1, w - 1, 4, h - 1)) put(l, x, y, face.dk);
      if (!inside(px, py, 1, w - 1, 1, h - 4)) continue;
      Rgba c = py < 1 + r * 0.55 ? face.lt : face.md;
      if (!inside(px, py - 2, 1, w - 1, 1, h - 4)) c = face.hi;
      put(l, x, y, c);
    }
  // The tag behind the price (font1's outline colour, so the digits show no box).
  for (int y = 19; y <= 29; ++y)
    for (int x = 30; x <= w - 31; ++x) {
      const bool corner = (y == 19 || y == 29) && (x == 30 || x == w - 31);
      if (!corner) put(l, x, y, kPlum);
    }
  fill_rect(l, 31, 30, w - 32, 30, face.lt);
  farm::sel_outline(l, 0.8);
  farm::overlay(im, l, 0, 0);
  return im;
}

// ---- BUY LAND: a little plot with a "+" sign beside it and a sprout coming up.

Image buy_land_frame(int f, int frames) {
  Image im(kButtonW, kButtonH);
  const double t = double(f) / (frames - 1);  // 0 .. 1 over the strip
  // Shadow, grass island and the tilled mound.
  fill_ellipse(im, 26, 36.5, 23, 4.5, rgb(0x1a1008, 80));
  Image g(kButtonW, kButtonH);
  const Ramp& grass = pal::leaf;
  fill_ellipse(g, 26, 32, 23, 8, grass.md);
  fill_ellipse(g, 25, 30.5, 21, 6.5, grass.lt);
  for (int x = 6; x <= 46; x += 5) put(g, x, 26 + (x % 3), grass.hi);
  farm::sel_outline(g);
  farm::overlay(im, g, 0, 0);
  Image s(kButtonW, kButtonH);
  const Ramp& soil = pal::soil;
  fill_ellipse(s, 28, 30.5, 16, 5.5, soil.md);
  for (int k = 0; k < 3; ++k) {  // furrows
    const int y = 28 + 2 * k;
    for (int x = 16 + k; x <= 40 - k; ++x) put(s, x, y, (x + k) % 7 == 0 ? soil.hi : soil.lt);
  }
  fill_ellipse(s, 28, 34, 12, 1.2, soil.dk);
  farm::sel_outline(s);
  farm::overlay(im, s, 0, 0);

  // The sign: a post and a board with a "+" on it.
  Image sg(kButtonW, kButtonH);
  const Ramp& wood = pal::wood;
  fill_rect(sg, 11, 12, 12, 31, wood.md);
  put(sg, 11, 12, wood.lt);
  fill_rect(sg, 3, 5, 20, 16, wood.md);
  fill_rect(sg, 3, 5, 20, 5, wood.hi);
  fill_rect(sg, 3, 6, 3, 16, wood.lt);
  fill_rect(sg, 3, 16, 20, 16, wood.dk);
  fill_rect(sg, 20, 6, 20, 16, wood.dk);
  const Rgba plus = rgb(0x4fa03a), plus_lit = rgb(0x8ad050);
  fill_rect(sg, 11, 7, 12, 14, plus);
  fill_rect(sg, 8, 10, 15, 11, plus);
  put(sg, 11, 7, plus_lit);
  put(sg, 8, 10, plus_lit);
  farm::sel_outline(sg);
  farm::overlay(im, sg, 0, 0);

  // The sprout: its stem grows over the first half of the strip, then the leaves unfold and
  // it settles with a little bob.
  Image sp(kButtonW, kButtonH);
  const Ramp& leaf = pal::leaf_pale;
  const double grow = std::min(1.0, t * 1.8);
  const double unfold = std::clamp((t - 0.35) / 0.5, 0.0, 1.0);
  const double bob = f == frames - 2 ? -1 : 0;
  const double base_x = 32, base_y = 29;
  const double top_y = base_y - (2 + 9 * grow) + bob;
  if (f == 0) {
    fill_ellipse(sp, base_x, base_y - 0.5, 2.5, 1.5, soil.lt);  // the seed's bump
  } else {
    farm::capsule(sp, base_x, base_y, base_x, top_y, 1.0, pal::stem, false);
    if (unfold > 0) {
      const double len = 3 + 5 * unfold, wid = 2 + 3 * unfold;
      farm::leaf(sp, base_x, top_y + 1, -farm::kPi / 2 - 0.6 - 0.5 * unfold, len, wid, leaf);
      farm::leaf(sp, base_x, top_y + 1, -farm::kPi / 2 + 0.6 + 0.5 * unfold, len, wid, leaf);
    } else {
      fill_ellipse(sp, base_x, top_y, 1.6, 1.6, leaf.lt);
    }
  }
  farm::sel_outline(sp);
  farm::overlay(im, sp, 0, 0);
  return im;
}

// ---- SELL PLANTS: a potted plant with a coin rising over it (the game plays its poof over
// the pot, frame by frame with this strip).

void coin(Image& im, double cx, double cy, double r, double turn) {
  const Ramp& g = pal::gold;
  const double c = std::cos(turn * farm::kPi);
  const double rx = std::max(1.0, r * std::abs(c));
  fill_ellipse(im, cx + 0.6, cy, rx + 0.6, r, g.dk);
  fill_ellipse(im, cx, cy, rx, r, g.md);
  if (rx > 2.5) {
    fill_ellipse(im, cx, cy, rx - 1.3, r - 1.3, g.lt);
    fill_rect(im, iround(cx - 0.5), iround(cy - r * 0.45), iround(cx - 0.5), iround(cy + r * 0.35),
              g.md);
    put(im, iround(cx - rx * 0.5), iround(cy - r * 0.55), g.hi);
  }
}

Image sell_plant_frame(int f, int frames) {
  Image im(kButtonW, kButtonH);
  const double t = double(f) / (frames - 1);
  fill_ellipse(im, 26, 38.5, 13, 2.5, rgb(0x1a1008, 80));
  // The coin rises out of the leaves and turns as it goes; the last frame shows its face.
  if (f > 0) {
    Image cn(kButtonW, kButtonH);
    const double cy = 17 - 10 * std::sin(t * farm::kPi / 2);
    coin(cn, 26, cy, 5.5, f == frames - 1 ? 0 : t * 2);
    farm::sel_outline(cn, 0.8);
    farm::overlay(im, cn, 0, 0);
  }
  // The plant: a round bush of leaves with two tomatoes.
  Image p(kButtonW, kButtonH);
  const Ramp& leaf = pal::leaf;
  for (auto [x, y, r] :
       {std::tuple{20.0, 21.0, 6.0}, {32.0, 21.0, 6.0}, {26.0, 16.5, 6.5}, {26.0, 23.0, 6.0}})
    farm::ball(p, x, y, r, r * 0.9, leaf, false);
  for (auto [x, y] : {std::pair{21.0, 18.0}, {30.0, 15.0}, {27.0, 21.0}})
    put(p, iround(x), iround(y), leaf.hi);
  farm::ball(p, 21, 22.5, 3, 3, pal::red);
  farm::ball(p, 31, 20, 3, 3, pal::red);
  farm::sel_outline(p);
  farm::overlay(im, p, 0, 0);
  // The terracotta pot with its rim.
  Image pot(kButtonW, kButtonH);
  const Ramp clay = farm::ramp(0x6e2c1c, 0xb0502e, 0xd47444, 0xf0a070);
  fill_polygon(pot, {{16.5, 29}, {35.5, 29}, {33, 39}, {19, 39}}, clay.md);
  for (int y = 29; y < 39; ++y) {
    const double k = (y - 29) / 10.0;
    put(pot, iround(17 + 2.5 * k), y, clay.lt);
    put(pot, iround(34 - 2.5 * k), y, clay.dk);
  }
  fill_rect(pot, 15, 26, 36, 29, clay.md);
  fill_rect(pot, 15, 26, 36, 26, clay.lt);
  fill_rect(pot, 15, 29, 36, 29, clay.dk);
  put(pot, 17, 27, clay.hi);
  put(pot, 18, 27, clay.hi);
  farm::sel_outline(pot);
  farm::overlay(im, pot, 0, 0);
  return im;
}

eng::Picture button_picture(const char* name, Image (*frame)(int, int), int frames) {
  std::vector<Image> f;
  for (int i = 0; i < frames; ++i) f.push_back(frame(i, frames));
  eng::Picture p = make_picture(name, std::move(f), kButtonXo, kButtonYo);
  // The whole frame is the button, its labels included.
  p.bbox_left = 0;
  p.bbox_top = 0;
  p.bbox_right = kButtonW - 1;
  p.bbox_bottom = kButtonH - 1;
  return p;
}

}  // namespace
}  // namespace art::land

namespace art {

void build_land(eng::Assets& a) {
  using namespace land;
  a.add_picture(button_picture("sBuyLandButton", buy_land_frame, 8));
  // As many frames as the poof that plays over it.
  a.add_picture(button_picture("sSellPlantButton", sell_plant_frame, 7));
  a.add_picture(make_picture("sBuyLandTop", {top_banner()}, 0, 0));
  a.add_picture(make_picture("sBuyLandBottom", {bottom_banner()}, 0, kBottomH));
  {
    // The marker's box is its whole cell, so it meets the plots beside it edge to edge.
    eng::Picture p = make_picture("sBuyland", {marker()}, 0, 0);
    p.bbox_left = p.bbox_top = 0;
    p.bbox_right = p.bbox_bottom = 31;
    a.add_picture(std::move(p));
  }
  a.add_picture(make_picture("sLongButton", {long_button()}, 56, 18));
}

}  // namespace art
