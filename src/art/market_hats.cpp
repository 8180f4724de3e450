// Hats and headwear for the market's people. Each fits the body's head, so the same hat serves
// a customer and, a size up, a boss.
#include "art/market_hats.h"

#include <cmath>

namespace art::market {

namespace {
// Halves round away from zero. Shapes centred on C run from iround(C - k) to iround(C + k) - 1 so
// both halves match: with C = 16 and k = 6.8 that is columns 9 to 22, seven on each side of the
// centre line.
int iround(double v) {
  return int(std::lround(v));
}
// One head's measurements under short names, copied from the body. Offsets multiplied by s grow
// with the figure, while bare ones stay the same number of pixels at either size.
struct H {
  double C, T, R, s, cy, ry;
  int cl;
  explicit H(const Body& b)
      : C(b.cx), T(b.head_top()), R(b.head_rx), s(b.s), cy(b.head_cy), ry(b.head_ry), cl(b.cl()) {}
};
}  // namespace

void hat_straw(Rig& r, const Body& b, uint32_t straw, uint32_t band) {
  H h(b);
  int m = r.mat(straw), bm = r.mat(band, 1, true);
  r.ellipse(h.C, h.T + 3.5, h.R + 4 * h.s, 2.1 * h.s, m);
  // The row window cuts the crown's ellipse off flat, and -1000 just leaves the top open. The Rig
  // keeps the window, so without all_rows() the parts painted later would be cut too.
  r.rows(-1000, iround(h.T + 3));
  r.ellipse(h.C, h.T + 2.5, h.R * 0.75, 4.5 * h.s, m);
  r.all_rows();
  // With the clip on straw, a rectangle across the whole frame colours only hat pixels and follows
  // the outline. The clip stays set until unclip().
  r.clip(m);
  r.rect(0, iround(h.T + 1), b.w, iround(h.T + 1 + h.s), bm);
  r.unclip();
  // Woven texture along the brim.
  for (int x = iround(h.C - h.R - 3 * h.s); x < h.C + h.R + 3 * h.s; x += 3)
    if (r.at(x, iround(h.T + 4)) == m) r.px(x, iround(h.T + 4), m, kDark);
}

void hat_cap(Rig& r, const Body& b, uint32_t c, uint32_t bill) {
  H h(b);
  int m = r.mat(c), bm = r.mat(bill);
  r.rows(-1000, iround(h.T + 3));
  r.ellipse(h.C, h.T + 3.5, h.R + 0.6, 5 * h.s, m);
  r.all_rows();
  // The bill starts just left of the centre line and reaches past the right side of the head, so
  // the cap faces right.
  r.poly({{h.C - 1, h.T + 2.5},
          {h.C + h.R + 4.5 * h.s, h.T + 3.2},
          {h.C + h.R + 4 * h.s, h.T + 4.8},
          {h.C - 1, h.T + 4.8}},
         bm);
  r.px(h.cl, iround(h.T - 1.3), m, kLight);
}

void hat_toque(Rig& r, const Body& b, uint32_t white, double height) {
  H h(b);
  int m = r.mat(white, 1);
  // The height is in pixels and not scaled by s, so the caller picks it for the body. With a
  // height of 10 the middle puff runs from T - 10.5 to T - 0.5 and the side puffs from T - 6.5 to
  // T + 0.5.
  double top = h.T - height;
  r.ellipse(h.C, top + height * 0.45, h.R * 0.95, height * 0.5, m);
  r.ellipse(h.C - h.R * 0.55, top + height * 0.7, h.R * 0.55, height * 0.35, m);
  r.ellipse(h.C + h.R * 0.55, top + height * 0.7, h.R * 0.55, height * 0.35, m);
  r.rect(iround(h.C - h.R * 0.8), iround(h.T - 1), iround(h.C + h.R * 0.8) - 1,
         iround(h.T + 2 * h.s), m);
  // Pleats between the puffs and the band's top edge.
  r.line(h.cl - iround(h.R * 0.3), iround(top + height * 0.55), h.cl - iround(h.R * 0.3),
         iround(h.T - 2), m, kDark);
  r.line(h.cl + iround(h.R * 0.3), iround(top + height * 0.55), h.cl + iround(h.R * 0.3),
         iround(h.T - 2), m, kDark);
  // Puffs and band are one material and get no rim between them, so a forced dark row marks the
  // seam.
  r.rect(iround(h.C - h.R * 0.8), iround(h.T - 1), iround(h.C + h.R * 0.8) - 1, iround(h.T - 1), m,
         kDark);
}

void headscarf(Rig& r, const Body& b, uint32_t c, uint32_t dots) {
  H h(b);
  int m = r.mat(c);
  r.rows(-1000, iround(h.T + 4 * h.s));
  r.ellipse(h.C, h.T + 4 * h.s, h.R + 0.9, 5.2 * h.s, m);
  r.all_rows();
  // The knot and its two tails at the side.
  r.ellipse(h.C + h.R + 0.5, h.T + 4 * h.s, 1.5 * h.s, 1.5 * h.s, m);
  r.poly({{h.C + h.R + 1, h.T + 4 * h.s},
          {h.C + h.R + 4.5 * h.s, h.T + 3 * h.s},
          {h.C + h.R + 4 * h.s, h.T + 6 * h.s}},
         m);
  Rgba d = rgb(dots);
  // Every other row shifts by two columns: (y / 2) % 2 is 0 for y = 8 and 1 for y = 10. The at()
  // test keeps dots on the cloth, because a detail is laid over whatever its pixel holds.
  for (int y = iround(h.T); y <= iround(h.T + 3 * h.s); y += 2)
    for (int x = iround(h.C - h.R) + ((y / 2) % 2) * 2; x < h.C + h.R; x += 4)
      if (r.at(x, y) == m) r.detail(x, y, d);
}

void hat_bucket(Rig& r, const Body& b, uint32_t c) {
  H h(b);
  int m = r.mat(c);
  r.rows(-1000, iround(h.T + 3));
  r.ellipse(h.C, h.T + 3.5, h.R * 0.9, 5 * h.s, m);
  r.all_rows();
  r.poly({{h.C - h.R * 0.95, h.T + 2.5},
          {h.C + h.R * 0.95, h.T + 2.5},
          {h.C + h.R + 2.6 * h.s, h.T + 5.6 * h.s},
          {h.C - h.R - 2.6 * h.s, h.T + 5.6 * h.s}},
         m);
  // Crown and brim share a material, so this dark row draws the fold between them.
  r.rect(iround(h.C - h.R * 0.9), iround(h.T + 2), iround(h.C + h.R * 0.9) - 1, iround(h.T + 2), m,
         kDark);
}

void beanie(Rig& r, const Body& b, uint32_t c, uint32_t pom) {
  H h(b);
  // The cuff gets a second material of the same colour, because rims are shaded per material and
  // sharing m would melt the cuff into the dome.
  int m = r.mat(c), cm = r.mat(c), pm = r.mat(pom);
  r.rows(-1000, iround(h.T + 4 * h.s));
  r.ellipse(h.C, h.T + 4 * h.s, h.R + 0.7, 5.4 * h.s, m);
  r.all_rows();
  r.rect(iround(h.C - h.R - 0.7), iround(h.T + 3 * h.s), iround(h.C + h.R + 0.7) - 1,
         iround(h.T + 5 * h.s), cm);
  // Knit ribs on the cuff.
  for (int x = iround(h.C - h.R); x < h.C + h.R; x += 2) r.px(x, iround(h.T + 4 * h.s), cm, kDark);
  r.ellipse(h.C, h.T - 1.2 * h.s, 2.3 * h.s, 2.1 * h.s, pm);
}

void cat_ears(Rig& r, const Body& b, uint32_t fur, uint32_t inner) {
  H h(b);
  int m = r.mat(fur), im = r.mat(inner, 1, true);
  for (int side : {-1, 1}) {
    // The sign of side mirrors the ear and also moves its tip, so both ears lean outwards.
    double x = h.C + side * h.R * 0.55;
    r.poly(
        {{x - 3.5 * h.s, h.T + 3.5}, {x + 3.5 * h.s, h.T + 3.5}, {x + side * 2.0, h.T - 3.2 * h.s}},
        m);
    r.poly(
        {{x - 1.5 * h.s, h.T + 2.5}, {x + 1.5 * h.s, h.T + 2.5}, {x + side * 1.5, h.T - 1.5 * h.s}},
        im);
  }
}

void crown(Rig& r, const Body& b, uint32_t gold, uint32_t gem, bool grand) {
  H h(b);
  int m = r.mat(gold), vm = r.mat(0xb0303c, 2);
  double hw = h.R * 0.8, base = h.T + 2, top = h.T - (grand ? 7 : 5) * h.s;
  if (grand) {  // velvet cap under arches
    r.ellipse(h.C, h.T - 1, hw - 0.5, 5 * h.s, vm);
  }
  // The points stand at -hw, -hw / 2, 0, hw / 2 and hw from the centre line. On the plain crown
  // their tips are 3, 4 and 6 times s above T, from the outside in. The test i == 2 picks the
  // middle one, so it has to change along with n.
  int n = 5;
  for (int i = 0; i < n; ++i) {
    double x = h.C - hw + 2 * hw * i / (n - 1);
    double tip = (i == 0 || i == n - 1) ? top + 2 * h.s : (i == 2 ? top - h.s : top + h.s);
    r.poly({{x - 2 * h.s, base}, {x + 2 * h.s, base}, {x, tip}}, m);
    r.ellipse(x, tip, 1.1 * h.s, 1.1 * h.s, m);
  }
  r.rect(iround(h.C - hw - 1), iround(base - 2 * h.s), iround(h.C + hw + 1) - 1, iround(base + 0.5),
         m);
  Rgba g = rgb(gem), g2 = rgb(0x4aa8e8), sp = rgb(0xffffff);
  int y = iround(base - h.s);
  r.detail(h.cl - 1, y, g), r.detail(h.cl, y, g);
  // The extra - 1 on the left mirrors the side gems: with cl = 16 and an offset of 4 they land on
  // columns 11 and 20, both 4.5 from the centre line.
  r.detail(h.cl - iround(hw * 0.6) - 1, y, g2), r.detail(h.cl + iround(hw * 0.6), y, g2);
  r.detail(h.cl - 1, y - 1, sp);
}

void hat_cowboy(Rig& r, const Body& b, uint32_t c, uint32_t band) {
  H h(b);
  int m = r.mat(c), bm = r.mat(band, 1, true);
  r.poly({{h.C - h.R * 0.72, h.T + 3},
          {h.C + h.R * 0.72, h.T + 3},
          {h.C + h.R * 0.62, h.T - 3.5 * h.s},
          {h.C + 1, h.T - 2.5 * h.s},
          {h.C - 1, h.T - 2.5 * h.s},
          {h.C - h.R * 0.62, h.T - 3.5 * h.s}},
         m);
  // The band goes on before the brim is painted. Both use m, so a clip set afterwards would let
  // the band onto the brim and its upturned ends.
  r.clip(m);
  r.rect(0, iround(h.T + 0.5), b.w, iround(h.T + 0.5 + h.s), bm);
  r.unclip();
  r.ellipse(h.C, h.T + 3.2, h.R + 4.5 * h.s, 1.6 * h.s, m);
  r.ellipse(h.C - h.R - 4 * h.s, h.T + 1.6, 1.6 * h.s, 2.2 * h.s, m);
  r.ellipse(h.C + h.R + 4 * h.s, h.T + 1.6, 1.6 * h.s, 2.2 * h.s, m);
}

void hat_top(Rig& r, const Body& b, uint32_t c, uint32_t band, double height) {
  H h(b);
  int m = r.mat(c), bm = r.mat(band, 1, true);
  double hw = h.R * 0.68;
  r.rect(iround(h.C - hw), iround(h.T - height), iround(h.C + hw) - 1, iround(h.T + 2), m);
  r.rect(iround(h.C - hw), iround(h.T - 1.5 * h.s), iround(h.C + hw) - 1, iround(h.T), bm);
  r.ellipse(h.C, h.T + 2.4, h.R + 2.2 * h.s, 1.6 * h.s, m);
  // A forced light row gives the flat top a lit edge.
  r.rect(iround(h.C - hw), iround(h.T - height), iround(h.C + hw) - 1, iround(h.T - height), m,
         kLight);
}

void helm_knight(Rig& r, const Body& b, uint32_t steel, uint32_t plume) {
  H h(b);
  int pm = r.mat(plume, 2), m = r.mat(steel, 2);
  // The plume sweeps back over the crest.
  r.ellipse(h.C + 2 * h.s, h.T - 1.5 * h.s, 3.2 * h.s, 3.5 * h.s, pm);
  r.ellipse(h.C + 5 * h.s, h.T + 0.5 * h.s, 3 * h.s, 4 * h.s, pm);
  r.ellipse(h.C + 7.5 * h.s, h.T + 4 * h.s, 2.2 * h.s, 4 * h.s, pm);
  // The shell is painted after the plume and hides its near side. It is slightly larger than the
  // head all round, and the rectangle below squares off the jaw.
  r.ellipse(h.C, h.cy - 0.5, h.R + 1, h.ry + 1.2, m);
  r.rect(iround(h.C - h.R * 0.8), iround(h.cy), iround(h.C + h.R * 0.8) - 1,
         iround(h.cy + h.ry + 1), m);
  // Visor slit with two glints of eyes behind it, a crest ridge and breathing holes.
  int ey = iround(h.cy + 0.5);
  r.rect(iround(h.C - h.R * 0.75), ey, iround(h.C + h.R * 0.75) - 1, ey + 1, m, kDeep);
  r.line(h.cl, iround(h.T - 0.5), h.cl, ey - 1, m, kLight);
  int ex = iround(3 * h.s) + 1;
  // With s = 1, ex is 4 and the glints fall on columns cl - 4 and cl + 3, equally far from the
  // centre line.
  r.detail(h.cl - ex, ey, rgb(0xfff0a0)), r.detail(h.cl + ex - 1, ey, rgb(0xfff0a0));
  for (int i = 0; i < 3; ++i) r.px(h.cl - 3 + i * 3, ey + iround(3 * h.s), m, kDeep);
}

void hat_pointy(Rig& r, const Body& b, uint32_t c, uint32_t band, double brim, double bend,
                double height) {
  H h(b);
  int m = r.mat(c, 2), bm = r.mat(band, 1, true);
  // Bend and height are plain pixels; a positive bend pushes the tip to the right. With a height
  // of 12 and a bend of 3 the tip is at C + 3, T - 12, and the cone's right and left shoulders are
  // at T - 4.8 and T - 6.
  double tipx = h.C + bend, tipy = h.T - height;
  r.poly({{h.C - h.R * 0.85, h.T + 2.5},
          {h.C + h.R * 0.85, h.T + 2.5},
          {h.C + h.R * 0.35, h.T - height * 0.4},
          {tipx, tipy},
          {h.C - h.R * 0.2, h.T - height * 0.5}},
         m);
  r.clip(m);
  r.rect(0, iround(h.T - 0.5), b.w, iround(h.T + 0.5 + h.s), bm);
  r.unclip();
  // The brim is a half width measured from the centre line, not an addition to the head's, and
  // zero or less leaves it out. Coming after the band, it stays free of it.
  if (brim > 0) r.ellipse(h.C, h.T + 3, brim, 1.8 * h.s, m);
}

void tricorn(Rig& r, const Body& b, uint32_t c, uint32_t trim) {
  H h(b);
  int m = r.mat(c, 2), tm = r.mat(trim, 1, true);
  r.poly({{h.C - h.R - 4 * h.s, h.T + 1},
          {h.C - h.R * 0.5, h.T - 3.5 * h.s},
          {h.C, h.T - 2 * h.s},
          {h.C + h.R * 0.5, h.T - 3.5 * h.s},
          {h.C + h.R + 4 * h.s, h.T + 1},
          {h.C + h.R * 0.6, h.T + 4},
          {h.C, h.T + 2.5},
          {h.C - h.R * 0.6, h.T + 4}},
         m);
  // Gold braid along the lower edge.
  for (int x = 0; x < b.w; ++x)
    for (int y = b.h - 1; y >= 0; --y)
      if (r.at(x, y) == m) {
        // The scan climbs from the bottom row, so this is the column's lowest hat pixel. The break
        // keeps the braid one pixel thick; without it the whole column would turn to trim.
        r.px(x, y, tm);
        break;
      }
  // A small white skull badge.
  Rgba bone = rgb(0xf4f0e8), eye = kInk;
  int sy = iround(h.T - 1 * h.s);
  // The badge is three rows of details: four bone pixels, then bone, eye, eye, bone, then two bone
  // pixels for the jaw.
  r.detail(h.cl - 1, sy, bone), r.detail(h.cl, sy, bone), r.detail(h.cl - 2, sy, bone),
      r.detail(h.cl + 1, sy, bone);
  r.detail(h.cl - 1, sy + 1, eye), r.detail(h.cl, sy + 1, eye);
  r.detail(h.cl - 2, sy + 1, bone), r.detail(h.cl + 1, sy + 1, bone);
  r.detail(h.cl - 1, sy + 2, bone), r.detail(h.cl, sy + 2, bone);
}

void helm_viking(Rig& r, const Body& b, uint32_t steel, uint32_t horn) {
  H h(b);
  // The horns start one pixel inside the head's edge and are painted before the dome, which then
  // covers their roots.
  int hm = r.mat(horn, 2), m = r.mat(steel, 2), rm = r.mat(0xc89040);
  for (int side : {-1, 1}) {
    double x = h.C + side * h.R;
    r.poly({{x - side * 1.0, h.T + 1.5},
            {x - side * 1.0, h.T + 5},
            {x + side * 3.5 * h.s, h.T + 0.5 * h.s},
            {x + side * 4.5 * h.s, h.T - 5 * h.s},
            {x + side * 2.5 * h.s, h.T - 1 * h.s}},
           hm);
  }
  r.rows(-1000, iround(h.T + 4 * h.s));
  r.ellipse(h.C, h.T + 4.5 * h.s, h.R + 1, 6 * h.s, m);
  r.all_rows();
  r.rect(iround(h.C - h.R - 1), iround(h.T + 3 * h.s), iround(h.C + h.R + 1) - 1,
         iround(h.T + 4 * h.s), rm);
  r.line(h.cl, iround(h.T - 1.5 * h.s), h.cl, iround(h.T + 3 * h.s), rm);
  // Nose guard.
  r.rect(h.cl - 1, iround(h.T + 4 * h.s), h.cl, iround(h.T + 6 * h.s), rm);
}

void helmet_fire(Rig& r, const Body& b, uint32_t red, uint32_t badge) {
  H h(b);
  int m = r.mat(red, 2), bm = r.mat(badge);
  // The brim is shifted right, so it reaches 2 * s past the head on the left but 5 * s on the
  // right.
  r.ellipse(h.C + 1.5 * h.s, h.T + 4.5 * h.s, h.R + 3.5 * h.s, 1.6 * h.s, m);
  r.rows(-1000, iround(h.T + 4 * h.s));
  r.ellipse(h.C, h.T + 4.5 * h.s, h.R + 1, 6.2 * h.s, m);
  r.all_rows();
  r.line(h.cl, iround(h.T - 1.5 * h.s), h.cl, iround(h.T + 3 * h.s), m, kLight);
  r.poly({{h.C - 2.4 * h.s, h.T - 0.5 * h.s},
          {h.C + 2.4 * h.s, h.T - 0.5 * h.s},
          {h.C + 2 * h.s, h.T + 2.5 * h.s},
          {h.C, h.T + 3.8 * h.s},
          {h.C - 2 * h.s, h.T + 2.5 * h.s}},
         bm);
}

void deerstalker(Rig& r, const Body& b, uint32_t c, uint32_t check) {
  H h(b);
  int m = r.mat(c);
  r.ellipse(h.C - h.R - 1.5 * h.s, h.T + 4.2 * h.s, 3 * h.s, 1.3 * h.s, m);
  r.ellipse(h.C + h.R + 1.5 * h.s, h.T + 4.2 * h.s, 3 * h.s, 1.3 * h.s, m);
  r.rows(-1000, iround(h.T + 4 * h.s));
  r.ellipse(h.C, h.T + 4.5 * h.s, h.R + 1, 6 * h.s, m);
  r.all_rows();
  Rgba k = rgb(check);
  // Pixels whose column or row divides by 3 take the check colour, which leaves plain blocks of
  // two by two. The grid is counted from the frame's corner, so peaks and dome share one unbroken
  // pattern.
  for (int y = iround(h.T - 1.5 * h.s); y <= iround(h.T + 4.5 * h.s); ++y)
    for (int x = 0; x < b.w; ++x)
      if (r.at(x, y) == m && (x % 3 == 0 || y % 3 == 0)) r.detail(x, y, k);
  r.px(h.cl, iround(h.T - 1.8 * h.s), m, kLight);
}

void mortarboard(Rig& r, const Body& b, uint32_t c, uint32_t tassel) {
  H h(b);
  // Cap and board have the same colour but separate materials, so the board gets its own rim and
  // stands out from the cap.
  int m = r.mat(c), bm = r.mat(c, 1), tm = r.mat(tassel, 1, true);
  r.rows(-1000, iround(h.T + 3 * h.s));
  r.ellipse(h.C, h.T + 3.5 * h.s, h.R + 0.5, 5 * h.s, m);
  r.all_rows();
  r.poly({{h.C - h.R - 3.5 * h.s, h.T - 0.5 * h.s},
          {h.C, h.T - 3.2 * h.s},
          {h.C + h.R + 3.5 * h.s, h.T - 0.5 * h.s},
          {h.C, h.T + 2 * h.s}},
         bm);
  // The cord runs from the middle of the board to a point 1.5 * s short of its right corner, then
  // hangs straight down to the two pixel wide tassel.
  int tx = iround(h.C + h.R + 2 * h.s);
  r.line(h.cl, iround(h.T - 0.5 * h.s), tx, iround(h.T), tm);
  r.line(tx, iround(h.T), tx, iround(h.T + 5 * h.s), tm);
  r.rect(tx - 1, iround(h.T + 5 * h.s), tx, iround(h.T + 7 * h.s), tm);
}

void beret(Rig& r, const Body& b, uint32_t c) {
  H h(b);
  int m = r.mat(c, 2);
  // The centre is moved left, so the cloth hangs 3.3 * s past the head on that side and only 0.3 *
  // s on the other.
  r.ellipse(h.C - 1.5 * h.s, h.T + 1.5 * h.s, h.R + 1.8 * h.s, 3.4 * h.s, m);
  r.rect(h.cl - 1, iround(h.T - 2.8 * h.s), h.cl, iround(h.T - 1.5 * h.s), m);
}

void pith_helmet(Rig& r, const Body& b, uint32_t c, uint32_t band) {
  H h(b);
  int m = r.mat(c, 2), bm = r.mat(band, 1, true);
  r.ellipse(h.C, h.T + 3.5 * h.s, h.R + 3.5 * h.s, 1.8 * h.s, m);
  r.rows(-1000, iround(h.T + 3 * h.s));
  r.ellipse(h.C, h.T + 3 * h.s, h.R * 0.95, 6 * h.s, m);
  r.all_rows();
  // Brim and dome are both m, so the clip lets the full-width band colour whatever part of either
  // lies in its rows, and nothing outside the hat.
  r.clip(m);
  r.rect(0, iround(h.T + 1.5 * h.s), b.w, iround(h.T + 2.3 * h.s), bm);
  r.unclip();
  r.px(h.cl, iround(h.T - 3.2 * h.s), m, kLight);
}

void captain_cap(Rig& r, const Body& b, uint32_t top, uint32_t band, uint32_t visor) {
  H h(b);
  int tm = r.mat(top), bm = r.mat(band), vm = r.mat(visor);
  // The band comes first because the crown and the visor both overlap it.
  r.rect(iround(h.C - h.R * 0.85), iround(h.T + 0.5 * h.s), iround(h.C + h.R * 0.85) - 1,
         iround(h.T + 3 * h.s), bm);
  r.ellipse(h.C, h.T - 0.2 * h.s, h.R + 2 * h.s, 2.8 * h.s, tm);
  r.poly({{h.C - h.R * 0.8, h.T + 3 * h.s},
          {h.C + h.R * 0.8, h.T + 3 * h.s},
          {h.C + h.R * 0.6, h.T + 4.6 * h.s},
          {h.C - h.R * 0.6, h.T + 4.6 * h.s}},
         vm);
  Rgba g = rgb(0xf6c840);
  int y = iround(h.T + 1.5 * h.s);
  // Two pixels in the middle and one higher on each side make a small V.
  r.detail(h.cl - 1, y, g), r.detail(h.cl, y, g), r.detail(h.cl - 2, y - 1, g),
      r.detail(h.cl + 1, y - 1, g);
}

void kabuto(Rig& r, const Body& b, uint32_t c, uint32_t crest) {
  H h(b);
  int m = r.mat(c, 2), cm = r.mat(crest);
  // The neck guards start a pixel inside the head's edge and flare out below it, leaving the face
  // open. Sharing m with the dome, they are shaded as one piece with it.
  for (int side : {-1, 1})
    r.poly({{h.C + side * (h.R - 1), h.T + 3 * h.s},
            {h.C + side * (h.R + 1.5), h.T + 3 * h.s},
            {h.C + side * (h.R + 4 * h.s), h.cy + 2 * h.s},
            {h.C + side * (h.R + 0.5), h.cy + 1}},
           m);
  r.rows(-1000, iround(h.T + 4 * h.s));
  r.ellipse(h.C, h.T + 4.5 * h.s, h.R + 1, 6 * h.s, m);
  r.all_rows();
  for (int x = iround(h.C - h.R); x < h.C + h.R; x += 2) r.px(x, iround(h.T + 3.5 * h.s), m, kDark);
  // The golden crescent crest.
  r.poly({{h.C - 1, h.T + 1 * h.s},
          {h.C - 5 * h.s, h.T - 6 * h.s},
          {h.C - 3.5 * h.s, h.T - 5.5 * h.s},
          {h.C, h.T - 1 * h.s},
          {h.C + 3.5 * h.s, h.T - 5.5 * h.s},
          {h.C + 5 * h.s, h.T - 6 * h.s},
          {h.C + 1, h.T + 1 * h.s}},
         cm);
  // The disc is painted last to cover the join where the two crest horns meet.
  r.ellipse(h.C, h.T + 0.8 * h.s, 1.6 * h.s, 1.6 * h.s, cm);
}

void feather_cap(Rig& r, const Body& b, uint32_t c, uint32_t feather) {
  H h(b);
  // The feather is painted before the cap so that the cap hides its lower end.
  int fm = r.mat(feather), m = r.mat(c, 2);
  r.poly({{h.C - 1, h.T + 1},
          {h.C - 4 * h.s, h.T - 8 * h.s},
          {h.C - 2.5 * h.s, h.T - 8.5 * h.s},
          {h.C + 1.5, h.T + 1}},
         fm);
  r.poly({{h.C - h.R - 1.5, h.T + 4 * h.s},
          {h.C - h.R * 0.3, h.T - 3 * h.s},
          {h.C + h.R * 0.6, h.T - 1.5 * h.s},
          {h.C + h.R + 5 * h.s, h.T + 1.5 * h.s},
          {h.C + h.R + 1, h.T + 4 * h.s}},
         m);
  r.line(iround(h.C - h.R - 1), iround(h.T + 3.5 * h.s), iround(h.C + h.R + 1),
         iround(h.T + 3.5 * h.s), m, kDark);
}

void space_helmet_back(Rig& r, const Body& b, uint32_t glass) {
  H h(b);
  int gm = r.mat(glass, 1);
  // This is an ordinary opaque shape, so it has to be painted before the head; painted later it
  // would cover the face.
  r.ellipse(h.C, h.cy - 0.5, h.R + 3 * h.s, h.ry + 3 * h.s, gm);
}

void space_helmet_front(Rig& r, const Body& b, uint32_t ring) {
  H h(b);
  int rm = r.mat(ring, 1);
  r.rect(iround(h.C - h.R * 0.9), iround(h.cy + h.ry + 0.5 * h.s), iround(h.C + h.R * 0.9) - 1,
         iround(h.cy + h.ry + 2.5 * h.s), rm);
  // Glint on the glass.
  double cx = h.C - h.R * 0.7, cy = h.T + 0.5;
  // The glint climbs to the right in steps. With cx = 8 and cy = 5 its pixels are (8, 6), (9, 6),
  // (10, 5) and (10, 4).
  for (int i = 0; i < 4; ++i)
    r.detail(iround(cx + i * 0.8), iround(cy - i * 0.2 + (i > 1 ? 0 : 1)), rgb(0xffffff, 210));
  r.detail(iround(h.C - h.R - 1), iround(h.cy), rgb(0xffffff, 150));
  r.px(iround(h.C + h.R * 0.5), iround(h.T - 3.5 * h.s), rm);
}

void laurel(Rig& r, const Body& b, uint32_t c) {
  H h(b);
  int m = r.mat(c, 1);
  for (int side : {-1, 1})
    for (int i = 0; i < 5; ++i) {
      // Rows count downwards, so the negative sines of these angles lift the leaves. At 200
      // degrees the cosine is -0.94, which the minus sign below turns into 0.94 of the half width
      // on the side being drawn.
      double a = (200 + i * 30) * 3.14159265 / 180;  // around the crown from the ear to the top
      double x = h.C + side * std::cos(a) * -(h.R + 0.5), y = h.cy - 1 + std::sin(a) * (h.ry + 0.2);
      r.ellipse(x, y, 1.6 * h.s, 1.1 * h.s, m);
    }
}

void jester(Rig& r, const Body& b, uint32_t c1, uint32_t c2, uint32_t bell) {
  H h(b);
  int m1 = r.mat(c1, 2), m2 = r.mat(c2, 2), bm = r.mat(bell);
  r.poly({{h.C - h.R, h.T + 4},
          {h.C, h.T},
          {h.C - h.R * 0.6, h.T - 4 * h.s},
          {h.C - h.R - 5 * h.s, h.T - 2 * h.s},
          {h.C - h.R - 5.5 * h.s, h.T + 3 * h.s}},
         m1);
  r.poly({{h.C + h.R, h.T + 4},
          {h.C, h.T},
          {h.C + h.R * 0.6, h.T - 4 * h.s},
          {h.C + h.R + 5 * h.s, h.T - 2 * h.s},
          {h.C + h.R + 5.5 * h.s, h.T + 3 * h.s}},
         m2);
  r.rows(-1000, iround(h.T + 3.5 * h.s));
  r.ellipse(h.C, h.T + 4 * h.s, h.R + 0.8, 5.5 * h.s, m2);
  r.all_rows();
  // The dome was painted whole in m2, and now its left half is recoloured. Stopping at cl - 1 puts
  // the colour change on the centre line and leaves the right horn alone.
  r.clip(m2);
  r.rect(0, 0, h.cl - 1, iround(h.T + 3.5 * h.s), m1);
  r.unclip();
  r.rect(iround(h.C - h.R - 0.8), iround(h.T + 3 * h.s), iround(h.C + h.R + 0.8) - 1,
         iround(h.T + 4 * h.s), bm);
  r.ellipse(h.C - h.R - 5.5 * h.s, h.T + 3.5 * h.s, 1.5 * h.s, 1.5 * h.s, bm);
  r.ellipse(h.C + h.R + 5.5 * h.s, h.T + 3.5 * h.s, 1.5 * h.s, 1.5 * h.s, bm);
}

void nemes_back(Rig& r, const Body& b, uint32_t c1, uint32_t c2) {
  H h(b);
  int m1 = r.mat(c1), m2 = r.mat(c2);
  r.poly({{h.C - h.R - 1, h.T + 3},
          {h.C + h.R + 1, h.T + 3},
          {h.C + h.R + 3 * h.s, b.torso_top + 5 * h.s},
          {h.C - h.R - 3 * h.s, b.torso_top + 5 * h.s}},
         m1);
  r.ellipse(h.C, h.cy - 1, h.R + 1.5, h.ry + 1, m1);
  r.clip(m1);
  // Every third row from the top of the frame is a stripe. nemes_front counts the same way, so the
  // stripes of both layers line up across the head.
  for (int y = 0; y < b.h; y += 3) r.rect(0, y, b.w, y, m2);
  r.unclip();
}

void nemes_front(Rig& r, const Body& b, uint32_t c1, uint32_t c2, uint32_t band) {
  H h(b);
  int m1 = r.mat(c1), m2 = r.mat(c2), bm = r.mat(band);
  r.rows(-1000, iround(h.T + 3 * h.s));
  // The ellipse matches the one in nemes_back, so the cloth over the brow continues the outline
  // behind the head.
  r.ellipse(h.C, h.cy - 1, h.R + 1.5, h.ry + 1, m1);
  r.all_rows();
  // This m1 is a new material, separate from the back cloth's, so the stripes here touch only the
  // part just painted.
  r.clip(m1);
  for (int y = 0; y < b.h; y += 3) r.rect(0, y, b.w, y, m2);
  r.unclip();
  r.rect(iround(h.C - h.R - 1), iround(h.T + 3 * h.s), iround(h.C + h.R + 1) - 1,
         iround(h.T + 3.8 * h.s), bm);
  // The cobra at the brow.
  r.ellipse(h.C, h.T + 1.5 * h.s, 1.4 * h.s, 2 * h.s, bm);
}

void tiara(Rig& r, const Body& b, uint32_t gold, uint32_t gem) {
  H h(b);
  int m = r.mat(gold, 1, true);
  // The height stays fractional and is rounded at each use, so the band, side pixels and gem each
  // land on their nearest row.
  double y = h.T + 1.2 * h.s;
  r.rect(iround(h.C - h.R * 0.7), iround(y), iround(h.C + h.R * 0.7) - 1, iround(y), m);
  r.poly({{h.C - 3 * h.s, y + 0.5}, {h.C + 3 * h.s, y + 0.5}, {h.C, y - 4 * h.s}}, m);
  r.px(iround(h.C - h.R * 0.45), iround(y - 1), m),
      r.px(iround(h.C + h.R * 0.45) - 1, iround(y - 1), m);
  r.detail(h.cl - 1, iround(y - 1.2 * h.s), rgb(gem)),
      r.detail(h.cl, iround(y - 1.2 * h.s), rgb(gem));
  r.detail(h.cl - 1, iround(y - 2.2 * h.s), rgb(0xffffff));
}

void ninja_hood(Rig& r, const Body& b, uint32_t c, uint32_t skin) {
  H h(b);
  int m = r.mat(c, 2), sm = r.mat(skin);
  // Tails of the knot flutter behind.
  r.poly({{h.C + h.R - 1, h.T + 3},
          {h.C + h.R + 6 * h.s, h.T + 1 * h.s},
          {h.C + h.R + 5 * h.s, h.T + 3 * h.s},
          {h.C + h.R, h.T + 5}},
         m);
  r.poly({{h.C + h.R - 1, h.T + 4},
          {h.C + h.R + 5 * h.s, h.T + 5.5 * h.s},
          {h.C + h.R + 3 * h.s, h.T + 6.5 * h.s},
          {h.C + h.R, h.T + 6}},
         m);
  // The hood covers the whole head, so the eye slot is painted back on top in a skin material of
  // its own. The slot is four rows high, from ey - 1 to ey + 2.
  r.ellipse(h.C, h.cy, h.R + 0.8, h.ry + 0.8, m);
  int ey = iround(h.cy + 0.5);
  r.rect(iround(h.C - h.R + 1.5), ey - 1, iround(h.C + h.R - 1.5) - 1, ey + 2, sm);
  r.rect(iround(h.C - h.R * 0.8), iround(h.T + 2 * h.s), iround(h.C + h.R * 0.8) - 1,
         iround(h.T + 3 * h.s), r.mat(0xd84040, 1, true));
}

}  // namespace art::market
