#include "game/core/gates.h"

#include "game/core/effects.h"
#include "game/core/hud.h"
#include "game/core/state.h"
#include "game/farm/basket.h"
#include "game/market/boss.h"
#include "game/market/unlock.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {

bool gate_unlock_page(const eng::World& w) { return w.exists<oFoodUnlocked>(); }

bool gate_overlay(const eng::World& w) {
  const oBlackPixel* b = w.first<oBlackPixel>();
  return b && b->shade == 1;
}

bool gate_menu_open(const eng::World& w) {
  for (auto& m : w.all<oMenuparent>())
    if (m.open == 1) return true;
  return false;
}

bool gate_tutorial(const eng::World& w) { return w.exists<oTutorial>(); }
bool gate_boss(const eng::World& w) { return w.exists<oBoss>(); }
bool gate_basket_out(const eng::World& w) { return w.exists<oBasket>(); }

bool gate_pointer_on_hud(const eng::World& w) {
  return w.at_exact<oHud>(w.mouse_x(), w.mouse_y()) != nullptr;
}

bool gate_mode() { return gs().landbuying != kModeNormal; }

}  // namespace game
