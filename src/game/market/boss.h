#pragma once
// The boss: comes when the level bar is full, stands in the middle of the customer row and asks
// for a large order of the crop unlocked last; serving it unlocks the next crop.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The course of the game, as the number of crops unlocked (`foodunlocked`) sets it.
// The amount the boss of stage f asks for.
double boss_wantnumber(double foodunlocked);
// How much the bar's target grows when the boss leaves, with `foodunlocked` already raised.
double boss_levelneeded_growth(double foodunlocked_after);
// The controller's boss rule: a full level bar (`level` >= `levelneeded`) calls a boss, unless
// one is here.
void call_boss_when_due(eng::World& w);

class oBoss : public eng::Entity {
  ENG_KIND(oBoss, eng::Entity)
  double index = 0;       // frame of sBoss
  double want = 1;        // crop asked for (above 26 names none: the boss leaves at once)
  double wantnumber = 0;  // amount asked for
  double payment = 10;
  double coins = 10;     // ticks between the sale and the start of the departure
  double collected = 0;  // 1 once served
  double paid = 0;       // 1 once the serving sounds and flash have played
  double unpayable = 1;  // 1 while the stock of `want` is short of `wantnumber`
  double food = 0;       // the stock of `want`, for display
  // `destroy`: 1 once leaving (listed under that name; in code it would hide Entity::destroy).
  double leaving = 0;
  double flashalpha = 0;   // the white flash after serving
  double rays = 0;         // angle of the rays behind a payable boss, degrees
  eng::TweenId pulse = 0;  // the payable pulse (x scale; the y scale has `pulse_y`)
  eng::TweenId pulse_y = 0;
  eng::TweenId fade = 0;  // the departure's fade: the boss goes when it ends

  // Just in front of the customer row it stands in, behind the plants like the customers, so a
  // dragged plant passes in front.
  static constexpr double kDepth = -95;
  static constexpr double kRestY = 80;
  static constexpr int kSceneDelay = 60;  // frames before the dialogue scene (timer 6)

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;

  // Could a press serve the boss now (every gate and the stock)?
  bool can_serve() const;

 private:
  void set_pulse(bool on);
};

}  // namespace game
