#include "game/ui/storage.h"

namespace game {

void oStorageFood::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("number", number);
  v("xx", xx);
  v("plant", plant);
}

}  // namespace game
