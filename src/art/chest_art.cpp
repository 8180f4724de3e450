// The treasure chest's and the daily spin's pictures: the chest and its opening, the small chest
// of the notification on its round backing, the prize wheel in its seven layers, the two prize
// piles, the wheel's hub and pointer, and the two panels. Sizes and origins follow where the
// game draws them (see README.md, "Chest and daily spin").
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"
#include "art/parts.h"

namespace art::chest {
namespace {

using farm::kInk;
using farm::kPi;
using farm::Ramp;
using farm::ramp;
using parts::depth_in;
using parts::gem;

// Materials.
const Ramp& kWood = parts::kChestWood;
using parts::kGold;
const Ramp kVelvet = ramp(0x3a0c1c, 0x6a1630, 0x8e2440, 0xb8405a);
using parts::kGemBlue;
using parts::kGemGreen;
using parts::kGemRed;
const Ramp kGemViolet = ramp(0x3a1a6a, 0x6a3ab0, 0x9a6ae0, 0xdcc4ff);
const Ramp kBoard = ramp(0x14183a, 0x222a5a, 0x2e3a78, 0x4656a0);  // the panels' night blue
const Ramp kPlum = ramp(0x26182b, 0x3a2440, 0x4e3458, 0x6e5078);   // the HUD plates' face

// ---------------------------------------------------------------- small helpers

// The chest's twinkles are warm white.
constexpr uint32_t kTwinkle = 0xfffbe8;
void twinkle(Image& im, int x, int y, int arm) {
  parts::twinkle(im, x, y, arm, kTwinkle);
}

// A coin seen from the front, slightly from above: a gold ellipse with a lit rim and a darker
// edge under it.
void coin(Image& im, double cx, double cy, double r) {
  fill_ellipse(im, cx, cy + 1, r, r * 0.62, kGold.dk);
  fill_ellipse(im, cx, cy, r, r * 0.62, kGold.md);
  fill_ellipse(im, cx - 0.4, cy - 0.3, r * 0.62, r * 0.36, kGold.lt);
  put(im, int(std::floor(cx - r * 0.45)), int(std::floor(cy - r * 0.2)), kGold.hi);
}

// ---------------------------------------------------------------- the chest

// The chest: 32 x 36, origin (16, 23). Drawn at twice its size on the chest panel, so every
// pixel of it is a 2 x 2 block there. Frame 0 is the closed chest the player taps; it jolts in
// frames 1 and 2 as the latch gives, light breaks out of the seam in frame 3 (where the coins
// start), the lid swings back through frames 4 to 8 and the last frame shows the open chest full
// of gold. A doubling plays it again from frame 4, so frames 4 .. 9 make a whole opening too.
constexpr int kChestW = 32, kChestH = 36, kChestOx = 16, kChestOy = 23;
constexpr int kChestFrames = 10;

// How far the lid has swung back in each frame (0 shut, 1 standing open) and how much the
// chest jolts down.
constexpr double kLidOpen[kChestFrames] = {0, 0, 0.07, 0.18, 0.36, 0.52, 0.7, 0.86, 1, 1};
constexpr int kJolt[kChestFrames] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
// How brightly the inside shines.
constexpr double kShine[kChestFrames] = {0, 0, 0.3, 0.8, 1, 1, 1, 0.9, 0.75, 0.45};

// A chest with its box from x1 to x2 and its seam (the lid's lower edge) on row `seam`, the box
// `box_h` rows tall and the shut lid `lid_h` rows tall. `open` swings the lid back (0 .. 1);
// `shine` lights the inside; `heap` fills it with gold. A `small` chest (an icon) has thin bands,
// no corner plates and a small lock, so its wood still shows.
void paint_chest(Image& im, int x1, int x2, int seam, int box_h, int lid_h, double open,
                 double shine, bool heap, bool latch_open, bool small = false) {
  Image l(im.w, im.h);
  const int y2 = seam + box_h;
  const int cx = (x1 + x2) / 2;
  const int band1 = x1 + (x2 - x1) / 5, band2 = x2 - (x2 - x1) / 5 - (small ? 0 : 1);
  const int bw = small ? 0 : 1;  // a band's width past its first column

  // The lid turns back about its hinge, which is seen just behind the box's top edge. Its front
  // edge rises on an arc of the lid's depth; while it tilts less than about two thirds of the
  // way its outer face still shows, foreshortened, over the gap; beyond that the lined inside
  // faces the player, standing up from the hinge, under a thin strip of the outer face.
  const int back = seam - 2;
  const int depth = lid_h + 3;
  const double turn = open * kPi / 2;
  const int rise = int(std::lround(depth * std::sin(turn)));  // the front edge over the seam
  const bool lining = open > 0.62;
  const int face = std::max(2, int(std::lround(lid_h * std::cos(turn))));
  const int face_bottom = lining ? back - rise : seam - 1 - rise;
  if (open > 0) {
    const int top = face_bottom - face + 1;
    for (int y = top; y <= face_bottom; ++y) {
      const int row = y - top;
      const int inset = row == 0 ? 2 : row == 1 && face > 3 ? 1 : 0;
      for (int x = x1 + inset; x <= x2 - inset; ++x) {
        Rgba c = row == 0 ? kWood.hi : y == face_bottom && !lining ? kWood.dk : kWood.lt;
        if (row > 2 && c == kWood.lt) c = kWood.md;
        if ((x >= band1 && x <= band1 + bw) || (x >= band2 && x <= band2 + bw))
          c = row == 0 ? kGold.hi : kGold.md;
        put(l, x, y, c);
      }
    }
    if (lining)
      for (int y = face_bottom + 1; y <= back; ++y)
        for (int x = x1 + 1; x <= x2 - 1; ++x) {
          Rgba c = (y - face_bottom) % 3 == 0 ? kVelvet.dk : kVelvet.md;
          if (x == x1 + 1 || x == x2 - 1) c = kWood.dk;
          put(l, x, y, c);
        }
  }

  // The box's open top, dark inside, lit by what lies in it.
  if (open > 0) {
    const int from = lining ? back + 1 : seam - rise;
    for (int y = from; y < seam + 2; ++y)
      for (int x = x1 + 1; x <= x2 - 1; ++x) put(l, x, y, mix(kWood.dk, kInk, 0.5));
    if (heap) {
      // A heap of coins and gems rising above the front edge.
      const double hx = cx + 0.5, hy = seam + 1;
      fill_ellipse(l, hx, hy, (x2 - x1) / 2.0 - 1, 4.5, kGold.md);
      fill_ellipse(l, hx - 1, hy - 1.2, (x2 - x1) / 2.0 - 4, 3, kGold.lt);
      for (auto [gx, gy] : {std::pair{-8, 0}, {-4, -2}, {1, -3}, {5, -1}, {9, 0}, {-1, 0}})
        coin(l, hx + gx, hy + gy, 2.2);
      gem(l, hx - 6, hy - 2, 2.6, kGemRed);
      gem(l, hx + 6, hy - 2.5, 2.6, kGemBlue);
      gem(l, hx, hy - 4.5, 3.2, kGemGreen);
    }
  }

  // The box: planks, the lit top plank, gold bands and corners.
  for (int y = seam; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      Rgba c = kWood.md;
      if (y == seam) c = kWood.lt;
      if ((y - seam) % 4 == 3) c = kWood.dk;  // the seams of the planks
      if (y == y2) c = kWood.dk;
      if (x == x1) c = mix(c, kWood.lt, 0.4);
      if (x == x2) c = kWood.dk;
      if ((x >= band1 && x <= band1 + bw) || (x >= band2 && x <= band2 + bw))
        c = y == seam ? kGold.hi : x == band1 || x == band2 ? kGold.lt : kGold.md;
      if (!small && (x <= x1 + 1 || x >= x2 - 1) && (y <= seam + 1 || y >= y2 - 1)) c = kGold.lt;
      put(l, x, y, c);
    }

  // The shut lid: a dome over the seam.
  if (open <= 0) {
    for (int y = seam - lid_h; y < seam; ++y) {
      const int row = y - (seam - lid_h);
      const int inset = row == 0 ? 3 : row == 1 ? 1 : 0;
      for (int x = x1 + inset; x <= x2 - inset; ++x) {
        Rgba c = row <= 1 ? kWood.hi : row <= 3 ? kWood.lt : kWood.md;
        if (y == seam - 1) c = kWood.dk;
        if (x >= x2 - 1 - inset) c = kWood.md;
        if ((x >= band1 && x <= band1 + bw) || (x >= band2 && x <= band2 + bw))
          c = row <= 1 ? kGold.hi : y == seam - 1 ? kGold.dk : kGold.md;
        put(l, x, y, c);
      }
    }
  }

  // The lock plate on the seam, with its keyhole; open, the hasp hangs loose from the lid.
  const int ly = open > 0 ? seam : seam - 2;
  if (small) {
    fill_rect(l, cx, ly + 1, cx + 1, ly + 3, kGold.lt);
    put(l, cx, ly + 2, kInk);
  } else {
    fill_rect(l, cx - 2, ly, cx + 3, ly + 5, kGold.md);
    fill_rect(l, cx - 2, ly, cx + 3, ly, kGold.hi);
    fill_rect(l, cx + 3, ly + 1, cx + 3, ly + 5, kGold.dk);
    put(l, cx, ly + 2, kInk);
    put(l, cx + 1, ly + 2, kInk);
    put(l, cx, ly + 3, kInk);
  }
  if (latch_open && open <= 0) {
    put(l, cx - 1, ly - 1, kGold.lt);
    put(l, cx + 2, ly - 1, kGold.lt);
  }

  // On its shadow.
  parts::on_shadow(im, l, cx + 0.5, y2 + 1.5, (x2 - x1) / 2.0 + 1, 1.6, 80);

  // Light out of the opening: a glow in the gap, and rays fanning upward from it.
  if (shine > 0) {
    const double gx = cx + 0.5, gy = open > 0 ? seam : seam - 0.5;
    const double reach = 8 + 22 * std::max(open, 0.2);
    for (int y = 0; y < im.h; ++y)
      for (int x = 0; x < im.w; ++x) {
        const double dx = x + 0.5 - gx, dy = y + 0.5 - gy;
        const bool in_gap = x > x1 && x < x2 && y >= seam - rise - (open > 0 ? 0 : 1) && y <= seam;
        double t = 0;
        if (in_gap)
          t = shine * (0.45 + 0.45 * (1 - std::fabs(dx) / ((x2 - x1) / 2.0)) +
                       0.1 * (y - (seam - rise)) / std::max(1, rise));
        if (dy < 0) {
          // Rays: five of them, between 40 and 140 degrees, fading with the distance.
          const double a = std::atan2(-dy, dx) * 180 / kPi;
          const bool on_lid = l.at(x, y).a && !(lining && y > face_bottom);
          if (a > 38 && a < 142 && !on_lid) {
            const double ray = std::cos((a - 40) / 100 * kPi * 4.5);
            const double d = std::hypot(dx * 0.7, dy) / reach;
            if (ray > 0.5 && d < 1) t = std::max(t, shine * 0.6 * std::min(1.0, 1.6 * (1 - d)));
          }
        }
        if (t < 0.1) continue;
        blend(im, x, y, rgb(0xfff2b0, uint8_t(std::min(230.0, t * 255))));
      }
  }
}

Image chest_frame(int f) {
  Image im(kChestW, kChestH);
  const int seam = kChestOy - 1 + kJolt[f];
  paint_chest(im, 3, 28, seam, 11, 9, kLidOpen[f], kShine[f], f >= 5, f >= 2);
  if (f >= 4) {
    // Sparkles over the open chest, a different pair in each frame.
    static const int kSpark[kChestFrames - 4][2][2] = {
        {{8, 10}, {24, 13}}, {{22, 8}, {6, 14}},  {{12, 5}, {26, 10}},
        {{5, 9}, {20, 4}},   {{27, 6}, {10, 11}}, {{25, 13}, {7, 8}},
    };
    for (const auto& s : kSpark[f - 4]) twinkle(im, s[0], s[1], f % 2 ? 2 : 1);
  }
  return im;
}

// The notification's chest, 16 x 14 with its origin in the middle: at this size a painted chest
// loses its lid, so it is drawn pixel by pixel. K ink; H, L, M, D the wood from light to dark;
// W, Y, G, g the gold.
constexpr int kIconW = 16, kIconH = 14;
Image notification_chest() {
  static const char* kRows[kIconH] = {
      "...KKKKKKKKKK...",  //
      "..KHHHYHHYHHHK..",  //
      ".KLLLLYLLYLLLLK.",  //
      ".KMMMMGMMGMMMMK.",  //
      "KMMMMMGMMGMMMMMK",  //
      "KDDDDDgDDgDDDDDK",  //
      "KYYYYYYWWYYYYYYK",  //
      "KLLLLGLYYLGLLLLK",  //
      "KMMMMGYKKYGMMMMK",  //
      "KMMMMGYKYYGMMMMK",  //
      "KDDDDGDYYDGDDDDK",  //
      "KMMMMGMMMMGMMMMK",  //
      "KDDDDgDDDDgDDDDK",  //
      ".KKKKKKKKKKKKKK.",  //
  };
  static const char kKeys[] = "KHLMDWYGg";
  const Rgba kColours[] = {kInk,     kWood.hi, kWood.lt, kWood.md, kWood.dk,
                           kGold.hi, kGold.lt, kGold.md, kGold.dk};
  Image im(kIconW, kIconH);
  for (int y = 0; y < kIconH; ++y)
    for (int x = 0; x < kIconW; ++x) {
      const char* k = std::strchr(kKeys, kRows[y][x]);
      if (!k || !*k) continue;
      put(im, x, y, kColours[k - kKeys]);
    }
  return im;
}

// Its backing: a warm glow with eight soft rays, brightest behind the chest and fading out to
// its rim; 28 x 28, origin in the middle. It stays still while the chest on it pulses.
constexpr int kBackSize = 28;
Image notification_back() {
  Image im(kBackSize, kBackSize);
  const double c = kBackSize / 2.0;
  for (int y = 0; y < kBackSize; ++y)
    for (int x = 0; x < kBackSize; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c, d = std::hypot(dx, dy) / c;
      if (d >= 1) continue;
      const double a = std::atan2(dy, dx);
      const double ray = std::pow(std::fabs(std::cos(a * 4)), 6);  // eight rays
      const double t = std::max(0.0, 1 - d) * (0.5 + 0.5 * ray) * 1.9;
      // Stepped alpha and colour, for the look of a limited palette.
      const int step = std::min(4, int(t * 5 + bayer4(x, y) * 0.6));
      if (step <= 0) continue;
      static const Rgba kGlow[5] = {
          {}, rgb(0xf4c24a, 90), rgb(0xf8d86a, 150), rgb(0xfce890, 200), rgb(0xfff6c8, 235)};
      put(im, x, y, kGlow[step]);
    }
  return im;
}

// ---------------------------------------------------------------- the wheel

// The wheel: 140 x 140, origin in the middle. Eight segments inside a gold rim studded with
// lights. The segment layers are turned by the game; in the picture the segments' middles lie
// at 22.5 + 45 k degrees (counter-clockwise from the right), so turned by 22.5 they sit under
// the prizes.
constexpr int kWheel = 140, kWheelO = 70;
constexpr double kRimOut = 67, kRimIn = 59, kSegOut = 59, kHub = 10;

// The segments' colours, counter-clockwise from the right.
const Ramp kSegments[8] = {
    ramp(0x8a1e2a, 0xd8434a, 0xf07068, 0xffb0a0),  // red
    ramp(0x9a6a14, 0xf2c14e, 0xfadc7c, 0xfff4c8),  // yellow
    ramp(0x1e5a2c, 0x4fae5a, 0x78cc78, 0xbaf0b0),  // green
    ramp(0x1c3a80, 0x3f7fd0, 0x6aa4ec, 0xb8d8ff),  // blue
    ramp(0x8a1e2a, 0xd8434a, 0xf07068, 0xffb0a0), ramp(0x9a6a14, 0xf2c14e, 0xfadc7c, 0xfff4c8),
    ramp(0x1e5a2c, 0x4fae5a, 0x78cc78, 0xbaf0b0), ramp(0x1c3a80, 0x3f7fd0, 0x6aa4ec, 0xb8d8ff),
};

// Angle in degrees, counter-clockwise from the right (y up), 0 .. 360.
double angle_of(double dx, double dy) {
  double a = std::atan2(-dy, dx) * 180 / kPi;
  return a < 0 ? a + 360 : a;
}

// The colour of the segments at radius d and angle a (degrees): lighter towards the rim, a
// thin gold line on every border.
Rgba segment_colour(double d, double a) {
  const double wrapped = a - 360 * std::floor(a / 360);
  const int k = int(wrapped / 45) % 8;
  const double within = wrapped - 45 * k;
  const double border = std::min(within, 45 - within) * kPi / 180 * d;  // pixels to a border
  if (border < 0.9) return kGold.lt;
  if (border < 1.7) return kGold.dk;
  const Ramp& r = kSegments[k];
  if (d > kSegOut - 3) return r.lt;
  if (d < kHub + 6) return r.dk;
  return r.md;
}

// Frame 0: the rim with its lights (not turned).
Image wheel_rim() {
  Image im(kWheel, kWheel);
  for (int y = 0; y < kWheel; ++y)
    for (int x = 0; x < kWheel; ++x) {
      const double dx = x + 0.5 - kWheelO, dy = y + 0.5 - kWheelO, d = std::hypot(dx, dy);
      if (d > kRimOut + 0.5 || d < kRimIn - 0.5) continue;
      Rgba c;
      if (d > kRimOut - 0.5 || d < kRimIn + 0.5)
        c = kInk;
      else {
        // Lit from the top left.
        const double lit = (-dx - dy) / d;
        c = lit > 0.55 ? kGold.lt : lit < -0.55 ? kGold.dk : kGold.md;
        if (d > kRimOut - 1.5 && lit > 0) c = kGold.hi;
      }
      put(im, x, y, c);
    }
  // Sixteen lights round the rim.
  const double rl = (kRimOut + kRimIn) / 2;
  for (int i = 0; i < 16; ++i) {
    const double a = (i * 22.5 + 11.25) * kPi / 180;
    const double lx = kWheelO + rl * std::cos(a), ly = kWheelO - rl * std::sin(a);
    fill_circle(im, lx, ly, 2.3, kInk);
    fill_circle(im, lx, ly, 1.6, rgb(0xfff0a8));
    put(im, int(std::floor(lx - 0.5)), int(std::floor(ly - 0.5)), rgb(0xffffff));
  }
  return im;
}

// Frames 1 .. 5: the segments, sharp (frame 1) and smeared along their turn (frames 2 .. 5, each
// more than the one before), every one opaque, so the top layer of a stack is what shows.
Image wheel_segments(double blur_deg) {
  Image im(kWheel, kWheel);
  const int samples = blur_deg > 0 ? 24 : 1;
  for (int y = 0; y < kWheel; ++y)
    for (int x = 0; x < kWheel; ++x) {
      const double dx = x + 0.5 - kWheelO, dy = y + 0.5 - kWheelO, d = std::hypot(dx, dy);
      if (d > kSegOut + 0.5) continue;
      const double a = angle_of(dx, dy);
      double r = 0, g = 0, b = 0;
      for (int s = 0; s < samples; ++s) {
        const double off = samples == 1 ? 0 : blur_deg * ((s + 0.5) / samples - 0.5);
        const Rgba c = segment_colour(d, a + off);
        r += c.r;
        g += c.g;
        b += c.b;
      }
      put(im, x, y,
          Rgba{uint8_t(std::lround(r / samples)), uint8_t(std::lround(g / samples)),
               uint8_t(std::lround(b / samples)), 255});
    }
  return im;
}

// Frame 6: the darkening mask over a stopped wheel: every segment but the one at the bottom,
// where the chosen prize rests (the mask is not turned).
Image wheel_mask() {
  Image im(kWheel, kWheel);
  for (int y = 0; y < kWheel; ++y)
    for (int x = 0; x < kWheel; ++x) {
      const double dx = x + 0.5 - kWheelO, dy = y + 0.5 - kWheelO, d = std::hypot(dx, dy);
      if (d > kSegOut + 0.5) continue;
      const double a = angle_of(dx, dy);
      if (std::fabs(a - 270) < 22.5 && d > kHub) continue;
      put(im, x, y, rgb(0xffffff));
    }
  return im;
}

// sOntop, over the wheel's middle: the hub, a gold cap ringed with rivets round a red jewel, and
// the pointer on the rim that marks the winning slot at the bottom. The same size and origin as
// the wheel.
Image wheel_ontop() {
  Image im(kWheel, kWheel);
  Image l(kWheel, kWheel);
  const double c = kWheelO;
  farm::ball(l, c, c, kHub + 1, kHub + 1, kGold, false);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    const int rx = int(std::floor(c + 7.5 * std::cos(a))),
              ry = int(std::floor(c + 7.5 * std::sin(a)));
    put(l, rx, ry, kGold.hi);
    put(l, rx + 1, ry + 1, kGold.dk);
  }
  gem(l, c, c + 0.5, 4.2, kGemRed);
  // The pointer: a red arrow standing on the bottom of the rim, pointing up into the slot.
  const double tip = c + kSegOut - 5, base = c + kRimOut + 1;
  fill_polygon(l, {{c, tip}, {c - 6, base}, {c + 6, base}}, rgb(0xd8434a));
  fill_polygon(l, {{c, tip}, {c - 6, base}, {c - 1, base}}, rgb(0xf07068));
  fill_rect(l, int(c) - 6, int(base), int(c) + 5, int(base) + 1, rgb(0x8a1e2a));
  farm::sel_outline(l);
  farm::overlay(im, l, 0, 0);
  return im;
}

// ---------------------------------------------------------------- the prizes

// Prize piles: 26 x 22, origin (13, 12). The amount is written over the pile, so its middle
// stays calm. A glint runs over the pile in frames 1 .. 6; frames 0 and 7 are plain (the pile
// rests on frame 0 between plays).
constexpr int kPrizeW = 26, kPrizeH = 22, kPrizeOx = 13, kPrizeOy = 12;
constexpr int kPrizeFrames = 8;

void prize_glint(Image& im, int f, int x0, int y0, int x1, int y1) {
  parts::glint(im, f, kPrizeFrames, x0, y0, x1, y1, 4, kTwinkle);
}

// iSpinGold: a heap of gold coins.
Image gold_pile(int f) {
  Image im(kPrizeW, kPrizeH);
  Image l(kPrizeW, kPrizeH);
  fill_ellipse(l, 13, 15, 11.5, 5.5, kGold.dk);
  fill_ellipse(l, 13, 14, 11, 5, kGold.md);
  fill_ellipse(l, 12, 12, 7, 3.5, kGold.lt);
  // Coins on the heap, back to front, and a stack at the back.
  for (int i = 0; i < 4; ++i) {
    fill_rect(l, 15, 4 + 2 * i, 22, 5 + 2 * i, i % 2 ? kGold.md : kGold.dk);
    put(l, 16, 4 + 2 * i, kGold.lt);
  }
  fill_ellipse(l, 18.5, 4, 4, 1.8, kGold.lt);
  coin(l, 6, 13, 3.4);
  coin(l, 11, 10, 3.6);
  coin(l, 19, 14, 3.4);
  coin(l, 13, 16, 3.8);
  parts::on_shadow(im, l, 13, 20.5, 11, 1.4, 70);
  prize_glint(im, f, 5, 11, 21, 8);
  return im;
}

// iSpinGems: a heap of gems.
Image gem_pile(int f) {
  Image im(kPrizeW, kPrizeH);
  Image l(kPrizeW, kPrizeH);
  const int lift = f >= 2 && f <= 5 ? 1 : 0;
  gem(l, 7, 12, 4.2, kGemBlue);
  gem(l, 19, 12, 4.2, kGemViolet);
  gem(l, 13, 8 - lift, 5.2, kGemGreen);
  gem(l, 9, 16, 4, kGemRed);
  gem(l, 17, 16, 4, kGemGreen);
  parts::on_shadow(im, l, 13, 20.5, 10, 1.4, 70);
  prize_glint(im, f, 6, 14, 20, 7);
  return im;
}

// ---------------------------------------------------------------- the panels

// A board: an ink edge, a gold rim `rim` pixels wide lit from the top left, an ink line and a
// night-blue face, lighter at the top, with a soft shadow under the rim. With `bulbs`, marquee
// lights sit along the rim, every other one lit when `lit`.
void board(Image& im, int rim, bool bulbs, bool lit) {
  const int x1 = 0, y1 = 0, x2 = im.w - 1, y2 = im.h - 1;
  const double r = 12;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int d = depth_in(x, y, x1, y1, x2, y2, r, rim + 3);
      if (d < 0) continue;
      Rgba c;
      if (d == 0 || d == rim + 1) {
        c = kInk;
      } else if (d <= rim) {
        const bool top_left = x + y < (im.w + im.h) / 3 || y < 24;
        c = d == 1 ? (top_left ? kGold.hi : kGold.lt) : d == rim ? kGold.dk : kGold.md;
        if (d > 1 && d < rim && top_left && (d == 2)) c = kGold.lt;
      } else {
        // The face: dithered from the light tone at the top to the dark one at the bottom.
        const double t = double(y) / im.h * 2.2;
        const int i = std::min(1, int(t));
        const Rgba a = i == 0 ? kBoard.lt : kBoard.md, b = i == 0 ? kBoard.md : kBoard.dk;
        const double f = std::min(1.0, t - i);
        c = f > bayer4(x, y) ? b : a;
        if (d == rim + 2) c = mix(c, kInk, 0.45);
      }
      put(im, x, y, c);
    }
  if (!bulbs) return;
  const double m = (rim + 1) / 2.0;  // the middle of the rim
  int k = 0;
  auto bulb = [&](double x, double y) {
    const bool on = lit && k % 2 == 0;
    ++k;
    fill_circle(im, x, y, rim / 2.0, kInk);
    fill_circle(im, x, y, rim / 2.0 - 0.8, on ? rgb(0xfff4b0) : rgb(0x9a7a3a));
    if (on) {
      put(im, int(std::floor(x - 0.6)), int(std::floor(y - 0.6)), rgb(0xffffff));
      fill_circle(im, x, y, rim / 2.0 + 1.6, rgb(0xfff4b0, 60));
    }
  };
  for (int x = 18; x <= im.w - 18; x += 14) bulb(x + 0.5, m);
  for (int y = 18; y <= im.h - 18; y += 14) bulb(im.w - m, y + 0.5);
  for (int x = im.w - 18; x >= 18; x -= 14) bulb(x + 0.5, im.h - m);
  for (int y = im.h - 18; y >= 18; y -= 14) bulb(m, y + 0.5);
}

// The spin panel: 176 x 230, origin (88, 115). The wheel sits 38 above the middle; the texts
// and the buttons below it, from 36 to 95 below the middle. Frame 0 at rest (its lights
// resting), frame 1 while the wheel turns (its lights on).
constexpr int kSpinW = 176, kSpinH = 230, kSpinOx = 88, kSpinOy = 115;
Image spin_panel(bool lit) {
  Image im(kSpinW, kSpinH);
  board(im, 6, true, lit);
  // A dark well behind the wheel, so the rim stands out, and a band behind the texts.
  const double cx = kSpinOx, cy = kSpinOy - 38;
  for (int y = 9; y < kSpinH - 9; ++y)
    for (int x = 9; x < kSpinW - 9; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d < kRimOut + 3) put(im, x, y, d < kRimOut + 1.5 ? kInk : kBoard.dk);
    }
  const int band_top = kSpinOy + 36, band_bottom = kSpinOy + 66;
  for (int y = band_top; y <= band_bottom; ++y)
    for (int x = 12; x < kSpinW - 12; ++x) {
      const bool edge = y == band_top || y == band_bottom;
      put(im, x, y, edge ? kGold.md : y == band_top + 1 ? kPlum.lt : kPlum.md);
    }
  return im;
}

// The chest panel: 168 x 196, origin (84, 98): the chest on the middle, the lines above it
// from 65 above the middle, the two offers 53 below it.
constexpr int kChestPanelW = 168, kChestPanelH = 196, kChestPanelOx = 84, kChestPanelOy = 98;
Image chest_panel() {
  Image im(kChestPanelW, kChestPanelH);
  board(im, 4, false, false);
  return im;
}

}  // namespace
}  // namespace art::chest

namespace art {

void build_chest(eng::Assets& a) {
  using namespace chest;
  std::vector<Image> frames;
  for (int f = 0; f < kChestFrames; ++f) frames.push_back(chest_frame(f));
  a.add_picture(make_picture("sChest", frames, kChestOx, kChestOy));
  a.add_picture(
      make_picture("sChest_notification", {notification_chest()}, kIconW / 2, kIconH / 2));
  a.add_picture(
      make_picture("sNotification_back", {notification_back()}, kBackSize / 2, kBackSize / 2));
  a.add_picture(make_picture("sChestPanel", {chest_panel()}, kChestPanelOx, kChestPanelOy));

  std::vector<Image> wheel = {wheel_rim(),        wheel_segments(0),  wheel_segments(12),
                              wheel_segments(22), wheel_segments(34), wheel_segments(50),
                              wheel_mask()};
  a.add_picture(make_picture("sSpinWheel", wheel, kWheelO, kWheelO));
  a.add_picture(make_picture("sOntop", {wheel_ontop()}, kWheelO, kWheelO));
  std::vector<Image> gold, gems;
  for (int f = 0; f < kPrizeFrames; ++f) {
    gold.push_back(gold_pile(f));
    gems.push_back(gem_pile(f));
  }
  a.add_picture(make_picture("iSpinGold", gold, kPrizeOx, kPrizeOy));
  a.add_picture(make_picture("iSpinGems", gems, kPrizeOx, kPrizeOy));
  a.add_picture(
      make_picture("sSpinPanel", {spin_panel(false), spin_panel(true)}, kSpinOx, kSpinOy));
}

}  // namespace art
