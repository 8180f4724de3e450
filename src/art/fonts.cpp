// The six bitmap fonts, painted from two pixel-font tables: a small 3x5 face (font1, fontmoney,
// and fontgold doubled square by square) and a medium 5x7 face (font2 in bold, fontbig2, and
// fontbig doubled with corner smoothing). Each glyph is laid out at the left of its frame; the renderer measures a glyph by
// its opaque columns, so frames can all share the strip's size.
//
// Glyph rows use '#' for the font's fill and letters for fixed colours (the currency marks keep
// their colours under a white tint). Every glyph gets a 1 px dark outline so text reads on any
// background; fonts with a separation of -2 also get a 1 px drop shadow on the right and bottom,
// so that neighbouring glyphs overlapping by 2 columns still keep one dark column between fills.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "art/art.h"
#include "art/lettering.h"
#include "art/paint.h"

namespace art {
namespace {

// Small face: caps rows 0..4, descenders rows 5..6.
constexpr int kSmallRows = 7;
const std::vector<Glyph>& small_face() {
  static const std::vector<Glyph> g = {
      {' ', 0, {}},
      {':', 1, {"#", ".", "#"}},
      {'.', 4, {"#"}},
      {'-', 2, {"##"}},
      // The gold coin: light upper left, shaded lower right, a stamped mark in the middle.
      {',', 0, {".LYy.", "LYyyo", "YyOyo", "yyyoo", ".ooo."}},
      {'+', 1, {".#.", "###", ".#."}},
      {'/', 0, {"..#", "..#", ".#.", "#..", "#.."}},
      {'$', 0, {".G.", "GGg", "Gg.", ".Gg", "GGg", ".g."}},
      {'!', 0, {"#", "#", "#", ".", "#"}},
      {'?', 0, {"##.", "..#", ".#.", "...", ".#."}},
      {'0', 0, {"###", "#.#", "#.#", "#.#", "###"}},
      {'1', 0, {".#", "##", ".#", ".#", ".#"}},
      {'2', 0, {"##.", "..#", ".#.", "#..", "###"}},
      {'3', 0, {"##.", "..#", ".#.", "..#", "##."}},
      {'4', 0, {"#.#", "#.#", "###", "..#", "..#"}},
      {'5', 0, {"###", "#..", "##.", "..#", "##."}},
      {'6', 0, {".##", "#..", "###", "#.#", "###"}},
      {'7', 0, {"###", "..#", ".#.", ".#.", ".#."}},
      {'8', 0, {"###", "#.#", "###", "#.#", "###"}},
      {'9', 0, {"###", "#.#", "###", "..#", "##."}},
      {'A', 0, {".#.", "#.#", "###", "#.#", "#.#"}},
      {'B', 0, {"##.", "#.#", "##.", "#.#", "##."}},
      {'C', 0, {".##", "#..", "#..", "#..", ".##"}},
      {'D', 0, {"##.", "#.#", "#.#", "#.#", "##."}},
      {'E', 0, {"###", "#..", "##.", "#..", "###"}},
      {'F', 0, {"###", "#..", "##.", "#..", "#.."}},
      {'G', 0, {".##", "#..", "#.#", "#.#", ".##"}},
      {'H', 0, {"#.#", "#.#", "###", "#.#", "#.#"}},
      {'I', 0, {"###", ".#.", ".#.", ".#.", "###"}},
      {'J', 0, {"..#", "..#", "..#", "#.#", ".#."}},
      {'K', 0, {"#.#", "#.#", "##.", "#.#", "#.#"}},
      {'L', 0, {"#..", "#..", "#..", "#..", "###"}},
      {'M', 0, {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
      {'N', 0, {"#..#", "##.#", "#.##", "#..#", "#..#"}},
      {'O', 0, {".##.", "#..#", "#..#", "#..#", ".##."}},
      {'P', 0, {"##.", "#.#", "##.", "#..", "#.."}},
      {'Q', 0, {".##.", "#..#", "#..#", "#.#.", ".#.#"}},
      {'R', 0, {"##.", "#.#", "##.", "#.#", "#.#"}},
      {'S', 0, {".##", "#..", ".#.", "..#", "##."}},
      {'T', 0, {"###", ".#.", ".#.", ".#.", ".#."}},
      {'U', 0, {"#.#", "#.#", "#.#", "#.#", "###"}},
      {'V', 0, {"#.#", "#.#", "#.#", "#.#", ".#."}},
      {'W', 0, {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
      {'X', 0, {"#.#", "#.#", ".#.", "#.#", "#.#"}},
      {'Y', 0, {"#.#", "#.#", ".#.", ".#.", ".#."}},
      {'Z', 0, {"###", "..#", ".#.", "#..", "###"}},
      {'a', 1, {".##", "#.#", "#.#", ".##"}},
      {'b', 0, {"#..", "#..", "##.", "#.#", "##."}},
      {'c', 1, {".##", "#..", "#..", ".##"}},
      {'d', 0, {"..#", "..#", ".##", "#.#", ".##"}},
      {'e', 1, {".#.", "###", "#..", ".##"}},
      {'f', 0, {".##", ".#.", "###", ".#.", ".#."}},
      {'g', 1, {".##", "#.#", "#.#", ".##", "..#", "##."}},
      {'h', 0, {"#..", "#..", "##.", "#.#", "#.#"}},
      {'i', 0, {"#", ".", "#", "#", "#"}},
      {'j', 0, {".#", "..", ".#", ".#", ".#", ".#", "#."}},
      {'k', 0, {"#..", "#..", "#.#", "##.", "#.#"}},
      {'l', 0, {"#.", "#.", "#.", "#.", ".#"}},
      {'m', 1, {"##.#.", "#.#.#", "#.#.#", "#.#.#"}},
      {'n', 1, {"##.", "#.#", "#.#", "#.#"}},
      {'o', 1, {".#.", "#.#", "#.#", ".#."}},
      {'p', 1, {"##.", "#.#", "#.#", "##.", "#..", "#.."}},
      {'q', 1, {".##", "#.#", "#.#", ".##", "..#", "..#"}},
      {'r', 1, {"#.#", "##.", "#..", "#.."}},
      {'s', 1, {".##", "#..", "..#", "##."}},
      {'t', 0, {".#.", "###", ".#.", ".#.", ".##"}},
      {'u', 1, {"#.#", "#.#", "#.#", ".##"}},
      {'v', 1, {"#.#", "#.#", "#.#", ".#."}},
      {'w', 1, {"#...#", "#...#", "#.#.#", ".#.#."}},
      {'x', 1, {"#..#", ".##.", ".##.", "#..#"}},
      {'y', 1, {"#.#", "#.#", "#.#", ".##", "..#", "##."}},
      {'z', 1, {"####", "..#.", ".#..", "####"}},
  };
  return g;
}

// Medium face: caps rows 0..6, descenders rows 7..8.
constexpr int kMediumRows = 9;
constexpr int kMediumCapRows = 7;

}  // namespace

const std::vector<Glyph>& medium_face() {
  static const std::vector<Glyph> g = {
      {' ', 0, {}},
      {':', 1, {"##", "##", "..", "..", "##", "##"}},
      {'.', 5, {"##", "##"}},
      {'-', 3, {"####"}},
      {',', 0, {"..LLY..", ".LYYyy.", "LYyOyyo", "YyyOyyo", "yyyOyoo", ".yyyoo.", "..ooo.."}},
      {'+', 1, {"..#..", "..#..", "#####", "..#..", "..#.."}},
      {'/', 0, {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
      {'$', 0, {"..G..", ".GGGg", "GgG..", ".GGg.", "..Ggg", "GGGg.", "..g.."}},
      {'!', 0, {"##", "##", "##", "##", "##", "..", "##"}},
      {'?', 0, {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
      {'0', 0, {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', 0, {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'2', 0, {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', 0, {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."}},
      {'4', 0, {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'5', 0, {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'6', 0, {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', 0, {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'8', 0, {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', 0, {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
      {'A', 0, {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', 0, {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'C', 0, {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {'D', 0, {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', 0, {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'F', 0, {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {'G', 0, {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
      {'H', 0, {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', 0, {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'J', 0, {"....#", "....#", "....#", "....#", "#...#", "#...#", ".###."}},
      {'K', 0, {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', 0, {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', 0, {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', 0, {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
      {'O', 0, {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', 0, {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'Q', 0, {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'R', 0, {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', 0, {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}},
      {'T', 0, {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', 0, {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'V', 0, {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'W', 0, {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
      {'X', 0, {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', 0, {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', 0, {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'a', 2, {".###.", "....#", ".####", "#...#", ".####"}},
      {'b', 0, {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####."}},
      {'c', 2, {".###", "#...", "#...", "#...", ".###"}},
      {'d', 0, {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"}},
      {'e', 2, {".###.", "#...#", "#####", "#....", ".###."}},
      {'f', 0, {"..##", ".#..", "####", ".#..", ".#..", ".#..", ".#.."}},
      {'g', 2, {".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
      {'h', 0, {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
      {'i', 0, {"#", ".", "#", "#", "#", "#", "#"}},
      {'j', 0, {"..#", "...", "..#", "..#", "..#", "..#", "..#", "#.#", ".#."}},
      {'k', 0, {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"}},
      {'l', 0, {"#.", "#.", "#.", "#.", "#.", "#.", ".#"}},
      {'m', 2, {"##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
      {'n', 2, {"#.##.", "##..#", "#...#", "#...#", "#...#"}},
      {'o', 2, {".###.", "#...#", "#...#", "#...#", ".###."}},
      {'p', 2, {"####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
      {'q', 2, {".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"}},
      {'r', 2, {"#.##", "##..", "#...", "#...", "#..."}},
      {'s', 2, {".####", "#....", ".###.", "....#", "####."}},
      {'t', 0, {".#..", ".#..", "####", ".#..", ".#..", ".#..", "..##"}},
      {'u', 2, {"#...#", "#...#", "#...#", "#...#", ".####"}},
      {'v', 2, {"#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'w', 2, {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
      {'x', 2, {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
      {'y', 2, {"#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
      {'z', 2, {"#####", "...#.", "..#..", ".#...", "#####"}},
  };
  return g;
}

namespace {

const Glyph* find_glyph(const std::vector<Glyph>& face, char c) {
  for (const Glyph& g : face)
    if (g.c == c) return &g;
  return nullptr;
}

// A glyph as a grid of paint codes ('.' empty).
struct Cells {
  int w = 0, h = 0;
  std::vector<char> c;
  char get(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? '.' : c[size_t(y * w + x)]; }
  char& at(int x, int y) { return c[size_t(y * w + x)]; }
};

Cells cells_of(const Glyph& g, int rows) {
  Cells out;
  for (const char* r : g.rows) out.w = std::max(out.w, int(std::string_view(r).size()));
  out.h = rows;
  out.c.assign(size_t(out.w * out.h), '.');
  for (size_t j = 0; j < g.rows.size(); ++j) {
    std::string_view r = g.rows[j];
    if (g.top + int(j) >= rows) break;
    for (size_t i = 0; i < r.size(); ++i) out.at(int(i), g.top + int(j)) = r[i];
  }
  return out;
}

// Bold: every stroke one column wider to the right, except where that would close a one-pixel
// counter (m, w, the gaps of a coin), which would turn the letter into a blob.
Cells embolden(const Cells& in) {
  Cells out;
  out.w = in.w + 1;
  out.h = in.h;
  out.c.assign(size_t(out.w * out.h), '.');
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      char c = in.get(x, y);
      if (c == '.' && in.get(x + 1, y) == '.') c = in.get(x - 1, y);
      out.at(x, y) = c;
    }
  return out;
}

// Doubles a glyph, rounding its diagonal steps (the classic 2x pixel-art magnifier), so big
// titles keep smooth curves instead of staircases.
Cells magnify2(const Cells& in) {
  Cells out;
  out.w = in.w * 2;
  out.h = in.h * 2;
  out.c.assign(size_t(out.w * out.h), '.');
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      char p = in.get(x, y), a = in.get(x, y - 1), b = in.get(x + 1, y), c = in.get(x - 1, y),
           d = in.get(x, y + 1);
      char e0 = p, e1 = p, e2 = p, e3 = p;
      if (c == a && c != d && a != b) e0 = a;
      if (a == b && a != c && b != d) e1 = b;
      if (d == c && d != b && c != a) e2 = c;
      if (b == d && b != a && d != c) e3 = d;
      out.at(2 * x, 2 * y) = e0;
      out.at(2 * x + 1, 2 * y) = e1;
      out.at(2 * x, 2 * y + 1) = e2;
      out.at(2 * x + 1, 2 * y + 1) = e3;
    }
  return out;
}

// Doubles a glyph square by square, keeping its pixel steps: a small face made big enough that
// drawing it at 75 % still gives every stroke at least one pixel.
Cells double2(const Cells& in) {
  Cells out;
  out.w = in.w * 2;
  out.h = in.h * 2;
  out.c.assign(size_t(out.w * out.h), '.');
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.at(x, y) = in.get(x / 2, y / 2);
  return out;
}

constexpr Rgba kInk = rgb(0x26182b);      // outlines: a warm near-black
constexpr Rgba kInkSoft = rgb(0x3d2a3f);  // drop shadows
// Fixed colours of the currency marks.
Rgba code_colour(char c) {
  switch (c) {
    case 'L': return rgb(0xfff6c2);  // coin highlight
    case 'Y': return rgb(0xffd84a);  // coin light
    case 'y': return rgb(0xf5b02e);  // coin body
    case 'o': return rgb(0xc8741c);  // coin shade
    case 'O': return rgb(0xa4561a);  // the coin's stamped mark
    case 'G': return rgb(0x9ff07a);  // dollar light
    case 'g': return rgb(0x4fb648);  // dollar shade
    default: return rgb(0xff00ff);
  }
}

struct Style {
  bool bold = false;
  bool magnify = false;
  bool shadow = false;     // extra dark column on the right and row at the bottom
  Rgba fill_top{}, fill_bottom{};  // the fill's colour from the face's top row to its baseline
  int split = 0;           // rows (of the painted glyph) before the fill turns to fill_bottom
  bool twice = false;      // every square doubled, no rounding (see double2)
};

Image paint_glyph(const Cells& cells, const Style& st, int fw, int fh) {
  Image im(fw, fh);
  const int ox = 1, oy = 1;
  // Fill and fixed colours.
  for (int y = 0; y < cells.h; ++y)
    for (int x = 0; x < cells.w; ++x) {
      char c = cells.get(x, y);
      if (c == '.') continue;
      Rgba col = c == '#' ? (y < st.split ? st.fill_top : st.fill_bottom) : code_colour(c);
      put(im, ox + x, oy + y, col);
    }
  // Outline all round (8 neighbours), then the drop shadow below and right of that.
  Image body = im;
  for (int y = 0; y < fh; ++y)
    for (int x = 0; x < fw; ++x) {
      if (body.at(x, y).a) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (body.get(x + dx, y + dy).a) { near = true; break; }
      if (near) im.at(x, y) = kInk;
    }
  // A doubled face gets a shadow two pixels wide, so that at 75 % two neighbours overlapping by
  // the separation still keep a dark column between their fills.
  for (int pass = 0; st.shadow && pass < (st.twice ? 2 : 1); ++pass) {
    Image lined = im;
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x)
        if (!lined.at(x, y).a && (lined.get(x - 1, y).a || lined.get(x, y - 1).a || lined.get(x - 1, y - 1).a))
          im.at(x, y) = kInkSoft;
  }
  return im;
}

void build_strip(eng::Assets& a, const char* name, std::string_view glyphs, const std::vector<Glyph>& face,
                 int rows, const Style& st) {
  std::vector<Cells> cells;
  int maxw = 0, maxh = 0;
  for (char ch : glyphs) {
    const Glyph* g = find_glyph(face, ch);
    Cells c = g ? cells_of(*g, rows) : Cells{};
    if (st.bold && c.w > 0) c = embolden(c);
    if (st.magnify) c = magnify2(c);
    if (st.twice) c = double2(c);
    if (c.h == 0) c.h = st.magnify || st.twice ? rows * 2 : rows;
    maxw = std::max(maxw, c.w);
    maxh = std::max(maxh, c.h);
    cells.push_back(std::move(c));
  }
  int extra = (st.shadow ? 3 : 2) + (st.shadow && st.twice ? 1 : 0);
  int fw = maxw + extra, fh = maxh + extra;
  eng::Picture p;
  p.name = name;
  p.w = fw;
  p.h = fh;
  for (const Cells& c : cells) p.frames.push_back(paint_glyph(c, st, fw, fh));
  a.add_picture(std::move(p));
}

}  // namespace

Image lettering_mask(std::string_view text, int spacing) {
  std::vector<Cells> cells;
  int w = 0, h = kMediumCapRows * 2;
  for (char ch : text) {
    const Glyph* g = find_glyph(medium_face(), ch);
    Cells c = g && !g->rows.empty() ? magnify2(cells_of(*g, kMediumCapRows)) : Cells{};
    if (c.w == 0) c.w = 6;  // a space or an unknown character: a gap
    w += c.w + (cells.empty() ? 0 : spacing);
    cells.push_back(std::move(c));
  }
  Image im(std::max(w, 1), h);
  int x = 0;
  for (const Cells& c : cells) {
    for (int y = 0; y < c.h; ++y)
      for (int i = 0; i < c.w; ++i)
        if (c.get(i, y) != '.') im.at(x + i, y) = rgb(0xffffff);
    x += c.w + spacing;
  }
  return im;
}

void build_fonts(eng::Assets& a) {
  // The glyph strings are the game's: frames are laid out in exactly this order.
  const std::string_view k1 = " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string_view k2 = " :.-,+/$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string_view kGold = ":.-,+$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string_view kBig = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?";
  const std::string_view kBig2 = ":.-,+/$!?0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

  const Rgba white = rgb(0xffffff), mist = rgb(0xe4e0f0);
  const Rgba gold_top = rgb(0xffe26a), gold_bottom = rgb(0xf2a23a);

  // Fonts the game tints stay white (with a faint cool lower half on the larger faces), so a
  // tint colours them as asked; the gold fonts are never tinted but black for their shadows.
  Style s1{false, false, false, white, white, 99};
  build_strip(a, "sFont1", k1, small_face(), kSmallRows, s1);
  Style sm{false, false, false, rgb(0xfff07a), gold_bottom, 3};
  build_strip(a, "sFontMoney", k1, small_face(), kSmallRows, sm);
  Style s2{true, false, false, white, mist, 5};
  build_strip(a, "sFont2", k2, medium_face(), kMediumRows, s2);
  // The tray draws its prices at 75 %: a 1-pixel face loses every fourth row and column at that
  // size, so the gold font is the small face doubled, which keeps each stroke whole.
  Style sg{false, false, true, gold_top, gold_bottom, 5, true};
  build_strip(a, "sFontGold", kGold, small_face(), kSmallRows, sg);
  Style sb{false, true, true, white, mist, 8};
  build_strip(a, "sFontBig", kBig, medium_face(), kMediumCapRows, sb);  // capitals only: no descenders
  Style sb2{false, false, true, white, mist, 4};
  build_strip(a, "sFontBig2", kBig2, medium_face(), kMediumRows, sb2);
}

}  // namespace art
