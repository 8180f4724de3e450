// The shop's kinds: the plant shop tray, land buying and plant selling.
#include "game/kinds.h"

#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/shop/tray.h"

namespace game {

const KindList& shop_kinds() {
  static const KindList kinds =
      kinds_of<oFoodtray, oTray_Top, oTrayTop, oContFoodScroll, oBuyFood, oButtonsTray2,
               oBuylandCont, oSellPlantCont, oBuyLand_button, oBuyland, oSellPlant_button,
               oSellButton>();
  return kinds;
}

}  // namespace game
