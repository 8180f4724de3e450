#include "game/core/display.h"

#include <cmath>

namespace game {

int view_width_for(int display_w, int display_h) {
  int w = int(std::lround(406.0 * display_w / display_h));
  if (w % 2 != 0) ++w;  // the view is always an even number of units wide
  return w;
}

void oDisplay::on_create() {
  eng::World& w = world();
  const eng::DisplayInfo& d = w.platform().display;
  GameState& g = gs();
  g.testing = 0;
  g.banner_h2 = 0;
  g.pause = 0;
  g.view_ratio = d.height > 0 ? 406.0 / d.height : 1.0;
  int dw = d.width, dh = d.height;
  if (d.type == eng::PlatformType::Desktop) {  // the desktop build always takes this size
    dw = 2048;
    dh = 2732;
  }
  const int vw = view_width_for(dw, dh);
  for (int r = 1; r < w.room_count(); ++r) w.set_room_view(r, {0, 16, double(vw), 406});
  w.goto_next_room();
}

}  // namespace game
