#include "game/core/effects.h"

namespace game {

void oBlackPixel::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("shade", shade);
}

}  // namespace game
