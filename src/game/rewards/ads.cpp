#include "game/rewards/ads.h"

namespace game {

void Ads::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("APP_ID", APP_ID);
  v("INTERSTITIAL_ID", INTERSTITIAL_ID);
}

}  // namespace game
