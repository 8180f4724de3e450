#include "game/ui/menus.h"

namespace game {

void oMenuparent::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("open", open);
}

}  // namespace game
