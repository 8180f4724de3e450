// The 26 crop pictures. Each has nine frames of 32 x 40 with the origin at (0, 8): the plant's
// cell is the lower 32 x 32 square and a grown plant may reach 8 pixels above it, over the cell
// behind (plants further down the field are drawn in front, so that reads as depth). Frame 0
// is the food icon, centred on the cell; frames 1 .. 8 grow from a sprout to a lush plant
// bearing its crop. Frame 8 is only shown standing in a planter, so it stands a little higher,
// on the planter's soil. The collision box is the cell alone, whatever the leaves do.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"

namespace art::farm {
namespace {

constexpr double kUp = -kPi / 2;
constexpr int kW = 32, kH = 40, kTop = 8;
// Overall size of the plant by frame; frame 8 is the full-grown plant.
constexpr double kSize[9] = {0, 0.18, 0.32, 0.45, 0.57, 0.68, 0.79, 0.9, 1.0};

struct Frame {
  Image im{kW, kH};
  int f = 1;
  double s = 0;
  double by = 36;  // the soil line the plant grows from
  int crop = 1;
  double rnd(int k, int salt = 0) const { return noise(k, f * 31 + salt, uint32_t(crop)); }
  // Ripeness of the crop's fruit: 0 green in frame 4, 1 from frame 7 on.
  double ripe() const { return std::clamp((f - 4) / 3.0, 0.0, 1.0); }
};

using FruitFn = std::function<void(Image&, double x, double y, double size, double ripe)>;

// A ground shadow under the plant (translucent, so it is not outlined).
void ground_shadow(Frame& p, double w) {
  Image sh(kW, kH);
  fill_ellipse(sh, 16, p.by + 0.5, w / 2, 1.6 + p.s * 1.4, rgb(0x1a1008, 80));
  Image keep = p.im;
  p.im = sh;
  overlay(p.im, keep, 0, 0);
}

// Level 0: a short stem with two seed leaves (or three blades for the grasses).
void sprout(Frame& p, const Ramp& lf, bool grass) {
  Image l(kW, kH);
  double y = p.by;
  if (grass) {
    blade(l, 15.5, y, 14.5, y - 3, 13, y - 6, 1.6, lf);
    blade(l, 16.5, y, 16.5, y - 4, 17, y - 8, 1.6, lf);
    blade(l, 17, y, 18.5, y - 3, 20, y - 5, 1.4, lf);
  } else {
    line(l, 16, int(y), 16, int(y - 4), pal::stem.md);
    leaf(l, 16.5, y - 4, kUp - 1.05, 5, 3.4, lf, false);
    leaf(l, 16.5, y - 4, kUp + 1.05, 5, 3.4, lf, false);
    fill_ellipse(l, 16, y, 3, 1.2, pal::soil.lt);
  }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  ground_shadow(p, 8);
}

// Points spread evenly over an ellipse (a sunflower spiral), the same for a given count.
std::vector<std::pair<double, double>> spread(int n, double cx, double cy, double rx, double ry, double turn) {
  std::vector<std::pair<double, double>> v;
  for (int k = 0; k < n; ++k) {
    double r = std::sqrt((k + 0.5) / n), a = k * 2.39996 + turn;
    v.push_back({cx + std::cos(a) * r * rx, cy + std::sin(a) * r * ry});
  }
  std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.second < b.second; });
  return v;
}

// A leafy mass: blobs back to front, lower ones in front, a few leaf tips poking out.
void foliage(Frame& p, Image& l, double cx, double cy, double rx, double ry, int n, double rb, const Ramp& lf,
             bool tips = true) {
  Ramp back{lf.dk, lf.dk, lf.md, lf.md};
  ball(l, cx, cy, rx * 0.92, ry * 0.9, back, false);
  for (auto [x, y] : spread(n, cx, cy, std::max(0.5, rx - rb * 0.8), std::max(0.5, ry - rb * 0.8), p.crop)) {
    ball(l, x, y, rb * 1.12, rb, lf, false);
    put(l, int(std::floor(x - rb * 0.4)), int(std::floor(y - rb * 0.5)), lf.hi);
  }
  if (!tips) return;
  int nt = 2 + p.f / 2;
  for (int k = 0; k < nt; ++k) {  // leaf tips round the rim, more at the sides than on top
    double a = kPi * (0.9 + 1.2 * (k + 0.5) / nt) + (p.rnd(k, 7) - 0.5) * 0.6;
    double x = cx + std::cos(a) * rx * 0.8, y = cy + std::sin(a) * ry * 0.8;
    leaf(l, x, y, a + (p.rnd(k, 9) - 0.5) * 0.8, rb * 1.1 + 1, rb * 1.0 + 0.6, lf, false);
  }
}

// Fruits spread over the lower part of a mass, each with its own outline.
void hang_fruits(Frame& p, double cx, double cy, double rx, double ry, int n, double size, const FruitFn& fruit) {
  // evenly over the mass, leaning to its lower half where fruit hangs
  for (auto [x, y] : spread(n, cx, cy + ry * 0.2, rx * 0.72, ry * 0.62, 0.9 + p.crop)) {
    Image fr(kW, kH);
    fruit(fr, x, y, size, p.ripe());
    sel_outline(fr);
    overlay(p.im, fr, 0, 0);
  }
}

void flowers(Frame& p, double cx, double cy, double rx, double ry, int n, Rgba petal, Rgba heart) {
  for (auto [x, y] : spread(n, cx, cy, rx, ry, 1.3 + p.f)) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) put(p.im, ix + dx, iy + dy, petal);
    put(p.im, ix, iy, heart);
  }
}

struct Bush {
  Ramp leaf = pal::leaf;
  double wide = 1, tall = 1;
  double fruit_size = 1;
  double fruits = 1;  // fruits per frame from frame 4 on, times this
  Rgba petal = rgb(0xfaf6e0), heart = rgb(0xf0c030);
  bool stake = false;
};

void bush(Frame& p, const Bush& b, const FruitFn& fruit) {
  double H = (5 + 21 * p.s) * b.tall, W = std::min(28.0, (7 + 19 * p.s) * b.wide);
  double cy = p.by - H * 0.52, rx = W / 2, ry = H / 2;
  Image l(kW, kH);
  if (b.stake && p.f >= 3) {
    fill_rect(l, 21, int(cy - ry - 1), 22, int(p.by), pal::wood.md);
    fill_rect(l, 21, int(cy - ry - 1), 21, int(p.by), pal::wood.lt);
  }
  line(l, 16, int(p.by), 16, int(cy), pal::stem.md, p.s > 0.5 ? 2 : 1);
  foliage(p, l, 16, cy, rx, ry, 3 + 2 * p.f, 1.8 + 2.2 * p.s, b.leaf);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.f >= 3 && p.f <= 5) flowers(p, 16, cy, rx * 0.7, ry * 0.6, p.f - 1, b.petal, b.heart);
  static const int kFruits[9] = {0, 0, 0, 1, 2, 3, 4, 5, 6};
  int n = int(std::lround(kFruits[p.f] * b.fruits));
  double size = (0.9 + 2.2 * std::clamp((p.f - 3) / 5.0, 0.0, 1.0)) * b.fruit_size;
  if (n > 0) hang_fruits(p, 16, cy, rx, ry, n, size, fruit);
  ground_shadow(p, W * 0.8);
}

struct Tree {
  Ramp leaf = pal::leaf_dark;
  double fruit_size = 1;
  Rgba blossom = rgb(0xfff0f4);
};

void tree(Frame& p, const Tree& t, const FruitFn& fruit) {
  Image l(kW, kH);
  if (p.f == 2) {  // a sapling: a twig with a few leaves
    line(l, 16, int(p.by), 16, int(p.by - 9), pal::bark.md);
    for (int k = 0; k < 4; ++k)
      leaf(l, 16.5, p.by - 4 - k * 1.8, kUp + (k % 2 ? 0.9 : -0.9) * (1 - k * 0.15), 4.5, 2.8, t.leaf, false);
    sel_outline(l);
    overlay(p.im, l, 0, 0);
    ground_shadow(p, 8);
    return;
  }
  double trunk = 2 + 7 * p.s, R = 2.5 + 11.5 * p.s, Ry = R * 0.82;
  double cy = std::max(Ry + 0.5, p.by - trunk - Ry + 2);
  int tw = p.s < 0.5 ? 1 : p.s < 0.75 ? 2 : 3;
  fill_rect(l, 16 - tw / 2 - (tw > 1), int(cy), 16 + tw / 2, int(p.by), pal::bark.md);
  fill_rect(l, 16 - tw / 2 - (tw > 1), int(cy), 16 - tw / 2 - (tw > 1), int(p.by), pal::bark.lt);
  if (p.f >= 5) {
    put(l, 16 - tw, int(p.by), pal::bark.md);
    put(l, 16 + tw, int(p.by), pal::bark.dk);
  }
  foliage(p, l, 16, cy, R, Ry, 4 + 3 * p.f, 2 + 2.2 * p.s, t.leaf, false);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.f == 4) flowers(p, 16, cy, R * 0.75, Ry * 0.7, 6, t.blossom, rgb(0xf0a0b0));
  static const int kFruits[9] = {0, 0, 0, 0, 0, 3, 5, 7, 9};
  if (kFruits[p.f]) {
    double size = (1.2 + 1.4 * (p.f - 5) / 3.0) * t.fruit_size;
    for (auto [x, y] : spread(kFruits[p.f], 16, cy + Ry * 0.12, R * 0.72, Ry * 0.68, 0.7)) {
      Image fr(kW, kH);
      fruit(fr, x, y, size, p.ripe());
      sel_outline(fr);
      overlay(p.im, fr, 0, 0);
    }
  }
  ground_shadow(p, 6 + 8 * p.s);
}

// Fruit turn from green through a warm blush (or straight to their colour for the cool ones).
Ramp ripen(const Ramp& target, double t) {
  if (t <= 0.34) return pal::unripe;
  if (t >= 0.99) return target;
  bool warm = target.md.r > target.md.b + 40;
  return warm ? mix(target, pal::yellow, 0.45) : mix(target, pal::unripe, 0.25);
}

// Fruit painters: (x, y) the fruit's centre, `sz` about its radius, `ripe` 0 green .. 1 ripe.
void round_fruit(Image& im, double x, double y, double sz, double ripe, const Ramp& r, double squash = 0.92) {
  ball(im, x, y, sz, sz * squash, ripen(r, ripe));
}
FruitFn tomato_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    round_fruit(im, x, y, sz, ripe, pal::red);
    put(im, int(x), int(y - sz * 0.9), pal::leaf.dk);
  };
}
FruitFn eggplant_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    ball(im, x, y + sz * 0.4, sz * 0.72, sz * 1.15, ripen(pal::purple, std::min(1.0, ripe + 0.3)));
    ball(im, x, y - sz * 0.6, sz * 0.5, sz * 0.35, pal::leaf, false);
  };
}
FruitFn capsicum_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    Ramp r = ripen(pal::red, ripe);
    ball(im, x - sz * 0.45, y, sz * 0.55, sz, r, false);
    ball(im, x + sz * 0.45, y, sz * 0.55, sz, r, false);
    ball(im, x, y + sz * 0.1, sz * 0.6, sz, r);
    put(im, int(x), int(y - sz), pal::leaf.md);
  };
}
FruitFn chilli_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    capsule(im, x, y - sz * 0.8, x + sz * 0.35, y + sz * 1.2, std::max(0.8, sz * 0.33), ripen(pal::red, ripe), false);
    put(im, int(x), int(y - sz * 0.8 - 1), pal::leaf.md);
  };
}
FruitFn strawberry_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    Ramp r = mix(ramp(0x9aa86a, 0xd8e4b0, 0xf4f8e0, 0xffffff), pal::red, ripe);
    ball(im, x, y - sz * 0.2, sz * 0.85, sz * 0.6, r, false);
    leaf(im, x, y - sz * 0.4, kPi / 2, sz * 1.6, sz * 1.7, r, false);
    if (sz > 1.6) speckle(im, int(x - sz), int(y - sz), int(x + sz), int(y + sz * 1.4), 4, 0, rgb(0xfae48e));
    put(im, int(x), int(y - sz * 0.7), pal::leaf.md);
  };
}
FruitFn potato_fruit() {
  return [](Image& im, double x, double y, double sz, double) { ball(im, x, y, sz * 1.2, sz * 0.85, pal::potato); };
}
FruitFn apple_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    round_fruit(im, x, y, sz, ripe, pal::red);
    put(im, int(x), int(y - sz), pal::bark.md);
  };
}
FruitFn lemon_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    ball(im, x, y, sz * 1.05, sz * 0.8, ripen(pal::yellow, ripe));
  };
}
FruitFn pear_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    Ramp r = ripen(pal::pear, ripe);
    ball(im, x, y - sz * 0.6, sz * 0.55, sz * 0.6, r, false);
    ball(im, x, y + sz * 0.2, sz * 0.9, sz * 0.8, r);
  };
}
FruitFn peach_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    round_fruit(im, x, y, sz, ripe, pal::peach, 0.95);
    if (ripe > 0.5 && sz > 1.5) put(im, int(x + sz * 0.3), int(y + sz * 0.3), rgb(0xd84a50));
  };
}
FruitFn cherry_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    Ramp r = ripen(pal::cherry, ripe);
    double rr = std::max(0.9, sz * 0.62);
    line(im, int(x - rr), int(y), int(x), int(y - sz * 1.5), pal::stem.md);
    line(im, int(x + rr), int(y), int(x), int(y - sz * 1.5), pal::stem.md);
    ball(im, x - rr, y + 0.5, rr, rr, r);
    ball(im, x + rr, y + 0.2, rr, rr, r);
  };
}
FruitFn kiwi_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    ball(im, x, y, sz * 0.8, sz * 1.0, mix(ramp(0x4a5a24, 0x7a8a3a, 0x9aac52, 0xc4d07c), pal::kiwi, ripe), false);
  };
}
FruitFn grape_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    Ramp r = ripen(pal::grape, ripe);
    double g = std::max(0.8, 0.5 + sz * 0.3);
    line(im, int(x), int(y - sz * 1.3), int(x), int(y - sz * 0.6), pal::bark.md);
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 3 - row; ++k) ball(im, x + (k - (2 - row) / 2.0) * g * 1.7, y - sz * 0.6 + g + row * g * 1.5, g, g, r);
  };
}

// Crops that grow as grass: wheat, sugarcane, corn, garlic.
void wheat(Frame& p) {
  int n = std::min(9, 1 + p.f);
  double rp = p.ripe();
  Ramp stalk = mix(pal::leaf, pal::gold, rp), ear = ripen(pal::gold, rp);
  Image low(kW, kH);
  for (int i = 0; i < 2; ++i) {  // leaves at the foot
    double d = i ? 1 : -1, h = 4 + 5 * p.s;
    blade(low, 16, p.by, 16 + d * h * 0.4, p.by - h, 16 + d * h * 0.9, p.by - h * 0.7, 1.4, pal::leaf);
  }
  outline_onto(p.im, low);
  // tallest stalks at the back, the shorter ones in front
  std::vector<std::pair<double, int>> order;
  for (int i = 0; i < n; ++i) order.push_back({-(0.82 + 0.18 * p.rnd(i)) + (i % 2) * 0.05, i});
  std::sort(order.begin(), order.end());
  for (auto [hk, i] : order) {
    Image l(kW, kH);
    double off = n == 1 ? 0 : (i - (n - 1) / 2.0) * (13.0 + 8 * p.s) / (n - 1) * std::min(1.0, p.s * 1.6);
    double h = (7 + 22 * p.s) * -hk;
    double bx = 16 + off * 0.35, tx = 16 + off, ty = p.by - h;
    line(l, int(bx), int(p.by), int(tx), int(ty), stalk.md);
    if (p.f >= 3) {
      double ang = std::atan2(ty - p.by, tx - bx), len = 2.5 + 3.5 * p.s;
      leaf(l, tx - std::cos(ang) * len * 0.6, ty - std::sin(ang) * len * 0.6, ang, len, 2.6 + 0.6 * p.s, ear, false);
      for (double t = 0.25; t < 0.9; t += 0.3)
        put(l, int(std::floor(tx + std::cos(ang) * len * (t - 0.6))), int(std::floor(ty + std::sin(ang) * len * (t - 0.6))), ear.dk);
      if (p.f >= 5) line(l, int(tx + std::cos(ang) * len * 0.4), int(ty + std::sin(ang) * len * 0.4), int(tx + std::cos(ang) * len * 0.9), int(ty + std::sin(ang) * len * 0.9), ear.hi);
    } else {
      blade(l, bx, p.by, bx, p.by - h * 0.5, tx, ty, 1.2, pal::leaf);
    }
    outline_onto(p.im, l, 0.62);
  }
  ground_shadow(p, 6 + 12 * p.s);
}

void sugarcane(Frame& p) {
  int n = 1 + p.f / 2;
  std::vector<int> order;  // outer canes first, the middle one in front
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [n](int a, int b) { return std::fabs(a - (n - 1) / 2.0) > std::fabs(b - (n - 1) / 2.0); });
  for (int i : order) {
    Image l(kW, kH);
    double off = n == 1 ? 0 : (i - (n - 1) / 2.0) * std::min(4.5, 16.0 / (n - 1));
    double mid = 1 - std::fabs(i - (n - 1) / 2.0) / std::max(1.0, (n - 1) / 2.0);
    double h = (6 + 23 * p.s) * (0.62 + 0.3 * mid + 0.08 * p.rnd(i)), r = 0.8 + 0.45 * p.s;
    double x0 = 16 + off * 0.45, x1 = 16 + off * 1.35, top = p.by - h;
    capsule(l, x0, p.by, x1, top, r, pal::cane, false);
    for (double y = p.by - 3; y > top + 1; y -= 4) {
      double t = (p.by - y) / h, x = x0 + (x1 - x0) * t;
      fill_rect(l, int(std::floor(x - r + 0.5)), int(y), int(std::floor(x + r - 0.5)), int(y), pal::cane.dk);
      put(l, int(std::floor(x - r + 0.5)), int(y) - 1, pal::cane.hi);
    }
    double L = 4 + 6 * p.s;
    sweep_leaf(l, x1, top + 1, kUp - 0.5, L, 2.2, -1.4, pal::leaf, false);
    sweep_leaf(l, x1, top + 1, kUp + 0.5, L, 2.2, 1.4, pal::leaf, false);
    if (p.f >= 4) sweep_leaf(l, x1, top + 1, kUp, L * 0.8, 2, 0.4, pal::leaf, false);
    outline_onto(p.im, l, 0.62);
  }
  ground_shadow(p, 6 + 12 * p.s);
}

void corn(Frame& p) {
  Image l(kW, kH);
  double H = 6 + 24 * p.s, top = p.by - H;
  int nl = 1 + p.f;
  for (int i = 0; i < nl; ++i) {
    double y = p.by - H * (0.12 + 0.72 * i / nl), d = i % 2 ? 1 : -1, L = 4 + 9 * p.s * (1 - 0.3 * i / nl);
    blade(l, 16, y, 16 + d * L * 0.6, y - L * 0.6, 16 + d * L, y - L * 0.05, 1.8, pal::leaf);
  }
  capsule(l, 16, p.by, 16, top + 1, 0.8 + 0.7 * p.s, pal::cane, false);
  if (p.f >= 6)
    for (int k = -2; k <= 2; ++k) line(l, 16, int(top + 1), 16 + k * 2, int(top - 2 + std::abs(k)), pal::gold.lt);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.f >= 5) {
    int cobs = p.f >= 7 ? 2 : 1;
    for (int c = 0; c < cobs; ++c) {
      Image cb(kW, kH);
      double d = c ? -1 : 1, y = p.by - H * (0.42 + 0.14 * c), len = 3 + 3.5 * (p.f - 4) / 4.0;
      double x = 16 + d * 2.2;
      Ramp yl = ripen(pal::yellow, p.ripe());
      capsule(cb, x + d * 0.8, y - len, x, y + 1, 1.5 + 0.4 * p.s, yl, false);
      speckle(cb, int(x - 3), int(y - len - 2), int(x + 3), int(y + 2), 3, 0, yl.hi);
      leaf(cb, x - d * 0.2, y + 2, kUp + d * 0.25, len * 0.8, 3.2, pal::leaf, false);
      put(cb, int(x + d * 1.2), int(y - len - 1.5), rgb(0x9a5a2a));
      sel_outline(cb);
      overlay(p.im, cb, 0, 0);
    }
  }
  ground_shadow(p, 6 + 10 * p.s);
}

void garlic(Frame& p) {
  Image l(kW, kH);
  int n = 2 + p.f;
  for (int i = 0; i < n; ++i) {
    double a = kUp + (i - (n - 1) / 2.0) * (1.5 / n) + (p.rnd(i) - 0.5) * 0.2;
    leaf(l, 16, p.by - 1.5, a, (5 + 15 * p.s) * (0.8 + 0.2 * p.rnd(i, 2)), 2.3 + 0.6 * p.s, pal::leaf_blue, false);
  }
  if (p.f >= 7) {
    line(l, 17, int(p.by - 3), 18, int(p.by - 20 * p.s), pal::leaf_blue.lt);
    ball(l, 18.5, p.by - 20 * p.s - 1.5, 1.6, 2, pal::garlic, false);
  }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.f >= 4) {
    Image b(kW, kH);
    double t = (p.f - 3) / 5.0;
    ball(b, 16, p.by - 1.5 - 1.5 * t, 2 + 3.6 * t, 1.6 + 2.6 * t, pal::garlic);
    put(b, int(16 - 1.5 * t - 1), int(p.by - 1.5 * t - 1), pal::garlic.md);
    put(b, int(16 + 1.5 * t + 1), int(p.by - 1.5 * t - 1), pal::garlic.md);
    sel_outline(b);
    overlay(p.im, b, 0, 0);
  }
  ground_shadow(p, 6 + 10 * p.s);
}

// Root crops and heads: carrot, beetroot, cabbage, celery.
void carrot(Frame& p) {
  Image l(kW, kH);
  int n = 2 + p.f;
  for (int i = 0; i < n; ++i) {
    double a = kUp + (i - (n - 1) / 2.0) * (1.9 / n), L = (4 + 15 * p.s) * (0.8 + 0.2 * p.rnd(i));
    double x1 = 16 + std::cos(a) * L, y1 = p.by - 2 + std::sin(a) * L;
    line(l, 16, int(p.by - 2), int(x1), int(y1), pal::leaf.md);
    for (double t = 0.45; t <= 1.0; t += 0.18)
      ball(l, 16 + (x1 - 16) * t, p.by - 2 + (y1 - p.by + 2) * t, 1.1 + 0.6 * p.s, 1 + 0.5 * p.s, pal::leaf, false);
  }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.f >= 4) {
    Image c(kW, kH);
    double t = (p.f - 3) / 5.0;
    ball(c, 16, p.by - 0.5, 2 + 2.6 * t, 1.5 + 1.4 * t, pal::orange);
    put(c, int(15 - 2 * t), int(p.by), pal::orange.dk);
    sel_outline(c);
    overlay(p.im, c, 0, 0);
  }
  ground_shadow(p, 6 + 10 * p.s);
}

void beetroot(Frame& p) {
  Image l(kW, kH);
  int n = 2 + p.f;
  for (int i = 0; i < n; ++i) {
    double a = kUp + (i - (n - 1) / 2.0) * (2.2 / n), L = (4 + 12 * p.s) * (0.8 + 0.2 * p.rnd(i));
    leaf(l, 16, p.by - 2, a, L, 2.8 + 3 * p.s, pal::leaf_dark, false);
    line(l, 16, int(p.by - 2), int(16 + std::cos(a) * L * 0.6), int(p.by - 2 + std::sin(a) * L * 0.6), pal::beet.lt);
  }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.f >= 4) {
    Image c(kW, kH);
    double t = (p.f - 3) / 5.0;
    double rx = 2 + 3.6 * t, ry = 1.8 + 2.6 * t;
    ball(c, 16, p.by + 1 - ry, rx, ry, pal::beet);
    put(c, 16, int(p.by + 1), pal::beet.dk);
    sel_outline(c);
    overlay(p.im, c, 0, 0);
  }
  ground_shadow(p, 6 + 10 * p.s);
}

void cabbage(Frame& p) {
  Image l(kW, kH);
  double t = std::clamp((p.f - 2) / 6.0, 0.0, 1.0), hr = 1.5 + 6.8 * t, hy = p.by - 2 - hr * 0.8;
  int n = std::min(9, 2 + p.f);
  double lr = 2 + 4 * p.s, ring = hr + lr * 0.5;
  std::vector<std::pair<double, double>> back, front;
  for (int i = 0; i < n; ++i) {
    double a = kPi + (i + 0.5) * kPi / n * 2;  // all round, ordered
    std::pair<double, double> pt{16 + std::cos(a) * ring * 1.25, hy + std::sin(a) * ring * 0.65};
    (pt.second < hy ? back : front).push_back(pt);
  }
  for (auto [x, y] : back) ball(l, x, y, lr * 1.1, lr, pal::leaf_blue, false);
  if (p.f >= 3) {
    Image h(kW, kH);
    ball(h, 16, hy, hr * 1.1, hr, pal::leaf_pale);
    if (hr > 3) {
      for (int k = -1; k <= 1; ++k)
        line(h, 16, int(hy + hr * 0.8), int(16 + k * hr * 0.7), int(hy - hr * 0.6), k ? pal::leaf_pale.md : pal::leaf_pale.hi);
    }
    sel_outline(h);
    overlay(l, h, 0, 0);
  }
  for (auto [x, y] : front) ball(l, x, std::min(y, p.by + 0.5 - lr * 0.85), lr * 1.1, lr * 0.85, pal::leaf_blue, false);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  ground_shadow(p, 8 + 14 * p.s);
}

void celery(Frame& p) {
  int n = std::min(9, 2 + p.f);
  std::vector<int> order;
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [n](int a, int b) { return std::fabs(a - (n - 1) / 2.0) > std::fabs(b - (n - 1) / 2.0); });
  for (int i : order) {
    Image l(kW, kH);
    double off = n == 1 ? 0 : (i - (n - 1) / 2.0) * std::min(3.0, (6.0 + 12 * p.s) / (n - 1));
    double h = (5 + 19 * p.s) * (0.75 + 0.25 * p.rnd(i)) * (1 - 0.25 * std::fabs(off) / 12);
    double x0 = 16 + off * 0.35, x1 = 16 + off * 1.15, r = 0.7 + 0.5 * p.s;
    capsule(l, x0, p.by, x1, p.by - h, r, pal::leaf_pale, false);
    double ty = p.by - h, lr = 1.2 + 1.4 * p.s;
    ball(l, x1 - lr * 0.7, ty - 0.5, lr, lr * 0.85, pal::leaf, false);
    ball(l, x1 + lr * 0.7, ty - 1, lr, lr * 0.85, pal::leaf, false);
    ball(l, x1, ty - lr, lr * 0.9, lr * 0.8, pal::leaf, false);
    put(l, int(x1 - lr), int(ty - lr), pal::leaf.hi);
    outline_onto(p.im, l, 0.62);
  }
  ground_shadow(p, 6 + 10 * p.s);
}

// Low spreading vines: pumpkin and watermelon.
void ground_vine(Frame& p, const std::function<void(Image&, double, double, double, double)>& fruit) {
  Image l(kW, kH);
  double W = 8 + 20 * p.s, Hh = 4 + 12 * p.s, cy = p.by - Hh * 0.55;
  int n = std::min(9, 2 + p.f);
  double lr = 2 + 2.6 * p.s;
  for (auto [x, y] : spread(n, 16, cy, W / 2 - lr, Hh / 2, 0.4)) {
    ball(l, x, y, lr * 1.15, lr, pal::leaf, false);
    put(l, int(x), int(y - lr + 1), pal::leaf.dk);
    put(l, int(x - lr * 0.4), int(y - lr * 0.3), pal::leaf.hi);
  }
  if (p.f >= 3)
    for (int k = 0; k < 2; ++k) {
      double d = k ? 1 : -1, x = 16 + d * W * 0.45, y = cy - 1;
      put(l, int(x), int(y), pal::stem.lt);
      put(l, int(x + d), int(y - 1), pal::stem.lt);
      put(l, int(x + d * 2), int(y), pal::stem.lt);
    }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.f >= 3 && p.f <= 4) flowers(p, 16, cy, W * 0.3, Hh * 0.3, 2, rgb(0xf8d040), rgb(0xf09020));
  if (p.f >= 4) {
    double t = (p.f - 3) / 5.0, fr = 1.8 + 5.8 * t;
    Image f(kW, kH);
    if (p.f == 8) fruit(f, 9, p.by - 3, fr * 0.55, p.ripe());
    fruit(f, 17, p.by - fr * 0.75, fr, p.ripe());
    sel_outline(f);
    overlay(p.im, f, 0, 0);
  }
  ground_shadow(p, W * 0.85);
}

void pumpkin_fruit(Image& im, double x, double y, double r, double ripe) {
  Ramp c = ripen(pal::orange, ripe);
  ball(im, x - r * 0.5, y, r * 0.55, r * 0.75, c, false);
  ball(im, x + r * 0.5, y, r * 0.55, r * 0.75, c, false);
  ball(im, x, y, r * 0.55, r * 0.8, c);
  line(im, int(x), int(y - r * 0.8), int(x + 1), int(y - r * 0.8 - 1.5), pal::stem.dk);
}
void melon_fruit(Image& im, double x, double y, double r, double) {
  ball(im, x, y, r * 1.1, r * 0.8, pal::melon);
  for (int yy = int(y - r); yy <= int(y + r); ++yy)
    for (int xx = int(x - r * 1.2); xx <= int(x + r * 1.2); ++xx)
      if (im.in(xx, yy) && im.at(xx, yy).a && int(std::floor(xx - x + 30 + std::sin(yy * 0.9) * 0.8)) % 3 == 0)
        im.at(xx, yy) = pal::melon.dk;
}

// Climbers on a trellis or stake: cucumber, kiwi, grapes.
void trellis_vine(Frame& p, bool a_frame, double fruit_size, const FruitFn& fruit, int fruits_per_frame) {
  Image l(kW, kH);
  double H = 6 + 23 * p.s, top = p.by - H;
  if (p.f >= 3) {
    if (a_frame) {
      line(l, 9, int(p.by), 15, int(top - 1), rgb(0xc8a45a));
      line(l, 23, int(p.by), 17, int(top - 1), rgb(0xc8a45a));
      line(l, 11, int(p.by - H * 0.45), 21, int(p.by - H * 0.45), rgb(0xb08a48));
    } else {
      fill_rect(l, 6, int(top), 7, int(p.by), pal::wood.md);
      fill_rect(l, 25, int(top), 26, int(p.by), pal::wood.md);
      fill_rect(l, 4, int(top), 28, int(top + 1), pal::wood.lt);
      put(l, 6, int(top + 2), pal::wood.dk);
      put(l, 26, int(top + 2), pal::wood.dk);
    }
  }
  line(l, 16, int(p.by), 16, int(top + 3), pal::stem.md, p.s > 0.5 ? 2 : 1);
  double cy = a_frame ? p.by - H * 0.55 : top + 2 + H * 0.18, rx = a_frame ? 4 + 6 * p.s : 4 + 10 * p.s;
  double ry = a_frame ? H * 0.45 : 2 + 4 * p.s;
  foliage(p, l, 16, cy, rx, ry, 3 + 2 * p.f, 1.6 + 1.9 * p.s, pal::leaf, true);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.f >= 3 && p.f <= 5 && a_frame) flowers(p, 16, cy, rx * 0.8, ry * 0.7, p.f - 1, rgb(0xf8d040), rgb(0xf09020));
  static const int kFruits[9] = {0, 0, 0, 0, 1, 2, 3, 4, 5};
  int n = kFruits[p.f] * fruits_per_frame / 2 + (p.f >= 4);
  double size = (1 + 1.6 * std::clamp((p.f - 4) / 4.0, 0.0, 1.0)) * fruit_size;
  for (int k = 0; k < n && p.f >= 4; ++k) {
    double x = 16 + (n == 1 ? 0 : (k - (n - 1) / 2.0) * (2 * rx * 0.8 / std::max(1, n - 1)));
    double y = cy + ry * (a_frame ? 0.2 + 0.5 * p.rnd(k) : 0.9) + size * 0.8;
    Image fr(kW, kH);
    fruit(fr, x, y, size, p.ripe());
    sel_outline(fr);
    overlay(p.im, fr, 0, 0);
  }
  ground_shadow(p, 8 + 12 * p.s);
}

void banana(Frame& p) {
  double T = 3 + 12 * p.s, tx = 16, ty = p.by - T;
  Image tr(kW, kH);
  capsule(tr, 16, p.by, tx, ty, 1.1 + 1.2 * p.s, ramp(0x4a4a22, 0x7a7a36, 0xa0a04c, 0xc8c878), false);
  for (double y = p.by - 2; y > ty + 1; y -= 3) put(tr, 15, int(y), ramp(0x4a4a22, 0x7a7a36, 0xa0a04c, 0xc8c878).dk);
  outline_onto(p.im, tr);
  int n = std::min(8, 2 + p.f);
  std::vector<int> order;  // the upright leaves behind, the drooping ones in front
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [n](int a, int b) { return std::fabs(a - (n - 1) / 2.0) < std::fabs(b - (n - 1) / 2.0); });
  for (int i : order) {
    Image l(kW, kH);
    double off = n == 1 ? 0 : (i - (n - 1) / 2.0) / ((n - 1) / 2.0);
    double a = kUp + off * 1.25, L = (5 + 10 * p.s) * (0.85 + 0.15 * p.rnd(i)), w = 3 + 3.6 * p.s;
    sweep_leaf(l, tx, ty, a, L, w, off * 1.1 * std::min(1.0, p.s * 1.5), pal::leaf);
    outline_onto(p.im, l, 0.62);
  }
  if (p.f >= 5) {
    Image b(kW, kH);
    Ramp yl = ripen(pal::yellow, p.ripe());
    double r = 3 + 1.6 * (p.f - 5) / 3.0, bx = 19.5, byy = ty + 2;
    line(b, int(bx - 1), int(ty), int(bx), int(byy + r * 2.2), pal::stem.dk);
    int rows = 2 + (p.f >= 7);
    for (int k = 0; k < rows; ++k) {
      crescent(b, bx + r * 1.1, byy + k * r * 0.75, r + 1.2, 2.3, 1.75, 2.95, yl);
      crescent(b, bx - r * 1.1 + 1, byy + k * r * 0.75, r + 1.2, 2.3, 0.2, 1.4, yl);
    }
    ball(b, bx, byy + rows * r * 0.75 + 2.2, 1.2, 1.8, pal::beet, false);
    sel_outline(b);
    overlay(p.im, b, 0, 0);
  }
  ground_shadow(p, 6 + 8 * p.s);
}

void pineapple(Frame& p) {
  int n = 3 + p.f;
  std::vector<int> order;  // upright leaves at the back, the spreading ones in front
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [n](int a, int b) { return std::fabs(a - (n - 1) / 2.0) < std::fabs(b - (n - 1) / 2.0); });
  for (int i : order) {
    Image l(kW, kH);
    double off = (i - (n - 1) / 2.0) / ((n - 1) / 2.0);
    double a = kUp + off * 0.95, L = (4 + 14 * p.s) * (1 - 0.25 * std::fabs(off)) * (0.85 + 0.15 * p.rnd(i));
    sweep_leaf(l, 16 + off * 2.5, p.by - 0.5, a, L, 1.3 + 0.8 * p.s, off * 0.55, i % 2 ? pal::leaf_blue : pal::leaf_dark, false);
    outline_onto(p.im, l, 0.6);
  }
  if (p.f >= 4) {
    Image f(kW, kH);
    double t = (p.f - 3) / 5.0, rx = 1.8 + 3.4 * t, ry = 2.2 + 4.4 * t, fy = p.by - 2.5 - ry;
    Ramp c = ripen(pal::gold, p.ripe());
    ball(f, 16, fy, rx, ry, c, false);
    for (int y = int(fy - ry); y <= int(fy + ry); ++y)
      for (int x = int(16 - rx); x <= int(16 + rx); ++x)
        if (f.in(x, y) && f.at(x, y).a && ((x + y) % 3 == 0 || (x - y + 60) % 3 == 0)) f.at(x, y) = mix(f.at(x, y), c.dk, 0.6);
    put(f, int(16 - rx * 0.5), int(fy - ry * 0.4), c.hi);
    sel_outline(f);
    Image cr(kW, kH);
    for (double a : {kUp - 0.8, kUp - 0.3, kUp + 0.3, kUp + 0.8}) leaf(cr, 16, fy - ry + 0.5, a, 2 + 3 * t, 1.8, pal::leaf_blue, false);
    leaf(cr, 16, fy - ry + 0.5, kUp, 3 + 3.5 * t, 2, pal::leaf_blue, false);
    sel_outline(cr);
    overlay(f, cr, 0, 0);
    overlay(p.im, f, 0, 0);
  }
  ground_shadow(p, 8 + 12 * p.s);
}

void paint_plant(Frame& p) {
  static const bool kGrass[27] = {false, false, true, true, false, false, false, false, false, false, false,
                                  false, true,  false, false, false, false, false, false, true, false, false,
                                  false, false, false, false, false};
  if (p.f == 1) {
    const Ramp& lf = p.crop == 12 || p.crop == 24 ? pal::leaf_blue : p.crop == 11 ? pal::leaf_blue : pal::leaf;
    sprout(p, lf, kGrass[p.crop]);
    return;
  }
  switch (p.crop) {
    case 1: { Bush b; b.stake = true; b.fruits = 1; bush(p, b, tomato_fruit()); break; }
    case 2: wheat(p); break;
    case 3: corn(p); break;
    case 4: {
      Bush b; b.leaf = pal::leaf_dark; b.fruits = 0; b.petal = rgb(0xe8d8f8); b.heart = rgb(0xf8e040);
      bush(p, b, nullptr);
      if (p.f >= 5) {
        static const double kSpot[4][3] = {{10.5, -0.5, 1}, {21, 0, 0.9}, {15.5, 1, 0.8}, {25, -1, 0.7}};
        int n = std::min(4, p.f - 4);
        for (int k = 0; k < n; ++k) {
          Image f(kW, kH);
          double sz = (1.6 + 0.45 * (p.f - 5)) * kSpot[k][2];
          potato_fruit()(f, kSpot[k][0], std::min(p.by + kSpot[k][1], p.by + 1.5 - sz) - sz * 0.2, sz, 1);
          sel_outline(f);
          overlay(p.im, f, 0, 0);
        }
      }
      break;
    }
    case 5: carrot(p); break;
    case 6: { Bush b; b.leaf = pal::leaf_grey; b.petal = rgb(0xb080d8); b.fruit_size = 1.1; bush(p, b, eggplant_fruit()); break; }
    case 7: ground_vine(p, pumpkin_fruit); break;
    case 8: trellis_vine(p, true, 1.0, [](Image& im, double x, double y, double sz, double ripe) {
              capsule(im, x, y - sz * 1.2, x + 0.5, y + sz * 1.3, std::max(0.9, sz * 0.45),
                      mix(ramp(0x3e6a26, 0x6aa038, 0x94c854, 0xc8ec8a), pal::melon, ripe), false);
            }, 2); break;
    case 9: beetroot(p); break;
    case 10: { Bush b; b.wide = 0.9; b.fruits = 1; b.fruit_size = 1.1; bush(p, b, chilli_fruit()); break; }
    case 11: cabbage(p); break;
    case 12: garlic(p); break;
    case 13: celery(p); break;
    case 14: { Bush b; b.leaf = pal::leaf_dark; b.fruit_size = 1.35; b.fruits = 0.7; bush(p, b, capsicum_fruit()); break; }
    case 15: trellis_vine(p, false, 1.35, kiwi_fruit(), 2); break;
    case 16: { Tree t; t.fruit_size = 1.05; tree(p, t, lemon_fruit()); break; }
    case 17: ground_vine(p, melon_fruit); break;
    case 18: { Tree t; t.leaf = pal::leaf; tree(p, t, apple_fruit()); break; }
    case 19: sugarcane(p); break;
    case 20: trellis_vine(p, false, 1.1, grape_fruit(), 2); break;
    case 21: { Tree t; t.leaf = pal::leaf; t.blossom = rgb(0xffc8dc); tree(p, t, cherry_fruit()); break; }
    case 22: banana(p); break;
    case 23: {
      Bush b; b.wide = 1.2; b.tall = 0.6; b.fruits = 1; b.fruit_size = 0.95;
      bush(p, b, strawberry_fruit());
      break;
    }
    case 24: pineapple(p); break;
    case 25: { Tree t; t.leaf = pal::leaf; tree(p, t, pear_fruit()); break; }
    case 26: { Tree t; t.blossom = rgb(0xffb0c8); tree(p, t, peach_fruit()); break; }
    default: break;
  }
}

}  // namespace

// The plant frames of one crop: frame 0 the icon, frames 1 .. 8 the growing plant.
std::vector<Image> crop_frames(int crop) {
  std::vector<Image> out;
  Image icon(kW, kH);
  stamp(icon, crop_icon(crop), 8, kTop + 8);
  out.push_back(icon);
  for (int f = 1; f <= 8; ++f) {
    Frame p;
    p.f = f;
    p.s = kSize[f];
    p.by = f == 8 ? 31 : 36;
    p.crop = crop;
    paint_plant(p);
    out.push_back(std::move(p.im));
  }
  return out;
}

}  // namespace art::farm

namespace art {

void build_crops(eng::Assets& a) {
  using farm::crop_frames;
  constexpr int kW = 32, kH = 40, kTop = 8;
  static const char* const kNames[26] = {
      "sTomato",   "sWheat",     "sCorn",   "sPotato",    "sCarrot",   "sEggplant",  "sPumpkin",
      "sCucumber", "sBeetroot",  "sChilli", "sCabbage",   "sGarlic",   "sCelery",    "sCapsicum",
      "sKiwi",     "sLemon",     "sWatermelon", "sApple", "sSugarcane", "sGrapes",   "sCherries",
      "sBanana",   "sStrawberry", "sPineapple", "sPear",  "sPeach"};
  for (int c = 1; c <= 26; ++c) {
    eng::Picture p;
    p.name = kNames[c - 1];
    p.w = kW;
    p.h = kH;
    p.xorig = 0;
    p.yorig = kTop;
    p.frames = crop_frames(c);
    p.bbox_left = 0;
    p.bbox_top = kTop;
    p.bbox_right = kW - 1;
    p.bbox_bottom = kH - 1;
    a.add_picture(std::move(p));
  }
}

}  // namespace art
