// The rewards' kinds: the advert service, the offers, the boosters, the customer refresh, the
// chest and the daily spin.
#include "game/kinds.h"

#include "game/rewards/rewards.h"

namespace game {

const KindList& rewards_kinds() {
  static const KindList kinds =
      kinds_of<oRefreshCustomers, oChest_notification, oSpin, oAds_Load, Ads, oWatchAdAsk,
               oPlayAddButton, oDoublePlant, oGoldBasket, oGoldBasket1, oRefreshCustomerAd,
               oAdCustomers, oChest, oChestSprite, oSpinWheel, oSpinRewards>();
  return kinds;
}

}  // namespace game
