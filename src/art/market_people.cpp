// The customers: townsfolk who come to the farm gate, one frame each of sCustomer.
#include <cmath>
#include <functional>

#include "art/market_build.h"
#include "art/market_figures.h"
#include "art/market_hats.h"

namespace art::market {

namespace {
using namespace pal;
// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3; a bare int() cast would cut both
// toward zero and shift props against the hand.
int iround(double v) {
  return int(std::lround(v));
}

// Built downward from the hand: the body spans hy + 1.5 to hy + 10.5, and the tail starts at hy +
// 10, so the two overlap by half a pixel and no gap opens. The short line ends at hy + 2, just
// inside the body's top, which keeps the fish hanging from the hand.
void fish(Rig& r, const Body& b) {
  auto [hx, hy] = right_hand(b, true);
  int m = r.mat(0x7ab8d8, 1), fm = r.mat(0x5a90b8);
  r.ellipse(hx + 1, hy + 6, 2.2, 4.5, m);
  r.poly({{hx - 1, hy + 10}, {hx + 3, hy + 10}, {hx + 3.5, hy + 13}, {hx - 1.5, hy + 13}}, fm);
  r.detail(iround(hx), iround(hy + 3), kInk);
  r.line(iround(hx + 1), iround(hy), iround(hx + 1), iround(hy + 2), r.mat(0x8a6a4a, 1, true));
}

void rolling_pin(Rig& r, const Body& b) {
  auto [hx, hy] = right_hand(b, true);
  int m = r.mat(0xd8a868);
  // The barrel is three pixels wide; the one-pixel rect after it runs two rows further at each end
  // and leaves the handles showing.
  r.rect(iround(hx) - 1, iround(hy - 7), iround(hx) + 1, iround(hy + 2), m);
  r.rect(iround(hx), iround(hy - 9), iround(hx), iround(hy + 4), m);
}

void flower(Rig& r, const Body& b, uint32_t petal) {
  auto [hx, hy] = right_hand(b, true);
  int sm = r.mat(0x4a9a3a, 1, true), pm = r.mat(petal), cm = r.mat(0xf8d848, 1, true);
  r.line(iround(hx), iround(hy), iround(hx), iround(hy - 5), sm);
  // Only the first offset names std::pair. The list's element type is deduced from it, and the
  // bare braces after it convert to that type.
  for (auto [dx, dy] : {std::pair{-1.5, 0.0}, {1.5, 0.0}, {0.0, -1.5}, {0.0, 1.5}})
    r.ellipse(hx + 0.5 + dx, hy - 7 + dy, 1.3, 1.3, pm);
  // The centre goes on after the petals, at the point they surround, so they can't cover it.
  r.px(iround(hx), iround(hy - 7), cm);
}

void basket(Rig& r, const Body& b) {
  // Placed from the torso's edge rather than from a hand, so a wider torso_hw pushes the basket
  // outward with it.
  double x = b.cx - b.torso_hw - 3, y = b.torso_bot - 2;
  int m = r.mat(0xc08a48), fm = r.mat(0xd84a3a, 1);
  // The produce is drawn before the basket: it reaches down to about y - 0.5, and the rim at y - 1
  // then hides its lower edge.
  r.ellipse(x + 1, y - 2, 2, 1.5, fm);
  r.ellipse(x - 1.5, y - 1.5, 1.8, 1.5, r.mat(0x6ab848, 1));
  r.poly({{x - 4, y - 1}, {x + 4, y - 1}, {x + 3, y + 4}, {x - 3, y + 4}}, m);
  // The weave is a dark dot on every second column; with x = 10 the dots fall on 7, 9, 11 and 13.
  for (int xx = iround(x - 3); xx <= iround(x + 3); xx += 2) r.px(xx, iround(y + 1), m, kDark);
}

void cat_face(Rig& r, const Body& b) {
  int cl = b.cl(), ey = iround(b.head_cy + 0.5);
  Rgba ink = kInk, nose = rgb(0xf07a8a), iris = rgb(0x8ad048), wh = rgb(0x6a5058);
  // Big green eyes with slit pupils.
  for (int x0 : {cl - 5, cl + 3}) {
    // Both eyes use the same offsets from x0, so the pattern is repeated, not mirrored. Each fills
    // a block two wide and three high, with four iris pixels and two of ink.
    r.detail(x0, ey - 1, iris), r.detail(x0 + 1, ey - 1, iris), r.detail(x0, ey, iris),
        r.detail(x0 + 1, ey + 1, iris);
    r.detail(x0 + 1, ey, ink), r.detail(x0, ey + 1, ink);
  }
  r.detail(cl - 1, ey + 2, nose), r.detail(cl, ey + 2, nose);
  r.detail(cl - 2, ey + 3, ink), r.detail(cl - 1, ey + 4, ink), r.detail(cl, ey + 4, ink),
      r.detail(cl + 1, ey + 3, ink);
  // Whiskers reach past the cheeks.
  for (int side : {-1, 1}) {
    // The face's middle lies between columns cl - 1 and cl, so the mirror of cl - 6 is cl + 5.
    int x0 = side < 0 ? cl - 6 : cl + 5;
    // The upper whisker bends: k = 0 and 1 sit on row ey + 2, k = 2 and 3 one row higher. The
    // lower one stays level on ey + 4.
    for (int k = 0; k < 4; ++k)
      r.detail(x0 + side * k, ey + 2 - (k > 1 ? 1 : 0), wh), r.detail(x0 + side * k, ey + 4, wh);
  }
}

Image farmer() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  legs(r, b, denim, leather, true);
  torso(r, b, red);
  // Plaid checks on the shirt.
  int sm = r.at(b.cl(), b.torso_top + 2);
  // The check lines run across the whole canvas, and this clip to the shirt's material is what
  // cuts them to its shape. The material is read back from a torso pixel, so torso() must come
  // first and overalls() later.
  r.clip(sm);
  for (int y = b.torso_top + 1; y <= b.torso_bot; y += 3) r.rect(0, y, b.w, y, sm, kDark);
  for (int x = b.cl() - 6; x <= b.cl() + 6; x += 3) r.rect(x, 0, x, b.h, sm, kDark);
  // Without this, the overalls and everything after them would stay limited to shirt pixels.
  r.unclip();
  overalls(r, b, denim);
  arms(r, b, red, skin2);
  head(r, b, skin2);
  face(r, b, skin2, Eyes::Dots, Mouth::Smile);
  hair_short(r, b, brown);
  hat_straw(r, b, straw, red);
  return r.render();
}

Image farm_girl() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  legs(r, b, skin1, 0x8a4a2a);
  torso(r, b, green, 1.5);
  apron(r, b, white);
  arms(r, b, green, skin1);
  basket(r, b);
  pigtails(r, b, ginger, yellow);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Dots, Mouth::Grin);
  // Freckles.
  r.detail(b.cl() - 5, 19, rgb(0xd0885a)), r.detail(b.cl() + 4, 19, rgb(0xd0885a));
  hair_short(r, b, ginger);
  headscarf(r, b, red, white);
  return r.render();
}

Image chef() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  legs(r, b, black, black);
  torso(r, b, white);
  buttons(r, b, 0x9a9aa8, 3);
  collar(r, b, red);
  arms(r, b, white, skin2);
  head(r, b, skin2);
  face(r, b, skin2, Eyes::Happy, Mouth::Smile);
  moustache(r, b, dark_hair, true);
  hair_side(r, b, dark_hair);
  hat_toque(r, b, white, 7);
  return r.render();
}

Image grandma() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  legs(r, b, skin1, 0x6a3a5a);
  torso(r, b, pink, 2);
  {  // cardigan over the dress
    int m = r.mat(purple);
    double C = b.cx, hw = b.torso_hw;
    // The panels reach a pixel past the torso at the hem. Clipping to any material, not just the
    // dress, keeps them on what is already drawn.
    r.clip(Rig::kAnyMat);
    // The front opening widens on the way down, from 2 pixels at the shoulders to 3 at the hem,
    // which stops 4 above the torso's bottom so the dress shows below.
    r.poly({{C - hw, double(b.torso_top)},
            {C - 1, double(b.torso_top)},
            {C - 1.5, b.torso_bot - 4.0},
            {C - hw - 1, b.torso_bot - 4.0}},
           m);
    r.poly({{C + hw, double(b.torso_top)},
            {C + 1, double(b.torso_top)},
            {C + 1.5, b.torso_bot - 4.0},
            {C + hw + 1, b.torso_bot - 4.0}},
           m);
    r.unclip();
  }
  // Sleeves take the cardigan's purple, not the dress's pink.
  arms(r, b, purple, skin1);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Glasses, Mouth::Smile);
  hair_bun(r, b, grey);
  return r.render();
}

Image kid() {
  Body b = customer_body();
  // These edits must come before any part is drawn, since the parts read their places from b.
  // torso_bot and foot_y stay put, so the torso loses a row and the feet keep their ground line.
  b.head_cy += 1;  // a little shorter
  b.torso_top += 1;
  Rig r(b.w, b.h);
  legs(r, b, skin2, 0xe04848);
  {  // shorts
    int m = r.mat(0x4a8a5a);
    // Starts one row above torso_bot and is drawn before the shirt, so the shirt's hem overlaps
    // the waistband.
    r.rect(b.cl() - 6, b.torso_bot - 1, b.cl() + 5, b.torso_bot + 2, m);
  }
  torso(r, b, yellow);
  {  // a stripe across the tee
    int m = r.at(b.cl(), b.torso_top + 4);
    r.clip(m);
    r.rect(0, b.torso_top + 5, b.w, b.torso_top + 6, m, kDark);
    r.unclip();
  }
  arms(r, b, yellow, skin2, true);
  head(r, b, skin2);
  face(r, b, skin2, Eyes::Wide, Mouth::Grin);
  hair_short(r, b, brown);
  hat_cap(r, b, blue, 0x2a4a9a);
  // A lollipop.
  auto [hx, hy] = right_hand(b, true);
  r.line(iround(hx), iround(hy), iround(hx), iround(hy - 4), r.mat(white, 1, true));
  // The candy reaches down to hy - 3.6 and covers the stick's tip at hy - 4.
  r.ellipse(hx + 0.5, hy - 6, 2.4, 2.4, r.mat(0xf070a8, 1));
  r.detail(iround(hx), iround(hy - 7), rgb(0xffffff));
  return r.render();
}

Image baker() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x6a4a3a, 0x3a2a2a);
  torso(r, b, 0xe88a6a, 1);
  apron(r, b, white);
  arms(r, b, 0xe88a6a, skin4, true);
  rolling_pin(r, b);
  head(r, b, skin4);
  face(r, b, skin4, Eyes::Happy, Mouth::Open);
  hair_short(r, b, dark_hair);
  beanie(r, b, white, white);
  // A dab of flour on the cheek.
  r.detail(b.cl() + 5, 19, rgb(0xffffff, 200));
  return r.render();
}

Image fisherman() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x3a5a4a, 0x2a3a3a, true);
  torso(r, b, yellow, 1);
  buttons(r, b, 0x8a6a20, 3);
  arms(r, b, yellow, skin3, true);
  fish(r, b);
  head(r, b, skin3);
  beard(r, b, grey);
  face(r, b, skin3, Eyes::Dots, Mouth::Smile, false);
  hair_short(r, b, grey);
  hat_bucket(r, b, yellow);
  return r.render();
}

Image robot() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  // The robot uses the shared Body only for measurements and draws its own parts. Columns mirror
  // as cl - k to cl + k - 1: the left leg's cl - 5 to cl - 3 becomes cl + 2 to cl + 4.
  int steel_m = r.mat(steel, 1), dark_m = r.mat(0x6a7488, 1), screen = r.mat(0x243040, 1, true);
  int cl = b.cl();
  // Legs: pistons.
  r.rect(cl - 5, b.torso_bot, cl - 3, b.foot_y - 2, dark_m);
  r.rect(cl + 2, b.torso_bot, cl + 4, b.foot_y - 2, dark_m);
  r.rect(cl - 6, b.foot_y - 1, cl - 2, b.foot_y, steel_m);
  r.rect(cl + 1, b.foot_y - 1, cl + 5, b.foot_y, steel_m);
  // Body: a box with a dial.
  r.rect(cl - 7, b.torso_top, cl + 6, b.torso_bot, steel_m);
  r.rect(cl - 4, b.torso_top + 3, cl + 3, b.torso_top + 8, dark_m);
  r.detail(cl - 3, b.torso_top + 4, rgb(0xf05050)),
      r.detail(cl - 1, b.torso_top + 4, rgb(0xf8d048)),
      r.detail(cl + 1, b.torso_top + 4, rgb(0x60e070));
  r.detail(cl - 2, b.torso_top + 6, rgb(0x9ad8f8)),
      r.detail(cl - 1, b.torso_top + 6, rgb(0x9ad8f8)),
      r.detail(cl, b.torso_top + 6, rgb(0x9ad8f8));
  // Arms: hoses with claws.
  r.rect(cl - 10, b.torso_top + 1, cl - 8, b.torso_bot - 3, dark_m);
  r.rect(cl + 7, b.torso_top + 1, cl + 9, b.torso_bot - 3, dark_m);
  r.rect(cl - 11, b.torso_bot - 3, cl - 8, b.torso_bot - 1, steel_m);
  r.rect(cl + 7, b.torso_bot - 3, cl + 10, b.torso_bot - 1, steel_m);
  // Head: a rounded box with a screen face and an antenna.
  r.rect(cl - 1, 3, cl, 7, dark_m);
  r.ellipse(b.cx, 3, 2, 2, r.mat(0xf05848, 1));
  r.rect(cl - 2, b.torso_top - 2, cl + 1, b.torso_top, dark_m);
  // The ellipse gives the domed top and bottom, rows 7.5 to 21.5, and the rect after it squares
  // the sides between rows 10 and 19. These rows are fixed, so a change to the body's head_cy
  // would not move this head.
  r.ellipse(b.cx, 14.5, 8, 7, steel_m);
  r.rect(cl - 8, 10, cl + 7, 19, steel_m);
  r.rect(cl - 6, 11, cl + 5, 18, screen);
  Rgba glow = rgb(0x7af0ff);
  for (int x : {cl - 4, cl - 3, cl + 2, cl + 3}) r.detail(x, 13, glow), r.detail(x, 14, glow);
  r.detail(cl - 2, 16, glow), r.detail(cl - 1, 17, glow), r.detail(cl, 17, glow),
      r.detail(cl + 1, 16, glow);
  r.rect(cl - 10, 13, cl - 9, 16, dark_m), r.rect(cl + 8, 13, cl + 9, 16, dark_m);
  return r.render();
}

Image cat_person() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x4a6aa8, 0xf4f0e8);
  {  // tail, curling up behind
    int m = r.mat(orange);
    // Drawn before the torso, which then covers the tail's root at cl - 7. The second stroke
    // starts where the first ends, so move both points together.
    r.line(b.cl() - 7, b.torso_bot - 1, b.cl() - 11, b.torso_bot - 6, m, kAuto, 2);
    r.line(b.cl() - 11, b.torso_bot - 6, b.cl() - 10, b.torso_bot - 10, m, kAuto, 2);
  }
  torso(r, b, teal);
  {  // hoodie pocket
    int m = r.at(b.cl(), b.torso_top + 4);
    r.rect(b.cl() - 4, b.torso_bot - 5, b.cl() + 3, b.torso_bot - 3, m, kDark);
  }
  arms(r, b, teal, orange);
  cat_ears(r, b, orange, 0xf4a0a8);
  head(r, b, orange, false);
  {  // stripes of fur on the brow
    // Reads the fur's material from the finished head, so the stripes are a darker tone of the
    // same fur.
    int m = r.at(b.cl(), 12);
    r.px(b.cl() - 1, 9, m, kDark), r.px(b.cl() - 1, 10, m, kDark), r.px(b.cl() + 1, 9, m, kDark),
        r.px(b.cl() - 3, 10, m, kDark), r.px(b.cl() + 2, 10, m, kDark);
    r.ellipse(b.cx, 19.5, 3, 1.8, r.mat(0xfbe6cc, 0, true));
  }
  cat_face(r, b);
  return r.render();
}

Image postie() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  // Long hair comes in two parts: this one goes first so that body and head cover it, and
  // hair_fringe() follows once the face is done.
  hair_long_back(r, b, blonde);
  legs(r, b, navy, 0x3a2a2a);
  torso(r, b, 0x4a9ad0);
  sash(r, b, leather);
  arms(r, b, 0x4a9ad0, skin1, true);
  {  // a letter held up
    auto [hx, hy] = right_hand(b, true);
    int m = r.mat(white, 1);
    r.rect(iround(hx) - 2, iround(hy - 6), iround(hx) + 3, iround(hy - 2), m);
    r.detail(iround(hx), iround(hy - 4), rgb(0xe04848));
  }
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Dots, Mouth::Open);
  hair_fringe(r, b, blonde);
  beanie(r, b, red, white);
  return r.render();
}

Image gardener() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x7a5a3a, 0x4a3a2a, true);
  torso(r, b, cream);
  {  // a green vest
    int m = r.mat(forest);
    double C = b.cx, hw = b.torso_hw;
    r.clip(Rig::kAnyMat);
    // The inner edge starts 4 rows below the outer one, which cuts a V neck, and the hem slopes
    // from torso_bot - 2 at the middle to torso_bot + 1 at the side.
    r.poly({{C - hw - 1, double(b.torso_top)},
            {C - 1, b.torso_top + 4.0},
            {C - 1, b.torso_bot - 2.0},
            {C - hw - 1, b.torso_bot + 1.0}},
           m);
    r.poly({{C + hw + 1, double(b.torso_top)},
            {C + 1, b.torso_top + 4.0},
            {C + 1, b.torso_bot - 2.0},
            {C + hw + 1, b.torso_bot + 1.0}},
           m);
    r.unclip();
  }
  arms(r, b, cream, skin1, true);
  flower(r, b, 0xf06a9a);
  head(r, b, skin1);
  // No mouth is drawn; the moustache takes its place.
  face(r, b, skin1, Eyes::Happy, Mouth::None);
  moustache(r, b, white);
  hair_side(r, b, white);
  return r.render();
}

Image lady() {
  Body b = customer_body();
  Rig r(b.w, b.h);
  hair_long_back(r, b, dark_hair);
  legs(r, b, skin3, 0xd04a6a);
  torso(r, b, 0xe85a8a, 2.5);
  belt(r, b, white, gold);
  arms(r, b, 0xe85a8a, skin3);
  head(r, b, skin3);
  face(r, b, skin3, Eyes::Dots, Mouth::Smile);
  hair_fringe(r, b, dark_hair);
  {  // a flower in her hair
    int m = r.mat(0xf8e060, 1), pm = r.mat(white, 1);
    // Tied to the head's own radius and top, one pixel in from the side and 3 rows down, and drawn
    // after the hair so it sits on top.
    double x = b.cx + b.head_rx - 1, y = b.head_top() + 3;
    r.ellipse(x, y, 2.5, 2.5, pm);
    r.ellipse(x, y, 1, 1, m);
  }
  return r.render();
}

}  // namespace

std::vector<Image> customer_frames() {
  std::vector<Image> out;
  // List order is the frame number: farmer is 0 and lady is 11. Inserting or moving an entry
  // renumbers those behind it. The functions share one signature, which lets the list hold them as
  // plain function pointers.
  for (auto f : {farmer, farm_girl, chef, grandma, kid, baker, fisherman, robot, cat_person, postie,
                 gardener, lady})
    out.push_back(f());
  return out;
}

}  // namespace art::market
