#include "game/shop/land.h"

namespace game {

void oBuyLand_button::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("goldscale", goldscale);
}

void oBuylandCont::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("top_y", top_y);
  v("bottom_y", bottom_y);
}

void oBuyland::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("selected", selected);
}

}  // namespace game
