// The farm's kinds: the plant base and the 26 crops, the plots, the basket and the flying food.
#include "game/kinds.h"

#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"

namespace game {

const KindList& farm_kinds() {
  // The crops in catalogue order, CropId 1 to 26.
  static const KindList kinds =
      kinds_of<oFood, oTomato, oWheat, oCorn, oPotato, oCarrot, oEggplant, oPumpkin, oCucumber,
               oBeetroot, oChilli, oCabbage, oGarlic, oCelery, oCapsicum, oKiwi, oLemon,
               oWatermelon, oApple, oSugarcane, oGrapes, oCherries, oBanana, oStrawberry,
               oPineapple, oPear, oPeach, oSoil, oSoilempty, oSoilBack, oBasket_button, oBasket,
               oFoodcollected>();
  return kinds;
}

}  // namespace game
