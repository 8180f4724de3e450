#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oTutorial : public eng::Entity {
  ENG_KIND(oTutorial, eng::Entity)
 public:
  // Placeholder until the tutorial's rules come: it removes itself in its first frame.
  void on_step() override { destroy(); }
  void describe(eng::FieldVisitor& v) override;
  double stage = 1;
};

}  // namespace game
