#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Placeholder until the customer refresh's rules come: the button just stands.
class oRefreshCustomers : public eng::Entity {
  ENG_KIND(oRefreshCustomers, eng::Entity)
};

// Placeholder until the chest's rules come: the notification just stands.
class oChest_notification : public eng::Entity {
  ENG_KIND(oChest_notification, eng::Entity)
};

// Placeholder until the daily spin's rules come: it goes after one frame, and its removal uses
// up the day's spin as the real one's does.
class oSpin : public eng::Entity {
  ENG_KIND(oSpin, eng::Entity)
 public:
  void on_create() override { set_timer(0, 1); }
  void on_timer(int n) override {
    if (n == 0) destroy();
  }
  void on_destroy() override;
};

// The offer panel of a rewarded video; the offers of every reward derive from it.
class oWatchAdAsk : public eng::Entity {
  ENG_KIND(oWatchAdAsk, eng::Entity)
};

// The treasure chest.
class oChest : public eng::Entity {
  ENG_KIND(oChest, eng::Entity)
};

// Placeholder until the advert service's rules come: the loader just stands.
class oAds_Load : public eng::Entity {
  ENG_KIND(oAds_Load, eng::Entity)
};

}  // namespace game
