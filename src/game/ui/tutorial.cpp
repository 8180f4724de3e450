#include "game/ui/tutorial.h"

namespace game {

void oTutorial::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("stage", stage);
}

}  // namespace game
