// Small crop pictures for orders and the unlock card (crop n in frame n - 1), painted with the
// same rig as the people so they share its outline and shading.
#include <cmath>
#include <functional>

#include "art/market_build.h"
#include "art/market_figures.h"

namespace art::market {

namespace {
constexpr int kSize = 24;
constexpr double C = 12;  // centre of the frame
int iround(double v) {
  return int(std::lround(v));
}
using P = std::vector<std::pair<double, double>>;

// The three dots go in as details, which render() lays on after shading and outlining. The call
// can therefore stand anywhere before render(), and no clip or later shape hides the highlight.
void shine(Rig& r, int x, int y) {
  r.detail(x, y, rgb(0xffffff, 230));
  r.detail(x + 1, y, rgb(0xffffff, 120));
  r.detail(x, y + 1, rgb(0xffffff, 120));
}
// Builds a four-point diamond whose side corners sit halfway along, pushed out at right angles by
// 0.35 of the leaf's length. With (dx, dy) = (0, -7) from (12, 7) the tip is at (12, 0) and the
// sides are at x 9.55 and 14.45 on y 3.5.
void leaf(Rig& r, double x, double y, double dx, double dy, int m) {
  // A pointed leaf from (x, y) along (dx, dy).
  double nx = -dy * 0.35, ny = dx * 0.35;
  r.poly({{x, y},
          {x + dx * 0.5 + nx, y + dy * 0.5 + ny},
          {x + dx, y + dy},
          {x + dx * 0.5 - nx, y + dy * 0.5 - ny}},
         m);
}
// Angles are in degrees with y growing downwards, so the four negative ones point up and 90 points
// down. The flattened radii, plus 1 on y, leave the outer leaves nearly level: at -30 with k = 1
// the tip lies 3.46 right and 0.25 up, at 90 it is 3.5 down.
void calyx(Rig& r, double x, double y, int m, double k = 1) {
  for (double a : {-150.0, -110.0, -70.0, -30.0, 90.0}) {
    double rad = a * 3.14159265 / 180;
    leaf(r, x, y, std::cos(rad) * 4 * k, std::sin(rad) * 2.5 * k + 1, m);
  }
  r.rect(iround(x) - 1, iround(y - 3 * k), iround(x), iround(y), m);
}

Image tomato() {
  Rig r(kSize, kSize);
  r.ellipse(C, 13.5, 8, 7, r.mat(0xe8402c, 2));
  calyx(r, C, 7.5, r.mat(0x4aa03a));
  shine(r, 7, 10);
  return r.render();
}
Image wheat() {
  Rig r(kSize, kSize);
  int sm = r.mat(0xc8962e, 1, true), em = r.mat(0xf2c24a, 1);
  for (int i = -1; i <= 1; ++i) r.line(iround(C + i * 2), 21, iround(C + i * 5), 9, sm);
  for (int i = -1; i <= 1; ++i) {
    double x = C + i * 5.2, top = 2.5 + std::abs(i) * 1.5;
    for (int k = 0; k < 4; ++k) {
      r.ellipse(x - 1.1, top + 2 + k * 2.2, 1.4, 1.5, em);
      r.ellipse(x + 1.1, top + 2 + k * 2.2, 1.4, 1.5, em);
    }
    r.ellipse(x, top + 1, 1.2, 1.6, em);
  }
  r.rect(iround(C - 3), 16, iround(C + 2), 17, r.mat(0xb8503a, 1, true));
  return r.render();
}
Image corn() {
  Rig r(kSize, kSize);
  int cm = r.mat(0xf6d040, 1), hm = r.mat(0x6ab040, 1);
  r.ellipse(C, 10, 4.5, 8.5, cm);
  // With the clip on, the dark rows and columns mark out kernels without spilling past the cob. It
  // has to come off before the husks, whose pixels outside the cob would otherwise be refused.
  r.clip(cm);
  for (int y = 3; y < 20; y += 2) r.rect(0, y, kSize, y, cm, kDark);
  for (int x = iround(C - 3); x < C + 4; x += 2) r.rect(x, 0, x, kSize, cm, kDark);
  r.unclip();
  r.poly({{C - 6, 10}, {C - 2, 15}, {C - 1, 22}, {C - 5, 20}}, hm);
  r.poly({{C + 6, 9}, {C + 2, 15}, {C + 1, 22}, {C + 5, 20}}, hm);
  r.poly({{C - 2, 18}, {C + 2, 18}, {C + 1, 23}, {C - 1, 23}}, hm);
  shine(r, 9, 4);
  return r.render();
}
Image potato() {
  Rig r(kSize, kSize);
  int m = r.mat(0xc8955a, 2);
  r.ellipse(C - 1, 12.5, 8.5, 6.5, m);
  // Overlapping ellipses of one material count as one shape when render() looks for edges, so no
  // seam shows between them. The uneven outline comes from their different centres.
  r.ellipse(C + 3, 11, 5.5, 6, m);
  for (auto [x, y] : {std::pair{7, 11}, {14, 9}, {11, 15}, {16, 14}}) r.px(x, y, m, kDeep);
  shine(r, 6, 8);
  return r.render();
}
Image carrot() {
  Rig r(kSize, kSize);
  int lm = r.mat(0x5aa83a), m = r.mat(0xf08a2c, 2);
  leaf(r, C, 7, -4, -6, lm), leaf(r, C, 7, 0, -7, lm), leaf(r, C, 7, 4, -6, lm);
  r.poly(
      {{C - 4.5, 6.5}, {C + 4.5, 6.5}, {C + 3, 12}, {C + 0.6, 22.5}, {C - 0.6, 22.5}, {C - 3, 12}},
      m);
  r.ellipse(C, 7.5, 4.5, 2, m);
  for (int y : {10, 13, 16})
    r.px(iround(C - 1 - (y - 10) * 0.2), y, m, kDark), r.px(iround(C + 1), y + 1, m, kDark);
  shine(r, 9, 8);
  return r.render();
}
Image eggplant() {
  Rig r(kSize, kSize);
  int m = r.mat(0x6a3a8a, 2), cm = r.mat(0x5aa040);
  r.ellipse(C + 1, 15, 6.5, 7, m);
  r.ellipse(C - 2, 9, 4, 4.5, m);
  r.poly({{C - 6, 6}, {C + 1, 5}, {C + 0, 9}, {C - 4, 10}}, cm);
  r.rect(iround(C - 5), 2, iround(C - 4), 5, cm);
  shine(r, 8, 10);
  return r.render();
}
Image pumpkin() {
  Rig r(kSize, kSize);
  int m = r.mat(0xf0882c, 1), sm = r.mat(0x7a5a2a);
  r.rect(iround(C) - 1, 3, iround(C), 7, sm);
  // Five ribs of one material melt into a single body, so the grooves have to be drawn by hand
  // below, at columns 9, 16 and 12.
  for (double dx : {-5.0, 5.0, -2.0, 2.0, 0.0}) r.ellipse(C + dx, 14, 4.2, 7, m);
  r.clip(m);
  for (double dx : {-3.5, 3.5, -0.5}) r.line(iround(C + dx), 9, iround(C + dx), 20, m, kDark);
  r.unclip();
  leaf(r, C + 1, 6, 5, -2, r.mat(0x5aa040));
  shine(r, 5, 10);
  return r.render();
}
Image cucumber() {
  Rig r(kSize, kSize);
  int m = r.mat(0x3a9a3a, 2);
  r.poly({{4, 17}, {6, 20.5}, {20, 7}, {17.5, 3.5}}, m);
  r.ellipse(5.5, 18.5, 2.8, 2.8, m), r.ellipse(18.5, 5.5, 2.8, 2.8, m);
  for (auto [x, y] : {std::pair{7, 15}, {10, 13}, {13, 10}, {16, 7}, {9, 17}, {14, 12}})
    r.detail(x, y, rgb(0xb8e890));
  r.rect(19, 2, 20, 3, r.mat(0x8a7a3a, 1, true));
  return r.render();
}
Image beetroot() {
  Rig r(kSize, kSize);
  int lm = r.mat(0x4aa83a), m = r.mat(0x9a1a48, 2), stm = r.mat(0xc83a5a, 1, true);
  leaf(r, C - 1, 8, -6, -6, lm), leaf(r, C + 1, 8, 5, -7, lm);
  r.line(iround(C - 1), 8, iround(C - 4), 4, stm), r.line(iround(C + 1), 8, iround(C + 3), 4, stm);
  r.ellipse(C, 13.5, 6.5, 6, m);
  r.poly({{C - 2, 18}, {C + 2, 18}, {C + 0.5, 23}}, m);
  shine(r, 8, 10);
  return r.render();
}
Image chilli() {
  Rig r(kSize, kSize);
  int m = r.mat(0xe0281c, 2), sm = r.mat(0x4a9a3a);
  r.poly({{15, 4}, {18.5, 6}, {17, 14}, {11, 20}, {5, 22.5}, {8, 18}, {13, 12}}, m);
  r.rect(15, 2, 17, 4, sm), r.rect(17, 1, 18, 2, sm);
  shine(r, 16, 7);
  return r.render();
}
Image cabbage() {
  Rig r(kSize, kSize);
  int m = r.mat(0x9ad06a, 2), im = r.mat(0xc0e890);
  r.ellipse(C, 13, 9, 8, m);
  r.ellipse(C + 0.5, 12, 5, 4.5, im);
  r.clip(m);
  // Veins start 3 pixels out, inside the pale heart, but the clip to m hides that part, so they
  // seem to come from beneath it. For a = 0.2 the line runs from (15, 13) to (21, 15).
  for (double a : {-2.2, -1.2, 0.2, 1.3})
    r.line(iround(C + std::cos(a) * 3), iround(12 + std::sin(a) * 3), iround(C + std::cos(a) * 9),
           iround(13 + std::sin(a) * 8), m, kDark);
  r.unclip();
  // This midrib lies on the heart, whose pixels are im, so it has to wait for unclip().
  r.line(iround(C), 10, iround(C), 15, im, kDark);
  return r.render();
}
Image garlic() {
  Rig r(kSize, kSize);
  int m = r.mat(0xf4eee0, 2);
  r.ellipse(C, 15, 7.5, 6, m);
  r.poly({{C - 2.5, 11}, {C + 2.5, 11}, {C + 0.5, 3}, {C - 0.5, 3}}, m);
  r.clip(m);
  r.line(iround(C - 3), 11, iround(C - 4), 20, m, kDark);
  r.line(iround(C + 2), 11, iround(C + 3), 20, m, kDark);
  r.unclip();
  int rm = r.mat(0xc8b898, 1, true);
  for (int x = iround(C - 2); x <= iround(C + 1); ++x) r.px(x, 21, rm);
  r.px(iround(C - 3), 22, rm), r.px(iround(C), 22, rm), r.px(iround(C + 2), 22, rm);
  shine(r, 7, 13);
  return r.render();
}
Image celery() {
  Rig r(kSize, kSize);
  int lm = r.mat(0x5ab83a), m = r.mat(0xb0dc78, 1);
  for (double dx : {-4.5, 0.0, 4.5}) {
    r.ellipse(C + dx * 1.1, 5 + std::abs(dx) * 0.4, 3.2, 2.8, lm);
  }
  // Scaling dx by 0.6 at the foot and 1.4 at the top fans the stalks out: the right one is centred
  // on 13.8 at y 22 and on 16.2 at y 6. Their feet overlap and merge, so a dark line down each
  // keeps them distinct.
  for (double dx : {-3.0, 0.0, 3.0})
    r.poly({{C + dx * 0.6 - 1.6, 22},
            {C + dx * 0.6 + 1.6, 22},
            {C + dx * 1.4 + 1.4, 6},
            {C + dx * 1.4 - 1.4, 6}},
           m);
  r.clip(m);
  for (double dx : {-3.0, 0.0, 3.0})
    r.line(iround(C + dx * 0.6), 21, iround(C + dx * 1.4), 8, m, kDark);
  r.unclip();
  return r.render();
}
Image capsicum() {
  Rig r(kSize, kSize);
  int m = r.mat(0x3aa23a, 2), sm = r.mat(0x6a5a2a);
  for (double dx : {-3.5, 0.0, 3.5}) r.ellipse(C + dx, 14, 4, 7.5, m);
  r.ellipse(C, 9, 7.5, 3.5, m);
  r.clip(m);
  r.line(iround(C - 2), 10, iround(C - 2), 21, m, kDark),
      r.line(iround(C + 2), 10, iround(C + 2), 21, m, kDark);
  r.unclip();
  r.rect(iround(C) - 1, 3, iround(C), 7, sm);
  r.rect(iround(C) - 3, 6, iround(C) + 2, 7, r.mat(0x4a8a2a, 1, true));
  shine(r, 8, 11);
  return r.render();
}
Image kiwi() {
  Rig r(kSize, kSize);
  int m = r.mat(0x9a6a3a, 2), fm = r.mat(0x88c83a, 1), cm = r.mat(0xf4f4d0, 1, true);
  r.ellipse(C - 2.5, 10, 7, 6.5, m);
  for (auto [x, y] : {std::pair{5, 8}, {8, 6}, {7, 12}, {10, 9}, {4, 11}}) r.px(x, y, m, kLight);
  r.ellipse(C + 3.5, 15, 6.5, 6.5, r.mat(0x8a5a2a, 1, true));
  r.ellipse(C + 3.5, 15, 5.5, 5.5, fm);
  r.ellipse(C + 3.5, 15, 1.8, 1.8, cm);
  // Eight seeds at steps of 0.785 radians, close to 45 degrees, on a circle of radius 3.3, between
  // the core's 1.8 and the flesh's 5.5. Taking off 0.5 turns a position into a pixel index: the
  // first seed goes from 18.8 to 18.3 and lands on column 18.
  for (int i = 0; i < 8; ++i) {
    double a = i * 0.785;
    r.detail(iround(C + 3.5 + std::cos(a) * 3.3 - 0.5), iround(15 + std::sin(a) * 3.3 - 0.5), kInk);
  }
  return r.render();
}
Image lemon() {
  Rig r(kSize, kSize);
  int m = r.mat(0xf8dc3a, 2);
  r.ellipse(C, 13, 8.5, 6.5, m);
  r.poly({{C - 8, 11}, {C - 11, 13}, {C - 8, 15}}, m);
  r.poly({{C + 8, 11}, {C + 11, 13}, {C + 8, 15}}, m);
  leaf(r, C + 1, 7, 6, -4, r.mat(0x5aa83a));
  shine(r, 7, 10);
  return r.render();
}
Image watermelon() {
  Rig r(kSize, kSize);
  int m = r.mat(0x3a9a3a, 2);
  r.ellipse(C - 1.5, 10.5, 9, 7.5, m);
  r.clip(m);
  for (int k = -8; k <= 8; k += 3) r.line(iround(C + k - 2), 3, iround(C + k + 1), 18, m, kDeep);
  r.unclip();
  // A slice in front.
  int rind = r.mat(0x5ab84a, 1, true), white = r.mat(0xe8f4c8, 1, true), flesh = r.mat(0xf04a5a, 1);
  // Each triangle is one pixel narrower per side than the one before but keeps its top at y 14, so
  // rind and white show along the two slanted edges and not along the cut.
  r.poly({{9, 14}, {23, 14}, {16, 23}}, rind);
  r.poly({{10, 14}, {22, 14}, {16, 22}}, white);
  r.poly({{11, 14}, {21, 14}, {16, 21}}, flesh);
  for (auto [x, y] : {std::pair{14, 16}, {18, 16}, {16, 18}}) r.detail(x, y, kInk);
  return r.render();
}
Image apple() {
  Rig r(kSize, kSize);
  int m = r.mat(0xe0302a, 2);
  r.ellipse(C - 3, 14, 6, 7, m), r.ellipse(C + 3, 14, 6, 7, m);
  r.rect(iround(C), 4, iround(C), 8, r.mat(0x6a4a2a, 1, true));
  leaf(r, C + 1, 6, 6, -3, r.mat(0x5aa83a));
  shine(r, 7, 10);
  return r.render();
}
Image sugarcane() {
  Rig r(kSize, kSize);
  int lm = r.mat(0x6ab83a), m = r.mat(0xb8c84a, 1), jm = r.mat(0x7a8a2a, 1, true);
  leaf(r, 8, 5, -5, -4, lm), leaf(r, 15, 4, 6, -3, lm);
  for (int i = 0; i < 3; ++i) {
    int x = 6 + i * 5;
    r.rect(x, 4 + i, x + 2, 23, m);
    for (int y = 8 + i * 2; y < 23; y += 5) r.rect(x, y, x + 2, y, jm);
  }
  return r.render();
}
Image grapes() {
  Rig r(kSize, kSize);
  int m = r.mat(0x7a3aa0, 1);
  double ys[] = {9, 12.5, 16, 19.5};
  int counts[] = {4, 3, 2, 1};
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < counts[row]; ++i) {
      // Centres each row on C. Dividing by 2.0 keeps the half step that even counts need: four
      // berries stand at 6.3, 10.1, 13.9 and 17.7, and the single one in the last row at 12.
      double x = C + (i - (counts[row] - 1) / 2.0) * 3.8;
      r.ellipse(x, ys[row], 2.3, 2.3, m);
      // Berries of radius 2.3 set 3.8 apart overlap and merge, so this dot is what tells them
      // apart.
      r.detail(iround(x) - 1, iround(ys[row]) - 1, rgb(0xd8b8f0));
    }
  r.line(iround(C), 7, iround(C + 1), 3, r.mat(0x6a4a2a, 1, true));
  leaf(r, C + 1, 5, 6, -2, r.mat(0x5aa83a));
  return r.render();
}
Image cherries() {
  Rig r(kSize, kSize);
  int sm = r.mat(0x5a8a2a, 1, true), m = r.mat(0xc8182c, 2);
  r.line(iround(C + 1), 3, 7, 14, sm), r.line(iround(C + 1), 3, 16, 15, sm);
  leaf(r, C + 1, 3, 6, 0, r.mat(0x5aa83a));
  r.ellipse(6.5, 17, 4.2, 4.2, m), r.ellipse(16.5, 18, 4.2, 4.2, m);
  shine(r, 4, 15), shine(r, 14, 16);
  return r.render();
}
Image banana() {
  Rig r(kSize, kSize);
  int m = r.mat(0xf8d840, 2);
  for (int k = 0; k < 3; ++k) {
    double off = k * 3.0;
    // Each fruit hangs lower than the last, by 3 at the stalk end but by 0.6 at the right tip,
    // where the bunch draws together.
    r.poly({{3 + off * 0.3, 8 + off},
            {6, 14 + off},
            {12, 18 + off * 0.5},
            {20, 17 + off * 0.2},
            {21, 15 + off * 0.2},
            {12, 15 + off * 0.5},
            {7, 10 + off}},
           m);
  }
  r.rect(2, 6, 4, 8, r.mat(0x6a5a2a, 1, true));
  return r.render();
}
Image strawberry() {
  Rig r(kSize, kSize);
  int m = r.mat(0xe8283a, 2);
  r.poly({{C - 8, 9}, {C + 8, 9}, {C + 6, 16}, {C, 22.5}, {C - 6, 16}}, m);
  r.ellipse(C - 4, 10, 4.5, 3.8, m), r.ellipse(C + 4, 10, 4.5, 3.8, m);
  calyx(r, C, 6.5, r.mat(0x4aa83a), 1.1);
  Rgba s = rgb(0xf8e070);
  for (auto [x, y] :
       {std::pair{7, 11}, {11, 12}, {15, 11}, {9, 15}, {13, 15}, {11, 18}, {17, 14}, {6, 14}})
    r.detail(x, y, s);
  return r.render();
}
Image pineapple() {
  Rig r(kSize, kSize);
  int lm = r.mat(0x4aa83a), m = r.mat(0xe8b03a, 2);
  leaf(r, C, 9, -5, -7, lm), leaf(r, C, 9, 0, -9, lm), leaf(r, C, 9, 5, -7, lm);
  r.ellipse(C, 15.5, 6, 7.5, m);
  r.clip(m);
  // Two sets of slanted lines cross into lozenges. Each line moves 12 columns to the right, so k
  // has to start well left of the fruit to cover it, and the clip drops what falls outside.
  for (int k = -12; k <= 12; k += 4) {
    r.line(iround(C + k), 8, iround(C + k + 12), 24, m, kDark);
    r.line(iround(C + k), 24, iround(C + k + 12), 8, m, kDark);
  }
  r.unclip();
  return r.render();
}
Image pear() {
  Rig r(kSize, kSize);
  int m = r.mat(0xb8d048, 2);
  r.ellipse(C, 16, 6.5, 6, m);
  r.ellipse(C, 9.5, 3.8, 4.5, m);
  r.rect(iround(C), 2, iround(C), 5, r.mat(0x6a4a2a, 1, true));
  leaf(r, C + 1, 4, 5, -2, r.mat(0x5aa83a));
  shine(r, 8, 12);
  return r.render();
}
Image peach() {
  Rig r(kSize, kSize);
  int m = r.mat(0xf8a070, 2);
  r.ellipse(C, 13.5, 8, 7.5, m);
  r.clip(m);
  // The blush replaces m within the clip, so it cannot leave the fruit. As a material of its own
  // it also gets a shaded seam against the flesh, and later drawing clipped to m passes over it.
  r.ellipse(C + 4, 15, 4.5, 4.5, r.mat(0xe86a6a, 1));
  r.line(iround(C - 1), 7, iround(C - 2), 18, m, kDark);
  r.unclip();
  leaf(r, C, 7, 6, -4, r.mat(0x5aa83a));
  shine(r, 7, 10);
  return r.render();
}

}  // namespace

// Calls each painter in turn, so the order of this list is what ties a crop number to its picture:
// tomato is crop 1 in frame 0 and peach is crop 26 in frame 25. An entry inserted in the middle
// shifts the picture of every later crop; new ones belong at the end.
std::vector<Image> crop_pictures() {
  std::vector<Image> out;
  for (auto f :
       {tomato,    wheat,   corn,     potato, carrot,     eggplant,  pumpkin, cucumber,   beetroot,
        chilli,    cabbage, garlic,   celery, capsicum,   kiwi,      lemon,   watermelon, apple,
        sugarcane, grapes,  cherries, banana, strawberry, pineapple, pear,    peach})
    out.push_back(f());
  return out;
}

}  // namespace art::market
