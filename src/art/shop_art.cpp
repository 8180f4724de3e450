// The shop panel and what stands on it: the panel board, the entry plates, the gem packs'
// icons, the small rays behind them, the REMOVE ADS bar and the boosters' icons. Sizes and
// origins follow where the game draws them (see README.md, "Shop panel").
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"
#include "art/parts.h"

namespace art::shop {
namespace {

using farm::kInk;
using farm::Ramp;
using farm::ramp;
using parts::depth_in;
using parts::gem;

constexpr double kPi = 3.14159265358979323846;

// The panel: 160 wide, its middle at the origin. The entries sit from 90 above the middle (BUY
// LAND, SELL PLANTS) to 137 below it (REMOVE ADS); the gold amount is written 15 rows below the
// top edge. When the panel is open its middle is 139 above the view's bottom edge, so the board
// reaches just past it and shows no lower rim.
constexpr int kPanelW = 160, kPanelH = 286, kPanelOx = 80, kPanelOy = 144;

// The plates: boosters (sShopIcons1, and sShopIcons frame 0 in their shape) carry their icon 6
// above the middle and two lines of text under it; the gem packs (sShopIcons2) carry the icon on
// the middle and the label and price under it.
constexpr int kPlateW = 64;
// The lighter upper part of a plate ends two rows above the first line of text.
constexpr int kBoostH = 64, kBoostOy = 30, kBoostBand = kBoostOy + 16 - 2;
constexpr int kGemH = 56, kGemOy = 24, kGemBand = kGemOy + 15 - 2;
// The gem packs' icons stand 2 above their origin, clear of the label under them.
constexpr int kIconSize = 32, kIconOx = 16, kIconOy = 18;
constexpr int kIconFrames = 10;
// REMOVE ADS stands above its origin: the line lies 137 below the panel's middle, just above the
// view's bottom edge when the panel is open.
constexpr int kAdsW = 126, kAdsH = 20, kAdsOx = 66, kAdsOy = 20;

// Materials.
const Ramp& kFrame = parts::kGilt;       // the board's gilt rim
const Ramp& kBoard = parts::kPlumBoard;  // the board's face
const Ramp kAwnRed = ramp(0x7a1c24, 0xc2343a, 0xe6564e, 0xff9a86);
const Ramp kAwnCream = ramp(0xb09a7a, 0xeadcc0, 0xfaf2dc, 0xffffff);
const Ramp kBoostPlate = ramp(0x1a3c48, 0x285e6a, 0x3a8088, 0x7cc4c0);
const Ramp kGemPlate = ramp(0x3a1a52, 0x5c2e7e, 0x7e48a4, 0xb88ad8);
using parts::kGemBlue;
using parts::kGemGreen;
using parts::kGemRed;
const Ramp& kGemGold = parts::kGold;
const Ramp kCloth = ramp(0x4a2a1a, 0x7e4a2a, 0xa66c3c, 0xd09a62);
using parts::kChestWood;

// A plate: a rounded card of one material with an ink outline, lit above the row `band` (where
// the icon stands) and darker below it (where the texts are written).
Image plate(int w, int h, const Ramp& m, double radius, int band) {
  Image im(w, h);
  const int x1 = 1, y1 = 1, x2 = w - 2, y2 = h - 2;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int d = depth_in(x, y, x1, y1, x2, y2, radius, 3);
      if (d < 0) continue;
      Rgba c = y < band ? m.lt : y == band ? m.dk : m.md;
      if (d == 0)
        c = y < band ? m.hi : m.dk;
      else if (d == 1)
        c = y < band ? mix(m.lt, m.hi, 0.5) : mix(m.dk, m.md, 0.5);
      put(im, x, y, c);
    }
  outline(im, kInk);
  return im;
}

// ---- the panel board

// A striped awning along the top edge, its lower edge scalloped.
void awning(Image& im, int x1, int x2, int y1, int y2) {
  const int stripe = 10;
  for (int x = x1; x <= x2; ++x) {
    const int k = (x - x1) / stripe;
    const Ramp& r = k % 2 ? kAwnCream : kAwnRed;
    const double u = ((x - x1) % stripe + 0.5) / stripe;  // across one scallop
    const int bottom = y2 - int(std::lround(3 * (1 - std::sin(u * kPi))));
    for (int y = y1; y <= bottom; ++y) {
      Rgba c = r.md;
      if (y == y1)
        c = r.hi;
      else if (y < y1 + 3)
        c = r.lt;
      else if (y >= bottom - 1)
        c = r.dk;
      if ((x - x1) % stripe == 0 && y > y1) c = mix(c, r.dk, 0.5);  // the fold between stripes
      put(im, x, y, c);
    }
    // Its shadow on the board.
    for (int y = bottom + 1; y <= bottom + 2; ++y)
      if (im.in(x, y)) im.at(x, y) = mix(im.at(x, y), kInk, 0.45);
  }
}

// A thin engraved line across the board between rows of entries.
void divider(Image& im, int x1, int x2, int y) {
  for (int x = x1; x <= x2; ++x) {
    const double fade = std::min(x - x1, x2 - x) / 12.0;
    if (fade < bayer4(x, y) * 0.9) continue;
    put(im, x, y, kBoard.dk);
    put(im, x, y + 1, kBoard.hi);
  }
}

// A small dark pill behind the gold amount, in the counters' colours.
void gold_pill(Image& im, int cx, int y1, int w, int h) {
  const int x1 = cx - w / 2, x2 = x1 + w - 1, y2 = y1 + h - 1;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int d = depth_in(x, y, x1, y1, x2, y2, h / 2.0, 1);
      if (d < 0) continue;
      put(im, x, y, d == 0 ? (y < y1 + h / 2 ? rgb(0x8a6c9c) : rgb(0x4a3058)) : rgb(0x26182b));
    }
}

Image panel_board() {
  Image im(kPanelW, kPanelH);
  parts::gilt_board(im, {.lit_rows = 40, .rivet_top = 24, .rivet_step = 40, .rivet_margin = 16},
                    kFrame, kBoard);
  awning(im, 6, kPanelW - 7, 5, 11);
  gold_pill(im, kPanelW / 2, 14, 64, 12);
  divider(im, 14, kPanelW - 15, kPanelOy - 48);
  divider(im, 14, kPanelW - 15, kPanelOy + 41);
  return im;
}

// ---- gems, pouch and chest

// The shop's twinkles are cool white.
constexpr uint32_t kTwinkle = 0xf4fff8;
void twinkle(Image& im, int x, int y, int arm) {
  parts::twinkle(im, x, y, arm, kTwinkle);
}

// The glint of frame f of the strip: it runs over the icon in the middle frames and is gone in
// the first and the last (the frame the icon rests on).
void glint(Image& im, int f, int x0, int y0, int x1, int y1) {
  parts::glint(im, f, kIconFrames, x0, y0, x1, y1, 5, kTwinkle);
}

// A cloth pouch of gems, tied at the neck, with gems showing at the mouth.
Image gem_pouch(int f) {
  Image im(kIconSize, kIconSize);
  Image l(kIconSize, kIconSize);
  // Gems heaped in the open mouth, in front of the back of the neck.
  farm::ball(l, 16, 13, 8, 3, kCloth, false);
  // The gems pop up a pixel while the glint passes.
  const int lift = f >= 2 && f <= 5 ? 1 : 0;
  gem(l, 12, 10 - lift, 3.2, kGemGreen);
  gem(l, 20, 10, 3.2, kGemBlue);
  gem(l, 16, 8 - lift, 3.6, kGemRed);
  // The bag.
  farm::ball(l, 16, 22, 11, 8.5, kCloth, false);
  fill_rect(l, 10, 14, 22, 16, kCloth.md);
  // The cord round the neck, and its knot.
  for (int x = 10; x <= 22; ++x) put(l, x, 15, x % 3 ? rgb(0xe6c25a) : rgb(0xa87a2a));
  put(l, 22, 16, rgb(0xe6c25a));
  put(l, 23, 17, rgb(0xa87a2a));
  put(l, 23, 18, rgb(0xe6c25a));
  // A stitched gem patch on the front.
  gem(l, 16, 23, 3.4, kGemGreen);
  for (int x = 12; x <= 20; x += 2) put(l, x, 28, kCloth.dk);
  parts::on_shadow(im, l, 16, 30, 11, 1.6, 80);
  glint(im, f, 9, 9, 24, 24);
  return im;
}

// An open chest heaped with gems and coins.
Image gem_chest(int f) {
  Image im(kIconSize, kIconSize);
  Image l(kIconSize, kIconSize);
  // The lid, open behind the heap.
  fill_rect(l, 4, 3, 27, 10, kChestWood.md);
  fill_rect(l, 4, 3, 27, 4, kChestWood.lt);
  fill_rect(l, 5, 9, 26, 10, kChestWood.dk);
  for (int x : {8, 23}) fill_rect(l, x, 3, x + 1, 10, kGemGold.md);
  // The heap: coins and gems.
  const int lift = f >= 2 && f <= 5 ? 1 : 0;
  farm::ball(l, 16, 14, 11, 4, kGemGold, false);
  for (auto [gx, gy] : {std::pair{9, 12}, {14, 11}, {20, 12}, {24, 13}}) {
    put(l, gx, gy, kGemGold.hi);
    put(l, gx + 1, gy, kGemGold.lt);
  }
  gem(l, 10, 12, 3, kGemRed);
  gem(l, 22, 12, 3, kGemBlue);
  gem(l, 16, 10 - lift, 3.8, kGemGreen);
  // The box.
  fill_rect(l, 3, 16, 28, 28, kChestWood.md);
  fill_rect(l, 3, 16, 28, 17, kChestWood.lt);
  fill_rect(l, 3, 27, 28, 28, kChestWood.dk);
  for (int y = 21; y <= 22; ++y) fill_rect(l, 3, y, 28, y, kChestWood.dk);
  // Gold bands and the lock.
  for (int x : {7, 24}) {
    fill_rect(l, x, 16, x + 1, 28, kGemGold.md);
    put(l, x, 16, kGemGold.hi);
  }
  fill_rect(l, 14, 18, 17, 22, kGemGold.lt);
  put(l, 15, 20, kInk);
  put(l, 16, 20, kInk);
  put(l, 15, 21, kInk);
  parts::on_shadow(im, l, 16, 30, 13, 1.6, 80);
  glint(im, f, 7, 10, 25, 19);
  return im;
}

// ---- small rays behind the gem packs' icons: white, soft towards the rim

Image small_rays() {
  constexpr int kSize = 80, kWedges = 12;
  Image im(kSize, kSize);
  const double c = kSize / 2.0, R = c - 0.5;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c, d = std::sqrt(dx * dx + dy * dy) / R;
      if (d > 1 || d < 0.12) continue;
      const double a = std::atan2(dy, dx) / (2 * kPi) * kWedges;
      const double fpos = a - std::floor(a);
      if (fpos > 0.5) continue;
      const double alpha = std::min(1.0, (1 - d) * 2.2);
      const int steps = 4;
      const uint8_t av = uint8_t(std::lround(std::ceil(alpha * steps - 1e-9) / steps * 255));
      if (av) im.at(x, y) = rgb(0xffffff, av);
    }
  return im;
}

// ---- REMOVE ADS: a slim bar, with a screen saying "AD" crossed out at its left end; the text
// and the price are written over the bar by the game.

void tiny_letters(Image& im, int x, int y, Rgba c) {
  static const char* kA[5] = {".#.", "#.#", "###", "#.#", "#.#"};
  static const char* kD[5] = {"##.", "#.#", "#.#", "#.#", "##."};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 3; ++i) {
      if (kA[j][i] == '#') put(im, x + i, y + j, c);
      if (kD[j][i] == '#') put(im, x + 5 + i, y + j, c);
    }
}

Image remove_ads_bar() {
  Image im(kAdsW, kAdsH);
  // The bar, rows 1 .. 18, from under the sign to the right end.
  stamp(im, plate(kAdsW - 8, 18, kGemPlate, 8, 18), 8, 1);
  // The sign over its left end: "AD" on white in a red ring, struck through from the top left.
  const Rgba red = rgb(0xe0323a), red_dk = rgb(0x9a1624), paper = rgb(0xf6f0e4),
             paper_dk = rgb(0xcfc4b4);
  const double cx = 12, cy = 10, ro = 9.1, ri = 6.6;
  Image sign(kAdsW, kAdsH);
  for (int y = 0; y < kAdsH; ++y)
    for (int x = 0; x < 24; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
      if (d > ro) continue;
      put(sign, x, y, d >= ri ? (dx + dy > 4 ? red_dk : red) : (dx + dy > 5 ? paper_dk : paper));
    }
  tiny_letters(sign, int(cx) - 4, int(cy) - 2, kInk);
  for (int y = 0; y < kAdsH; ++y)
    for (int x = 0; x < 24; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (std::hypot(dx, dy) < ri && std::fabs(dx - dy) / std::sqrt(2.0) < 1.1)
        put(sign, x, y, dy > 2 ? red_dk : red);
    }
  outline(sign, kInk);
  stamp(im, sign, 0, 0);
  return im;
}

// ---- the boosters' icons (frames 1 and 2 of sShopIcons, centred 6 above the plate's middle)

// A seed packet with a sprout on it and a "2" in the corner.
Image seed_packet(Image im, int cx, int cy) {
  Image l(im.w, im.h);
  const int x1 = cx - 8, x2 = cx + 8, y1 = cy - 11, y2 = cy + 11;
  fill_rect(l, x1, y1 + 2, x2, y2, farm::pal::white.md);
  fill_rect(l, x1, y1 + 2, x1 + 1, y2, farm::pal::white.lt);
  fill_rect(l, x2 - 1, y1 + 2, x2, y2, farm::pal::white.dk);
  // The crimped top.
  for (int x = x1; x <= x2; ++x) put(l, x, y1 + 1 + (x % 2), farm::pal::white.dk);
  fill_rect(l, x1, y1 + 3, x2, y1 + 5, rgb(0x4f8a2e));
  // A sprout in a window.
  fill_rect(l, x1 + 3, y1 + 8, x2 - 3, y2 - 3, rgb(0xcfe8f4));
  fill_rect(l, x1 + 3, y2 - 6, x2 - 3, y2 - 3, farm::pal::soil.md);
  farm::leaf(l, cx, y2 - 6, -kPi / 2 - 0.7, 6, 4, farm::pal::leaf, false);
  farm::leaf(l, cx, y2 - 6, -kPi / 2 + 0.7, 6, 4, farm::pal::leaf, false);
  fill_rect(l, cx, y2 - 8, cx, y2 - 6, farm::pal::stem.md);
  farm::sel_outline(l);
  farm::overlay(im, l, 0, 0);
  // The "2" badge.
  Image b(im.w, im.h);
  farm::ball(b, x2 + 1, y1 + 3, 4.5, 4.5, kGemGold, false);
  static const char* k2[5] = {"##.", "..#", ".#.", "#..", "###"};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 3; ++i)
      if (k2[j][i] == '#') put(b, x2 + i, y1 + 1 + j, kInk);
  farm::sel_outline(b);
  farm::overlay(im, b, 0, 0);
  return im;
}

// A small golden basket.
Image gold_basket(Image im, int cx, int cy) {
  Image l(im.w, im.h);
  // The handle.
  for (double a = 0; a <= kPi; a += 0.05) {
    const int x = int(std::lround(cx + 8 * std::cos(a))),
              y = int(std::lround(cy - 2 - 9 * std::sin(a)));
    put(l, x, y, kGemGold.md);
    put(l, x, y - 1, kGemGold.lt);
  }
  // The body, woven: rows of light and dark strands, narrowing to its foot.
  for (int y = cy - 2; y <= cy + 8; ++y) {
    const int half = 11 - (y - (cy - 2)) / 3;
    for (int x = cx - half; x <= cx + half; ++x) {
      const bool strand = ((x + (y / 2) * 2) / 2) % 2 == 0;
      put(l, x, y, (y - cy) % 3 == 0 ? kGemGold.dk : strand ? kGemGold.lt : kGemGold.md);
    }
  }
  fill_rect(l, cx - 12, cy - 3, cx + 12, cy - 2, kGemGold.hi);
  farm::sel_outline(l);
  farm::overlay(im, l, 0, 0);
  twinkle(im, cx - 7, cy + 1, 2);
  return im;
}

std::vector<Image> shop_icons() {
  // Frame 0: the plate's shape, in white, for the veils the boosters lay over themselves.
  Image shape = plate(kPlateW, kBoostH, kBoostPlate, 8, kBoostBand);
  for (Rgba& p : shape.px)
    if (p.a) p = rgb(0xffffff);
  const Image blank(kPlateW, kBoostH);
  return {shape, seed_packet(blank, kPlateW / 2, kBoostOy - 6),
          gold_basket(blank, kPlateW / 2, kBoostOy - 6)};
}

}  // namespace
}  // namespace art::shop

namespace art {

void build_shop(eng::Assets& a) {
  using namespace shop;
  a.add_picture(make_picture("sMenuShop", {panel_board()}, kPanelOx, kPanelOy));
  a.add_picture(make_picture("sShopIcons", shop_icons(), kPlateW / 2, kBoostOy));
  a.add_picture(make_picture("sShopIcons1", {plate(kPlateW, kBoostH, kBoostPlate, 8, kBoostBand)},
                             kPlateW / 2, kBoostOy));
  a.add_picture(make_picture("sShopIcons2", {plate(kPlateW, kGemH, kGemPlate, 8, kGemBand)},
                             kPlateW / 2, kGemOy));
  a.add_picture(make_picture("sRadialSmall", {small_rays()}, 40, 40));
  std::vector<Image> pouch, chest;
  for (int f = 0; f < kIconFrames; ++f) {
    pouch.push_back(gem_pouch(f));
    chest.push_back(gem_chest(f));
  }
  a.add_picture(make_picture("sGemPouch", pouch, kIconOx, kIconOy));
  a.add_picture(make_picture("sGemChest", chest, kIconOx, kIconOy));
  a.add_picture(make_picture("sRemoveAds", {remove_ads_bar()}, kAdsOx, kAdsOy));
}

}  // namespace art
