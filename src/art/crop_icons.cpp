// The 26 food icons, 16 x 16. Each crop is a few lit shapes and its telltale detail (a calyx,
// a slice, seeds), so it reads at a glance in the tray, over a customer and in flight.
#include <cmath>

#include "art/crop_paint.h"

namespace art::farm {
namespace {

// Angles here are radians in a y-down image, so -kPi / 2 points to row 0. Adding to kUp tilts a
// shape right, subtracting tilts it left.
constexpr double kUp = -kPi / 2;

void tomato(Image& im) {
  ball(im, 8, 9.2, 6.3, 5.6, pal::red);
  // The calyx goes on a layer of its own, so outline_onto can join it to the fruit as one shape.
  // Most icons below build their top detail this way, after the body it must cover.
  Image top = layer_like(im);
  // With the offset added, the angles run from about -0.23 to 2.47, from just above right round to
  // the lower left, so the leaves droop over the fruit instead of standing up.
  for (double a : {-2.6, -1.9, -1.2, -0.55, 0.1}) leaf(top, 8, 4.6, a + kPi / 2 + 0.8, 3.6, 2.2, pal::leaf, false);
  line(top, 8, 2, 8, 4, pal::stem.md);
  outline_onto(im, top);
}

// Recolours a flat shape by its edges: lit where it faces up or left, dark down and right.
void shade_edges(Image& im, const Ramp& r) {
  // Coverage is tested on this copy, so pixels already recoloured cannot affect the tests on their
  // neighbours.
  Image src = im;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      if (!src.at(x, y).a) continue;
      // Neighbour coordinates can fall outside the image, from -1 up to h + 1, so they go through
      // get; at receives just in-range ones.
      bool up = !src.get(x, y - 1).a, left = !src.get(x - 1, y).a;
      // Looking two rows down makes the lower shadow two pixels thick, against one pixel on the
      // right.
      bool down = !src.get(x, y + 1).a || !src.get(x, y + 2).a, right = !src.get(x + 1, y).a;
      // Dark wins over light. Away from the sides, a column five pixels tall becomes lt, md, md,
      // dk, dk; one that is two pixels tall is all dark.
      im.at(x, y) = down || right ? r.dk : up || left ? r.lt : r.md;
    }
}

// An upright ear of grains in a herringbone, `top` its first row.
void wheat_ear(Image& im, int cx, int top) {
  put(im, cx, top, pal::gold.hi);
  // Odd rows are lt, md, md and even rows dk, lt, dk; that alternation makes the herringbone. With
  // the tip and the closing pixel the ear spans eight rows, top to top + 7.
  for (int r = 1; r < 7; ++r) {
    bool grain = r % 2 == 1;
    put(im, cx - 1, top + r, grain ? pal::gold.lt : pal::gold.dk);
    put(im, cx, top + r, grain ? pal::gold.md : pal::gold.lt);
    put(im, cx + 1, top + r, grain ? pal::gold.md : pal::gold.dk);
  }
  put(im, cx, top + 7, pal::gold.md);
}

void wheat(Image& im) {
  // The middle ear comes last so that it overlaps the outer two. The first entry fixes the pair
  // type for the whole list.
  for (auto [cx, top] : {std::pair{3, 3}, {13, 3}, {8, 1}}) {
    Image e = layer_like(im);
    // The stalks start at the ear's last row and meet at (8, 15). Each is drawn before its ear,
    // which then covers the join.
    line(e, cx, top + 7, 8, 15, pal::gold.md);
    wheat_ear(e, cx, top);
    outline_onto(im, e, 0.6);
  }
  // The side ears end at row 10 and the middle one at row 8, so a band from row 11 crosses bare
  // stalks. The second fill relights its upper row.
  Image band = layer_like(im);
  fill_rect(band, 6, 11, 10, 12, rgb(0x8a5a2a));
  fill_rect(band, 6, 11, 10, 11, rgb(0xb07a3a));
  outline_onto(im, band);
}

void corn(Image& im) {
  // the cob, upright and a little tilted, kernels in a checker of light and base
  capsule(im, 6.2, 12, 10.2, 3.6, 3.3, pal::yellow, false);
  // This must run before the husk is added, because it recolours any covered pixel. Skipping
  // yellow.dk keeps the cob's shaded side unbroken.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (im.at(x, y).a && (x + y) % 2 == 0 && im.at(x, y) != pal::yellow.dk) im.at(x, y) = pal::yellow.hi;
  Image husk = layer_like(im);
  sweep_leaf(husk, 6, 15, kUp - 0.35, 10, 4.2, 0.5, pal::leaf);
  outline_onto(im, husk);
  // A fresh layer is needed here, or the first husk leaf would be laid down again along with the
  // second.
  husk = layer_like(im);
  sweep_leaf(husk, 6.5, 15, kUp + 0.75, 9, 4, -0.2, pal::leaf);
  outline_onto(im, husk);
  put(im, 11, 1, rgb(0xa0602a));
  put(im, 12, 0, rgb(0xa0602a));
  put(im, 10, 1, rgb(0xc88a3a));
}

void potato(Image& im) {
  ball(im, 8, 8.8, 6.6, 5.2, pal::potato, false);
  // The second, smaller ball pushes out the lower left, breaking the even oval into a lump.
  ball(im, 5.2, 10.2, 3.4, 3.2, pal::potato, false);
  for (auto [x, y] : {std::pair{5, 7}, {10, 6}, {11, 10}, {7, 11}}) {
    put(im, x, y, pal::potato.dk);
    put(im, x - 1, y - 1, pal::potato.hi);
  }
}

void carrot(Image& im) {
  // The root points down and left from its broad end; the three tops below fan around -kPi / 4,
  // exactly the opposite direction.
  leaf(im, 12.6, 4.4, 3 * kPi / 4, 13.5, 7.4, pal::orange, false);
  for (auto [x, y] : {std::pair{9, 7}, {7, 9}, {10, 9}, {5, 12}}) put(im, x, y, pal::orange.dk);
  Image top = layer_like(im);
  leaf(top, 12, 5, -kPi / 4 - 0.75, 5, 2.6, pal::leaf, false);
  leaf(top, 12, 5, -kPi / 4, 5, 2.6, pal::leaf, false);
  leaf(top, 12, 5, -kPi / 4 + 0.7, 4.5, 2.4, pal::leaf, false);
  outline_onto(im, top);
}

void eggplant(Image& im) {
  ball(im, 6.6, 6.8, 3.4, 3.4, pal::purple, false);
  ball(im, 9.3, 9.8, 5.2, 4.8, pal::purple);
  Image cap = layer_like(im);
  // Angles 0.2 to 1.6 run from right to straight down, so the cap spreads from the upper-left neck
  // over the body.
  for (double a : {0.2, 0.9, 1.6}) leaf(cap, 5, 5, a, 3.8, 2.6, pal::leaf, false);
  line(cap, 5, 5, 3, 2, pal::stem.md);
  line(cap, 4, 5, 2, 3, pal::stem.md);
  outline_onto(im, cap);
}

void pumpkin(Image& im) {
  ball(im, 4.6, 9.6, 3.4, 4.8, pal::orange, false);
  ball(im, 11.4, 9.6, 3.4, 4.8, pal::orange, false);
  // The middle lobe goes on last, overlapping the two side lobes so that their edges read as ribs.
  ball(im, 8, 9.6, 3.4, 5.2, pal::orange);
  Image st = layer_like(im);
  line(st, 8, 2, 9, 4, pal::stem.dk, 2);
  put(st, 10, 2, pal::leaf.lt);
  outline_onto(im, st);
}

void cucumber(Image& im) {
  capsule(im, 3.5, 12.5, 12.5, 3.5, 2.9, pal::melon);
  for (auto [x, y] : {std::pair{5, 10}, {7, 7}, {9, 6}, {10, 9}, {7, 11}, {12, 5}}) put(im, x, y, pal::melon.hi);
  put(im, 13, 2, pal::yellow.lt);
}

void beetroot(Image& im) {
  ball(im, 8, 10, 5.6, 4.9, pal::beet);
  line(im, 8, 14, 9, 15, pal::beet.dk);
  Image top = layer_like(im);
  leaf(top, 8, 5.5, kUp - 0.55, 5.5, 3.2, pal::leaf_dark);
  leaf(top, 8, 5.5, kUp + 0.5, 5.5, 3.2, pal::leaf_dark);
  line(top, 8, 5, 8, 3, pal::beet.lt);
  outline_onto(im, top);
}

void chilli(Image& im) {
  for (int i = 0; i <= 12; ++i) {
    // a, b and c are quadratic Bezier weights and sum to 1. The curve leaves (4.5, 4.8), bends
    // toward (13, 5.5) and ends at (10.5, 14.2). At i = 6 the ball sits at (10.25, 7.5) with
    // radius 1.95; the radius tapers from 3.2 to 0.7.
    double t = i / 12.0, a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
    double x = a * 4.5 + b * 13 + c * 10.5, y = a * 4.8 + b * 5.5 + c * 14.2;
    ball(im, x, y, 2.5 * (1 - t) + 0.7, 2.5 * (1 - t) + 0.7, pal::red, false);
  }
  // The shine has to follow the loop, since later balls would paint over it.
  put(im, 8, 6, pal::red.hi);
  put(im, 9, 6, pal::red.hi);
  Image cap = layer_like(im);
  ball(cap, 4.2, 4.6, 2, 1.8, pal::leaf, false);
  line(cap, 3, 4, 2, 1, pal::stem.md);
  outline_onto(im, cap);
}

void cabbage(Image& im) {
  ball(im, 3.8, 10, 3, 4, pal::leaf, false);
  ball(im, 12.2, 10, 3, 4, pal::leaf, false);
  ball(im, 8, 8.4, 5.6, 5.8, pal::leaf_pale);
  line(im, 8, 13, 5, 6, pal::leaf_pale.hi);
  line(im, 8, 13, 11, 6, pal::leaf_pale.dk);
  line(im, 8, 13, 8, 4, pal::leaf_pale.hi);
  // A parabola for the front leaf's rim: x = 8 gives row 4, x = 6 gives row 5, and both ends, x =
  // 4 and x = 12, give row 7. Drawn last, it crosses the veins.
  for (int x = 4; x <= 12; ++x) put(im, x, 4 + int(std::lround(std::pow((x - 8) / 4.0, 2) * 3)), pal::leaf_pale.md);
}

void garlic(Image& im) {
  ball(im, 8, 10.4, 5.8, 4.6, pal::garlic);
  leaf(im, 8, 7, kUp, 5.5, 4.2, pal::garlic, false);
  // The clove creases step one pixel inward below row 11, from columns 5 and 10 to 6 and 9,
  // following the bulb as it narrows.
  for (int y = 7; y <= 13; ++y) {
    put(im, 5 + (y > 11), y, pal::garlic.md);
    put(im, 10 - (y > 11), y, pal::garlic.dk);
  }
  for (int x : {6, 8, 10}) put(im, x, 15, rgb(0xc8b894));
}

void celery(Image& im) {
  // a bunch of ribbed stalks, pale at the foot, leafy at the top
  for (auto [x0, x1] : {std::pair{4.5, 3.0}, {11.5, 13.0}, {6.5, 6.0}, {9.5, 10.0}, {8.0, 8.0}}) {
    // A layer per stalk gives each its own edge against those before it. The list goes from the
    // outer pair inward, so the centre stalk ends up in front.
    Image st = layer_like(im);
    capsule(st, x0, 14.5, x1, 6.5, 1.25, pal::leaf_pale, false);
    outline_onto(im, st, 0.55);
  }
  Image tops = layer_like(im);
  for (auto [x, y] : {std::pair{2.8, 5.2}, {13.2, 5.2}, {5.6, 3.6}, {10.4, 3.6}, {8, 2.6}}) {
    // The tilt grows with distance from the centre: x = 2.8 leans about 0.62 radians left, x =
    // 13.2 the same amount right, and x = 8 stands straight.
    leaf(tops, x, y + 1.5, kUp + (x - 8) * 0.12, 4, 3, pal::leaf, false);
  }
  outline_onto(im, tops);
}

void capsicum(Image& im) {
  // taller than wide: three upright lobes, creases between them, a thick hooked stem
  ball(im, 4.4, 9.8, 2.7, 5.2, pal::red, false);
  ball(im, 11.6, 9.8, 2.7, 5.2, pal::red, false);
  // Bridges the gap between the side lobes at the shoulders; it must come before the middle lobe,
  // which it would otherwise flatten.
  fill_rect(im, 3, 6, 12, 8, pal::red.md);
  ball(im, 8, 10.2, 2.9, 5.3, pal::red);
  for (int y = 8; y <= 14; ++y) {
    put(im, 5 + (y > 12), y, pal::red.dk);
    put(im, 10 - (y > 12), y, pal::red.dk);
  }
  // The light edge is put on after the rectangle, which painted row 8 of the left lobe in the
  // plain base red.
  put(im, 3, 8, pal::red.lt);
  put(im, 3, 9, pal::red.lt);
  Image cap = layer_like(im);
  ball(cap, 8, 5.4, 3.4, 1.4, pal::leaf, false);
  line(cap, 8, 4, 9, 2, pal::stem.md, 2);
  put(cap, 10, 1, pal::stem.md);
  outline_onto(im, cap);
}

void kiwi(Image& im) {
  ball(im, 6.6, 7.4, 5.6, 5, pal::kiwi, false);
  speckle(im, 1, 2, 12, 12, 5, 1, pal::kiwi.lt);
  Image sl = layer_like(im);
  fill_circle(sl, 10.5, 10.5, 4.4, rgb(0x8cc43c));
  fill_circle(sl, 10.5, 10.5, 3.4, rgb(0xa8dc50));
  fill_circle(sl, 10.5, 10.5, 1.3, rgb(0xf0f4c0));
  // Eight seeds, 45 degrees apart at radius 2.4, fall between the pale core (1.3) and the edge of
  // the flesh (3.4). For k = 0 the pixel is (12, 11).
  for (int k = 0; k < 8; ++k) {
    double a = k * kPi / 4 + 0.3;
    put(sl, int(std::floor(10.5 + std::cos(a) * 2.4)), int(std::floor(10.5 + std::sin(a) * 2.4)), kInk);
  }
  outline_onto(im, sl, 0.5);
}

void lemon(Image& im) {
  ball(im, 8, 9.4, 6, 4.7, pal::yellow);
  ball(im, 2.3, 9.4, 1.4, 1.2, pal::yellow, false);
  ball(im, 13.7, 9.4, 1.4, 1.2, pal::yellow, false);
  Image lf = layer_like(im);
  leaf(lf, 8, 5, -kPi / 4, 5.5, 3, pal::leaf);
  outline_onto(im, lf);
}

void watermelon(Image& im) {
  ball(im, 6.4, 6.8, 5.6, 4.8, pal::melon);
  // One column in three is dark, and the sine shifts the stripes by up to 0.8 of a pixel so they
  // waver: the stripe at column 3 in row 2 is at column 4 in row 5. This runs before the slice,
  // which must stay unstriped.
  for (int y = 1; y < 13; ++y)
    for (int x = 0; x < 13; ++x)
      if (im.at(x, y).a && (int(std::floor(x + std::sin(y * 0.9) * 0.8)) % 3 == 0)) im.at(x, y) = pal::melon.dk;
  Image sl = layer_like(im);
  // The first point is the wedge's tip; the nine that follow trace the rind's arc. The shrinking
  // loops below rely on the tip staying at index 0.
  std::vector<std::pair<double, double>> pts{{11, 6.5}};
  for (int i = 0; i <= 8; ++i) {
    double a = 1.05 + i * 0.13;
    pts.push_back({11 + std::cos(a) * 8.6 - 1, 6.5 + std::sin(a) * 8.6});
  }
  fill_polygon(sl, pts, pal::melon.md);
  // Pulls the arc 14% toward the tip and leaves the tip alone, so the next fill leaves a strip of
  // green rind showing. The later 10% pull compounds with this one, leaving the flesh at 0.86 *
  // 0.9, about 77% of the full reach.
  for (auto& p : pts) if (&p != &pts[0]) { p.first += (11 - p.first) * 0.14; p.second += (6.5 - p.second) * 0.14; }
  fill_polygon(sl, pts, rgb(0xe8f0c0));
  for (auto& p : pts) if (&p != &pts[0]) { p.first += (11 - p.first) * 0.1; p.second += (6.5 - p.second) * 0.1; }
  fill_polygon(sl, pts, pal::flesh.md);
  put(sl, 9, 11, kInk);
  put(sl, 11, 12, kInk);
  put(sl, 10, 9, kInk);
  put(sl, 10, 8, pal::flesh.hi);
  outline_onto(im, sl);
}

void apple(Image& im) {
  // The side lobes reach higher than the middle one, about row 4.6 against 5.2, which leaves the
  // dip where the stem sits.
  ball(im, 5.8, 9.6, 4.2, 5, pal::red, false);
  ball(im, 10.2, 9.6, 4.2, 5, pal::red, false);
  ball(im, 8, 10, 4.6, 4.8, pal::red);
  put(im, 8, 5, pal::red.dk);
  Image st = layer_like(im);
  line(st, 8, 5, 9, 2, pal::bark.md);
  leaf(st, 9, 3.5, -0.35, 5, 2.8, pal::leaf);
  outline_onto(im, st);
}

void sugarcane(Image& im) {
  capsule(im, 4, 14.5, 8, 2, 1.5, pal::cane, false);
  capsule(im, 8.5, 14.8, 12.5, 3, 1.5, pal::cane, false);
  // Each t is a fraction of the way up, on the same centre lines as the capsules. The 0.7 offset
  // lands on the neighbouring pixel, making a joint two pixels wide: t = 0.25 marks columns 4 and
  // 5 on the left cane, 9 and 10 on the right.
  for (double t : {0.25, 0.55, 0.82}) {
    put(im, int(4 + 4 * t), int(14.5 - 12.5 * t), pal::cane.dk);
    put(im, int(3.3 + 4 * t), int(14.5 - 12.5 * t), pal::cane.dk);
    put(im, int(8.5 + 4 * t), int(14.8 - 11.8 * t), pal::cane.dk);
    put(im, int(9.2 + 4 * t), int(14.8 - 11.8 * t), pal::cane.dk);
  }
  Image lf = layer_like(im);
  leaf(lf, 8, 3, 0.5, 6, 2.2, pal::leaf, false);
  leaf(lf, 12, 4, 2.2, 5.5, 2, pal::leaf, false);
  outline_onto(im, lf);
}

void grapes(Image& im) {
  static const double g[][2] = {{4.2, 6}, {7.8, 5.6}, {11.4, 6}, {6, 8.8}, {9.6, 8.8}, {4.6, 11.2}, {12.6, 9},
                                {7.8, 11.6}, {11, 11.8}, {9.4, 14.2}, {6.4, 13.8}};
  // Table order is paint order. Neighbouring berries overlap, so moving an entry changes which one
  // lies in front.
  for (auto& p : g) ball(im, p[0], p[1], 2.1, 2.1, pal::grape);
  Image st = layer_like(im);
  line(st, 8, 4, 9, 1, pal::bark.md);
  leaf(st, 9, 2.5, -0.2, 4.8, 3, pal::leaf);
  outline_onto(im, st);
}

void cherries(Image& im) {
  Image st = layer_like(im);
  line(st, 4, 10, 7, 5, pal::stem.md);
  line(st, 7, 5, 9, 2, pal::stem.md);
  line(st, 11, 10, 10, 5, pal::stem.md);
  line(st, 10, 5, 9, 2, pal::stem.md);
  leaf(st, 9, 2, -0.1, 5, 2.8, pal::leaf);
  // The stalks go down before the fruit, so the cherries cover their lower ends.
  overlay(im, st, 0, 0);
  Image fr = layer_like(im);
  ball(fr, 4.6, 11.8, 3.3, 3.2, pal::cherry);
  outline_onto(im, fr);
  fr = layer_like(im);
  ball(fr, 11.2, 11.4, 3.3, 3.2, pal::cherry);
  outline_onto(im, fr);
}

void banana(Image& im) {
  // two curved fingers side by side, joined at a stalk on the right
  for (int k = 0; k < 2; ++k) {
    Image f = layer_like(im);
    // The first finger is shifted up and left to sit behind; the second is drawn over it.
    double dy = k ? 0 : -3.2, dx = k ? 0 : -0.6;
    for (int i = 0; i <= 40; ++i) {
      double t = i / 40.0, a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
      double x = a * 1.8 + b * 5.5 + c * 13.2 + dx, y = a * 6.5 + b * 16.5 + c * 6.8 + dy;
      // The finger is thin at both ends and about 2.8 in radius near t = 0.45. The min stops the
      // angle at kPi: beyond it the sine turns negative, and pow with exponent 0.6 would give NaN.
      double r = 0.7 + 2.1 * std::pow(std::sin(kPi * std::min(1.0, t * 1.1)), 0.6);
      fill_circle(f, x, y, r, pal::yellow.md);
    }
    // Shading waits until all the circles have merged, so it follows the finger's whole outline.
    // It repaints every covered pixel, so the highlight and the dark tip must come after it.
    shade_edges(f, pal::yellow);
    for (int i = 12; i <= 28; ++i) {
      double t = i / 40.0, a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
      put(f, int(a * 1.8 + b * 5.5 + c * 13.2 + dx - 0.5), int(a * 6.5 + b * 16.5 + c * 6.8 + dy - 1.4), pal::yellow.hi);
    }
    put(f, int(1.8 + dx), int(6.5 + dy), pal::kiwi.dk);
    outline_onto(im, f);
  }
  Image st = layer_like(im);
  fill_rect(st, 13, 2, 14, 5, pal::stem.md);
  put(st, 13, 2, pal::stem.lt);
  outline_onto(im, st);
}

void strawberry(Image& im) {
  // broad rounded shoulders narrowing to a soft point
  Image body = layer_like(im);
  ball(body, 8, 8, 6.3, 4.4, pal::red, false);
  fill_polygon(body, {{2.2, 8.5}, {13.8, 8.5}, {9.2, 14.6}, {6.8, 14.6}}, pal::red.md);
  // Reshades the ball and the polygon as one form, hiding the seam between them.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (!body.at(x, y).a) continue;
      double dx = (x + 0.5 - 8) / 6.3, dy = (y + 0.5 - 9) / 6;
      // The light comes from the upper left, with a small bonus near the vertical centre line.
      // Pixel (4, 6) scores about 0.81 and turns light; (10, 12) scores about -0.53 and turns
      // dark.
      double lit = -0.62 * dx - 0.78 * dy + 0.2 * (1 - dx * dx);
      body.at(x, y) = lit > 0.42 ? pal::red.lt : lit < -0.38 ? pal::red.dk : pal::red.md;
    }
  // Seeds sit four columns apart and shift by two on alternate rows: row 6 starts at column 5, row
  // 8 at column 3.
  for (int y = 6; y < 15; y += 2)
    for (int x = 3 + (y / 2) % 2 * 2; x < 14; x += 4)
      if (body.at(x, y).a) body.at(x, y) = rgb(0xfae48e);
  put(body, 4, 7, pal::red.hi);
  overlay(im, body, 0, 0);
  Image cap = layer_like(im);
  for (double a : {kPi - 0.15, kPi / 2 + 0.75, kPi / 2 - 0.75, 0.15}) leaf(cap, 8, 4.6, a, 4.4, 2.6, pal::leaf_dark, false);
  ball(cap, 8, 4.4, 2, 1.3, pal::leaf_dark, false);
  line(cap, 8, 3, 9, 1, pal::stem.md);
  outline_onto(im, cap);
}

void pineapple(Image& im) {
  ball(im, 8, 10.8, 4.8, 4.8, pal::gold, false);
  // Two sets of diagonals, three pixels apart, cross into a lattice. Adding 30 keeps the
  // difference positive and, being a multiple of 3, does not move the pattern. A crossing pixel is
  // blended just once.
  for (int y = 6; y <= 15; ++y)
    for (int x = 3; x <= 13; ++x)
      if (im.at(x, y).a && ((x + y) % 3 == 0 || (x - y + 30) % 3 == 0)) im.at(x, y) = mix(im.at(x, y), pal::gold.dk, 0.7);
  put(im, 6, 8, pal::gold.hi);
  Image cr = layer_like(im);
  // Comparing doubles exactly works here because the middle entry is kUp itself; that leaf is one
  // pixel longer than the rest.
  for (double a : {kUp - 0.9, kUp - 0.45, kUp, kUp + 0.45, kUp + 0.9}) leaf(cr, 8, 6.5, a, a == kUp ? 6 : 5, 2.2, pal::leaf_blue, false);
  outline_onto(im, cr);
}

void pear(Image& im) {
  ball(im, 8, 6.6, 3, 3.3, pal::pear, false);
  ball(im, 8, 10.8, 5.2, 4.3, pal::pear);
  Image st = layer_like(im);
  line(st, 8, 3, 9, 1, pal::bark.md);
  leaf(st, 9, 2.5, -0.25, 4.8, 2.6, pal::leaf);
  outline_onto(im, st);
}

void peach(Image& im) {
  ball(im, 8, 9.4, 6.2, 5.6, pal::peach);
  // The blush covers the lower right, where x + y exceeds 17: (9, 9) is tinted, (8, 9) is not. It
  // precedes the leaf so that the leaf keeps its green.
  for (int y = 4; y < 15; ++y)
    for (int x = 2; x < 15; ++x) {
      Rgba& p = im.at(x, y);
      if (p.a && x + y > 17 && p != pal::peach.hi) p = mix(p, rgb(0xd83850), 0.45);
    }
  for (int y = 5; y <= 10; ++y) put(im, 7 - (y > 8), y, pal::peach.dk);
  Image lf = layer_like(im);
  leaf(lf, 8, 4.2, -0.7, 5.2, 2.8, pal::leaf);
  outline_onto(im, lf);
}

using Painter = void (*)(Image&);
// Position is the crop number minus one, so reordering entries changes which icon a number gets.
// With fewer than 26 painters the array would end in null pointers, which crop_icon would then
// call.
const Painter kIcons[26] = {tomato,   wheat,    corn,     potato,     carrot, eggplant, pumpkin, cucumber, beetroot,
                            chilli,   cabbage,  garlic,   celery,     capsicum, kiwi,   lemon,   watermelon, apple,
                            sugarcane, grapes,  cherries, banana,     strawberry, pineapple, pear, peach};

}  // namespace

// Crop numbers start at 1: 1 is the tomato, 26 the peach. Any other number returns the new 16 x 16
// image with nothing painted on it.
Image crop_icon(int crop) {
  Image im(16, 16);
  if (crop < 1 || crop > 26) return im;
  kIcons[crop - 1](im);
  // Runs after the painter so that it works on the finished silhouette, leaves and stems included.
  sel_outline(im);
  return im;
}

}  // namespace art::farm
