#include "game/ui/menus.h"

namespace game {

void oButton::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("open", open);
  v("opentut", opentut);
  v("scale", scale);
}

void oMenuparent::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("open", open);
  v("menu_name", menu_name);
  v("openy", openy);
  v("closey", closey);
  v("close", close_mark);
}

void oMenuShop::describe(eng::FieldVisitor& v) {
  oMenuparent::describe(v);
  v("spiral", spiral);
  v("rot", rot);
}

}  // namespace game
