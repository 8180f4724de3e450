#pragma once
// The treasure chest: a notification when one is due, the offer panel that holds it, and the
// chest itself.
#include "engine/world.h"
#include "game/core/state.h"
#include "game/rewards/offers.h"

namespace game {

// Placeholder until the chest's rules come: the notification just stands.
class oChest_notification : public eng::Entity {
  ENG_KIND(oChest_notification, eng::Entity)
};

// The chest panel. Placeholder: it stands and does nothing.
class oChest : public oWatchAdAsk {
  ENG_KIND(oChest, oWatchAdAsk)
 public:
  eng::EntityId chest = 0;      // its chest oChestSprite
  double goldammount = 0;       // the chest's gold, fixed at creation
  eng::EntityId GemButton = 0;  // pay one gem to double
  double scale = 1;             // pulse of the doubled amount's text
  double rays = 0, rot = 0;     // angles of its two turning backdrops
  void describe(eng::FieldVisitor& v) override;
};

// The chest on the panel. Placeholder: it stands and does nothing.
class oChestSprite : public eng::Entity {
  ENG_KIND(oChestSprite, eng::Entity)
 public:
  double open = 0;         // 1 once tapped
  double coins = 0;        // coin effects still to be sprayed
  eng::TweenId tween = 0;  // its scale pulse, stopped when the coins start
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
