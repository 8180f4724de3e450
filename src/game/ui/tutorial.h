#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oTutorial : public eng::Entity {
  ENG_KIND(oTutorial, eng::Entity)
  void describe(eng::FieldVisitor& v) override;
  double stage = 1;
};

}  // namespace game
