#include "art/test_card.h"

#include <string>
#include <string_view>
#include <vector>

namespace art {
namespace {

struct FontRow {
  const char* name;
  const char* strip;
  const char* glyphs;
  int sep;
};

// The game's six fonts as the farm builds them.
const FontRow kFonts[] = {
    {"font1", "sFont1", " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1},
    {"fontmoney", "sFontMoney", " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1},
    {"font2", "sFont2", " :.-,+/$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -1},
    {"fontgold", "sFontGold", ":.-,+$!0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -2},
    {"fontbig", "sFontBig", "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?", -2},
    {"fontbig2", "sFontBig2", ":.-,+/$!?0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", -2},
};

constexpr eng::Color kPanel{42, 34, 56};
constexpr eng::Color kPanel2{58, 48, 76};
constexpr eng::Color kLabel{200, 190, 220};

// Breaks a run of glyphs into lines no wider than `w` (the glyph strings have no spaces to
// wrap at).
std::vector<std::string> break_glyphs(const eng::Font& f, std::string_view s, int w) {
  std::vector<std::string> lines(1);
  for (char ch : s) {
    std::string next = lines.back() + ch;
    if (!lines.back().empty() && eng::Canvas::text_width(f, next) > w) lines.emplace_back(1, ch);
    else lines.back() = next;
  }
  return lines;
}

}  // namespace

void draw_test_card(eng::Canvas& c, const eng::Assets& a) {
  const double X = c.view().x, Y = c.view().y;
  const double W = kTestCardWidth;
  c.rect(X, Y, X + W - 1, Y + kTestCardHeight - 1, kPanel, 1);
  eng::Font label = make_font(a, a.sprite("sFont1"), kFonts[0].glyphs, kFonts[0].sep);
  eng::TextStyle ls;
  ls.color = kLabel;

  // Fonts: each name, then its whole glyph string in the font itself.
  double y = Y + 3;
  for (const FontRow& fr : kFonts) {
    eng::Font f = make_font(a, a.sprite(fr.strip), fr.glyphs, fr.sep);
    c.text(label, X + 4, y, fr.name, ls);
    y += label.line_height;
    if (!f.valid()) continue;
    for (const std::string& line : break_glyphs(f, fr.glyphs, int(W) - 8)) {
      c.text(f, X + 4, y, line);
      y += f.line_height;
    }
    y += 2;
  }

  // The farm's backdrop composed as the farm room draws it (room y 16 .. 150), the camera a
  // little way into the room.
  const eng::SpriteId bg = a.sprite("sBackground");
  const double top = y + 4, vx = 400, xx = 30;
  struct Layer {
    int frame;
    double f, drift, dy, alpha;
  };
  const Layer layers[] = {{4, 0.75, -xx, 5, 1},       {3, 0.45, 0, 0, 1}, {8, 0.45, xx / 1.5, 0, 0.5},
                          {9, 0.45, xx * 1.5, 0, 0.4}, {2, 0.35, 0, 0, 1}, {1, 0.25, 0, 0, 1},
                          {0, 0.15, 0, 0, 1},          {5, 0.1, 0, 0, 1},  {6, 0.07, 0, 0, 1}};
  const double band_h = 134;  // room y 16 .. 149
  const double oy = top - 16;  // card y of room y 0
  for (const Layer& l : layers)
    c.sprite_tiled_area(bg, l.frame, X - vx + vx * l.f + l.drift, oy + l.dy, X, top, X + W - 1, top + band_h - 1,
                        eng::kWhite, l.alpha);
  c.sprite_tiled_area(a.sprite("sGround"), 0, X - vx, oy, X, oy + 128, X + W - 1, top + band_h - 1, eng::kWhite, 1);
  const eng::SpriteId row = a.sprite("bg1");
  if (const eng::Picture* rp = a.picture(row))
    for (double gx = -double(int(vx) % rp->w); gx < W; gx += rp->w)
      c.sprite_part(row, 7, 0, 26, rp->w, int(band_h), X + gx, top, 1, 1, eng::kWhite, 1);  // row 26: room y 16
  const eng::SpriteId bar = a.sprite("s_levelBar");
  c.sprite(bar, 0, X + W / 2 - 23, top + 15);
  c.sprite_part(bar, 1, 0, 0, 46 * 7 / 10, 10, X + W / 2 - 23, top + 15, 1, 1, eng::kWhite, 1);
  y = top + band_h + 4;

  // The eleven backdrop frames one by one (their upper 150 rows, where the farm shows them).
  if (const eng::Picture* bp = a.picture(bg)) {
    const double cell_w = (W - 8) / 3, sc = (cell_w - 4) / bp->w, th = 150 * sc;
    for (int i = 0; i < bp->frame_count(); ++i) {
      double cx = X + 4 + (i % 3) * cell_w, cy = y + (i / 3) * (th + 12);
      c.rect(cx, cy + 9, cx + cell_w - 5, cy + 9 + th, kPanel2, 1);
      c.text(label, cx, cy, "frame " + std::to_string(i), ls);
      c.sprite_part(bg, i, 0, 0, bp->w, 150, cx, cy + 9, sc, sc, eng::kWhite, 1);
    }
    y += ((bp->frame_count() + 2) / 3) * (th + 12) + 2;
  }

  // The splash as it rests: nine layers at their final offsets, the sun and the title, at
  // half size.
  const eng::SpriteId menu = a.sprite("sMenuBg");
  const double sx = X + 4, sy = y + 10;
  c.text(label, sx, y, "splash", ls);
  if (const eng::Picture* mp = a.picture(menu)) {
    const double s = 0.5;
    c.rect(sx, sy, sx + mp->w * s - 1, sy + mp->h * s - 1, eng::kBlack, 1);
    for (int i = 0; i < 9 && i < mp->frame_count(); ++i)
      c.sprite_ext(menu, i, sx, sy + (i == 7 ? 14 : 0) * s, s, s, 0, eng::kWhite, i == 8 ? 0.75 : 1);
    const double mid = sy + 203 * s, cx = sx + mp->w * s / 2;
    c.sprite_ext(a.sprite("sSplash2"), 0, cx, mid - 50 * s + 4 * s, 0.5 * s, 0.5 * s, 0, eng::kBlack, 0.3);
    c.sprite_ext(a.sprite("sSplash2"), 0, cx, mid - 50 * s, 0.5 * s, 0.5 * s, 0, eng::kWhite, 1);
    c.sprite_ext(a.sprite("sSplash"), 0, cx, mid + 4 * s, 0.4 * s, 0.4 * s, 0, eng::kBlack, 0.3);
    c.sprite_ext(a.sprite("sSplash"), 0, cx, mid, 0.4 * s, 0.4 * s, 0, eng::kWhite, 1);
  }

  // Right of the splash: the level bar empty, half and full, enlarged.
  const double rx = X + 172;
  double ry = y;
  const char* fills[] = {"level bar: empty", "half", "full"};
  for (int i = 0; i < 3; ++i) {
    c.text(label, rx, ry, fills[i], ls);
    c.sprite_ext(bar, 0, rx, ry + 10, 2, 2, 0, eng::kWhite, 1);
    c.sprite_part(bar, 1, 0, 0, 46 * i / 2, 10, rx, ry + 10, 2, 2, eng::kWhite, 1);
    ry += 34;
  }
  // Then the effect strips, a few frames each.
  const char* effects[] = {"sCreateparticle", "s_merge_particle", "sDust", "sPoof", "sSparkle",
                           "sSparkle2", "sSparkle1", "sLeafparticle", "sGrass", "sClouds"};
  double ey = ry;
  for (const char* name : effects) {
    eng::SpriteId id = a.sprite(name);
    const eng::Picture* p = a.picture(id);
    if (!p) continue;
    double s = p->h > 24 ? 0.5 : 1, ex = rx;
    for (int i = 0; i < p->frame_count() && ex + p->w * s <= X + W - 2; ++i) {
      c.sprite_ext(id, i, ex + p->xorig * s, ey + p->yorig * s, s, s, 0, eng::kWhite, 1);
      ex += p->w * s + 1;
    }
    ey += p->h * s + 2;
  }
}

}  // namespace art
