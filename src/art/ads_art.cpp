// The rewards' offer pictures: the offer panel that rises from below (a board in a wooden frame
// with a ribbon for its title), and the four offer buttons on it: watch a video (sPlayAd),
// watch one to double (sPlayAdx2), spend a gem (sSpendGem) and claim (sAccept).
// And the advert stand-in's own pictures (engine/ad_standin.h, AdArt): the sample poster on
// its full-screen cards and the "AD" sign at the left end of its banner.
// Sizes and origins are chosen for where they are drawn (README.md, "Offer pictures").
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "art/art.h"
#include "art/crop_paint.h"
#include "art/lettering.h"
#include "art/parts.h"
#include "engine/ad_standin.h"

namespace art {
namespace {

using farm::kInk;
using farm::overlay;
using farm::Ramp;
using farm::ramp;
using farm::sel_outline;
using parts::round_rect;

const Ramp& kBoard = parts::kFarmWood;                                // the farm's wood
const Ramp kGo = ramp(0x2f6a24, 0x5aa83a, 0x8ccc56, 0xe4f8c0);        // the card's YES green
const Ramp kGem = ramp(0x1e4c8a, 0x3a78d0, 0x6aa8f0, 0xd0e8ff);       // a sapphire button
const Ramp kGemStone = ramp(0x136058, 0x3ac8a0, 0x9af0d8, 0xe8fff8);  // the gem counter's gem
const Ramp kRibbon = ramp(0x6e1a22, 0xbc2a2e, 0xe8503c, 0xffb09a);
const Rgba kWhite = rgb(0xffffff);

// ---- the offer panel: 176 x 150, origin in the middle. A dark plank face in a wooden frame,
// nails at the corners, a red ribbon across the top for the offer's title (the derived panels
// write their lines on the face above the middle; the first button stands 32 below it).
constexpr int kPanelW = 176, kPanelH = 150;

Image offer_panel() {
  constexpr int W = kPanelW, H = kPanelH;
  Image im(W, H);
  parts::plank_board(im, {.top = 6, .r = 9, .plank = 24, .grain_row = 29, .seed = 41}, kBoard,
                     parts::kSteel);
  // the ribbon over the top edge, its tails folded behind
  Image rib(W, H);
  fill_polygon(rib, {{20, 2}, {30, 2}, {30, 16}, {20, 16}, {24, 9}}, kRibbon.dk);
  fill_polygon(rib, {{W - 20.0, 2}, {W - 30.0, 2}, {W - 30.0, 16}, {W - 20.0, 16}, {W - 24.0, 9}},
               kRibbon.dk);
  fill_rect(rib, 28, 0, W - 29, 13, kRibbon.md);
  fill_rect(rib, 28, 0, W - 29, 1, kRibbon.lt);
  fill_rect(rib, 28, 12, W - 29, 13, shade(kRibbon.md, 0.82));
  sel_outline(rib, 0.8);
  overlay(im, rib, 0, 0);
  return im;
}

// ---- the offer buttons: 64 x 30, origin in the middle. A raised plate like the card's
// buttons, its face over a darker lip, with a gloss along the top; the sign on it sits a pixel
// above the middle.
constexpr int kButtonW = 64, kButtonH = 30;

Image button_plate(const Ramp& k) {
  constexpr int W = kButtonW, H = kButtonH;
  Image im(W, H);
  parts::plate_base(im, 7, k, 3);
  for (int x = 7; x <= W - 8; ++x) put(im, x, 2, k.lt);
  for (int y = 6; y <= H - 10; ++y) put(im, 2, y, k.lt);
  for (int x = 4; x <= 6; ++x) put(im, x, 3, k.hi);
  put(im, 4, 4, k.hi);
  return im;
}

// White lettering with a dark drop under it, centred on (cx, cy).
void letters(Image& im, std::string_view text, int cx, int cy, Rgba drop) {
  const Image m = lettering_mask(text, 1);
  const int x0 = cx - m.w / 2, y0 = cy - m.h / 2;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y).a) put(im, x0 + x, y0 + y + 1, drop);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y).a) put(im, x0 + x, y0 + y, kWhite);
}

// A small screen with a play mark: what every video button carries, at (cx, cy).
void play_screen(Image& im, int cx, int cy, Rgba drop) {
  round_rect(im, cx - 10, cy - 7 + 1, cx + 10, cy + 7 + 1, 3, drop);
  round_rect(im, cx - 10, cy - 7, cx + 10, cy + 7, 3, kWhite);
  round_rect(im, cx - 8, cy - 5, cx + 8, cy + 5, 2, rgb(0x2a3a4a));
  fill_polygon(im, {{cx - 3.0, cy - 4.0}, {cx + 5.0, cy + 0.5}, {cx - 3.0, cy + 5.0}}, kWhite);
}

Image play_button(bool doubled) {
  Image im = button_plate(kGo);
  const Rgba drop = kGo.dk;
  if (!doubled) {
    play_screen(im, kButtonW / 2, 13, drop);
  } else {
    play_screen(im, 20, 13, drop);
    letters(im, "X2", 45, 13, drop);
  }
  return im;
}

// A cut gem like the gem counter's, centred on (cx, cy), radius r, outlined.
void gem(Image& im, double cx, double cy, double r) {
  Image g(im.w, im.h);
  parts::gem(g, cx, cy, r, kGemStone);
  sel_outline(g, 0.85);
  overlay(im, g, 0, 0);
}

Image gem_button() {
  Image im = button_plate(kGem);
  gem(im, 22, 13, 8);
  letters(im, "1", 42, 13, kGem.dk);
  return im;
}

// A tick: claim what is offered.
Image accept_button() {
  Image im = button_plate(kGo);
  const int cx = kButtonW / 2, cy = 13;
  auto tick = [&](Rgba c, int dy) {
    line(im, cx - 8, cy + dy, cx - 3, cy + 5 + dy, c, 4);
    line(im, cx - 3, cy + 5 + dy, cx + 8, cy - 6 + dy, c, 4);
  };
  tick(kGo.dk, 1);
  tick(kWhite, 0);
  return im;
}

// ---- the stand-in's poster: 144 x 96, origin at its top-left corner. A farm under a morning
// sky, a crate of tomatoes in front, and a red band across the bottom saying plainly what it is.
constexpr int kPosterW = 144, kPosterH = 96;

Image sample_poster() {
  constexpr int W = kPosterW, H = kPosterH;
  Image im(W, H);
  Image scene(W, H);
  dither_ramp(scene, 0, 0, W - 1, 62, {rgb(0x6ab4e8), rgb(0x9ad0f0), rgb(0xd8eef4)});
  fill_circle(scene, 112, 20, 11, rgb(0xfff0a0));
  fill_circle(scene, 112, 20, 8, rgb(0xffe060));
  // two hills, the far one paler
  for (int x = 0; x < W; ++x) {
    const int far = int(std::lround(46 - 10 * std::sin((x + 20) * 0.035)));
    const int near = int(std::lround(60 - 8 * std::sin((x - 30) * 0.05)));
    fill_rect(scene, x, far, x, H - 1, rgb(0x8cc456));
    fill_rect(scene, x, near, x, H - 1, rgb(0x5aa83a));
    if (noise(x, near, 5) < 0.3) put(scene, x, near - 1, rgb(0x74b848));
  }
  // a red barn on the far hill
  fill_rect(scene, 28, 31, 45, 44, kRibbon.md);
  fill_polygon(scene, {{26.0, 32.0}, {36.5, 23.0}, {47.0, 32.0}}, rgb(0x6a5c70));
  fill_rect(scene, 34, 37, 39, 44, kRibbon.dk);
  // rows of crops on the near field
  for (int r = 0; r < 3; ++r)
    for (int x = 6 + r * 3; x < 80; x += 7)
      fill_circle(scene, x, 68 + r * 6, 2, farm::pal::leaf.lt);
  // the crate of tomatoes
  Image crate(W, H);
  for (auto [cx, cy] :
       {std::pair{100.0, 58.0}, {108.0, 56.0}, {116.0, 58.0}, {104.0, 53.0}, {112.0, 52.0}})
    farm::ball(crate, cx, cy, 4.2, 4, farm::pal::red);
  fill_rect(crate, 94, 58, 122, 72, farm::pal::wood.md);
  for (int y : {58, 63, 68}) fill_rect(crate, 94, y, 122, y, farm::pal::wood.lt);
  fill_rect(crate, 94, 72, 122, 72, farm::pal::wood.dk);
  sel_outline(crate, 0.8);
  overlay(scene, crate, 0, 0);
  // the band and its words
  fill_rect(scene, 0, 76, W - 1, H - 1, kRibbon.md);
  fill_rect(scene, 0, 76, W - 1, 76, kRibbon.lt);
  fill_rect(scene, 0, H - 2, W - 1, H - 1, shade(kRibbon.md, 0.8));
  letters(scene, "SAMPLE AD", W / 2, 86, kRibbon.dk);
  // the frame: rounded, inked
  round_rect(im, 0, 0, W - 1, H - 1, 6, kInk);
  for (int y = 1; y < H - 1; ++y)
    for (int x = 1; x < W - 1; ++x) {
      const double ex = x < 6 ? 6 - x - 0.5 : x > W - 7 ? x - (W - 7) + 0.5 : 0;
      const double ey = y < 6 ? 6 - y - 0.5 : y > H - 7 ? y - (H - 7) + 0.5 : 0;
      if (ex * ex + ey * ey <= 5 * 5) put(im, x, y, scene.at(x, y));
    }
  return im;
}

// ---- the banner's sign: 30 x 22, origin at its top-left corner. A red tag saying "AD".
Image ad_sign() {
  constexpr int W = 30, H = 22;
  Image im(W, H);
  round_rect(im, 0, 0, W - 1, H - 1, 5, kInk);
  round_rect(im, 1, 1, W - 2, H - 2, 4, kRibbon.dk);
  round_rect(im, 1, 1, W - 2, H - 4, 4, kRibbon.md);
  for (int x = 5; x <= W - 6; ++x) put(im, x, 2, kRibbon.lt);
  // Square-cornered capitals, each pixel doubled: the title font's smoothing would round the
  // D into an O at this size.
  const char* const glyphs[2][7] = {
      {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
      {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}};
  for (int g = 0; g < 2; ++g)
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c) {
        if (glyphs[g][r][c] != '#') continue;
        const int x = 4 + g * 12 + c * 2, y = 3 + r * 2;
        fill_rect(im, x, y + 1, x + 1, y + 2, kRibbon.dk);
      }
  for (int g = 0; g < 2; ++g)
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        if (glyphs[g][r][c] == '#') {
          const int x = 4 + g * 12 + c * 2, y = 3 + r * 2;
          fill_rect(im, x, y, x + 1, y + 1, kWhite);
        }
  return im;
}

}  // namespace

void build_ads(eng::Assets& a) {
  a.add_picture(make_picture(eng::AdArt::kPoster, {sample_poster()}, 0, 0));
  a.add_picture(make_picture(eng::AdArt::kIcon, {ad_sign()}, 0, 0));
  a.add_picture(make_picture("sWatchAdAsk", {offer_panel()}, kPanelW / 2, kPanelH / 2));
  const int ox = kButtonW / 2, oy = kButtonH / 2;
  a.add_picture(make_picture("sPlayAd", {play_button(false)}, ox, oy));
  a.add_picture(make_picture("sPlayAdx2", {play_button(true)}, ox, oy));
  a.add_picture(make_picture("sSpendGem", {gem_button()}, ox, oy));
  a.add_picture(make_picture("sAccept", {accept_button()}, ox, oy));
}

}  // namespace art
