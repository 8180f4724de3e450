#pragma once
// The customer refresh: a button at the top right that opens an offer to send the five
// customers away for new ones, paid with a video or a gem.
#include "engine/world.h"
#include "game/core/state.h"
#include "game/rewards/offers.h"

namespace game {

// Placeholder until the customer refresh's rules come: the button just stands.
class oRefreshCustomers : public eng::Entity {
  ENG_KIND(oRefreshCustomers, eng::Entity)
 public:
  double scale = 1;  // its pulse while no sale was made for a while
  void describe(eng::FieldVisitor& v) override;
};

// The refresh offer. Placeholder: it stands and does nothing.
class oRefreshCustomerAd : public oWatchAdAsk {
  ENG_KIND(oRefreshCustomerAd, oWatchAdAsk)
 public:
  eng::EntityId GemButton = 0;  // its spend-a-gem button
  void describe(eng::FieldVisitor& v) override;
};

// One of the five customer faces on the refresh offer. Placeholder: it stands and does nothing.
class oAdCustomers : public eng::Entity {
  ENG_KIND(oAdCustomers, eng::Entity)
 public:
  double number = 0;  // its place on the panel, 1 to 5
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
