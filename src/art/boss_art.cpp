// The 26 bosses, one frame of sBoss each: frame n - 1 is the visitor who asks for crop n, and
// each one carries a hint of that crop in its colours or in its hands.
#include <cmath>

#include "art/market_build.h"
#include "art/market_figures.h"
#include "art/market_hats.h"

namespace art::market {

namespace {
using namespace pal;
// Rounds to the nearest pixel, halves going away from zero, so 2.5 gives 3 and -2.5 gives -3. Body
// positions are fractional while rectangles, lines and details take whole columns and rows, so
// shapes that must meet should be rounded the same way.
int iround(double v) {
  return int(std::lround(v));
}

// A staff, lance or stick held upright in the raised right hand.
int stick(Rig& r, const Body& b, double up, double down, uint32_t c, int width = 2) {
  // The `true` must match the last argument the bosses give arms(), so that the stick stands in
  // the hand as it was drawn.
  auto [hx, hy] = right_hand(b, true);
  int m = r.mat(c, 1);
  // Both ends of the rectangle are painted. A width of 2 starts one column left of the hand and
  // covers iround(hx) - 1 and iround(hx); a width of 1 has width / 2 == 0 and covers iround(hx)
  // alone. Either way the last column is iround(hx), which is why a flag or blade can start at one
  // more than that.
  int x = iround(hx) - width / 2;
  r.rect(x, iround(hy - up), x + width - 1, iround(hy + down), m);
  // The material is handed back so that a caller can extend the stick in the same one, as the
  // pharaoh does for the hook of his crook.
  return m;
}
// Gives the point where a stick drawn with the same `up` ends. It draws nothing, so callers may
// ask for it before calling stick(), but both calls must get the same number or the ornament
// floats off the tip. Rows grow downwards, hence the minus.
std::pair<double, double> top_of_stick(const Body& b, double up) {
  auto [hx, hy] = right_hand(b, true);
  return {hx, hy - up};
}
// Re-paints the raised hand over whatever it holds.
void grip(Rig& r, const Body& b, uint32_t skin) {
  // Call this after the held thing is painted, since it works by covering the middle of it. Give
  // it the hand colour that arms() got, or the hand changes colour where it grips: the knight
  // passes his gauntlet grey, not his skin.
  auto [hx, hy] = right_hand(b, true);
  r.ellipse(hx, hy, 2.4, 2.2, r.mat(skin));
}
// Black tips on the white lining of a royal cape.
void ermine(Rig& r, const Body& b) {
  // Finds the lining by reading back the material at a pixel near the cape's lower right edge.
  // This has to run straight after cape(), because a robe painted first could own that pixel and
  // the spots would land on the robe instead.
  int lining = r.at(b.cl() + iround(b.torso_hw), b.foot_y - 3);
  int spot = r.mat(0x2b1b2a, 1, true);
  r.clip(lining);
  // Rows are 4 apart, so y / 4 goes up by one each time and the shift alternates between 0 and 2:
  // row 24 has spots at 2, 6, 10 and row 28 at 4, 8, 12. Stopping before b.w - 2 leaves room for
  // that shift inside the picture.
  for (int y = b.torso_top + 5; y < b.foot_y; y += 4)
    for (int x = 2; x < b.w - 2; x += 4) r.px(x + (y / 4) % 2 * 2, y, spot);
  // Without this the robe and all that follows would stay confined to the lining.
  r.unclip();
}
// A round crop held in the left hand, low at the side.
void held_fruit(Rig& r, const Body& b, uint32_t c, uint32_t leaf) {
  // The centre lies 3 columns outside the torso's left edge, where the left arm hangs. Callers
  // paint the arms first so that the crop covers the hand rather than the other way round.
  double x = b.cx - b.torso_hw - 3, y = b.torso_bot - 4;
  r.ellipse(x, y, 3.4, 3.2, r.mat(c, 1));
  r.rect(iround(x) - 1, iround(y - 4), iround(x) + 1, iround(y - 3), r.mat(leaf, 1, true));
  // A detail takes a finished colour, where the shapes take a material from mat(). Here it is a
  // highlight up and to the left of the centre.
  r.detail(iround(x) - 2, iround(y) - 2, rgb(0xffffff, 200));
}

// Sets the order the other bosses largely follow, from back to front: cape, clothes, arms, the
// held thing, the grip over it, head, face, hair and headwear, with render() last. A later call
// covers an earlier one, so moving a line changes what is hidden. The beard goes on before the
// face so that the mouth is not buried under it, while moustaches elsewhere come after the face.
Image king() {  // tomato
  Body b = boss_body();
  Rig r(b.w, b.h);
  cape(r, b, crimson, white);
  ermine(r, b);
  robe(r, b, red, gold);
  belt(r, b, gold, 0xe84848);
  arms(r, b, red, skin1, true);
  auto [tx, ty] = top_of_stick(b, 12);
  stick(r, b, 12, 8, gold);
  // The centre is 2 above the tip and the radius 3.2, so the tomato reaches 1.2 below the tip and
  // hides the sceptre's end. It must be painted after the stick for that.
  r.ellipse(tx, ty - 2, 3.5, 3.2, r.mat(0xe8402c, 1));  // a tomato atop the sceptre
  r.rect(iround(tx) - 1, iround(ty - 6), iround(tx), iround(ty - 5), r.mat(green, 1, true));
  grip(r, b, skin1);
  head(r, b, skin1);
  beard(r, b, brown);
  face(r, b, skin1, Eyes::Dots, Mouth::Smile);
  hair_short(r, b, brown);
  crown(r, b, gold, 0xe83a3a, false);
  return r.render();
}

Image chef_de_cuisine() {  // wheat
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, black, black);
  torso(r, b, white, 1);
  {  // double-breasted buttons
    Rgba k = rgb(0x9a9aa8);
    // The figure's middle falls between columns cl() - 1 and cl(), so the mirror of cl() - n is
    // cl() + n - 1: here -4 pairs with +3. The same rule holds for the mirrored parts of the other
    // bosses. The comma keeps both calls in the unbraced loop body, giving pairs on rows 5, 8, 11
    // and 14 below the torso's top.
    for (int i = 0; i < 4; ++i)
      r.detail(b.cl() - 4, b.torso_top + 5 + i * 3, k),
          r.detail(b.cl() + 3, b.torso_top + 5 + i * 3, k);
  }
  collar(r, b, straw);
  arms(r, b, white, skin2, true);
  {  // a sheaf of wheat
    auto [hx, hy] = right_hand(b, true);
    int sm = r.mat(0xc89a38, 1, true), em = r.mat(0xf0c650, 1);
    // Three stems fan out from one point 3 below the hand to 3 left, straight up and 3 right. The
    // ears are centred 11 above the hand and are 3.2 tall to either side, so they reach down to
    // 7.8 above it and overlap the stems' ends at 9.
    for (int i = -1; i <= 1; ++i) {
      r.line(iround(hx), iround(hy + 3), iround(hx + i * 3), iround(hy - 9), sm);
      r.ellipse(hx + i * 3.4, hy - 11, 1.6, 3.2, em);
    }
  }
  grip(r, b, skin2);
  head(r, b, skin2);
  face(r, b, skin2, Eyes::Happy, Mouth::Grin);
  moustache(r, b, dark_hair, true);
  hair_side(r, b, dark_hair);
  hat_toque(r, b, white, 12);
  return r.render();
}

Image sheriff() {  // corn
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, denim, leather, true);
  torso(r, b, yellow);
  {  // leather vest
    int m = r.mat(leather);
    double C = b.cx, hw = b.torso_hw;
    // The two panels reach one or two columns past the torso, so painting is held to pixels that
    // already have a material; otherwise the leather would spill onto the background. The vest
    // comes before arms(), which lets the sleeves lie over its edges.
    r.clip(Rig::kAnyMat);
    // The cast and the `+ 6.0` turn whole rows into doubles, because a braced point does not
    // accept a non-constant int where it needs a double. The slanted front edge leaves a V of
    // shirt at the neck that narrows to a strip 2 wide on either side of the middle.
    r.poly({{C - hw - 1, double(b.torso_top)},
            {C - 2, b.torso_top + 6.0},
            {C - 2, b.torso_bot + 1.0},
            {C - hw - 2, b.torso_bot + 1.0}},
           m);
    r.poly({{C + hw + 1, double(b.torso_top)},
            {C + 2, b.torso_top + 6.0},
            {C + 2, b.torso_bot + 1.0},
            {C + hw + 2, b.torso_bot + 1.0}},
           m);
    r.unclip();
    // The tin star.
    Rgba s = rgb(0xf8e070), sd = rgb(0xc8a040);
    int x = b.cl() - 7, y = b.torso_top + 6;
    // Nine pixels: five across, one above, one below and two feet. The lower three are darker, as
    // if lit from above.
    r.detail(x, y - 1, s), r.detail(x - 1, y, s), r.detail(x, y, s), r.detail(x + 1, y, s),
        r.detail(x, y + 1, sd), r.detail(x - 1, y + 2, sd), r.detail(x + 1, y + 2, sd),
        r.detail(x - 2, y, s), r.detail(x + 2, y, s);
  }
  belt(r, b, leather, gold);
  arms(r, b, yellow, skin3, true);
  {  // an ear of corn held high
    auto [hx, hy] = right_hand(b, true);
    // The ear spans from 11 to 1 above the hand. The two husks are painted after it so that they
    // wrap its sides, with the left tip one row higher than the right.
    r.ellipse(hx, hy - 6, 2.4, 5, r.mat(0xf6d040, 1));
    r.poly({{hx - 3, hy - 1}, {hx - 1, hy - 1}, {hx - 1, hy - 8}}, r.mat(0x6ab040, 1));
    r.poly({{hx + 3, hy - 1}, {hx + 1, hy - 1}, {hx + 1, hy - 7}}, r.mat(0x6ab040, 1));
  }
  grip(r, b, skin3);
  head(r, b, skin3);
  face(r, b, skin3, Eyes::Dots, Mouth::Smile, false);
  moustache(r, b, ginger);
  hair_short(r, b, ginger);
  hat_cowboy(r, b, tan, leather);
  return r.render();
}

Image mayor() {  // potato
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x5a3a2a, black);
  torso(r, b, 0x9a6a40, 1.5);
  collar(r, b, white);
  tie(r, b, red);
  // The sash covers the collar and tie, and the buttons that follow lie on top of it.
  sash(r, b, 0xd83a4a);
  buttons(r, b, gold, 3);
  arms(r, b, 0x9a6a40, skin1, true);
  {  // a walking cane topped with a golden potato
    auto [tx, ty] = top_of_stick(b, 6);
    // Only 6 of the cane stand above the hand and 22 hang below it, so it reads as a cane rather
    // than a staff. The 6 repeats the one given to top_of_stick().
    stick(r, b, 6, 22, 0x4a3026);
    r.ellipse(tx, ty - 1, 2.8, 2.2, r.mat(0xd0a050, 1));
  }
  grip(r, b, skin1);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Dots, Mouth::Smile);
  {  // monocle on the right eye
    int x = b.cl() + 4, y = iround(b.head_cy + 0.5);
    Rgba g = rgb(0xf6c840);
    // The ring is 4 x 4 with an empty 2 x 2 middle at columns x and x + 1, rows y and y + 1, so
    // the eye painted by face() shows through. These lines must therefore stay after face() and
    // leave those four pixels alone.
    for (int dx = -1; dx <= 2; ++dx) r.detail(x + dx, y - 1, g), r.detail(x + dx, y + 2, g);
    r.detail(x - 1, y, g), r.detail(x - 1, y + 1, g), r.detail(x + 2, y, g),
        r.detail(x + 2, y + 1, g);
    // The chain hangs from the ring's lower right corner: the ring ends at (x + 2, y + 2) and the
    // chain runs on from y + 3 to y + 7.
    for (int k = 0; k < 5; ++k) r.detail(x + 2, y + 3 + k, rgb(0xd8b040));
  }
  moustache(r, b, grey, true);
  hair_side(r, b, grey);
  hat_top(r, b, black, red, 10);
  return r.render();
}

Image knight() {  // carrot
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, steel, 0x7a8496, true);
  torso(r, b, steel, 1);
  {  // an orange tabard with a green carrot-top cross
    int m = r.mat(orange);
    // Two clips in turn: the tabard may fall on whatever is already painted, then the cross is
    // held to the tabard's own material. Each is lifted again so that the arms and lance are not
    // cut off.
    r.clip(Rig::kAnyMat);
    r.rect(b.cl() - 6, b.torso_top + 2, b.cl() + 5, b.torso_bot + 1, m);
    r.unclip();
    int g = r.mat(0x5aa040, 1, true);
    r.clip(m);
    r.rect(b.cl() - 1, b.torso_top + 3, b.cl(), b.torso_bot - 2, g);
    r.rect(b.cl() - 4, b.torso_top + 7, b.cl() + 3, b.torso_top + 8, g);
    r.unclip();
  }
  arms(r, b, steel, 0x8a94a8, true);
  {  // a carrot-tipped lance
    auto [tx, ty] = top_of_stick(b, 14);
    stick(r, b, 14, 20, 0xa8783a);
    // The carrot points upwards, 5 wide at its base and 9 tall. Its leaves spread below the base,
    // from 4 to 6 wide, and cover the top of the shaft.
    r.poly({{tx - 2.5, ty + 1}, {tx + 2.5, ty + 1}, {tx, ty - 8}}, r.mat(orange, 1));
    r.poly({{tx - 2, ty + 1}, {tx + 2, ty + 1}, {tx + 3, ty + 4}, {tx - 3, ty + 4}},
           r.mat(green, 1));
  }
  grip(r, b, 0x8a94a8);
  head(r, b, skin1);
  // There is no call to face() for this boss; the helm goes straight over the bare head.
  helm_knight(r, b, steel, orange);
  return r.render();
}

Image wizard() {  // eggplant
  Body b = boss_body();
  Rig r(b.w, b.h);
  robe(r, b, purple, gold);
  {  // stars on the robe
    Rgba s = rgb(0xf8e080);
    // Only the first pair names its type. The plain braces after it have no type of their own and
    // are converted to it, so the first must stay spelled out. The stars are at fixed picture
    // positions, not offsets from the body, and do not follow if its proportions change.
    for (auto [x, y] : {std::pair{18, 38}, {29, 44}, {16, 49}, {31, 51}, {23, 52}}) {
      // Each star is a plus sign: a full centre with four fainter neighbours. The one at (18, 38)
      // also touches columns 17 and 19 and rows 37 and 39.
      r.detail(x, y, s), r.detail(x - 1, y, rgb(0xf8e080, 140)),
          r.detail(x + 1, y, rgb(0xf8e080, 140)), r.detail(x, y - 1, rgb(0xf8e080, 140)),
          r.detail(x, y + 1, rgb(0xf8e080, 140));
    }
  }
  arms(r, b, purple, skin1, true);
  {
    auto [tx, ty] = top_of_stick(b, 14);
    stick(r, b, 14, 24, 0x8a5a34);
    // An eggplant-purple orb glowing on top.
    r.ellipse(tx, ty - 3, 3.6, 3.6, r.mat(0x6a3a9a, 1));
    r.rect(iround(tx) - 2, iround(ty - 8), iround(tx) + 1, iround(ty - 7),
           r.mat(0x5aa040, 1, true));
    r.detail(iround(tx) - 2, iround(ty - 4), rgb(0xe8c8ff)),
        r.detail(iround(tx) - 1, iround(ty - 5), rgb(0xffffff));
  }
  grip(r, b, skin1);
  head(r, b, skin1);
  beard(r, b, white);
  face(r, b, skin1, Eyes::Sleepy, Mouth::Smile, false);
  hair_side(r, b, white);
  hat_pointy(r, b, purple, gold, 14, 6, 18);
  {  // a moon and star on the hat
    Rgba s = rgb(0xf8e080);
    // Fixed picture rows again, so the moon and star need moving by hand if the shape numbers
    // given to hat_pointy() change.
    r.detail(b.cl() - 2, 5, s), r.detail(b.cl() - 2, 6, s), r.detail(b.cl() - 1, 7, s);
    r.detail(b.cl() + 2, 1, s);
  }
  return r.render();
}

Image witch() {  // pumpkin
  Body b = boss_body();
  Rig r(b.w, b.h);
  // Long hair is painted in two halves around the body: this back part first, so that the robe
  // lies over it, and the fringe after the face. The princess is built the same way.
  hair_long_back(r, b, ginger);
  robe(r, b, 0x3a2a4a, orange);
  belt(r, b, orange, gold);
  arms(r, b, 0x3a2a4a, 0xb8dca0, true);
  {  // a broom
    auto [hx, hy] = right_hand(b, true);
    stick(r, b, 10, 16, 0x8a5a34);
    // The bristles start 14 below the hand while the stick runs to 16, so they overlap its last
    // rows and leave no gap. They flare from 2 to 8 wide.
    r.poly({{hx - 1, hy + 14}, {hx + 1, hy + 14}, {hx + 4, hy + 24}, {hx - 4, hy + 24}},
           r.mat(straw, 1));
  }
  grip(r, b, 0xb8dca0);
  held_fruit(r, b, orange, 0x5a8a3a);
  head(r, b, 0xb8dca0);
  face(r, b, 0xb8dca0, Eyes::Dots, Mouth::Grin);
  hair_fringe(r, b, ginger);
  hat_pointy(r, b, 0x3a2a4a, orange, 17, -7, 16);
  return r.render();
}

Image pirate() {  // cucumber
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x6a4a3a, black, true);
  torso(r, b, 0x3a8a4a, 2);
  {  // white shirt ruffle down the front of the green coat
    int m = r.mat(white);
    // The ruffle is clipped to what is painted and goes on before the buttons and belt, which may
    // then cross it.
    r.clip(Rig::kAnyMat);
    r.poly({{b.cx - 3, double(b.torso_top)},
            {b.cx + 3, double(b.torso_top)},
            {b.cx + 1, b.torso_top + 10.0},
            {b.cx - 1, b.torso_top + 10.0}},
           m);
    r.unclip();
  }
  buttons(r, b, gold, 4);
  belt(r, b, black, gold);
  arms(r, b, 0x3a8a4a, skin2, true);
  {  // a cutlass raised
    auto [hx, hy] = right_hand(b, true);
    int m = r.mat(0xd8dce8, 1);
    // The blade leans away to the right, to a point 15 above the hand. The gold guard is laid
    // across its foot, and grip() then covers the middle of both.
    r.poly({{hx - 1, hy}, {hx + 1.5, hy}, {hx + 2.5, hy - 12}, {hx + 0.5, hy - 15}}, m);
    r.rect(iround(hx) - 3, iround(hy) - 1, iround(hx) + 2, iround(hy), r.mat(gold, 1, true));
  }
  grip(r, b, skin2);
  head(r, b, skin2);
  beard(r, b, dark_hair);
  face(r, b, skin2, Eyes::Patch, Mouth::Grin, false);
  hair_short(r, b, dark_hair);
  tricorn(r, b, black, gold);
  return r.render();
}

Image viking() {  // beetroot
  Body b = boss_body();
  Rig r(b.w, b.h);
  cape(r, b, 0x8a6040, 0x6a4a30);
  legs(r, b, 0x6a4a3a, leather, true);
  torso(r, b, 0x9a2a4a, 1);
  belt(r, b, leather, steel);
  arms(r, b, 0x9a2a4a, skin1, true);
  {  // an axe
    auto [tx, ty] = top_of_stick(b, 10);
    stick(r, b, 10, 14, 0x8a5a34);
    // The blade starts one column right of the shaft's last column and widens from 4 tall there to
    // 9 tall at its cutting edge.
    r.poly({{tx + 1, ty - 1}, {tx + 6, ty - 4}, {tx + 6, ty + 5}, {tx + 1, ty + 3}},
           r.mat(steel, 1));
  }
  grip(r, b, skin1);
  // A beetroot on the belt.
  r.ellipse(b.cx - 7, b.torso_bot - 1, 2.5, 2.5, r.mat(0x9a1a4a, 1));
  // The beetroot's top is 3.5 above its centre row's base line at torso_bot, so the two leaf
  // pixels, 4 and 5 above that line, sit directly on it.
  r.px(b.cl() - 8, b.torso_bot - 4, r.mat(0x5aa040, 1, true)),
      r.px(b.cl() - 7, b.torso_bot - 5, r.mat(0x5aa040, 1, true));
  head(r, b, skin1);
  beard(r, b, ginger);
  {  // braids on the beard
    // The same colour as the beard makes the braids look like part of it. Their rows, 33 to 37,
    // are fixed, as are the gold rings on row 36 at each braid's outer column.
    int m = r.mat(ginger);
    r.rect(b.cl() - 3, 33, b.cl() - 2, 37, m), r.rect(b.cl() + 1, 33, b.cl() + 2, 37, m);
    r.detail(b.cl() - 3, 36, rgb(gold)), r.detail(b.cl() + 2, 36, rgb(gold));
  }
  face(r, b, skin1, Eyes::Dots, Mouth::Grin, false);
  hair_short(r, b, ginger);
  helm_viking(r, b, steel, cream);
  return r.render();
}

Image fire_chief() {  // chilli
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x4a3a3a, black, true);
  torso(r, b, 0xd8b060, 1);
  {  // reflective stripes
    // Reads back the coat's material from a pixel on its middle, then clips to it, so stripes
    // drawn right across the picture show on the coat alone. The pixel must still belong to the
    // coat, so nothing may be painted over it before this line. The painter and the samurai mark
    // their clothes in the same way.
    int m = r.at(b.cl(), b.torso_top + 4);
    r.clip(m);
    r.rect(0, b.torso_top + 9, b.w, b.torso_top + 10, r.mat(0xf8f0a0, 1, true));
    r.rect(0, b.torso_bot - 3, b.w, b.torso_bot - 2, r.mat(0xf8f0a0, 1, true));
    r.unclip();
  }
  arms(r, b, 0xd8b060, skin3, true);
  {  // a chilli-red hose nozzle with a flame of a chilli
    auto [hx, hy] = right_hand(b, true);
    r.poly(
        {{hx - 1, hy + 1}, {hx + 2, hy + 1}, {hx + 3, hy - 8}, {hx + 1, hy - 13}, {hx - 1, hy - 6}},
        r.mat(0xe83020, 1));
    r.rect(iround(hx) - 1, iround(hy - 1), iround(hx) + 1, iround(hy + 1),
           r.mat(0x4a9a3a, 1, true));
  }
  grip(r, b, skin3);
  head(r, b, skin3);
  face(r, b, skin3, Eyes::Dots, Mouth::Grin);
  moustache(r, b, black);
  hair_short(r, b, black);
  helmet_fire(r, b, 0xd82a2a, gold);
  return r.render();
}

Image detective() {  // cabbage
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x4a4a3a, black);
  torso(r, b, 0x6a9a4a, 2.5);
  collar(r, b, 0x5a8a3a);
  buttons(r, b, 0x3a4a2a, 3);
  belt(r, b, 0x4a6a30, 0x3a4a2a);
  arms(r, b, 0x6a9a4a, skin1, true);
  {  // magnifying glass
    auto [hx, hy] = right_hand(b, true);
    int hm = r.mat(0x6a4030, 1, true);
    // The handle ends 5 above the hand, which is also the lowest point of the rim: centre 9 above,
    // radius 4.
    r.line(iround(hx), iround(hy), iround(hx + 2), iround(hy - 5), hm, kAuto, 2);
    r.ellipse(hx + 3.5, hy - 9, 4, 4, r.mat(0xc8a040, 1));
    // Painted over the larger gold disc, the glass leaves a rim 1.4 wide.
    r.ellipse(hx + 3.5, hy - 9, 2.6, 2.6, r.mat(0xcdeaf8, 0, true));
    r.detail(iround(hx + 2), iround(hy - 11), rgb(0xffffff));
  }
  grip(r, b, skin1);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Dots, Mouth::Flat);
  hair_short(r, b, brown);
  deerstalker(r, b, 0x7aa85a, 0x4a7a3a);
  return r.render();
}

Image vampire() {  // garlic
  Body b = boss_body();
  Rig r(b.w, b.h);
  cape(r, b, black, 0xb82a3a);
  legs(r, b, black, black);
  torso(r, b, 0x3a2a3a, 1);
  {  // white shirt front and a red gem
    int m = r.mat(white);
    r.clip(Rig::kAnyMat);
    r.poly({{b.cx - 3, double(b.torso_top)},
            {b.cx + 3, double(b.torso_top)},
            {b.cx + 1.5, b.torso_top + 9.0},
            {b.cx - 1.5, b.torso_top + 9.0}},
           m);
    r.unclip();
    r.detail(b.cl() - 1, b.torso_top + 2, rgb(0xe02a3a)),
        r.detail(b.cl(), b.torso_top + 2, rgb(0xe02a3a));
  }
  {  // the high collar of the cape
    // The collar goes over the shirt but before the arms and head, so the head covers its inner
    // edges and it appears to stand behind the face.
    int m = r.mat(black, 1);
    r.poly({{b.cx - 5, b.torso_top + 2.0},
            {b.cx - 15, b.torso_top - 11.0},
            {b.cx - 11, b.torso_top - 11.0},
            {b.cx - 12, b.torso_top + 3.0}},
           m);
    r.poly({{b.cx + 5, b.torso_top + 2.0},
            {b.cx + 15, b.torso_top - 11.0},
            {b.cx + 11, b.torso_top - 11.0},
            {b.cx + 12, b.torso_top + 3.0}},
           m);
    // The red lining lies within the black shape, at most 13.5 from the middle against 15 and
    // topping out 2 rows lower, so a black border stays visible. The right half repeats the left
    // with the signs of x turned.
    int lm = r.mat(0xb82a3a, 1);
    r.poly({{b.cx - 7, b.torso_top + 1.0},
            {b.cx - 13.5, b.torso_top - 9.0},
            {b.cx - 12, b.torso_top - 9.0},
            {b.cx - 10.5, b.torso_top + 1.0}},
           lm);
    r.poly({{b.cx + 7, b.torso_top + 1.0},
            {b.cx + 13.5, b.torso_top - 9.0},
            {b.cx + 12, b.torso_top - 9.0},
            {b.cx + 10.5, b.torso_top + 1.0}},
           lm);
  }
  arms(r, b, 0x3a2a3a, 0xe8e4f0, true);
  {  // a bulb of garlic held at arm's length
    auto [hx, hy] = right_hand(b, true);
    r.ellipse(hx, hy - 4, 3.4, 3.2, r.mat(0xf4f0e0, 1));
    r.poly({{hx - 1, hy - 6}, {hx + 1, hy - 6}, {hx, hy - 9}}, r.mat(0xe8e0c8, 1));
    r.detail(iround(hx) - 1, iround(hy - 4), rgb(0xc8c0b0)),
        r.detail(iround(hx) + 1, iround(hy - 4), rgb(0xc8c0b0));
  }
  grip(r, b, 0xe8e4f0);
  head(r, b, 0xe8e4f0);
  face(r, b, 0xe8e4f0, Eyes::Dots, Mouth::Flat, false);
  {  // fangs
    int my = iround(b.head_cy + 0.5) + 4;
    r.detail(b.cl() - 2, my + 1, rgb(0xffffff)), r.detail(b.cl() + 1, my + 1, rgb(0xffffff));
  }
  {  // slick hair with a widow's peak
    int m = r.mat(0x2a2036);
    // The hair is an ellipse slightly larger than the head, so painted whole it would cover the
    // face. Limiting the rows to those down to 3 above the head's centre leaves a cap; -1000
    // simply means no limit at the top. The limit must be lifted again before the peak and
    // sideburns, which reach lower.
    r.rows(-1000, iround(b.head_cy - 3));
    r.ellipse(b.cx, b.head_cy - 0.5, b.head_rx + 0.8, b.head_ry + 0.6, m);
    r.all_rows();
    r.poly({{b.cx - 3, b.head_cy - 3.5}, {b.cx + 3, b.head_cy - 3.5}, {b.cx, b.head_cy - 0.5}}, m);
    r.rect(b.cl() - 10, iround(b.head_cy - 3), b.cl() - 9, iround(b.head_cy), m);
    r.rect(b.cl() + 8, iround(b.head_cy - 3), b.cl() + 9, iround(b.head_cy), m);
    r.detail(b.cl() - 4, 14, rgb(0x8a7aa8)), r.detail(b.cl() - 3, 14, rgb(0x8a7aa8));
  }
  return r.render();
}

Image professor() {  // celery
  Body b = boss_body();
  Rig r(b.w, b.h);
  robe(r, b, 0x3a4a5a, 0x8ab850);
  collar(r, b, white);
  tie(r, b, 0x8ab850);
  arms(r, b, 0x3a4a5a, skin2, true);
  {  // a pointer stick
    auto [hx, hy] = right_hand(b, true);
    int m = r.mat(0xc89a62, 1, true);
    // The stick leans 3 to the right and ends 14 above the hand; the white tip is the single pixel
    // one row further up.
    r.line(iround(hx), iround(hy), iround(hx + 3), iround(hy - 14), m);
    r.px(iround(hx + 3), iround(hy - 15), r.mat(white, 1, true));
  }
  grip(r, b, skin2);
  // A book under the left arm.
  r.rect(b.cl() - 16, b.torso_bot - 10, b.cl() - 11, b.torso_bot - 3, r.mat(0xb83a3a, 1));
  // The pages are the book's leftmost column, one row short at the top and bottom so that the red
  // cover shows at both ends.
  r.rect(b.cl() - 16, b.torso_bot - 9, b.cl() - 16, b.torso_bot - 4, r.mat(cream, 1, true));
  head(r, b, skin2);
  face(r, b, skin2, Eyes::Glasses, Mouth::Smile);
  moustache(r, b, white);
  hair_side(r, b, white);
  mortarboard(r, b, 0x2a3040, gold);
  return r.render();
}

Image painter() {  // capsicum
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, black, 0x4a3a3a);
  torso(r, b, white, 1);
  {  // sailor stripes
    int m = r.at(b.cl(), b.torso_top + 3);
    r.clip(m);
    // Rows 2, 5, 8 and so on below the torso's top. The material was read before the first stripe,
    // so it makes no difference which rows they cover.
    for (int y = b.torso_top + 2; y <= b.torso_bot; y += 3)
      r.rect(0, y, b.w, y, r.mat(0x3a4a8a, 1, true));
    r.unclip();
  }
  collar(r, b, 0xe83a2a);
  arms(r, b, white, skin1, true);
  {  // a brush in hand and a palette of pepper colours on the other arm
    auto [hx, hy] = right_hand(b, true);
    r.line(iround(hx), iround(hy + 2), iround(hx + 1), iround(hy - 8), r.mat(0x8a5a34, 1, true));
    r.rect(iround(hx), iround(hy - 11), iround(hx) + 1, iround(hy - 9), r.mat(0xe83a2a, 1, true));
    // The palette takes the same place as held_fruit()'s crop, one row higher, and must likewise
    // follow arms().
    double px0 = b.cx - b.torso_hw - 3, py0 = b.torso_bot - 5;
    r.ellipse(px0, py0, 5, 3.6, r.mat(0xe0b878, 1));
    r.detail(iround(px0) - 3, iround(py0) - 1, rgb(0xe83a2a)),
        r.detail(iround(px0) - 1, iround(py0) - 2, rgb(0xf8c83a)),
        r.detail(iround(px0) + 1, iround(py0) - 2, rgb(0x4aa83a)),
        r.detail(iround(px0) + 2, iround(py0), rgb(0xf08a2a));
  }
  grip(r, b, skin1);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Happy, Mouth::Smile);
  moustache(r, b, dark_hair, true);
  hair_short(r, b, dark_hair);
  beret(r, b, 0xd83a2a);
  return r.render();
}

Image explorer() {  // kiwi
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0xb89a6a, leather, true);
  torso(r, b, 0xc8aa72, 1);
  {  // pockets and a belt
    int m = r.at(b.cl(), b.torso_top + 3);
    // The pockets reuse the shirt's own material in its dark shade, so they follow if the shirt's
    // colour changes.
    r.rect(b.cl() - 7, b.torso_top + 4, b.cl() - 3, b.torso_top + 7, m, kDark);
    r.rect(b.cl() + 2, b.torso_top + 4, b.cl() + 6, b.torso_top + 7, m, kDark);
  }
  belt(r, b, leather, gold);
  {  // binoculars on a strap
    int m = r.mat(0x3a3a44, 1);
    r.rect(b.cl() - 3, b.torso_top + 9, b.cl() - 1, b.torso_top + 12, m);
    r.rect(b.cl(), b.torso_top + 9, b.cl() + 2, b.torso_top + 12, m);
  }
  arms(r, b, 0xc8aa72, skin3, true);
  {  // a kiwi half held up
    auto [hx, hy] = right_hand(b, true);
    r.ellipse(hx, hy - 5, 3.6, 3.6, r.mat(0x8a6a3a, 1));
    // The flesh, radius 2.8 on a skin of 3.6, leaves a brown rim 0.8 wide. The pale core and the
    // three seeds are placed on it afterwards.
    r.ellipse(hx, hy - 5, 2.8, 2.8, r.mat(0x8ac83a, 0, true));
    r.detail(iround(hx) - 1, iround(hy - 6), rgb(0xf0f8d0)),
        r.detail(iround(hx), iround(hy - 6), rgb(0xf0f8d0));
    r.detail(iround(hx) - 2, iround(hy - 5), kInk), r.detail(iround(hx) + 1, iround(hy - 4), kInk),
        r.detail(iround(hx), iround(hy - 8), kInk);
  }
  grip(r, b, skin3);
  head(r, b, skin3);
  face(r, b, skin3, Eyes::Dots, Mouth::Open);
  hair_short(r, b, brown);
  pith_helmet(r, b, 0xe8d8a8, 0x8a6a3a);
  return r.render();
}

Image sea_captain() {  // lemon
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, navy, black);
  torso(r, b, navy, 1.5);
  buttons(r, b, gold, 4);
  {  // gold epaulettes
    int m = r.mat(gold, 1);
    r.rect(b.cl() - 12, b.torso_top, b.cl() - 8, b.torso_top + 1, m);
    r.rect(b.cl() + 7, b.torso_top, b.cl() + 11, b.torso_top + 1, m);
  }
  arms(r, b, navy, skin1, true);
  {  // a spyglass
    auto [hx, hy] = right_hand(b, true);
    r.poly({{hx - 1, hy + 2}, {hx + 1.5, hy + 2}, {hx + 3, hy - 12}, {hx - 0.5, hy - 12}},
           r.mat(0xc8a040, 1));
    r.rect(iround(hx) - 1, iround(hy - 12), iround(hx) + 3, iround(hy - 11),
           r.mat(0x8a6a3a, 1, true));
  }
  grip(r, b, skin1);
  held_fruit(r, b, 0xf8e040, 0x5aa040);
  head(r, b, skin1);
  beard(r, b, white);
  face(r, b, skin1, Eyes::Happy, Mouth::Smile, false);
  hair_short(r, b, white);
  captain_cap(r, b, white, navy, black);
  return r.render();
}

Image samurai() {  // watermelon
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x2a3a2a, 0x3a2a2a);
  torso(r, b, 0x2a7a3a, 3);
  {  // lacquered plates with red cords
    // The plate material is read before any cord is drawn and the cords are clipped to it. The
    // clip must be lifted before the shoulder guards, which stand out past the torso.
    int m = r.at(b.cl(), b.torso_top + 3);
    r.clip(m);
    for (int y = b.torso_top + 6; y <= b.torso_bot; y += 4)
      r.rect(0, y, b.w, y, r.mat(0xd8384a, 1, true));
    r.unclip();
    // shoulder guards
    int g = r.mat(0x3a9a4a, 1);
    r.rect(b.cl() - 14, b.torso_top, b.cl() - 8, b.torso_top + 6, g);
    r.rect(b.cl() + 7, b.torso_top, b.cl() + 13, b.torso_top + 6, g);
  }
  arms(r, b, 0x2a5a2a, skin2, true);
  {  // a katana held high
    auto [hx, hy] = right_hand(b, true);
    int m = r.mat(0xe0e4f0, 1);
    r.poly({{hx - 1, hy - 2}, {hx + 1, hy - 2}, {hx + 1.5, hy - 18}, {hx - 0.5, hy - 20}}, m);
    r.rect(iround(hx) - 3, iround(hy - 3), iround(hx) + 2, iround(hy - 2), r.mat(gold, 1, true));
    r.rect(iround(hx) - 1, iround(hy - 1), iround(hx), iround(hy + 4), r.mat(0x2a2030, 1, true));
  }
  grip(r, b, skin2);
  head(r, b, skin2);
  face(r, b, skin2, Eyes::Dots, Mouth::Flat, false);
  moustache(r, b, black);
  hair_short(r, b, black);
  kabuto(r, b, 0x2a7a3a, gold);
  return r.render();
}

Image archer() {  // apple
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x5a7a3a, leather, true);
  torso(r, b, 0x4a9a3a, 2);
  belt(r, b, leather, gold);
  {  // quiver strap
    sash(r, b, leather);
  }
  arms(r, b, 0x4a9a3a, skin1, true);
  {  // a bow
    auto [hx, hy] = right_hand(b, true);
    int m = r.mat(0x9a6a3a, 1, true);
    for (int i = -12; i <= 12; ++i) {
      // A parabola: at the middle (i = 0) the bow stands 3.5 right of the hand, and at both ends
      // (i = 12 or -12) i * i / 144 is 1, which brings it back to hx, where the string runs.
      double x = hx + 3.5 - 3.5 * (i * i) / 144.0;
      // The 0.9 keeps steps under one row, so the 25 points leave no holes in the bow. The ends
      // land 10.8 above and below the hand, close to the string's 11.
      r.px(iround(x), iround(hy + i * 0.9), m);
    }
    r.line(iround(hx), iround(hy - 11), iround(hx), iround(hy + 11), r.mat(0xf4f0e0, 1, true));
  }
  grip(r, b, skin1);
  held_fruit(r, b, 0xe0302a, 0x5aa040);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Dots, Mouth::Smile);
  hair_short(r, b, blonde);
  feather_cap(r, b, 0x3a8a3a, 0xe83a2a);
  return r.render();
}

Image astronaut() {  // sugarcane
  Body b = boss_body();
  Rig r(b.w, b.h);
  // Backpack behind the suit.
  r.rect(b.cl() - 13, b.torso_top + 1, b.cl() + 12, b.torso_bot - 3, r.mat(0xb8c0cc, 1));
  legs(r, b, 0xf0f0f4, 0x8a8a98, true);
  torso(r, b, 0xf0f0f4, 1);
  {  // control panel and mission patch
    int m = r.mat(0x4a5a7a, 1);
    r.rect(b.cl() - 4, b.torso_top + 5, b.cl() + 3, b.torso_top + 10, m);
    r.detail(b.cl() - 3, b.torso_top + 6, rgb(0xf05050)),
        r.detail(b.cl() - 1, b.torso_top + 6, rgb(0x60e070)),
        r.detail(b.cl() + 1, b.torso_top + 6, rgb(0xf8d048));
    r.detail(b.cl() - 3, b.torso_top + 8, rgb(0x9ad8f8)),
        r.detail(b.cl() - 2, b.torso_top + 8, rgb(0x9ad8f8));
    belt(r, b, orange, steel);
  }
  arms(r, b, 0xf0f0f4, 0xd8d8e0, true);
  {  // a little flag
    auto [tx, ty] = top_of_stick(b, 14);
    stick(r, b, 14, 4, steel, 1);
    // The pole is one column wide at iround(tx), so the flag begins right beside it. It is 6 rows
    // tall, with the stripe on the middle two.
    r.rect(iround(tx) + 1, iround(ty), iround(tx) + 8, iround(ty + 5), r.mat(0x6ac04a, 1));
    r.rect(iround(tx) + 1, iround(ty + 2), iround(tx) + 8, iround(ty + 3),
           r.mat(0xf8e070, 1, true));
  }
  grip(r, b, 0xd8d8e0);
  // The helmet comes in two parts around the head: the back here, the front after the hair, so the
  // face sits inside it.
  space_helmet_back(r, b, 0xa8d8f0);
  head(r, b, skin2, false);
  face(r, b, skin2, Eyes::Wide, Mouth::Grin);
  hair_short(r, b, brown);
  space_helmet_front(r, b, steel);
  return r.render();
}

Image emperor() {  // grapes
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, skin2, leather);
  torso(r, b, white, 2);
  {  // a purple toga slung over one shoulder
    int m = r.mat(purple, 2);
    r.clip(Rig::kAnyMat);
    r.poly({{b.cx - b.torso_hw - 1, double(b.torso_top)},
            {b.cx - 3, double(b.torso_top)},
            {b.cx + b.torso_hw + 2, b.torso_bot - 4.0},
            {b.cx + b.torso_hw + 2, b.torso_bot + 1.0},
            {b.cx + 2, b.torso_bot + 1.0}},
           m);
    r.unclip();
    r.clip(m);
    // The line crosses the whole picture and drops 12 rows on the way; the clip to the toga's
    // material cuts it down to a gold trim.
    r.line(0, b.torso_top + 3, b.w, b.torso_top + 15, r.mat(gold, 1, true));
    r.unclip();
  }
  arms(r, b, white, skin2, true);
  {  // a bunch of grapes held high
    auto [hx, hy] = right_hand(b, true);
    int m = r.mat(0x7a3a9a, 1);
    // Six grapes in rows of three, two and one, narrowing downwards. The extra -4 lifts the whole
    // bunch clear of the hand: the lowest centre is 5 above it.
    for (auto [dx, dy] :
         {std::pair{-2.0, -6.0}, {2.0, -6.0}, {0.0, -6.5}, {-1.0, -3.5}, {1.5, -3.5}, {0.0, -1.0}})
      r.ellipse(hx + dx, hy + dy - 4, 1.8, 1.8, m);
    r.rect(iround(hx), iround(hy - 14), iround(hx), iround(hy - 12), r.mat(0x5a8a3a, 1, true));
  }
  grip(r, b, skin2);
  head(r, b, skin2);
  face(r, b, skin2, Eyes::Sleepy, Mouth::Smile);
  hair_short(r, b, grey);
  laurel(r, b, 0x8ac84a);
  return r.render();
}

Image jester_boss() {  // cherries
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0xd8303a, gold);
  {  // one leg yellow
    int m = r.mat(0xf0c040);
    // Repaints the right leg over the red one, stopping above the shoe. The torso comes next and
    // covers the patch's top row.
    r.rect(b.cl() + 2, b.torso_bot - 1, b.cl() + 7, b.foot_y - 2, m);
  }
  torso(r, b, 0xd8303a, 1.5);
  {  // diamonds
    int m = r.at(b.cl(), b.torso_top + 3);
    int dm = r.mat(0xf0c040, 1, true);
    r.clip(m);
    // Diamonds 4 wide and 5 tall, set every 6 both ways. Columns run from cl() - 8 to cl() + 4,
    // since the next would be cl() + 10; those at the edge are trimmed by the clip.
    for (int y = b.torso_top + 3; y < b.torso_bot; y += 6)
      for (int x = b.cl() - 8; x < b.cl() + 9; x += 6)
        r.poly({{x - 2.0, y + 0.0}, {x + 0.0, y - 2.5}, {x + 2.0, y + 0.0}, {x + 0.0, y + 2.5}},
               dm);
    r.unclip();
  }
  {  // a ruff collar with bells
    int m = r.mat(white, 1);
    // Seven discs 2.6 apart and 3.6 across overlap into one frilled band reaching 7.8 to either
    // side of the middle, before each end disc's own radius.
    for (int i = -3; i <= 3; ++i) r.ellipse(b.cx + i * 2.6, b.torso_top + 0.5, 1.8, 1.8, m);
  }
  arms(r, b, 0xf0c040, skin1, true);
  {  // cherries on a stick
    auto [hx, hy] = right_hand(b, true);
    int sm = r.mat(0x5a8a3a, 1, true);
    r.line(iround(hx), iround(hy), iround(hx - 2), iround(hy - 8), sm);
    r.line(iround(hx), iround(hy), iround(hx + 3), iround(hy - 7), sm);
    r.ellipse(hx - 2.5, hy - 9, 2.2, 2.2, r.mat(0xd01838, 1));
    r.ellipse(hx + 3.5, hy - 8, 2.2, 2.2, r.mat(0xd01838, 1));
  }
  grip(r, b, skin1);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Happy, Mouth::Grin);
  // A red nose two pixels wide, placed after face() so that it stays on top.
  r.detail(b.cl() - 1, iround(b.head_cy + 3.5), rgb(0xe02030)),
      r.detail(b.cl(), iround(b.head_cy + 3.5), rgb(0xe02030));
  jester(r, b, 0xd8303a, 0xf0c040, gold);
  return r.render();
}

Image pharaoh() {  // banana
  Body b = boss_body();
  Rig r(b.w, b.h);
  nemes_back(r, b, 0xf0c83a, 0x3a5ab8);
  robe(r, b, white, gold);
  {  // the broad gold collar
    int m = r.mat(gold, 1), gm = r.mat(0x3a8ad8, 1, true);
    r.ellipse(b.cx, b.torso_top + 1.5, b.torso_hw, 4.5, m);
    r.clip(m);
    // Both radii are 2 smaller than the gold collar's, leaving a gold border 2 wide around the
    // blue.
    r.ellipse(b.cx, b.torso_top + 1.5, b.torso_hw - 2, 2.5, gm);
    r.unclip();
  }
  arms(r, b, skin3, skin3, true);
  {  // a crook
    auto [tx, ty] = top_of_stick(b, 10);
    int m = stick(r, b, 10, 12, 0x3a5ab8);
    // The hook reuses the staff's material: a bar running 4 to the right above the tip, then a
    // short drop at its far end.
    r.rect(iround(tx), iround(ty - 2), iround(tx) + 4, iround(ty - 1), m);
    r.rect(iround(tx) + 3, iround(ty), iround(tx) + 4, iround(ty + 2), m);
  }
  grip(r, b, skin3);
  {  // a banana tucked in the belt
    int m = r.mat(0xf8dc48, 1);
    r.poly({{b.cx - 9, b.torso_bot - 7.0},
            {b.cx - 7, b.torso_bot - 8.0},
            {b.cx - 4, b.torso_bot - 1.0},
            {b.cx - 7, b.torso_bot - 2.0}},
           m);
  }
  head(r, b, skin3, false);
  face(r, b, skin3, Eyes::Dots, Mouth::Flat, false);
  {  // kohl lines
    int ey = iround(b.head_cy + 0.5);
    r.detail(b.cl() - 8, ey, kInk), r.detail(b.cl() + 7, ey, kInk);
  }
  nemes_front(r, b, 0xf0c83a, 0x3a5ab8, gold);
  {  // the false beard
    int m = r.mat(0x3a5ab8, 1);
    // On the two middle columns, below the chin, at fixed rows 30 to 34. It comes last so that
    // neither the face nor the headcloth covers it.
    r.rect(b.cl() - 1, 30, b.cl(), 34, m);
  }
  return r.render();
}

Image princess() {  // strawberry
  Body b = boss_body();
  Rig r(b.w, b.h);
  hair_long_back(r, b, blonde);
  robe(r, b, 0xf06a8a, white);
  {  // strawberry seeds on the gown and a leafy collar
    Rgba s = rgb(0xf8e070);
    for (int y = b.torso_top + 8; y < b.foot_y - 2; y += 4)
      for (int x = 12; x < 37; x += 4) {
        // Every other row is moved by 2, the same staggering as ermine().
        int xx = x + (y / 4 % 2) * 2;
        // Material 0 is unpainted background. The grid runs over fixed columns 12 to 36, wider
        // than the gown in places, so this test keeps seeds from hanging in the air.
        if (r.at(xx, y) != 0) r.detail(xx, y, s);
      }
    int m = r.mat(0x5ab040, 1);
    // Five leaf points 3.5 apart and 4 wide, so neighbours overlap by half a pixel and the collar
    // has no gaps.
    for (int i = -2; i <= 2; ++i)
      r.poly({{b.cx + i * 3.5 - 2, b.torso_top + 0.0},
              {b.cx + i * 3.5 + 2, b.torso_top + 0.0},
              {b.cx + i * 3.5, b.torso_top + 4.0}},
             m);
  }
  arms(r, b, 0xf06a8a, skin1, true);
  {  // a star wand
    auto [tx, ty] = top_of_stick(b, 8);
    stick(r, b, 8, 2, white, 1);
    int m = r.mat(0xf8e060, 1);
    // Ten corners, outer and inner by turns, clockwise from the top point and mirrored about tx.
    r.poly({{tx, ty - 5},
            {tx + 1.3, ty - 1.5},
            {tx + 4.5, ty - 1.2},
            {tx + 2, ty + 1},
            {tx + 3, ty + 4.5},
            {tx, ty + 2.5},
            {tx - 3, ty + 4.5},
            {tx - 2, ty + 1},
            {tx - 4.5, ty - 1.2},
            {tx - 1.3, ty - 1.5}},
           m);
  }
  grip(r, b, skin1);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Wide, Mouth::Smile);
  hair_fringe(r, b, blonde);
  tiara(r, b, gold, 0xf04a6a);
  return r.render();
}

Image robot_boss() {  // pineapple
  Body b = boss_body();
  Rig r(b.w, b.h);
  // The robot is built from plain shapes rather than the legs, torso, arms and head helpers. These
  // three materials are shared across its parts, so a colour changed here changes feet, chest,
  // hands and head together.
  int gm = r.mat(0xe8b840, 2), dm = r.mat(0x8a7a5a, 1), sm = r.mat(0x24283a, 1, true);
  int cl = b.cl();
  r.rect(cl - 7, b.torso_bot, cl - 4, b.foot_y - 3, dm),
      r.rect(cl + 3, b.torso_bot, cl + 6, b.foot_y - 3, dm);
  r.rect(cl - 9, b.foot_y - 2, cl - 3, b.foot_y, gm),
      r.rect(cl + 2, b.foot_y - 2, cl + 8, b.foot_y, gm);
  r.ellipse(b.cx, b.torso_top + 9, 11, 10, gm);
  {  // a diamond-plated chest, like a pineapple's skin
    r.clip(gm);
    int pm = r.mat(0xc8902a, 1, true);
    // Two sets of diagonals, 4 columns apart and leaning opposite ways, cross into diamonds. Each
    // line travels 20 columns to the right, so the first must start well left of the chest (30
    // from the middle, against a radius of 11) to reach its left side.
    for (int k = -30; k < 30; k += 4) {
      r.line(cl + k, b.torso_top, cl + k + 20, b.torso_top + 20, pm);
      r.line(cl + k, b.torso_top + 20, cl + k + 20, b.torso_top, pm);
    }
    r.unclip();
    r.ellipse(b.cx, b.torso_top + 9, 3, 3, r.mat(0x7af0ff, 1));
  }
  r.rect(cl - 16, b.torso_top + 2, cl - 12, b.torso_top + 14, dm),
      r.rect(cl + 11, b.torso_top + 2, cl + 15, b.torso_top + 14, dm);
  r.ellipse(b.cx - 14.5, b.torso_top + 16, 3.4, 3, gm),
      r.ellipse(b.cx + 14.5, b.torso_top + 16, 3.4, 3, gm);
  // Head with a crown of green leaves on top.
  int lm = r.mat(0x5ab040, 1);
  // The bases are 2.5 apart but the tips 3.6, so the leaves fan out, and each step from the middle
  // is 2 rows shorter: tips at rows 1, 3 and 5. The head, painted later from row 10, hides their
  // feet.
  for (int i = -2; i <= 2; ++i)
    r.poly({{b.cx + i * 2.5 - 2, 11.0},
            {b.cx + i * 2.5 + 2, 11.0},
            {b.cx + i * 3.6, 1.0 + std::abs(i) * 2}},
           lm);
  r.rect(cl - 2, b.torso_top - 3, cl + 1, b.torso_top, dm);
  r.rect(cl - 9, 10, cl + 8, 26, gm);
  r.ellipse(b.cx, 10.5, 9, 2.5, gm);
  r.rect(cl - 7, 13, cl + 6, 23, sm);
  Rgba glow = rgb(0xff6a5a);
  for (int x = cl - 5; x <= cl - 2; ++x) r.detail(x, 16, glow), r.detail(x, 17, glow);
  for (int x = cl + 1; x <= cl + 4; ++x) r.detail(x, 16, glow), r.detail(x, 17, glow);
  for (int x = cl - 3; x <= cl + 2; ++x) r.detail(x, 20, glow);
  r.rect(cl - 11, 15, cl - 10, 20, dm), r.rect(cl + 9, 15, cl + 10, 20, dm);
  return r.render();
}

Image queen() {  // pear
  Body b = boss_body();
  Rig r(b.w, b.h);
  cape(r, b, 0x6a3a8a, white);
  ermine(r, b);
  robe(r, b, 0xa8c850, gold);
  {  // the gown flares into a pear shape
    // Reads the gown's material from below the torso and paints the flare in the same one, so the
    // two join as a single piece of cloth. The clip then keeps the dark hem, drawn across the
    // whole width, to the gown.
    int m = r.at(b.cl(), b.torso_bot + 3);
    r.ellipse(b.cx, b.foot_y - 5, b.torso_hw + 4, 6.5, m);
    r.clip(m);
    r.rect(0, b.foot_y - 1, b.w, b.foot_y, m, kDark);
    r.unclip();
  }
  arms(r, b, 0xa8c850, skin1, true);
  {  // an orb
    auto [hx, hy] = right_hand(b, true);
    r.ellipse(hx, hy - 4, 3.2, 3.2, r.mat(gold, 1));
    r.rect(iround(hx), iround(hy - 9), iround(hx), iround(hy - 7), r.mat(gold, 1, true));
  }
  grip(r, b, skin1);
  head(r, b, skin1);
  face(r, b, skin1, Eyes::Sleepy, Mouth::Smile);
  hair_bun(r, b, grey);
  crown(r, b, gold, 0x5ac85a, true);
  return r.render();
}

Image ninja() {  // peach
  Body b = boss_body();
  Rig r(b.w, b.h);
  legs(r, b, 0x3a3050, 0x2a2438);
  torso(r, b, 0x3a3050, 1);
  sash(r, b, 0xf0907a);
  belt(r, b, 0xf0907a, 0xf0907a);
  // Sleeves and hands share one dark colour, and grip() below must repeat it.
  arms(r, b, 0x3a3050, 0x3a3050, true);
  {  // a peach blossom branch
    auto [hx, hy] = right_hand(b, true);
    r.line(iround(hx), iround(hy), iround(hx + 2), iround(hy - 12), r.mat(0x6a4030, 1, true));
    int pm = r.mat(0xf8a8b8, 1);
    for (auto [dx, dy] : {std::pair{2.0, -12.0}, {-1.0, -8.0}, {3.0, -6.0}})
      r.ellipse(hx + dx, hy + dy, 1.8, 1.8, pm);
  }
  grip(r, b, 0x3a3050);
  held_fruit(r, b, 0xf8a078, 0x5aa040);
  head(r, b, skin2);
  ninja_hood(r, b, 0x3a3050, skin2);
  {  // eyes in the slit, stern brows
    int ey = iround(b.head_cy + 0.5);
    // Each eye is 2 x 2. The hood is painted over the head first, and no face() is called, so the
    // eyes must come after it.
    for (int x : {b.cl() - 6, b.cl() - 5, b.cl() + 4, b.cl() + 5})
      r.detail(x, ey, kInk), r.detail(x, ey + 1, kInk);
    // These columns are not mirrored on purpose of symmetry: both are the right-hand column of
    // their eye, so the glints fall on the same side.
    r.detail(b.cl() - 5, ey, rgb(0xffffff)), r.detail(b.cl() + 5, ey, rgb(0xffffff));
  }
  return r.render();
}

}  // namespace

std::vector<Image> boss_frames() {
  std::vector<Image> out;
  // The list holds functions, each of which builds its own body and rig, so the bosses do not
  // affect one another. Position is what ties a boss to its crop: king is frame 0 and ninja frame
  // 25, and inserting or moving an entry shifts the ones after it onto other crops.
  for (auto f :
       {king,     chef_de_cuisine, sheriff,    mayor,     knight,    wizard,    witch,
        pirate,   viking,          fire_chief, detective, vampire,   professor, painter,
        explorer, sea_captain,     samurai,    archer,    astronaut, emperor,   jester_boss,
        pharaoh,  princess,        robot_boss, queen,     ninja})
    out.push_back(f());
  return out;
}

}  // namespace art::market
