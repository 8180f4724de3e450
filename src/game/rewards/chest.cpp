#include "game/rewards/chest.h"

namespace game {

void oChest::describe(eng::FieldVisitor& v) {
  oWatchAdAsk::describe(v);
  v("chest", chest);
  v("goldammount", goldammount);
  v("GemButton", GemButton);
  v("scale", scale);
  v("rays", rays);
  v("rot", rot);
}

void oChestSprite::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("open", open);
  v("coins", coins);
  v("tween", tween);
}

}  // namespace game
