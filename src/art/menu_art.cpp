// The menus' pictures: the three menu buttons (a gear, a market stall, a barn; frame 0 while
// their panel is closed, frame 1 while it is open), the button tray that holds the shop and
// storage buttons at the plant tray's right end, the options panel, the storage panel (a barn
// shelf with a cubby for each crop), the close mark and the storage cells' crop pictures.
// Sizes and origins are chosen for where the game draws them (README.md, "Menu pictures").
#include <cmath>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"
#include "art/parts.h"

namespace art::menus {
namespace {

using farm::kInk;
using farm::kPi;
using farm::overlay;
using farm::Ramp;
using farm::ramp;
using farm::sel_outline;
using parts::round_rect;

// Materials, the farm's own where they exist.
const Ramp kPlate = ramp(0x2e4a1e, 0x4e7a2e, 0x74a63c, 0xa8d460);  // the basket button's green
const Ramp& kBoard = parts::kFarmWood;                             // the plant tray's wood
const Ramp kTrim = ramp(0x3a4a22, 0x5e7a2a, 0x86a63c, 0xb8d46a);   // the tray's green lip
using parts::kSteel;
const Ramp kBarn = ramp(0x5a1a16, 0x9a3026, 0xc44a34, 0xe87a5a);
const Ramp kRoof = ramp(0x2a2230, 0x4a3e52, 0x6a5c70, 0x9a8ca0);
const Ramp kRed = ramp(0x6e1a22, 0xbc2a2e, 0xe8503c, 0xffb09a);
const Rgba kCream = rgb(0xf4ead2), kHay = rgb(0xe8c250), kHayDark = rgb(0xb08a2a);

// ---- the menu buttons: a small green plate like the basket button's, 22 x 22 (options 24 x
// 24), origin in the middle. Pressed (frame 1) its face sits one pixel lower on a thinner lip
// and is a shade darker, and the picture on it moves down with it.

void plate(Image& im, bool pressed) {
  const int w = im.w, h = im.h;
  round_rect(im, 0, 0, w - 1, h - 1, 5, kInk);
  round_rect(im, 1, 1, w - 2, h - 2, 4, kPlate.dk);
  const int top = pressed ? 2 : 1, bottom = pressed ? h - 3 : h - 4;
  const Rgba face = pressed ? farm::mix(kPlate.md, kPlate.dk, 0.35) : kPlate.md;
  round_rect(im, 1, top, w - 2, bottom, 4, face);
  for (int x = 4; x <= w - 5; ++x) put(im, x, top, pressed ? kPlate.md : kPlate.lt);
  for (int y = top + 3; y <= bottom - 3; ++y) put(im, 1, y, pressed ? kPlate.md : kPlate.lt);
  if (!pressed) put(im, 3, top + 1, kPlate.hi);
}

// A gear about (cx, cy), turned by `turn` teeth: eight square teeth round a body with a hub
// hole, lit along its upper left edges and dark along its lower right ones.
void gear(Image& im, double cx, double cy, double turn) {
  constexpr int kTeeth = 8;
  Image g(im.w, im.h);
  auto inside = [&](int x, int y) {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
    const double a = std::atan2(dy, dx) / (2 * kPi) * kTeeth + turn;
    const double f = a - std::floor(a);
    return d <= (f < 0.5 ? 8.2 : 6.2) && d >= 2.2;
  };
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      if (!inside(x, y)) continue;
      const bool lit = !inside(x - 1, y) || !inside(x, y - 1);
      const bool dark = !inside(x + 1, y) || !inside(x, y + 1);
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      Rgba c = dark ? kSteel.dk : lit ? kSteel.lt : kSteel.md;
      if (!dark && !lit && dx + dy < -3) c = farm::mix(kSteel.md, kSteel.lt, 0.5);
      put(g, x, y, c);
    }
  // the hub's rim round the hole
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d >= 2.2 && d < 3.3)
        put(g, x, y, (x + 0.5 - cx) + (y + 0.5 - cy) > 0 ? kSteel.lt : kSteel.dk);
    }
  sel_outline(g, 0.8);
  overlay(im, g, 0, 0);
}

Image options_button(bool pressed) {
  Image im(24, 24);
  plate(im, pressed);
  gear(im, 12, pressed ? 11.5 : 10.5, pressed ? 0.5 : 0);
  return im;
}

// A market stall: a striped awning over a counter. Closed, a shutter hangs under the awning;
// open, the counter shows its goods.
Image shop_button(bool pressed) {
  Image im(22, 22);
  plate(im, pressed);
  const int o = pressed ? 1 : 0;
  Image s(22, 22);
  // posts
  fill_rect(s, 5, 8 + o, 5, 16 + o, farm::pal::wood.dk);
  fill_rect(s, 16, 8 + o, 16, 16 + o, farm::pal::wood.dk);
  if (pressed) {
    fill_rect(s, 6, 9 + o, 15, 12 + o, rgb(0x3a2418));  // the stall's dark back
    // goods on the counter: a tomato, an orange, a lettuce
    farm::ball(s, 8, 12.5 + o, 1.6, 1.4, farm::pal::red, false);
    farm::ball(s, 11, 12.3 + o, 1.6, 1.5, farm::pal::orange, false);
    farm::ball(s, 14, 12.5 + o, 1.6, 1.4, farm::pal::leaf, false);
  } else {
    // the shutter, boards across
    fill_rect(s, 6, 9, 15, 13, farm::pal::wood.md);
    for (int y : {10, 12}) fill_rect(s, 6, y, 15, y, farm::pal::wood.lt);
  }
  // the counter
  fill_rect(s, 4, 14 + o, 17, 16 + o, farm::pal::wood.md);
  fill_rect(s, 4, 14 + o, 17, 14 + o, farm::pal::wood.hi);
  // the awning: red and cream stripes, scalloped along its edge
  for (int x = 3; x <= 18; ++x) {
    const Rgba c = ((x - 3) / 2) % 2 == 0 ? kRed.md : kCream;
    const Rgba d = ((x - 3) / 2) % 2 == 0 ? kRed.dk : rgb(0xc8b89a);
    const int top = 4 + o + (x < 5 || x > 16 ? 1 : 0);
    fill_rect(s, x, top, x, 7 + o, c);
    if ((x - 3) % 4 != 3) put(s, x, 8 + o, d);
  }
  fill_rect(s, 4, 4 + o, 17, 4 + o, kRed.lt);
  sel_outline(s, 0.75);
  overlay(im, s, 0, 0);
  return im;
}

// A red barn with a grey roof. Closed, its doors show their white cross; open, the hay and a
// crate inside.
Image storage_button(bool pressed) {
  Image im(22, 22);
  plate(im, pressed);
  const int o = pressed ? 1 : 0;
  Image b(22, 22);
  // walls
  fill_rect(b, 5, 9 + o, 16, 17 + o, kBarn.md);
  fill_rect(b, 5, 9 + o, 5, 17 + o, kBarn.lt);
  fill_rect(b, 16, 9 + o, 16, 17 + o, kBarn.dk);
  // the roof, a gable
  fill_polygon(b, {{3.0, 10.5 + o}, {11.0, 3.0 + o}, {19.0, 10.5 + o}}, kRoof.md);
  for (int x = 4; x <= 11; ++x)
    put(b, x, int(std::floor(10.5 + o - (x - 3) * 7.5 / 8.0)), kRoof.lt);
  // the doors
  fill_rect(b, 8, 12 + o, 13, 17 + o, pressed ? rgb(0x2a1610) : kBarn.dk);
  if (pressed) {
    fill_rect(b, 8, 15 + o, 13, 17 + o, kHay);
    put(b, 9, 14 + o, kHay);
    put(b, 12, 14 + o, kHayDark);
    fill_rect(b, 10, 14 + o, 11, 15 + o, farm::pal::wood.md);  // a crate in the hay
    // the doors swung out
    fill_rect(b, 6, 12 + o, 7, 17 + o, kCream);
    fill_rect(b, 14, 12 + o, 15, 17 + o, kCream);
  } else {
    for (int i = 0; i <= 5; ++i) {
      put(b, 8 + i, 12 + o + i, kCream);
      put(b, 13 - i, 12 + o + i, kCream);
    }
    fill_rect(b, 8, 12, 13, 12, kCream);
  }
  // the loft window
  fill_rect(b, 10, 7 + o, 11, 8 + o, kCream);
  sel_outline(b, 0.75);
  overlay(im, b, 0, 0);
  return im;
}

// ---- the button tray: the end piece of the plant tray at the view's bottom-right corner,
// 54 x 72, origin (54, 32) (its anchor sits at the view's right edge, 40 above the bottom).
// The shop and storage buttons stand on its upper part; its wood covers the strip's right end,
// so entries scroll in under it.
Image button_tray() {
  constexpr int W = 54, H = 72;
  Image im(W, H);
  // a soft shadow on the tray to its left
  for (int y = 6; y < H; ++y)
    for (int x = 0; x < 3; ++x)
      if (bayer4(x, y) < 0.5 - x * 0.15) put(im, x, y, rgb(0x1a0e08, 120));
  // the block: wood like the tray's board, lip and bracket like the tray's top
  for (int y = 0; y < H; ++y)
    for (int x = 3; x < W; ++x) {
      if (x < 9 && y < 6 && std::hypot(9 - x - 0.5, 6 - y - 0.5) > 6) continue;  // rounded corner
      const double g = noise(x / 7, y, 17) * 0.5 + noise(x, y, 18) * 0.5;
      Rgba c = g < 0.14 ? kBoard.md : farm::mix(kBoard.lt, kBoard.md, 0.35);
      if (y >= 38)
        c = g < 0.2 ? shade(kBoard.dk, 0.9) : kBoard.dk;  // the darker front, below the buttons
      if (y == 37) c = kBoard.hi;
      if (y == 38) c = kInk;
      put(im, x, y, c);
    }
  // the green lip along the top and down the left side
  for (int x = 4; x < W; ++x) {
    if (x < 8) continue;
    put(im, x, 0, kInk);
    put(im, x, 1, kTrim.hi);
    put(im, x, 2, kTrim.md);
    put(im, x, 3, kTrim.dk);
  }
  for (int y = 4; y < H; ++y) {
    put(im, 3, y, kInk);
    put(im, 4, y, kTrim.hi);
    put(im, 5, y, kTrim.md);
    put(im, 6, y, kTrim.dk);
  }
  for (int y = 0; y < 6; ++y)
    for (int x = 3; x < 9; ++x)
      if (im.at(x, y).a && std::hypot(9 - x - 0.5, 6 - y - 0.5) > 4.6) put(im, x, y, kInk);
  for (int y = 4; y < 7; ++y)
    for (int x = 6; x < 9; ++x)
      if (im.at(x, y).a && std::hypot(9 - x - 0.5, 6 - y - 0.5) > 3.2) put(im, x, y, kTrim.md);
  for (int y : {20, 52}) put(im, 5, y, kTrim.hi);
  // the sockets the buttons stand in: a dark recess a little larger than each plate
  for (auto [cx, cy] : {std::pair{16, 18}, {38, 16}}) {
    round_rect(im, cx - 12, cy - 11, cx + 11, cy + 13, 6, shade(kBoard.dk, 0.7));
  }
  return im;
}

// ---- the options panel: 144 x 200, origin in the middle. A board of planks in a wooden frame
// with nails at the corners; the rows (icons 37 left of the centre, from 60 up to 75 down, their
// labels to the right) lie on its darker face, where white and red lettering both read.
Image options_panel() {
  constexpr int W = 144, H = 200;
  Image im(W, H);
  parts::plank_board(im, {.top = 0, .r = 8, .plank = 26, .grain_row = 31, .seed = 23}, kBoard,
                     kSteel);
  return im;
}

// ---- the storage panel: 160 x 356, origin in the middle. A barn shelf: a gabled roof over a
// sign for the title (its letters from 39 below the top edge), red barn walls, and 26 dark cubbies
// in the storage grid (columns 55 and 19 left and 18 and 54 right of the centre; rows 40 apart
// from 90 up, the last two cells 150 down in the middle columns). A cubby opens from 20 above a
// cell's place to 10 below it, where the crop stands, and its shelf's front below carries the
// count (drawn from 10 below the place).
constexpr int kStorageW = 160, kStorageH = 356, kStorageOx = 80, kStorageOy = 178;

Image storage_panel() {
  constexpr int W = kStorageW, H = kStorageH;
  Image im(W, H);
  // the walls: red boards, upright, with a white trim round the edge
  constexpr int kWallTop = 30;
  for (int y = kWallTop; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int board = x / 10;
      const double g = noise(board * 13 + x % 10 / 4, y / 5, 31);
      Rgba c = g < 0.2 ? kBarn.dk : kBarn.md;
      if (x % 10 == 0) c = shade(kBarn.dk, 0.85);
      if (x % 10 == 1) c = kBarn.lt;
      put(im, x, y, c);
    }
  fill_rect(im, 0, kWallTop, W - 1, kWallTop + 3, kCream);
  fill_rect(im, 0, H - 5, W - 1, H - 2, kCream);
  fill_rect(im, 0, kWallTop, 3, H - 2, kCream);
  fill_rect(im, W - 4, kWallTop, W - 1, H - 2, kCream);
  fill_rect(im, 0, H - 1, W - 1, H - 1, kInk);
  fill_rect(im, 0, kWallTop, 0, H - 1, kInk);
  fill_rect(im, W - 1, kWallTop, W - 1, H - 1, kInk);
  fill_rect(im, 4, kWallTop + 4, W - 5, kWallTop + 4, kBarn.dk);
  // the roof: a low gable of grey shingles, overhanging the walls a little
  Image roof(W, H);
  fill_polygon(roof, {{-0.5, kWallTop + 2.0}, {W / 2.0, 1.0}, {W + 0.5, kWallTop + 2.0}}, kRoof.md);
  for (int y = 0; y < kWallTop + 3; ++y)
    for (int x = 0; x < W; ++x) {
      if (!roof.at(x, y).a) continue;
      const int row = y / 4;
      if (y % 4 == 3)
        roof.at(x, y) = kRoof.dk;  // shingle rows
      else if ((x + row * 5) % 10 == 0)
        roof.at(x, y) = kRoof.dk;
      else if (y % 4 == 0)
        roof.at(x, y) = kRoof.lt;
    }
  for (int x = 0; x < W; ++x) {  // a lit ridge board along both slopes
    const double t = std::abs(x + 0.5 - W / 2.0) / (W / 2.0);
    const int y = int(std::floor(1.0 + t * (kWallTop + 1.0)));
    put(roof, x, y, kRoof.hi);
  }
  sel_outline(roof, 0.8);
  overlay(im, roof, 0, 0);
  // the sign for the title (its letters from 39 below the top), hung under the eaves
  round_rect(im, 28, 35, W - 29, 58, 3, kInk);
  round_rect(im, 29, 36, W - 30, 57, 2, kBoard.dk);
  fill_rect(im, 31, 37, W - 32, 37, kBoard.md);
  for (auto x : {33, W - 34}) {
    put(im, x, 39, kSteel.lt);
    put(im, x, 54, kSteel.lt);
  }
  // the cubbies: a dark opening the crop stands in, on a shelf whose front carries its count
  constexpr int kColumns[4] = {-55, -19, 18, 54};
  constexpr int kRows[7] = {-90, -50, -10, 30, 70, 110, 150};
  for (int n = 1; n <= 26; ++n) {
    const int col = n > 24 ? kColumns[n == 25 ? 1 : 2] : kColumns[(n - 1) % 4];
    const int cx = kStorageOx + col, cy = kStorageOy + kRows[(n - 1) / 4];
    const int x1 = cx - 16, x2 = cx + 16;
    fill_rect(im, x1 - 1, cy - 21, x2 + 1, cy + 19, kInk);
    fill_rect(im, x1, cy - 20, x2, cy + 10, rgb(0x5e3c26));
    fill_rect(im, x1, cy - 20, x2, cy - 18, rgb(0x3e2416));  // the shelf above casts its shadow
    fill_rect(im, x1, cy - 20, x1 + 1, cy + 10, rgb(0x4a2c1c));
    fill_rect(im, x1 + 2, cy + 8, x2, cy + 10, rgb(0x6e4a30));  // the floor of the opening
    // the shelf's front board
    fill_rect(im, x1, cy + 11, x2, cy + 18, kBoard.md);
    fill_rect(im, x1, cy + 11, x2, cy + 11, kBoard.hi);
    fill_rect(im, x1, cy + 12, x2, cy + 12, kBoard.lt);
    fill_rect(im, x1, cy + 18, x2, cy + 18, kBoard.dk);
  }
  return im;
}

// ---- the close mark: a red button with a white cross, 15 x 15, origin in the middle.
Image close_mark() {
  Image im(15, 15);
  fill_circle(im, 7.5, 7.5, 7.5, kInk);
  fill_circle(im, 7.5, 7.5, 6.5, kRed.dk);
  fill_circle(im, 7.5, 7.0, 6.0, kRed.md);
  fill_circle(im, 6.5, 5.5, 3.0, kRed.lt);
  fill_circle(im, 7.5, 7.0, 4.5, kRed.md);
  put(im, 4, 4, kRed.hi);
  for (int i = 0; i <= 5; ++i) {
    for (auto [x, y] : {std::pair{5 + i, 4 + i}, {10 - i, 4 + i}}) {
      put(im, x, y, kCream);
      put(im, x, y + 1, shade(kRed.dk, 0.8));
    }
  }
  for (int i = 0; i <= 5; ++i) {  // the cross stays white over its own shadow
    put(im, 5 + i, 4 + i, kCream);
    put(im, 10 - i, 4 + i, kCream);
  }
  return im;
}

}  // namespace
}  // namespace art::menus

namespace art {

void build_menus(eng::Assets& a) {
  using namespace menus;
  a.add_picture(
      make_picture("sButtonOptions", {options_button(false), options_button(true)}, 12, 12));
  a.add_picture(make_picture("sButtonShop", {shop_button(false), shop_button(true)}, 11, 11));
  a.add_picture(
      make_picture("sButtonStorage", {storage_button(false), storage_button(true)}, 11, 11));
  a.add_picture(make_picture("sButtonsTray2", {button_tray()}, 54, 32));
  // The panels are pressed by their exact pixels (the storage roof's corners are not the panel).
  for (eng::Picture p : {make_picture("sMenuOptions", {options_panel()}, 72, 100),
                         make_picture("sMenuStorage", {storage_panel()}, kStorageOx, kStorageOy)}) {
    p.precise = true;
    a.add_picture(std::move(p));
  }
  a.add_picture(make_picture("sClose", {close_mark()}, 7, 7));
  // The storage cells' crops: the food icons, their origin 2 below the middle, so a cell's crop
  // stands a little above its place and its count (from 10 below) sits under it.
  std::vector<Image> icons;
  for (int c = 1; c <= 26; ++c) icons.push_back(farm::crop_icon(c));
  a.add_picture(make_picture("sStorageFood", icons, 8, 10));
}

}  // namespace art
