#pragma once
// The gold and gem counters (the coins that fly or rise to them are in coins.h). Counters draw
// the current `gold` / `gems` every frame and never change them.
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
  void on_end_step() override;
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
  void on_end_step() override;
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
  void on_end_step() override;
  void on_draw() override;
};

}  // namespace game
