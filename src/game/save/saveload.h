#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oSaveLoad : public eng::Entity {
  ENG_KIND(oSaveLoad, eng::Entity)
 public:
  void on_create() override;
  // Writes the three save files at once.
  void save_all();
};

}  // namespace game
