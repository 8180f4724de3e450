#pragma once
// The daily spin: a panel with a wheel of eight prizes, once a day.
#include "engine/world.h"
#include "game/core/state.h"
#include "game/rewards/offers.h"

namespace game {

// The spin panel. Placeholder until the daily spin's rules come: it goes after one frame, and
// its removal uses up the day's spin as the real one's does.
class oSpin : public oWatchAdAsk {
  ENG_KIND(oSpin, oWatchAdAsk)
 public:
  eng::EntityId spin = 0;       // its wheel oSpinWheel
  eng::EntityId GemButton = 0;  // pay one gem to spin again
  eng::EntityId OkButton = 0;   // claim the prize
  double gem = 0;               // the prize slot, 1 to 8, that surely holds gems
  double respin = 0;            // 1 on the extra spin
  double rot = 0;               // angle of its turning backdrop

  void on_create() override { set_timer(0, 1); }
  void on_step() override {}  // it stands where it was made, not on the offer panel's place
  void on_global_press() override {}
  void on_timer(int n) override {
    if (n == 0) destroy();
  }
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

// The wheel. Placeholder: it stands and does nothing.
class oSpinWheel : public eng::Entity {
  ENG_KIND(oSpinWheel, eng::Entity)
 public:
  double curspd = 0;         // degrees a frame
  double topspd = 15;        // full speed
  double rot = 0;            // the wheel's angle, degrees, counter-clockwise
  double spinning = 0;       // 0 not started, 1 starting and at full speed, 2 slowing and stopped
  eng::EntityId chosen = 0;  // the chosen prize; none until the wheel stops
  double overlay = 0;        // opacity of the darkening over the stopped wheel
  eng::EntityId ontop = 0;   // its overlay picture oOntop
  double rotstop = 0;        // the angle it comes to rest at
  void describe(eng::FieldVisitor& v) override;
};

// A prize on the wheel. Placeholder: it stands and does nothing.
class oSpinRewards : public eng::Entity {
  ENG_KIND(oSpinRewards, eng::Entity)
 public:
  double num = 0;          // 1 to 8: its slot on the wheel
  double value = 0;        // its amount
  double picked = 0;       // 1 once chosen
  double pulse = 0;        // 1 once its win animation started
  double sound = 0;        // 1 while its tick is locked
  double rays = 0;         // angle of its glow
  eng::TweenId tween = 0;  // its own animation; 0 until one began
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
