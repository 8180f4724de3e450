#include "game/rewards/spin.h"

#include "engine/datetime.h"

namespace game {

void oSpin::on_destroy() {
  gs().lastspin = eng::day_of_year(world().now());
}

void oSpin::describe(eng::FieldVisitor& v) {
  oWatchAdAsk::describe(v);
  v("spin", spin);
  v("GemButton", GemButton);
  v("OkButton", OkButton);
  v("gem", gem);
  v("respin", respin);
  v("rot", rot);
}

void oSpinWheel::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("curspd", curspd);
  v("topspd", topspd);
  v("rot", rot);
  v("spinning", spinning);
  v("chosen", chosen);
  v("overlay", overlay);
  v("ontop", ontop);
  v("rotstop", rotstop);
}

void oSpinRewards::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("num", num);
  v("value", value);
  v("picked", picked);
  v("pulse", pulse);
  v("sound", sound);
  v("rays", rays);
  v("tween", tween);
}

}  // namespace game
