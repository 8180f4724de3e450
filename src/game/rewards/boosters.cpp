#include "game/rewards/boosters.h"

namespace game {

void BoosterBase::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("timer", timer);
  v("minutes", minutes);
  v("seconds", seconds);
  v("time_string", time_string);
  v("selected", selected);
}

}  // namespace game
