#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oRefreshCustomers : public eng::Entity {
  ENG_KIND(oRefreshCustomers, eng::Entity)
};

class oChest_notification : public eng::Entity {
  ENG_KIND(oChest_notification, eng::Entity)
};

class oSpin : public eng::Entity {
  ENG_KIND(oSpin, eng::Entity)
};

class oAds_Load : public eng::Entity {
  ENG_KIND(oAds_Load, eng::Entity)
};

}  // namespace game
