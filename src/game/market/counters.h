#pragma once
#include "engine/world.h"
#include "game/core/state.h"
#include "game/core/hud.h"

namespace game {

class oGoldhud : public oHud {
  ENG_KIND(oGoldhud, oHud)
};

class oGemsHud : public oHud {
  ENG_KIND(oGemsHud, oHud)
};

class oGoldeditmode : public eng::Entity {
  ENG_KIND(oGoldeditmode, eng::Entity)
};

class oGoldShop : public eng::Entity {
  ENG_KIND(oGoldShop, eng::Entity)
};

class oGoldCollected : public eng::Entity {
  ENG_KIND(oGoldCollected, eng::Entity)
};

class oGoldSprayup : public eng::Entity {
  ENG_KIND(oGoldSprayup, eng::Entity)
};

class oGoldsprayup2 : public eng::Entity {
  ENG_KIND(oGoldsprayup2, eng::Entity)
};

}  // namespace game
