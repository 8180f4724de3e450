#pragma once
// The gold and gem counters and the coins that fly or rise to them. Counters draw the current
// `gold` / `gems` every frame and never change them; the coins are only a display.
#include <string>

#include "engine/world.h"
#include "game/core/hud.h"
#include "game/core/state.h"

namespace game {

// An amount as the counters write it: a plain whole number, no separators.
std::string counter_text(double v);

// A counter's strip plays once after creation (or an arrival) and then rests on frame 0.
class oGoldhud : public oHud {
  ENG_KIND(oGoldhud, oHud)
 public:
  // In front of the field and the tray; the dimming overlay covers it.
  static constexpr double kDepth = -1008;
  void on_create() override;
  void on_step() override;
  void on_animation_end() override;
  void on_draw() override;
  // A flying coin has arrived: the strip plays again and the counter pulses.
  void coin_arrived();
};

class oGemsHud : public oHud {
  ENG_KIND(oGemsHud, oHud)
 public:
  static constexpr double kDepth = -1008;
  static constexpr double kDepthOverPopups = -10017;  // over offer panels, the chest, the spin
  void on_create() override;
  void on_step() override;
  void on_animation_end() override;
  void on_draw() override;
};

// The gold counter inside the land-buying and plant-selling modes.
class oGoldeditmode : public eng::Entity {
  ENG_KIND(oGoldeditmode, eng::Entity)
 public:
  // In front of the modes' top bars.
  static constexpr double kDepth = -10040;
  static constexpr double kHiddenY = -50;
  void on_create() override;
  void on_end_step() override;
  void on_animation_end() override;
  void on_draw() override;
};

// The gold amount on the shop panel.
class oGoldShop : public eng::Entity {
  ENG_KIND(oGoldShop, eng::Entity)
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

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
