// The splash scene: nine landscape layers that rise into place, the title and the sun behind it.
//
// sMenuBg frames are drawn once each at room x 0 (not tiled), so they are as wide as the splash
// room (kSplashWidth) and as tall as the view: drawn at their resting offset (room y 16, the
// view's top) frame row r shows at screen row r. Every layer but the sky and the haze is
// opaque from its silhouette down, so a layer still rising never uncovers a gap below it.
//
// The title is drawn at 0.4 size and the sun at half size, so both are painted small and
// enlarged by 5 and by 2: reduced again they show crisp 2 x 2 and 1 x 1 pixels.
#include <string>

#include "art/landscape.h"
#include "art/lettering.h"
#include "art/paint.h"
#include "art/scenery_parts.h"

namespace art {
namespace {

void build_menu_bg(eng::Assets& a) {
  const int w = kSplashWidth, h = kSplashHeight;
  eng::Picture p;
  p.name = "sMenuBg";
  p.w = w;
  p.h = h;
  p.frames.reserve(9);
  for (int i = 0; i < 9; ++i) p.frames.emplace_back(w, h);
  p.bbox_left = 0;  // never hit-tested: the frame is its box
  p.bbox_top = 0;
  p.bbox_right = w - 1;
  p.bbox_bottom = h - 1;
  auto& f = p.frames;
  land::sky(f[0], 0, 236,
            {rgb(0x3d8ddb), rgb(0x5aa8e6), rgb(0x7cc0ec), rgb(0xa4d6f0), rgb(0xcde9ee), rgb(0xf8e8c2)});
  land::sky_clouds(f[0], 14, 118, 4, 20, 51);
  land::mountains(f[1], 206, 72, 52);
  land::hills(f[2], 222, 24, true, 53);
  land::tree_line(f[3], 233, 6, 10, 54);
  land::farmstead(f[4], 249, 1, 55);
  land::crop_rows(f[5], 266, 56);
  land::fence(f[6], 306, 326, 20, 57);
  land::tall_grass(f[7], 346, 58);
  // Morning mist over the valley, drawn at 75 %.
  land::haze(f[8], 148, 214, 59);
  land::haze(f[8], 236, 262, 60);
  a.add_picture(std::move(p));
}

// Colours a lettering mask top to bottom through `ramp`, then gives it a `depth`-pixel
// extrusion in `side` and an outline: chunky sign-painted letters.
Image painted_word(std::string_view word, const std::vector<Rgba>& ramp, Rgba side, int depth) {
  Image mask = lettering_mask(word, 2);
  Image out(mask.w + 4, mask.h + depth + 4);
  for (int d = depth; d >= 1; --d)
    for (int y = 0; y < mask.h; ++y)
      for (int x = 0; x < mask.w; ++x)
        if (mask.at(x, y).a) put(out, x + 2, y + 2 + d, d == depth ? shade(side, 0.8) : side);
  for (int y = 0; y < mask.h; ++y) {
    double t = double(y) / (mask.h - 1) * (ramp.size() - 1);
    for (int x = 0; x < mask.w; ++x) {
      if (!mask.at(x, y).a) continue;
      int i = std::min(int(t), int(ramp.size()) - 1);
      bool up = i + 1 < int(ramp.size()) && t - i > bayer4(x, y);
      put(out, x + 2, y + 2, ramp[size_t(up ? i + 1 : i)]);
    }
  }
  // A white glint on the top-left of every letter.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < mask.w; ++x)
      if (mask.at(x, y).a && !mask.get(x, y - 1).a && !mask.get(x - 1, y).a) put(out, x + 2, y + 2, rgb(0xffffff));
  outline(out, land::pal::ink);
  return out;
}

// The emblem above the title: a red barn on a green knoll, the sun's warmth on its roof,
// sprouts either side.
Image emblem() {
  Image e(40, 26);
  shade_ellipse(e, 20, 30, 22, 11, {land::pal::grass_hi, land::pal::grass, land::pal::grass_mid});
  // Barn.
  const Rgba red = rgb(0xd65244), red_lo = rgb(0xae4035), roof = rgb(0x7e3838), trim = rgb(0xf7efe0);
  fill_rect(e, 12, 10, 27, 21, red);
  fill_rect(e, 24, 10, 27, 21, red_lo);
  fill_polygon(e, {{9, 11}, {14, 4}, {20, 1}, {26, 4}, {31, 11}}, roof);
  line(e, 10, 10, 14, 4, rgb(0xa84c44));
  line(e, 14, 4, 19, 1, rgb(0xa84c44));
  fill_rect(e, 16, 14, 23, 21, trim);
  fill_rect(e, 17, 15, 22, 21, red_lo);
  line(e, 17, 15, 22, 21, trim);
  line(e, 22, 15, 17, 21, trim);
  fill_rect(e, 18, 6, 21, 8, trim);
  fill_rect(e, 19, 7, 20, 8, rgb(0x4a2a30));
  // Sprouts.
  for (int sx : {4, 34}) {
    line(e, sx, 21, sx, 15, land::pal::leaf_lo);
    fill_ellipse(e, sx - 2, 15, 2.5, 1.5, land::pal::leaf_hi);
    fill_ellipse(e, sx + 2, 14, 2.5, 1.5, land::pal::leaf);
  }
  outline(e, land::pal::ink);
  return e;
}

void build_logo(eng::Assets& a) {
  Image top = painted_word("POCKET", {rgb(0xfffbe6), rgb(0xffe68a), rgb(0xffc94a), rgb(0xf29a2e)},
                           rgb(0x8a4a24), 3);
  Image bottom = painted_word("ACRES", {rgb(0xeefcbf), rgb(0xb9ec7c), rgb(0x86d05a), rgb(0x56a844)},
                              rgb(0x2f6340), 3);
  Image em = emblem();
  const int w = std::max({top.w, bottom.w, em.w}) + 2;
  const int h = em.h + top.h + bottom.h - 6;
  Image logo(w, h);
  stamp(logo, bottom, (w - bottom.w) / 2, em.h + top.h - 6);
  stamp(logo, top, (w - top.w) / 2, em.h - 3);
  stamp(logo, em, (w - em.w) / 2, 0);
  eng::Picture p;
  p.name = "sSplash";
  p.frames.push_back(scale_up(logo, 5));
  p.w = p.frames[0].w;
  p.h = p.frames[0].h;
  p.xorig = p.w / 2;
  p.yorig = p.h / 2;
  a.add_picture(std::move(p));
}

// A smiling sun with its rays, risen behind the title.
void build_sun(eng::Assets& a) {
  const int s = 112;
  const double c = s / 2.0;
  Image sun(s, s);
  const Rgba ray = rgb(0xffd451), ray_lo = rgb(0xf5a93a);
  for (int k = 0; k < 12; ++k) {
    double ang = k * 3.141592653589793 / 6 + 0.13, len = k % 2 ? 44 : 54, half = k % 2 ? 0.13 : 0.17;
    auto P = [&](double r, double da) {
      return std::pair<double, double>{c + std::cos(ang + da) * r, c + std::sin(ang + da) * r};
    };
    fill_polygon(sun, {P(24, -half * 1.6), P(len, 0), P(24, half * 1.6)}, k % 2 ? ray_lo : ray);
  }
  shade_ellipse(sun, c, c, 27, 27, {rgb(0xfff6c0), rgb(0xffe067), rgb(0xffc23e), rgb(0xf29a2e)});
  // Closed happy eyes, rosy cheeks and a smile.
  const Rgba face = rgb(0x8a4a24);
  const int cx = int(c), cy = int(c);
  for (int ex : {-11, 6}) {
    line(sun, cx + ex, cy - 3, cx + ex + 2, cy - 6, face);
    line(sun, cx + ex + 2, cy - 6, cx + ex + 4, cy - 3, face);
  }
  fill_ellipse(sun, cx - 14, cy + 3, 3, 1.6, rgb(0xf58a6e));
  fill_ellipse(sun, cx + 15, cy + 3, 3, 1.6, rgb(0xf58a6e));
  line(sun, cx - 5, cy + 4, cx - 2, cy + 7, face);
  line(sun, cx - 2, cy + 7, cx + 3, cy + 7, face);
  line(sun, cx + 3, cy + 7, cx + 6, cy + 4, face);
  outline(sun, land::pal::ink);
  eng::Picture p;
  p.name = "sSplash2";
  p.frames.push_back(scale_up(sun, 2));
  p.w = p.frames[0].w;
  p.h = p.frames[0].h;
  p.xorig = p.w / 2;
  p.yorig = p.h / 2;
  a.add_picture(std::move(p));
}

}  // namespace

void build_splash(eng::Assets& a) {
  build_menu_bg(a);
  build_logo(a);
  build_sun(a);
  // One white pixel, always drawn tinted (black for covers and veils).
  eng::Picture px;
  px.name = "sBlackPixel";
  px.frames.push_back(Image(1, 1, rgb(0xffffff)));
  a.add_picture(std::move(px));
}

}  // namespace art
