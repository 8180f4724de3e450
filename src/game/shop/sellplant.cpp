#include "game/shop/sellplant.h"

namespace game {

void oSellPlantCont::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("top_y", top_y);
  v("bottom_y", bottom_y);
}

}  // namespace game
