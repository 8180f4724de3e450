/*
 * Draws the empty bar, then lays over it the part of the filled frame that the width function
 * grants.
 */
#include "game/core/level_bar.h"

#include <algorithm>
#include <cmath>

#include "game/core/gates.h"
#include "game/core/media.h"
#include "game/core/state.h"

namespace game {

int level_bar_fill_width(double level, double levelneeded, int picture_w) {
  if (picture_w <= 0) return 0;
  if (levelneeded <= 0) return picture_w;
  const double share = level / levelneeded;
  if (!(share > 0)) return 0;  // also a NaN share
  // A level of 5 out of 10 on a picture 46 wide gives 23; a level past the need is cut to the full
  // width.
  return std::min(picture_w, int(std::floor(share * picture_w)));
}

void draw_level_bar(eng::World& w) {
  if (!allowed(w, Action::DrawLevelBar)) return;
  const eng::SpriteId bar = pics().s_levelBar;
  const eng::Picture* p = w.assets().picture(bar);
  if (!p) return;
  eng::Canvas& c = w.canvas();
  const eng::ViewRect& v = w.view();
  const GameState& g = gs();
  const double bx = v.x + v.w / 2 - 23, by = v.y + 15;
  c.sprite_part(bar, 0, 0, 0, p->w, p->h, bx, by, 1, 1, eng::kWhite, 1);
  const int fill = level_bar_fill_width(g.level, g.levelneeded, p->w);
  // Frame 1 is cut from its left edge, so the fill grows rightwards over frame 0.
  if (fill > 0) c.sprite_part(bar, 1, 0, 0, fill, p->h, bx, by, 1, 1, eng::kWhite, 1);
}

}  // namespace game
