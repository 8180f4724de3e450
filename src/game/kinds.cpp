#include "game/kinds.h"

namespace game {

const std::array<Subsystem, 7>& subsystems() {
  static const std::array<Subsystem, 7> all = {{
      {"core", core_kinds},
      {"farm", farm_kinds},
      {"market", market_kinds},
      {"shop", shop_kinds},
      {"save", save_kinds},
      {"ui", ui_kinds},
      {"rewards", rewards_kinds},
  }};
  return all;
}

void register_kinds() {
  for (const Subsystem& s : subsystems()) (void)s.kinds();
}

}  // namespace game
