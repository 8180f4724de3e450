#pragma once
// The coins that fly or rise to the gold counter: only a display, they change no amount.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// A coin flying from a sold customer to the gold counter.
class oGoldCollected : public eng::Entity {
  ENG_KIND(oGoldCollected, eng::Entity)
 public:
  static constexpr double kDepth = -1009;  // just in front of the gold counter
  static constexpr int kFlight = 45;
  double targetx = 0, targety = 0;
  eng::TweenId tween = 0;  // the scale pulse; its end is the arrival
  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

// A coin rising from a sold plant.
class oGoldSprayup : public eng::Entity {
  ENG_KIND(oGoldSprayup, eng::Entity)
 public:
  eng::TweenId tween = 0;  // the fade; its end removes the coin
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

// A bigger coin rising from the opened chest. Not derived from the plant-sale coin: the two are
// counted apart (a chest coin's delay counts only plant-sale coins).
class oGoldsprayup2 : public eng::Entity {
  ENG_KIND(oGoldsprayup2, eng::Entity)
 public:
  static constexpr double kDepth = -10030;  // over the chest
  eng::TweenId tween = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
