#include "game/ui/options.h"

namespace game {

void oSave::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("saved", saved);
}

void oSound::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("word", word);
}

void oMusic::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("word", word);
}

void oReset::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("msg", msg);
}

}  // namespace game
