// The market's kinds: customers, counters and coins, bosses, the dialogue scene and the pages.
#include "game/kinds.h"

#include "game/market/boss.h"
#include "game/market/coins.h"
#include "game/market/counters.h"
#include "game/market/customer.h"
#include "game/market/cutscene.h"
#include "game/market/unlock.h"

namespace game {

const KindList& market_kinds() {
  static const KindList kinds =
      kinds_of<oCustomer, oGoldhud, oGemsHud, oGoldeditmode, oGoldShop, oGoldCollected,
               oGoldSprayup, oGoldsprayup2, oBoss, oCutscene, oFoodUnlocked, oFinishedGame>();
  return kinds;
}

}  // namespace game
