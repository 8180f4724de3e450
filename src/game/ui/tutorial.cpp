#include "game/ui/tutorial.h"

namespace game {

void oTutorial::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("stage", stage);
  v("curx", curx);
  v("cury", cury);
  v("curscale", curscale);
  v("stagex", stagex);
  v("stagey", stagey);
  v("stagescale", stagescale);
  v("spd", spd);
  v("message", message);
  v("textx", textx);
  v("texty", texty);
  v("basketx", basketx);
  v("baskety", baskety);
  v("surf", surf);
}

}  // namespace game
