#include "game/rewards/offers.h"

namespace game {

void oWatchAdAsk::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("close", close_mark);
  v("PlayButton", PlayButton);
  v("message", message);
  v("message2", message2);
  v("selected", selected);
  v("tween", tween);
}

void oPlayAddButton::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("pressed", pressed);
  v("tween", tween);
}

}  // namespace game
