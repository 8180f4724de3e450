#pragma once
// The purchase entries of the shop panel: two gem packs and the removal of adverts. Only
// messages: nothing is paid. Placeholders until the shop panel's rules come: they stand and do
// nothing.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oBuyGems30 : public eng::Entity {
  ENG_KIND(oBuyGems30, eng::Entity)
};

class oBuyGems100 : public eng::Entity {
  ENG_KIND(oBuyGems100, eng::Entity)
};

class oRemoveAds : public eng::Entity {
  ENG_KIND(oRemoveAds, eng::Entity)
};

}  // namespace game
