#pragma once
// What the chest and spin panels share in their looks: how they write their lines (white, over a
// black copy at 30 % on the chest and under the booster plates' labels, and for the small font a
// bold look made by drawing the line five times, a unit up, down, left and right, then at its
// place: the outlines of the font thicken round the strokes), and the size of their offer buttons.
#include <string_view>

#include "engine/render/canvas.h"
#include "game/core/media.h"
#include "game/rewards/offers.h"

namespace game {

// The black copy `drop` units lower (none for 0), then the line in white at (x, y), five times
// when `bold`.
inline void panel_text(eng::Canvas& c, const eng::Font& f, double x, double y, std::string_view s,
                       eng::TextStyle st, double drop, bool bold, double alpha = 1) {
  if (!f.valid()) return;
  if (drop != 0) {
    eng::TextStyle sh = st;
    sh.color = eng::kBlack;
    sh.alpha = 0.3 * alpha;
    c.text(f, x, y + drop, s, sh);
  }
  st.color = eng::kWhite;
  st.alpha = alpha;
  if (bold) {
    c.text(f, x, y - 1, s, st);
    c.text(f, x, y + 1, s, st);
    c.text(f, x - 1, y, s, st);
    c.text(f, x + 1, y, s, st);
  }
  c.text(f, x, y, s, st);
}

// The chest and spin panels set their offer buttons side by side, closer than the buttons'
// pictures are wide: there the buttons show at `kPanelButtonSize` of their size, pulse and
// spent look included. Called at the end of the frame, after the buttons' own rules.
inline constexpr double kPanelButtonSize = 0.65;
inline void fit_button(eng::World& w, eng::EntityId id) {
  auto* b = w.get<oPlayAddButton>(id);
  if (!b) return;
  // As the button's own rule has it: 0.75 when used, or a gem button without a gem; else its
  // pulse, or 1 once the pulse was stopped.
  const bool dull = b->spent() || (b->sprite == pics().sSpendGem && gs().gems < 1);
  const double unit = dull ? 0.75 : w.tweens().running(b->tween) ? b->image_xscale : 1;
  b->image_xscale = b->image_yscale = kPanelButtonSize * unit;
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
