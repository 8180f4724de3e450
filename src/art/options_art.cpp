// The options panel's row icons, one sheet `sOptionIcons` of 24 x 24 frames centred on their
// origin: 0 save (a floppy disk), 1 saved (the disk with a green tick), 2 sound on (a speaker
// with waves), 3 sound off (the speaker with a red cross), 4 music on (two quavers), 5 music off
// (the quavers struck through), 6 reset (a looping arrow round a dot). Lit from the upper left,
// with the dark outline every object of the farm has. `sOptionRowMask` is a row's press area.
#include <cmath>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"
#include "art/paint.h"

namespace art {
namespace {

using farm::sel_outline;

constexpr int kSize = 24;
constexpr int kRowW = 88;  // the press area of a row, from 12 left of the icon's centre
constexpr double kPi = 3.14159265358979;

// A shape painted on its own layer, outlined, then laid over the icon, so parts in front keep
// their own edge.
template <class Paint>
void part(Image& im, Paint&& paint) {
  Image l(kSize, kSize);
  paint(l);
  sel_outline(l);
  stamp(im, l, 0, 0);
}

void disk(Image& im) {
  part(im, [](Image& l) {
    const Rgba body = rgb(0x3a62a8), body_lt = rgb(0x5a8ed0), body_dk = rgb(0x1e3460);
    fill_rect(l, 4, 4, 19, 19, body);
    put(l, 19, 4, Rgba{});  // the cut corner
    put(l, 18, 4, Rgba{});
    put(l, 19, 5, Rgba{});
    fill_rect(l, 4, 4, 4, 19, body_lt);
    fill_rect(l, 4, 19, 19, 19, body_dk);
    fill_rect(l, 19, 6, 19, 19, body_dk);
    // The metal shutter and its window.
    fill_rect(l, 8, 4, 15, 9, rgb(0xd8dce4));
    fill_rect(l, 8, 9, 15, 9, rgb(0xa0a6b4));
    fill_rect(l, 12, 5, 13, 8, body_dk);
    // The label.
    fill_rect(l, 7, 12, 16, 18, rgb(0xfbf4e0));
    fill_rect(l, 8, 14, 15, 14, rgb(0xc8b898));
    fill_rect(l, 8, 16, 13, 16, rgb(0xc8b898));
  });
}

void tick(Image& im) {
  part(im, [](Image& l) {
    fill_circle(l, 17, 17, 6, rgb(0x5aa83a));
    fill_circle(l, 16.4, 16.2, 4.6, rgb(0x7cc84a));
    line(l, 14, 17, 16, 19, rgb(0xffffff), 2);
    line(l, 16, 19, 20, 14, rgb(0xffffff), 2);
  });
}

void speaker(Image& im) {
  part(im, [](Image& l) {
    const Rgba body = rgb(0xe8bc4c), lt = rgb(0xfae48e), dk = rgb(0xc88e2a);
    fill_rect(l, 2, 9, 6, 15, body);
    fill_polygon(l, {{6, 9}, {12, 3.5}, {12, 20.5}, {6, 15}}, body);
    fill_rect(l, 2, 9, 6, 9, lt);
    fill_rect(l, 2, 15, 6, 15, dk);
    fill_rect(l, 11, 5, 11, 19, dk);
  });
}

void waves(Image& im) {
  for (double r : {5.0, 9.0}) {
    // Each wave outlined on its own, so a stripe of the background shows between them.
    part(im, [r](Image& l) {
      const double reach = r > 8 ? 38 : 50;  // the outer wave is shorter, inside the icon
      for (double a = -reach; a <= reach; a += 1) {
        const double t = a * kPi / 180;
        put(l, int(std::lround(11.5 + r * std::cos(t))), int(std::lround(12 + r * std::sin(t))),
            rgb(0xfff8e0));
      }
    });
  }
}

void cross(Image& im, int cx, int cy) {
  part(im, [cx, cy](Image& l) {
    line(l, cx - 4, cy - 4, cx + 4, cy + 4, rgb(0xe8503c), 2);
    line(l, cx - 4, cy + 4, cx + 4, cy - 4, rgb(0xe8503c), 2);
  });
}

void notes(Image& im) {
  part(im, [](Image& l) {
    const Rgba ink = rgb(0x8a4c9c), lt = rgb(0xc890d8);
    fill_ellipse(l, 7, 18, 3.5, 2.8, ink);
    fill_ellipse(l, 17, 16, 3.5, 2.8, ink);
    fill_rect(l, 9, 5, 10, 18, ink);
    fill_rect(l, 19, 3, 20, 16, ink);
    fill_polygon(l, {{9, 4}, {21, 2}, {21, 6}, {9, 8}}, ink);
    put(l, 6, 17, lt);
    put(l, 16, 15, lt);
    fill_rect(l, 10, 5, 20, 5, lt);
  });
}

void strike(Image& im) {
  part(im, [](Image& l) { line(l, 3, 21, 21, 3, rgb(0xe8503c), 2); });
}

void reset_arrow(Image& im) {
  part(im, [](Image& l) {
    const Rgba red = rgb(0xe8503c), lt = rgb(0xff8a6a);
    const double cx = 11.5, cy = 12, r0 = 4.5, r1 = 8;
    // A thick ring round from the top right, leaving a gap on the right, lit on its upper half.
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const double dx = x + 0.5 - cx, dy = cy - (y + 0.5);
        const double d = std::hypot(dx, dy);
        double a = std::atan2(dy, dx) * 180 / kPi;
        if (a < 0) a += 360;
        if (d < r0 || d > r1 || a > 348 || a < 70) continue;
        put(l, x, y, dy > 0 && d < r1 - 1 ? lt : red);
      }
    // The arrow head at the ring's top end, pointing on round, clockwise.
    const double a = 70 * kPi / 180;
    const double ux = std::cos(a), uy = -std::sin(a), tx = std::sin(a), ty = std::cos(a);
    const double rm = (r0 + r1) / 2;
    fill_polygon(l,
                 {{cx + (r0 - 2.5) * ux, cy + (r0 - 2.5) * uy},
                  {cx + (r1 + 2.5) * ux, cy + (r1 + 2.5) * uy},
                  {cx + rm * ux + 6 * tx, cy + rm * uy + 6 * ty}},
                 red);
  });
}

std::vector<Image> icons() {
  std::vector<Image> f(7, Image(kSize, kSize));
  disk(f[0]);
  disk(f[1]);
  tick(f[1]);
  for (int i : {2, 3}) speaker(f[size_t(i)]);
  waves(f[2]);
  cross(f[3], 17, 12);
  for (int i : {4, 5}) notes(f[size_t(i)]);
  strike(f[5]);
  reset_arrow(f[6]);
  return f;
}

}  // namespace

void build_options(eng::Assets& a) {
  a.add_picture(make_picture("sOptionIcons", icons(), 12, 12));
  // Never drawn: a row's press area, over its icon and its label (the longest, "SOUND: OFF" in
  // fontbig2 at 0.7, ends about 60 right of the icon's centre).
  a.add_picture(make_picture("sOptionRowMask", {Image(kRowW, kSize, rgb(0xffffff))}, 12, 12));
}

}  // namespace art
