#pragma once
// How the chest and spin panels write their lines: white over a black copy at 30 %, and for the
// small font a bold look made by drawing the line five times (at its place and a unit up, down,
// left and right).
#include <string_view>

#include "engine/render/canvas.h"

namespace game {

// The black copy `drop` units lower, then the line in white at (x, y); five times when `bold`.
inline void panel_text(eng::Canvas& c, const eng::Font& f, double x, double y,
                       std::string_view s, eng::TextStyle st, double drop, bool bold,
                       double alpha = 1) {
  if (!f.valid()) return;
  eng::TextStyle sh = st;
  sh.color = eng::kBlack;
  sh.alpha = 0.3 * alpha;
  c.text(f, x, y + drop, s, sh);
  st.color = eng::kWhite;
  st.alpha = alpha;
  c.text(f, x, y, s, st);
  if (!bold) return;
  c.text(f, x, y - 1, s, st);
  c.text(f, x, y + 1, s, st);
  c.text(f, x - 1, y, s, st);
  c.text(f, x + 1, y, s, st);
}

// Centred on (x, y) both ways, at `scale`.
inline eng::TextStyle centred(double scale = 1) {
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.valign = eng::VAlign::Middle;
  st.xscale = st.yscale = scale;
  return st;
}

}  // namespace game
