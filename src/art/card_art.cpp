// The message card the platform shows over the game (engine/modal.h): its wooden frame around
// a cream face, its two buttons, and the card's own font, a 5 x 7 book face with lower case,
// descenders and plain punctuation (the game's fonts turn "," into a coin and "$" into a green
// dollar, which a message such as "Ads removed, $5 paid" must not).
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "art/lettering.h"
#include "art/paint.h"
#include "engine/modal.h"

namespace art {
namespace {

using eng::CardArt;

// ---- the font: caps in rows 0..6, descenders in rows 7..8; '#' is ink.

constexpr int kRows = 9;

// The card's own glyphs: the marks the medium face draws in colour or double width, and the
// ones it lacks. Letters and digits come from the medium face.
const std::vector<Glyph>& own_glyphs() {
  static const std::vector<Glyph> g = {
      {'!', 0, {"#", "#", "#", "#", "#", ".", "#"}},
      {'"', 0, {"#.#", "#.#"}},
      {'#', 1, {".#.#.", "#####", ".#.#.", "#####", ".#.#."}},
      {'$', 0, {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
      {'%', 1, {"##..#", "##.#.", "..#..", ".#.##", "#..##"}},
      {'&', 0, {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
      {'\'', 0, {"#", "#"}},
      {'(', 0, {"..#", ".#.", "#..", "#..", "#..", ".#.", "..#"}},
      {')', 0, {"#..", ".#.", "..#", "..#", "..#", ".#.", "#.."}},
      {'*', 1, {"..#..", "#.#.#", ".###.", "#.#.#", "..#.."}},
      {',', 6, {".#", "#."}},
      {'.', 6, {"#"}},
      {':', 2, {"#", ".", ".", ".", "#"}},
      {';', 2, {".#", "..", "..", "..", ".#", "#."}},
      {'<', 0, {"...#", "..#.", ".#..", "#...", ".#..", "..#.", "...#"}},
      {'=', 2, {"####", "....", "####"}},
      {'>', 0, {"#...", ".#..", "..#.", "...#", "..#.", ".#..", "#..."}},
      {'@', 0, {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".###."}},
      {'[', 0, {"###", "#..", "#..", "#..", "#..", "#..", "###"}},
      {'\\', 0, {"#....", ".#...", ".#...", "..#..", "...#.", "...#.", "....#"}},
      {']', 0, {"###", "..#", "..#", "..#", "..#", "..#", "###"}},
      {'^', 0, {"..#..", ".#.#.", "#...#"}},
      {'_', 7, {"#####"}},
      {'`', 0, {"#.", ".#"}},
      {'{', 0, {"..#", ".#.", ".#.", "#..", ".#.", ".#.", "..#"}},
      {'|', 0, {"#", "#", "#", "#", "#", "#", "#", "#"}},
      {'}', 0, {"#..", ".#.", ".#.", "..#", ".#.", ".#.", "#.."}},
      {'~', 3, {".#..#", "#.##."}},
  };
  return g;
}

const std::vector<Glyph>& face() {
  static const std::vector<Glyph> g = [] {
    std::vector<Glyph> all = own_glyphs();
    for (const Glyph& m : medium_face()) {
      bool own = false;
      for (const Glyph& o : own_glyphs()) own = own || o.c == m.c;
      if (!own) all.push_back(m);
    }
    return all;
  }();
  return g;
}

void build_font(eng::Assets& a) {
  const std::string_view glyphs = CardArt::kGlyphs;
  int w = 1;
  for (const Glyph& g : face())
    for (const char* r : g.rows) w = std::max(w, int(std::string_view(r).size()));
  std::vector<Image> frames;
  for (char ch : glyphs) {
    Image im(w, kRows);
    for (const Glyph& g : face()) {
      if (g.c != ch) continue;
      for (size_t j = 0; j < g.rows.size(); ++j) {
        const std::string_view r = g.rows[j];
        for (size_t i = 0; i < r.size(); ++i)
          if (r[i] == '#') put(im, int(i), g.top + int(j), rgb(0xffffff));
      }
    }
    frames.push_back(std::move(im));
  }
  a.add_picture(make_picture(CardArt::kFont, std::move(frames), 0, 0));
}

// ---- the card and its buttons: rounded pieces coloured by how deep a pixel lies inside.

// How far the centre of pixel (x, y) lies inside a w x h rectangle with corners of radius r
// (negative outside).
double depth_in(int x, int y, int w, int h, double r) {
  const double px = x + 0.5, py = y + 0.5;
  const double qx = std::abs(px - w / 2.0) - (w / 2.0 - r);
  const double qy = std::abs(py - h / 2.0) - (h / 2.0 - r);
  const double out = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return r - out - std::min(std::max(qx, qy), 0.0);
}

constexpr Rgba kOutline = rgb(0x26182b);

Image card_frame() {
  const int n = 3 * CardArt::kCorner;
  Image im(n, n);
  // Walnut frame, lit from above: a bright rim along the top, a grain line running round,
  // a dark inner groove, then the cream face with a faint lit edge under the top. Every band
  // runs along its side, so the stretched middle parts repeat it unchanged.
  const Rgba rim = rgb(0xe0b070), wood = rgb(0xb88048), grain = rgb(0x976436),
             groove = rgb(0x5a3420), lit = rgb(0xfffaea), cream = rgb(0xf8ecd0);
  const int k = CardArt::kCorner;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double d = depth_in(x, y, n, n, 6.5);
      if (d <= 0) continue;
      Rgba c;
      if (d < 1)
        c = kOutline;
      else if (d < 2)
        c = y < k ? rim : wood;
      else if (d < 3)
        c = wood;
      else if (d < 4)
        c = grain;
      else if (d < 5)
        c = y >= n - k ? shade(wood, 0.9) : wood;
      else if (d < 6)
        c = groove;
      else if (d < 7)
        c = y < k ? lit : cream;
      else
        c = cream;
      im.at(x, y) = c;
    }
  return im;
}

struct ButtonColours {
  Rgba lip, face, light, gloss;
};

// A raised button: its face over a darker lip 3 pixels deep (pressed: the face sinks onto a lip
// of one pixel, a touch darker, without its gloss).
Image button_frame(const ButtonColours& k, bool pressed) {
  const int n = 2 * CardArt::kCorner + 4;
  const int lip = pressed ? 1 : 3;
  Image im(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double d = depth_in(x, y, n, n, 5.5);
      if (d <= 0) continue;
      Rgba c;
      if (d < 1)
        c = kOutline;
      else if (y >= n - 1 - lip)
        c = k.lip;
      else if (d < 2 && y < CardArt::kCorner)
        c = pressed ? k.face : k.light;
      else
        c = pressed ? shade(k.face, 0.92) : k.face;
      im.at(x, y) = c;
    }
  if (!pressed)
    for (auto [x, y] : {std::pair{3, 3}, {4, 3}, {3, 4}}) im.at(x, y) = k.gloss;
  return im;
}

}  // namespace

void build_card(eng::Assets& a) {
  build_font(a);
  a.add_picture(make_picture(CardArt::kCard, {card_frame()}, 0, 0));
  const ButtonColours go{rgb(0x2f6a24), rgb(0x5aa83a), rgb(0x8ccc56), rgb(0xe4f8c0)};
  const ButtonColours stop{rgb(0x86222a), rgb(0xcc473c), rgb(0xea7a5c), rgb(0xffd0c0)};
  static_assert(CardArt::kButtonGo == 0 && CardArt::kButtonStop == 2);
  a.add_picture(make_picture(CardArt::kButton,
                             {button_frame(go, false), button_frame(go, true),
                              button_frame(stop, false), button_frame(stop, true)},
                             0, 0));
}

}  // namespace art
