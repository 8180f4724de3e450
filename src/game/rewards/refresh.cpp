#include "game/rewards/refresh.h"

namespace game {

void oRefreshCustomers::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("scale", scale);
}

void oRefreshCustomerAd::describe(eng::FieldVisitor& v) {
  oWatchAdAsk::describe(v);
  v("GemButton", GemButton);
}

void oAdCustomers::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("number", number);
}

}  // namespace game
