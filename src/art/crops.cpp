// The 26 crop pictures. Each has nine frames of 32 x 40 with the origin at (0, 8): the plant's
// cell is the lower 32 x 32 square and a grown plant may reach 8 pixels above it, over the cell
// behind (plants further down the field are drawn in front, so that reads as depth). Frame 0
// is the food icon, centred on the cell; frame 1 + level shows levels 0 .. 6 and frame 8 the
// full-grown plant of levels 7 .. 10, which is only shown standing in a planter, so it stands a
// little higher, on the planter's soil. The collision box is the cell alone, whatever the
// leaves do.
//
// A merge must show at a glance, so every level adds something the eye catches at one pixel
// per unit, not just a little more of the same (kStage): a young plant, a leafier one, the
// first flowers, full flower, the first small fruit, more and bigger fruit turning, then the
// full plant with its ripe crop. Crops that do not flower or fruit as such (leaf, root and
// cane crops) show their crop earlier and grow it instead.
#include <algorithm>
#include <array>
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

// What the plant shows at a level (index: the level a frame shows, 0 .. 7).
struct Stage {
  double s;      // overall size, 1 = full grown
  int flowers;   // open flowers on a flowering crop
  int fruits;    // fruit on a crop that bears six when full grown
  double fsize;  // fruit size, 1 = full grown
  double ripe;   // 0 green .. 1 ripe
  double crop;   // size of a crop shown from level 3 on (root, head, bulb), 1 = full grown
};
constexpr Stage kStage[8] = {
    {0.00, 0, 0, 0.00, 0.00, 0.0},  // 0 seedling
    {0.36, 0, 0, 0.00, 0.00, 0.0},  // 1 a young plant
    {0.56, 0, 0, 0.00, 0.00, 0.0},  // 2 taller, with more leaves
    {0.68, 4, 0, 0.00, 0.00, 0.2},  // 3 the first flowers
    {0.78, 8, 0, 0.00, 0.00, 0.4},  // 4 in full flower
    {0.86, 6, 2, 0.68, 0.50, 0.6},  // 5 the first small fruit, turning
    {0.93, 3, 4, 0.86, 0.75, 0.8},  // 6 more and bigger fruit
    {1.00, 0, 6, 1.00, 1.00, 1.0},  // 7+ full grown and ripe, in its planter
};

struct Frame {
  Image im{kW, kH};
  int f = 1;       // the picture's frame
  int lv = 0;      // the level it shows (7: 7 .. 10)
  double s = 0;    // kStage[lv].s
  double by = 36;  // the soil line the plant grows from
  int crop = 1;
  const Stage& st() const { return kStage[lv]; }
  double rnd(int k, int salt = 0) const { return noise(k, f * 31 + salt, uint32_t(crop)); }
  double ripe() const { return st().ripe; }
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

// Everything a plant paints keeps this far from the picture's sides and top, so its outline
// fits inside and nothing is cut off.
constexpr double kMargin = 2.5;
// The full-grown plant's soil line, on its planter. Tall crops (wheat, corn, climbers) are held
// at every level to the height that fits there, so no younger one outgrows the full-grown.
constexpr double kFullBy = 31;

// The longest a leaf may be, up to `len`, so that its midrib from (bx, by) along `ang`,
// bending by `bend` from base to tip as a swept leaf does, ends `margin` inside the picture.
double fit_length(double bx, double by, double ang, double len, double bend = 0,
                  double margin = kMargin) {
  for (int tries = 0; tries < 24; ++tries, len *= 0.92) {
    double x = bx, y = by;
    bool inside = true;
    for (int i = 1; i <= 16 && inside; ++i) {
      double a = ang + bend * (i - 0.5) / 16;
      x += std::cos(a) * len / 16;
      y += std::sin(a) * len / 16;
      inside = x >= margin && x <= kW - margin && y >= margin;
    }
    if (inside) return len;
  }
  return len;
}

// The solid box of a layer: x1, y1, x2, y2 (x2 < x1 when it is empty).
std::array<int, 4> solid_box(const Image& im) {
  std::array<int, 4> b{im.w, im.h, -1, -1};
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a >= 200)
        b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
  return b;
}

// Paints a part into a layer of its own by `paint(layer, dx, dy)`, moved in from the sides
// and the top when it would stick out, outlines it and lays it over the plant.
void place(Frame& p, const std::function<void(Image&, double, double)>& paint) {
  Image l(kW, kH);
  paint(l, 0, 0);
  auto [x1, y1, x2, y2] = solid_box(l);
  if (x2 < x1) return;
  const int lo = 2, hi = kW - 3;
  double dx = x1 < lo ? lo - x1 : x2 > hi ? hi - x2 : 0, dy = y1 < lo ? lo - y1 : 0;
  if (dx != 0 || dy != 0) {
    l = Image(kW, kH);
    paint(l, dx, dy);
  }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
}

// One fruit with its own outline, moved in from the picture's edge when it would stick out.
void place_fruit(Frame& p, const FruitFn& fruit, double x, double y, double size, double ripe) {
  place(p, [&](Image& l, double dx, double dy) { fruit(l, x + dx, y + dy, size, ripe); });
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

// Level 1 of a leafy crop: no longer a seedling, not yet a bush. A stem `h` tall with two
// pairs of true leaves and a new one at its tip; `wide` stretches the leaves.
void young(Frame& p, const Ramp& lf, double h = 12, double wide = 1) {
  Image l(kW, kH);
  double y = p.by, top = y - h;
  line(l, 16, int(y), 16, int(top + 1), pal::stem.md);
  for (double d : {-1.0, 1.0}) {
    leaf(l, 16.5, y - h * 0.25, kUp + d * 1.25,
         fit_length(16.5, y - h * 0.25, kUp + d * 1.25, 7.5 * wide), 5, lf, false);
    leaf(l, 16.5, y - h * 0.6, kUp + d * 0.8,
         fit_length(16.5, y - h * 0.6, kUp + d * 0.8, 6.2 * wide), 4.4, lf, false);
  }
  leaf(l, 16.5, top + 3, kUp, 4.5, 3.6, lf, false);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  ground_shadow(p, 12 * wide);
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
    double ang = a + (p.rnd(k, 9) - 0.5) * 0.8;
    leaf(l, x, y, ang, fit_length(x, y, ang, std::min(4.5, rb * 1.1 + 1), 0, kMargin + 0.5),
         rb * 1.0 + 0.6, lf, false);
  }
}

// Fruits spread over the lower part of a mass, each with its own outline.
void hang_fruits(Frame& p, double cx, double cy, double rx, double ry, int n, double size, const FruitFn& fruit) {
  // evenly over the mass, leaning to its lower half where fruit hangs
  for (auto [x, y] : spread(n, cx, cy + ry * 0.2, rx * 0.72, ry * 0.62, 0.9 + p.crop))
    place_fruit(p, fruit, x, y, size, p.ripe());
}

// Open flowers: five-pixel crosses, petals round a heart.
void flowers(Frame& p, double cx, double cy, double rx, double ry, int n, Rgba petal, Rgba heart) {
  for (auto [x, y] : spread(n, cx, cy, rx, ry, 1.3 + p.crop)) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) put(p.im, ix + dx, iy + dy, petal);
    put(p.im, ix, iy, heart);
  }
}

struct Bush {
  Ramp leaf = pal::leaf;
  double wide = 1, tall = 1;
  double fruit_size = 1;
  double fruits = 1;  // fruit per stage's count, times this
  Rgba petal = rgb(0xfaf6e0), heart = rgb(0xf0c030);
  bool stake = false;
};

void bush(Frame& p, const Bush& b, const FruitFn& fruit) {
  if (p.lv == 1) {
    young(p, b.leaf, 12 * std::sqrt(b.tall), b.wide);
    return;
  }
  const Stage& st = p.st();
  double rb = 1.8 + 2.2 * p.s;
  double H = (5 + 21 * p.s) * b.tall,
         W = std::min(2 * (16 - kMargin - 0.5 - 0.32 * rb), (7 + 19 * p.s) * b.wide);
  double cy = p.by - H * 0.52, rx = W / 2, ry = H / 2;
  Image l(kW, kH);
  if (b.stake) {
    fill_rect(l, 21, int(cy - ry - 1), 22, int(p.by), pal::wood.md);
    fill_rect(l, 21, int(cy - ry - 1), 21, int(p.by), pal::wood.lt);
  }
  line(l, 16, int(p.by), 16, int(cy), pal::stem.md, p.s > 0.5 ? 2 : 1);
  foliage(p, l, 16, cy, rx, ry, 3 + 2 * p.f, rb, b.leaf);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (st.flowers) flowers(p, 16, cy, rx * 0.7, ry * 0.6, st.flowers, b.petal, b.heart);
  int n = int(std::lround(st.fruits * b.fruits));
  double size = 3.1 * st.fsize * b.fruit_size;
  if (n > 0 && fruit) hang_fruits(p, 16, cy, rx, ry, n, size, fruit);
  ground_shadow(p, W * 0.8);
}

struct Tree {
  Ramp leaf = pal::leaf_dark;
  double fruit_size = 1;
  Rgba blossom = rgb(0xfff0f4);
};

void tree(Frame& p, const Tree& t, const FruitFn& fruit) {
  Image l(kW, kH);
  if (p.lv == 1) {  // a sapling: a whip with its first leaves
    line(l, 16, int(p.by), 16, int(p.by - 11), pal::bark.md);
    for (int k = 0; k < 5; ++k)
      leaf(l, 16.5, p.by - 3.5 - k * 1.8, kUp + (k % 2 ? 1.0 : -1.0) * (1 - k * 0.14),
           5.2 - k * 0.3, 3.2, t.leaf, false);
    sel_outline(l);
    overlay(p.im, l, 0, 0);
    ground_shadow(p, 9);
    return;
  }
  const Stage& st = p.st();
  double rb = 2 + 2.2 * p.s, trunk = 2 + 7 * p.s,
         R = std::min(16 - kMargin - 0.5 - 0.32 * rb, 2.5 + 9.8 * p.s);
  double Ry = R * 0.82, cy = std::max(Ry + 0.2 * rb + kMargin + 0.5, p.by - trunk - Ry + 2);
  int tw = p.s < 0.6 ? 1 : p.s < 0.8 ? 2 : 3;
  fill_rect(l, 16 - tw / 2 - (tw > 1), int(cy), 16 + tw / 2, int(p.by), pal::bark.md);
  fill_rect(l, 16 - tw / 2 - (tw > 1), int(cy), 16 - tw / 2 - (tw > 1), int(p.by), pal::bark.lt);
  if (p.lv >= 4) {
    put(l, 16 - tw, int(p.by), pal::bark.md);
    put(l, 16 + tw, int(p.by), pal::bark.dk);
  }
  foliage(p, l, 16, cy, R, Ry, 4 + 3 * p.f, rb, t.leaf, false);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  // Blossom comes on thick: a tree in flower is the crown covered.
  if (st.flowers)
    flowers(p, 16, cy, R * 0.75, Ry * 0.7, st.flowers * 5 / 3, t.blossom, rgb(0xf0a0b0));
  int n = st.fruits * 3 / 2;
  if (n && fruit) {
    double size = 2.6 * st.fsize * t.fruit_size;
    for (auto [x, y] : spread(n, 16, cy + Ry * 0.12, R * 0.72, Ry * 0.68, 0.7))
      place_fruit(p, fruit, x, y, size, p.ripe());
  }
  ground_shadow(p, 6 + 8 * p.s);
}

// Fruit turn from green through a warm blush (or straight towards their colour for the cool
// ones) to their own colour.
Ramp ripen(const Ramp& target, double t) {
  if (t <= 0.01) return pal::unripe;
  if (t >= 0.99) return target;
  bool warm = target.md.r > target.md.b + 40;
  Ramp turning = warm ? mix(target, pal::yellow, 0.45) : mix(target, pal::unripe, 0.25);
  return t <= 0.5 ? mix(pal::unripe, turning, std::min(1.0, t * 2.4))
                  : mix(turning, target, (t - 0.5) * 2);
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
    Ramp r = ripen(mix(pal::pear, pal::yellow, 0.35), ripe);  // ripe pears go yellow
    ball(im, x, y - sz * 0.6, sz * 0.55, sz * 0.6, r, false);
    ball(im, x, y + sz * 0.2, sz * 0.9, sz * 0.8, r);
    if (ripe > 0.9 && sz > 2)
      put(im, int(x + sz * 0.4), int(y + sz * 0.3), rgb(0xd8783c));  // a ripe blush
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
    // they brown early under their fuzz
    ball(im, x, y, sz * 0.8, sz * 1.0,
         mix(ramp(0x4a5a24, 0x7a8a3a, 0x9aac52, 0xc4d07c), pal::kiwi, std::min(1.0, ripe * 1.6)),
         false);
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
FruitFn cucumber_fruit() {
  return [](Image& im, double x, double y, double sz, double ripe) {
    capsule(im, x, y - sz * 1.2, x + 0.5, y + sz * 1.3, std::max(0.9, sz * 0.45),
            mix(ramp(0x3e6a26, 0x6aa038, 0x94c854, 0xc8ec8a), pal::melon, ripe), false);
    if (ripe < 0.9) {  // a young cucumber still wears its flower at its tip
      int fx = int(x + 0.5), fy = int(y + sz * 1.3 + 1.5);
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        put(im, fx + dx, fy + dy, rgb(0xf8d040));
      put(im, fx, fy, rgb(0xf09020));
    }
  };
}

// Crops that grow as grass: wheat, sugarcane, corn, garlic.
void wheat(Frame& p) {
  static const int kStalks[8] = {0, 3, 5, 6, 7, 8, 9, 9};
  int n = kStalks[p.lv];
  double rp = p.ripe();
  Ramp stalk = mix(pal::leaf, pal::gold, rp), ear = ripen(pal::gold, rp);
  const Rgba anther = pal::gold.hi;
  Image low(kW, kH);
  for (int i = 0; i < 2; ++i) {  // leaves at the foot
    double d = i ? 1 : -1, h = 4 + 5 * p.s;
    blade(low, 16, p.by, 16 + d * h * 0.4, p.by - h, 16 + d * h * 0.9, p.by - h * 0.7, 1.4, pal::leaf);
  }
  outline_onto(p.im, low);
  // the tallest stalk's ear (then its awns) reaches above the stalk's tip, and it keeps inside
  double ear_reach = p.lv >= 5 ? 0.9 : p.lv >= 3 ? 0.4 : 0;
  double fit =
      std::min(1.0, (kFullBy - kMargin - 1 - ear_reach * (2.5 + 3.5 * p.s)) / (7 + 22 * p.s));
  // tallest stalks at the back, the shorter ones in front
  std::vector<std::pair<double, int>> order;
  for (int i = 0; i < n; ++i) order.push_back({-(0.82 + 0.18 * p.rnd(i)) + (i % 2) * 0.05, i});
  std::sort(order.begin(), order.end());
  for (auto [hk, i] : order) {
    Image l(kW, kH);
    double off = (i - (n - 1) / 2.0) * (13.0 + 8 * p.s) / (n - 1) * std::min(1.0, p.s * 1.6);
    double h = (7 + 22 * p.s) * -hk * fit;
    double bx = 16 + off * 0.35, tx = 16 + off, ty = p.by - h;
    if (p.lv >= 3) {  // in ear: a stalk with its ear
      line(l, int(bx), int(p.by), int(tx), int(ty), stalk.md);
      double ang = std::atan2(ty - p.by, tx - bx), len = 2.5 + 3.5 * p.s;
      leaf(l, tx - std::cos(ang) * len * 0.6, ty - std::sin(ang) * len * 0.6, ang, len, 2.6 + 0.6 * p.s, ear, false);
      for (double t = 0.25; t < 0.9; t += 0.3)
        put(l, int(std::floor(tx + std::cos(ang) * len * (t - 0.6))), int(std::floor(ty + std::sin(ang) * len * (t - 0.6))), ear.dk);
      if (p.lv >= 5)
        line(l, int(tx + std::cos(ang) * len * 0.4), int(ty + std::sin(ang) * len * 0.4),
             int(tx + std::cos(ang) * len * 0.9), int(ty + std::sin(ang) * len * 0.9), ear.hi);
      outline_onto(p.im, l, 0.62);
      // a flowering ear hangs out its pale anthers, more of them in full flower
      if (p.lv == 3 || p.lv == 4) {
        int na = p.lv == 3 ? 2 : 4;
        for (int k = 0; k < na; ++k) {
          double t = 0.15 + 0.3 * k, side = k % 2 ? 1 : -1;
          int ax = int(std::floor(tx + std::cos(ang) * len * (t - 0.6) - std::sin(ang) * side * 2));
          int ay = int(std::floor(ty + std::sin(ang) * len * (t - 0.6) + std::cos(ang) * side * 2));
          put(p.im, ax, ay, anther);
        }
      }
    } else {
      blade(l, bx, p.by, bx, p.by - h * 0.5, tx, ty, 1.4, pal::leaf);
      outline_onto(p.im, l, 0.62);
    }
  }
  ground_shadow(p, 6 + 12 * p.s);
}

void sugarcane(Frame& p) {
  // No flowers carry a step: a cane more at every level, the clump taller and wider (height of
  // the tallest cane, spread of their tops, leaf length); ripe canes turn towards straw gold.
  static const double kTall[8] = {0, 10, 12, 14.5, 17.5, 21, 25, 25};
  static const double kFan[8] = {0, 5, 7, 9.5, 10.5, 13.5, 17, 20};
  static const double kLeaf[8] = {0, 3.5, 4, 4.5, 5.2, 5.5, 7.5, 8.5};
  int n = p.lv + 1;
  Ramp cane = mix(pal::cane, pal::gold, 0.55 * p.ripe());
  const double L = kLeaf[p.lv], tall = std::min(kTall[p.lv], p.by - kMargin - L * 0.55),
               r = 0.8 + 0.45 * p.s;
  std::vector<int> order;  // outer canes first, the middle one in front
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [n](int a, int b) { return std::fabs(a - (n - 1) / 2.0) > std::fabs(b - (n - 1) / 2.0); });
  for (int i : order) {
    Image l(kW, kH);
    double off = (i - (n - 1) / 2.0) * kFan[p.lv] / (n - 1);
    double mid = 1 - std::fabs(i - (n - 1) / 2.0) / std::max(1.0, (n - 1) / 2.0);
    double h = tall * (0.72 + 0.22 * mid + 0.06 * p.rnd(i));
    double x0 = 16 + off * 0.3, x1 = 16 + off, top = p.by - h;
    capsule(l, x0, p.by, x1, top, r, cane, false);
    for (double y = p.by - 3; y > top + 1; y -= 4) {
      double t = (p.by - y) / h, x = x0 + (x1 - x0) * t;
      fill_rect(l, int(std::floor(x - r + 0.5)), int(y), int(std::floor(x + r - 0.5)), int(y),
                cane.dk);
      put(l, int(std::floor(x - r + 0.5)), int(y) - 1, cane.hi);
    }
    for (double d : {-1.0, 1.0})
      sweep_leaf(l, x1, top + 1, kUp + d * 0.5,
                 fit_length(x1, top + 1, kUp + d * 0.5, L, d * 1.4, kMargin + 0.6), 2.2, d * 1.4,
                 pal::leaf, false);
    if (p.lv >= 3)
      sweep_leaf(l, x1, top + 1, kUp, fit_length(x1, top + 1, kUp, L * 0.8, 0.4), 2, 0.4, pal::leaf,
                 false);
    outline_onto(p.im, l, 0.62);
  }
  ground_shadow(p, 6 + kFan[p.lv]);
}

void corn(Frame& p) {
  Image l(kW, kH);
  double H = std::min(6 + 23 * p.s, kFullBy - kMargin - 5), top = p.by - H;
  static const int kLeaves[8] = {0, 3, 5, 6, 7, 8, 8, 9};
  int nl = kLeaves[p.lv];
  for (int i = 0; i < nl; ++i) {
    double y = p.by - H * (0.12 + 0.72 * i / nl), d = i % 2 ? 1 : -1, L = 4 + 9 * p.s * (1 - 0.3 * i / nl);
    blade(l, 16, y, 16 + d * L * 0.6, y - L * 0.6, 16 + d * L, y - L * 0.05, 1.8, pal::leaf);
  }
  capsule(l, 16, p.by, 16, top + 1, 0.8 + 0.7 * p.s, pal::cane, false);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.lv >= 3) {  // the tassel flowers at the top, longer and fuller in full flower
    Image t(kW, kH);
    int arms = p.lv == 3 ? 1 : 2;
    line(t, 16, int(top + 1), 16, int(top - 2 - arms), pal::gold.lt);
    for (int k = -arms; k <= arms; ++k)
      if (k) line(t, 16, int(top), 16 + k * 2, int(top - 2 + std::abs(k)), pal::gold.lt);
    if (p.lv >= 4) put(t, 16, int(top - 3 - arms), pal::gold.hi);
    sel_outline(t, 0.6);
    overlay(p.im, t, 0, 0);
  }
  if (p.lv >= 4) {
    // ears: a silk tuft in flower, then cobs that swell and show their kernels
    int cobs = p.lv >= 6 ? 2 : 1;
    for (int c = 0; c < cobs; ++c) {
      Image cb(kW, kH);
      double d = c ? -1 : 1, y = p.by - H * (0.42 + 0.14 * c);
      double g = c ? std::max(0.0, (p.lv - 4) / 3.0) : (p.lv - 3) / 4.0;  // the ear's growth
      double len = 2 + 5.5 * g, x = 16 + d * 2.2;
      Ramp yl = ripen(pal::yellow, c ? std::max(0.0, p.ripe() - 0.25) : p.ripe());
      if (p.lv == 4) {
        leaf(cb, x - d * 0.2, y + 1.5, kUp + d * 0.25, 4, 2.8, pal::leaf, false);
      } else {
        capsule(cb, x + d * 0.8, y - len, x, y + 1, 1.2 + 0.9 * g, yl, false);
        if (g > 0.5) speckle(cb, int(x - 3), int(y - len - 2), int(x + 3), int(y + 2), 3, 0, yl.hi);
        leaf(cb, x - d * 0.2, y + 2, kUp + d * 0.25, len * 0.8 + 1, 3.2, pal::leaf, false);
      }
      Rgba silk = rgb(0x9a5a2a);
      put(cb, int(x + d * 1.2), int(y - len - 1.5), silk);
      put(cb, int(x + d * 1.2) + (d > 0 ? 1 : -1), int(y - len - 2.5), silk);
      sel_outline(cb);
      overlay(p.im, cb, 0, 0);
    }
  }
  ground_shadow(p, 6 + 10 * p.s);
}

void garlic(Frame& p) {
  Image l(kW, kH);
  static const int kLeaves[8] = {0, 4, 5, 6, 7, 7, 8, 9};
  int n = kLeaves[p.lv];
  for (int i = 0; i < n; ++i) {
    double a = kUp + (i - (n - 1) / 2.0) * (1.5 / n) + (p.rnd(i) - 0.5) * 0.2;
    // a leaf keeps its length from level to level, so the plant only grows
    leaf(l, 16, p.by - 1.5, a, (5 + 15 * p.s) * (0.8 + 0.2 * noise(i, 2, uint32_t(p.crop))),
         2.3 + 0.6 * p.s, pal::leaf_blue, false);
  }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.lv >= 3) {  // the flower stalk: a pointed bud, then an open ball of flowers
    Image sc(kW, kH);
    double hy = p.by - 5 - 17 * p.s;
    line(sc, 17, int(p.by - 3), 18, int(hy), pal::leaf_blue.lt);
    if (p.lv == 3) {
      ball(sc, 18.5, hy - 1.5, 1.3, 2.2, pal::garlic, false);
      put(sc, 18, int(hy - 4), pal::leaf_blue.md);
    } else {
      ball(sc, 18.5, hy - 2, 2.4, 2.2, pal::garlic, false);
      put(sc, 17, int(hy - 3), rgb(0xe8b8d8));
      put(sc, 19, int(hy - 2), rgb(0xe8b8d8));
    }
    sel_outline(sc);
    overlay(p.im, sc, 0, 0);
  }
  if (p.lv >= 3) {
    Image b(kW, kH);
    double t = p.st().crop;
    ball(b, 16, p.by - 1.5 - 1.5 * t, 2.2 + 4.2 * t, 1.8 + 3 * t, pal::garlic);
    put(b, int(16 - 1.5 * t - 1), int(p.by - 1.5 * t - 1), pal::garlic.md);
    put(b, int(16 + 1.5 * t + 1), int(p.by - 1.5 * t - 1), pal::garlic.md);
    sel_outline(b);
    overlay(p.im, b, 0, 0);
  }
  ground_shadow(p, 6 + 10 * p.s);
}

// Root crops and heads: carrot, beetroot, cabbage, celery. Their crop shows from level 3 and
// swells with every level after.
void carrot(Frame& p) {
  Image l(kW, kH);
  static const int kFronds[8] = {0, 4, 5, 6, 7, 8, 9, 10};
  int n = kFronds[p.lv];
  for (int i = 0; i < n; ++i) {
    double a = kUp + (i - (n - 1) / 2.0) * (1.9 / n), L = (4 + 15 * p.s) * (0.8 + 0.2 * p.rnd(i));
    double x1 = 16 + std::cos(a) * L, y1 = p.by - 2 + std::sin(a) * L;
    line(l, 16, int(p.by - 2), int(x1), int(y1), pal::leaf.md);
    for (double t = 0.45; t <= 1.0; t += 0.18)
      ball(l, 16 + (x1 - 16) * t, p.by - 2 + (y1 - p.by + 2) * t, 1.1 + 0.6 * p.s, 1 + 0.5 * p.s, pal::leaf, false);
  }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.lv >= 3) {
    Image c(kW, kH);
    double t = p.st().crop, rx = 2.4 + 5 * t, ry = 1.8 + 2.6 * t,
           y = std::min(p.by - 0.5, p.by + 1.5 - ry);
    ball(c, 16, y, rx, ry, pal::orange);
    for (int k = 1; k <= 2; ++k)
      put(c, int(16 - rx * 0.5), int(y - ry * 0.4 + k * 1.5), pal::orange.dk);
    sel_outline(c);
    overlay(p.im, c, 0, 0);
  }
  ground_shadow(p, 6 + 10 * p.s);
}

void beetroot(Frame& p) {
  Image l(kW, kH);
  static const int kLeaves[8] = {0, 4, 5, 6, 7, 8, 8, 9};
  int n = kLeaves[p.lv];
  for (int i = 0; i < n; ++i) {
    double a = kUp + (i - (n - 1) / 2.0) * (2.2 / n), L = (5 + 12 * p.s) * (0.8 + 0.2 * p.rnd(i));
    leaf(l, 16, p.by - 2, a, L, 3.2 + 3 * p.s, pal::leaf_dark, false);
    line(l, 16, int(p.by - 2), int(16 + std::cos(a) * L * 0.6), int(p.by - 2 + std::sin(a) * L * 0.6), pal::beet.lt);
  }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  if (p.lv >= 3) {
    Image c(kW, kH);
    double t = p.st().crop;
    double rx = 2.4 + 4.8 * t, ry = 2.2 + 3.4 * t;
    ball(c, 16, p.by + 1 - ry, rx, ry, pal::beet);
    put(c, 16, int(p.by + 1), pal::beet.dk);
    sel_outline(c);
    overlay(p.im, c, 0, 0);
  }
  ground_shadow(p, 6 + 10 * p.s);
}

void cabbage(Frame& p) {
  // No flowers carry a step: the rosette grows by a sixth each way at every level and from
  // level 3 its pale heart folds in and swells (width and height of the plant, heart radius).
  static const double kWide[8] = {0, 15, 16.5, 20, 23, 26.5, 28, 28};
  static const double kTall[8] = {0, 10, 11.5, 13.5, 15.5, 18.5, 23, 23};
  static const double kHeart[8] = {0, 0, 0, 2.8, 3.8, 4.8, 6, 6.6};
  static const int kLeaves[8] = {0, 3, 5, 6, 7, 8, 9, 9};
  Image l(kW, kH);
  const double lr = kTall[p.lv] * 0.27, rx = (kWide[p.lv] - 2) / 2 - 1.1 * lr, ry = rx * 0.5,
               hr = kHeart[p.lv];
  const double hy = std::min(p.by - 2 - hr * 0.8, p.by + 1 - kTall[p.lv] + ry + lr);
  int n = kLeaves[p.lv];
  std::vector<std::pair<double, double>> back, front;
  for (int i = 0; i < n; ++i) {
    double a = kPi + (i + 0.5) * kPi / n * 2;  // all round, ordered
    std::pair<double, double> pt{16 + std::cos(a) * rx, hy + std::sin(a) * ry};
    (pt.second < hy ? back : front).push_back(pt);
  }
  for (auto [x, y] : back) ball(l, x, y, lr * 1.1, lr, pal::leaf_blue, false);
  if (hr > 0) {  // the heart
    Image h(kW, kH);
    const Ramp heart = mix(pal::leaf_pale, pal::white, 0.3);
    ball(h, 16, hy, hr * 1.1, hr, heart);
    if (hr > 3) {
      for (int k = -1; k <= 1; ++k)
        line(h, 16, int(hy + hr * 0.8), int(16 + k * hr * 0.7), int(hy - hr * 0.6),
             k ? heart.md : heart.hi);
    }
    sel_outline(h);
    overlay(l, h, 0, 0);
  }
  for (auto [x, y] : front)
    ball(l, x, p.by + 0.5 - lr * 0.75, lr * 1.05, lr * 0.75, pal::leaf_blue, false);  // on the soil
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  ground_shadow(p, kWide[p.lv] - 2);
}

void celery(Frame& p) {
  // No flowers carry a step here: the bunch grows by a sixth each way at every level, taller,
  // wider and with more stalks (height of the tallest, spread of the tops, leaf size).
  static const double kTall[8] = {0, 9, 11, 14, 17, 20, 25, 25};
  static const double kFan[8] = {0, 5, 6.2, 8, 10, 12, 16, 17};
  static const double kLeaf[8] = {0, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6};
  static const int kStalks[8] = {0, 3, 4, 5, 6, 8, 10, 11};
  const Ramp stalk = mix(pal::leaf_pale, pal::white, 0.2);
  const double lr = kLeaf[p.lv], r = 0.6 + 0.8 * p.lv / 7.0;
  const double tall = std::min(kTall[p.lv], p.by - kMargin - 2 * lr);
  int n = kStalks[p.lv];
  std::vector<int> order;
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [n](int a, int b) { return std::fabs(a - (n - 1) / 2.0) > std::fabs(b - (n - 1) / 2.0); });
  for (int i : order) {
    Image l(kW, kH);
    double off = (i - (n - 1) / 2.0) * kFan[p.lv] / (n - 1);
    double h = tall * (0.75 + 0.25 * p.rnd(i)) * (1 - 0.25 * std::fabs(off) / 12);
    double x0 = 16 + off * 0.35, x1 = 16 + std::clamp(off * 1.15, -(16 - kMargin - 0.5 - lr * 1.7),
                                                      16 - kMargin - 1 - lr * 1.7);
    capsule(l, x0, p.by, x1, p.by - h, r, stalk, false);
    double ty = p.by - h;
    ball(l, x1 - lr * 0.7, ty - 0.5, lr, lr * 0.85, pal::leaf, false);
    ball(l, x1 + lr * 0.7, ty - 1, lr, lr * 0.85, pal::leaf, false);
    ball(l, x1, ty - lr, lr * 0.9, lr * 0.8, pal::leaf, false);
    put(l, int(x1 - lr), int(ty - lr), pal::leaf.hi);
    outline_onto(p.im, l, 0.62);
  }
  ground_shadow(p, 4 + kFan[p.lv]);
}

// Low spreading vines: pumpkin and watermelon.
void ground_vine(Frame& p, const FruitFn& fruit) {
  Image l(kW, kH);
  double W = std::min(8 + 20 * p.s, 2 * (16 - kMargin - 2.5)), Hh = 4 + 12 * p.s,
         cy = p.by - Hh * 0.55;
  static const int kLeaves[8] = {0, 3, 5, 6, 7, 8, 9, 9};
  int n = kLeaves[p.lv];
  double lr = 2 + 2.6 * p.s;
  for (auto [x, y] : spread(n, 16, cy, W / 2 - lr, Hh / 2, 0.4)) {
    ball(l, x, y, lr * 1.15, lr, pal::leaf, false);
    put(l, int(x), int(y - lr + 1), pal::leaf.dk);
    put(l, int(x - lr * 0.4), int(y - lr * 0.3), pal::leaf.hi);
  }
  if (p.lv >= 2)
    for (int k = 0; k < 2; ++k) {
      double d = k ? 1 : -1, x = 16 + d * W * 0.45, y = cy - 1;
      put(l, int(x), int(y), pal::stem.lt);
      put(l, int(x + d), int(y - 1), pal::stem.lt);
      put(l, int(x + d * 2), int(y), pal::stem.lt);
    }
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  const Stage& st = p.st();
  // flowers on top of the leaves; the vine flowers on while it sets fruit
  int nf = p.lv >= 5 && p.lv <= 6 ? kStage[4].flowers : st.flowers;
  if (nf)
    flowers(p, 16, cy - Hh * (p.lv >= 5 ? 0.22 : 0), W * 0.38, Hh * (p.lv >= 5 ? 0.2 : 0.32), nf,
            rgb(0xf8d040), rgb(0xf09020));
  if (p.lv >= 5) {  // two fruit set together on the ground, the second one smaller
    double fr = 7.6 * st.fsize, f2 = fr * 0.55;
    place_fruit(p, fruit, 9, p.by - f2 * 0.75, f2, p.ripe() - 0.25);
    place_fruit(p, fruit, 17, p.by - fr * 0.75, fr, p.ripe());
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
void melon_fruit(Image& im, double x, double y, double r, double ripe) {
  ball(im, x, y, r * 1.1, r * 0.8, pal::melon);
  for (int yy = int(y - r); yy <= int(y + r); ++yy)
    for (int xx = int(x - r * 1.2); xx <= int(x + r * 1.2); ++xx)
      if (im.in(xx, yy) && im.at(xx, yy).a && int(std::floor(xx - x + 30 + std::sin(yy * 0.9) * 0.8)) % 3 == 0)
        im.at(xx, yy) = pal::melon.dk;
  // the field spot it lies on, pale while it grows and creamy yellow once it is ripe
  const Rgba spot = ripe >= 0.7 ? rgb(0xf0d080) : rgb(0xf0ead8);
  for (int yy = int(y); yy <= int(y + r); ++yy)
    for (int xx = int(x - r); xx <= int(x + r); ++xx)
      if (im.in(xx, yy) && im.at(xx, yy).a &&
          std::hypot((xx + 0.5 - x) / (r * 0.66), (yy + 0.5 - y - r * 0.7) / (r * 0.38)) < 1)
        im.at(xx, yy) = spot;
}

// Climbers: cucumber up an A-frame, kiwi and grapes along a pergola. The frame goes up at
// level 2, when the vine starts to climb.
void trellis_vine(Frame& p, bool a_frame, double fruit_size, const FruitFn& fruit, Rgba petal) {
  if (p.lv == 1) {
    young(p, pal::leaf, 12, 1);
    return;
  }
  Image l(kW, kH);
  double H = std::min(6 + 23 * p.s, kFullBy - (a_frame ? kMargin + 1.5 : kMargin + 4)),
         top = p.by - H;
  if (a_frame) {
    line(l, 9, int(p.by), 15, int(top - 1), pal::wood.lt);
    line(l, 23, int(p.by), 17, int(top - 1), pal::wood.lt);
    line(l, 11, int(p.by - H * 0.45), 21, int(p.by - H * 0.45), pal::wood.md);
  } else {
    fill_rect(l, 6, int(top), 7, int(p.by), pal::wood.md);
    fill_rect(l, 25, int(top), 26, int(p.by), pal::wood.md);
    fill_rect(l, 4, int(top), 28, int(top + 1), pal::wood.lt);
    put(l, 6, int(top + 2), pal::wood.dk);
    put(l, 26, int(top + 2), pal::wood.dk);
  }
  line(l, 16, int(p.by), 16, int(top + 3), pal::stem.md, p.s > 0.5 ? 2 : 1);
  double rb = 1.6 + 1.9 * p.s;
  double cy = a_frame ? p.by - H * 0.55 : top + 2 + H * 0.18;
  double rx = std::min(a_frame ? 4 + 6 * p.s : 4 + 10 * p.s, 16 - kMargin - 0.5 - 0.32 * rb);
  double ry = a_frame ? H * 0.45 : 2 + 4 * p.s;
  foliage(p, l, 16, cy, rx, ry, 3 + 2 * p.f, rb, pal::leaf, true);
  sel_outline(l);
  overlay(p.im, l, 0, 0);
  const Stage& st = p.st();
  int n = a_frame ? st.fruits * 3 / 2 : st.fruits + (st.fruits > 0);
  double size = 2.6 * st.fsize * fruit_size;
  for (int k = 0; k < n; ++k) {
    // along a pergola they hang between its posts, every other one a little lower
    double span = a_frame ? rx * 0.8 : std::min(rx * 0.8, 7.5);
    double x = 16 + (n == 1 ? 0 : (k - (n - 1) / 2.0) * (2 * span / std::max(1, n - 1)));
    double y = cy + ry * (a_frame ? 0.2 + 0.5 * p.rnd(k) : 0.9) +
               size * (a_frame ? 0.8 : 0.6 + 0.9 * (k % 2));
    place_fruit(p, fruit, x, y, size, p.ripe());
  }
  // flowers over the leaves and fruit; cucumbers flower on while they set fruit
  int nf = a_frame && p.lv >= 5 && p.lv <= 6 ? kStage[4].flowers : st.flowers;
  if (nf) flowers(p, 16, cy, rx * 0.8, ry * 0.7, nf, petal, rgb(0xf09020));
  ground_shadow(p, 8 + 12 * p.s);
}

void banana(Frame& p) {
  double T = 3 + 12 * p.s, tx = 16, ty = p.by - T;
  const Ramp trunk = ramp(0x4a4a22, 0x7a7a36, 0xa0a04c, 0xc8c878);
  Image tr(kW, kH);
  capsule(tr, 16, p.by, tx, ty, 1.1 + 1.2 * p.s, trunk, false);
  for (double y = p.by - 2; y > ty + 1; y -= 3) put(tr, 15, int(y), trunk.dk);
  outline_onto(p.im, tr);
  static const int kLeaves[8] = {0, 3, 5, 6, 7, 8, 8, 8};
  int n = kLeaves[p.lv];
  std::vector<int> order;  // the upright leaves behind, the drooping ones in front
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [n](int a, int b) { return std::fabs(a - (n - 1) / 2.0) < std::fabs(b - (n - 1) / 2.0); });
  for (int i : order) {
    Image l(kW, kH);
    double off = (i - (n - 1) / 2.0) / ((n - 1) / 2.0);
    double a = kUp + off * 1.25, L = (5 + 10 * p.s) * (0.85 + 0.15 * p.rnd(i)), w = 3 + 3.6 * p.s;
    double bend = off * 1.1 * std::min(1.0, p.s * 1.5);
    sweep_leaf(l, tx, ty, a, fit_length(tx, ty, a, L, bend, kMargin + w * 0.35), w, bend,
               pal::leaf);
    outline_onto(p.im, l, 0.62);
  }
  if (p.lv >= 3) {
    // the flower: a purple heart hanging on its stalk, then hands of bananas above it
    Image b(kW, kH);
    Ramp yl = ripen(pal::yellow, p.ripe());
    int rows = p.lv >= 7 ? 3 : p.lv >= 6 ? 2 : p.lv >= 5 ? 1 : 0;
    double r = 2.2 + 2.4 * p.st().fsize, bx = 19.5, byy = ty + 2;
    double heart_y = byy + (rows ? rows * r * 0.75 + 2.2 : p.lv == 3 ? 3 : 4.5);
    line(b, int(bx - 1), int(ty), int(bx), int(heart_y), pal::stem.dk);
    for (int k = 0; k < rows; ++k) {
      crescent(b, bx + r * 1.1, byy + k * r * 0.75, r + 1.2, 2.3, 1.75, 2.95, yl);
      crescent(b, bx - r * 1.1 + 1, byy + k * r * 0.75, r + 1.2, 2.3, 0.2, 1.4, yl);
    }
    double hs = p.lv == 3 ? 1.0 : 2.0;  // the heart swells before the bananas set
    ball(b, bx, heart_y, 1.2 * (rows ? 1.3 : hs + 0.3), 1.8 * (rows ? 1.3 : hs + 0.4), pal::beet,
         false);
    sel_outline(b);
    overlay(p.im, b, 0, 0);
  }
  ground_shadow(p, 6 + 8 * p.s);
}

void pineapple(Frame& p) {
  static const int kLeaves[8] = {0, 4, 6, 8, 9, 10, 10, 11};
  int n = kLeaves[p.lv];
  std::vector<int> order;  // upright leaves at the back, the spreading ones in front
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [n](int a, int b) { return std::fabs(a - (n - 1) / 2.0) < std::fabs(b - (n - 1) / 2.0); });
  for (int i : order) {
    Image l(kW, kH);
    double off = (i - (n - 1) / 2.0) / ((n - 1) / 2.0);
    double a = kUp + off * 0.95, L = (4 + 14 * p.s) * (1 - 0.25 * std::fabs(off)) * (0.85 + 0.15 * p.rnd(i));
    double bx = 16 + off * 2.5, w = 1.3 + 0.8 * p.s;
    sweep_leaf(l, bx, p.by - 0.5, a,
               fit_length(bx, p.by - 0.5, a, L, off * 0.55, kMargin + w * 0.5), w, off * 0.55,
               i % 2 ? pal::leaf_blue : pal::leaf_dark, false);
    outline_onto(p.im, l, 0.6);
  }
  if (p.lv == 3 || p.lv == 4) {  // the flower head: a red cone studded with violet flowers
    Image f(kW, kH);
    double rx = p.lv == 3 ? 1.8 : 3.0, ry = p.lv == 3 ? 2.2 : 3.6, fy = p.by - 2.5 - ry;
    ball(f, 16, fy, rx, ry, pal::beet, false);
    for (int k = 0; k < (p.lv == 3 ? 2 : 4); ++k)
      put(f, int(16 - rx * 0.5 + (k % 2) * rx), int(fy - ry * 0.4 + (k / 2) * ry * 0.8),
          rgb(0xb080e8));
    if (p.lv == 4) put(f, 16, int(fy), rgb(0xb080e8));
    sel_outline(f);
    Image cr(kW, kH);
    for (double a : {kUp - 0.6, kUp, kUp + 0.6})
      leaf(cr, 16, fy - ry + 0.5, a, 2.5, 1.6, pal::leaf_blue, false);
    sel_outline(cr);
    overlay(f, cr, 0, 0);
    overlay(p.im, f, 0, 0);
  }
  if (p.lv >= 5) {
    Image f(kW, kH);
    double t = (p.st().fsize - 0.3) / 0.7, rx = 2.4 + 2.8 * t, ry = 3 + 3.6 * t,
           fy = p.by - 2.5 - ry;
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

void potato(Frame& p) {
  Bush b;
  b.leaf = pal::leaf_dark;
  b.fruits = 0;
  b.petal = rgb(0xe8d8f8);
  b.heart = rgb(0xf8e040);
  bush(p, b, nullptr);
  // the tubers push up at the foot of the plant, more and bigger with every level
  static const double kSpot[4][3] = {{10.5, -0.5, 1}, {21, 0, 0.9}, {15.5, 1, 0.8}, {25, -1, 0.7}};
  static const int kTubers[8] = {0, 0, 0, 0, 0, 2, 3, 4};
  for (int k = 0; k < kTubers[p.lv]; ++k) {
    double sz = (0.8 + 2.0 * p.st().fsize) * kSpot[k][2];
    double x = kSpot[k][0], y = std::min(p.by + kSpot[k][1], p.by + 1.5 - sz) - sz * 0.2;
    place_fruit(p, potato_fruit(), x, y, sz, 1);
  }
}

void paint_plant(Frame& p) {
  static const bool kGrass[27] = {false, false, true, true, false, false, false, false, false, false, false,
                                  false, true,  false, false, false, false, false, false, true, false, false,
                                  false, false, false, false, false};
  if (p.lv == 0) {
    const Ramp& lf = p.crop == 12 || p.crop == 24 ? pal::leaf_blue : p.crop == 11 ? pal::leaf_blue : pal::leaf;
    sprout(p, lf, kGrass[p.crop]);
    return;
  }
  switch (p.crop) {
    case 1: { Bush b; b.stake = true; b.fruits = 1; bush(p, b, tomato_fruit()); break; }
    case 2: wheat(p); break;
    case 3: corn(p); break;
    case 4:
      potato(p);
      break;
    case 5: carrot(p); break;
    case 6: { Bush b; b.leaf = pal::leaf_grey; b.petal = rgb(0xb080d8); b.fruit_size = 1.1; bush(p, b, eggplant_fruit()); break; }
    case 7: ground_vine(p, pumpkin_fruit); break;
    case 8:
      trellis_vine(p, true, 1.0, cucumber_fruit(), rgb(0xf8d040));
      break;
    case 9: beetroot(p); break;
    case 10: { Bush b; b.wide = 0.9; b.fruits = 1; b.fruit_size = 1.1; bush(p, b, chilli_fruit()); break; }
    case 11: cabbage(p); break;
    case 12: garlic(p); break;
    case 13: celery(p); break;
    case 14: { Bush b; b.leaf = pal::leaf_dark; b.fruit_size = 1.35; b.fruits = 0.7; bush(p, b, capsicum_fruit()); break; }
    case 15:
      trellis_vine(p, false, 1.35, kiwi_fruit(), rgb(0xfff4d8));
      break;
    case 16: { Tree t; t.fruit_size = 1.05; tree(p, t, lemon_fruit()); break; }
    case 17: ground_vine(p, melon_fruit); break;
    case 18: { Tree t; t.leaf = pal::leaf; tree(p, t, apple_fruit()); break; }
    case 19: sugarcane(p); break;
    case 20:
      trellis_vine(p, false, 1.1, grape_fruit(), rgb(0xf8f4d8));
      break;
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
    p.lv = f - 1;
    p.s = kStage[p.lv].s;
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
