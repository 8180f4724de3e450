// The developer keys and the middle button, handled by the farm controller.
#include "game/core/controller.h"
#include "game/core/stocks.h"
#include "game/core/util.h"
#include "game/farm/soil.h"
#include "game/rewards/rewards.h"

namespace game {

void oCont::on_key(eng::Key k) {
  eng::World& w = world();
  GameState& g = gs();
  switch (k) {
    case eng::Key::R:
      w.restart();  // the save files stay as they are
      break;
    case eng::Key::Space:
      g.level = g.levelneeded;
      add_to_stocks(100);
      break;
    case eng::Key::Ctrl:
      g.level = g.levelneeded;
      clear_stocks();
      break;
    case eng::Key::S:
      w.create<oSpin>(-1000, 0);
      break;
    case eng::Key::Escape:
      // Escape writes the three save files first, as a save request would, so ending the game
      // this way loses nothing.
      save_now(w);
      w.end_game();
      break;
  }
}

// An empty plot where the middle button is pressed, unless a plot is there.
void oCont::on_middle_press() {
  eng::World& w = world();
  const double mx = w.mouse_x(), my = w.mouse_y();
  if (!w.at<oSoil>(mx, my)) w.create<oSoilempty>(mx - 16, my - 16);
}

}  // namespace game
