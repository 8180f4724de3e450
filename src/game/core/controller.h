#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The share of the level bar's picture that its fill covers, in whole units: level / needed of
// `picture_w`, never below 0 and never wider than the picture. A bar that needs nothing (needed
// at or below 0) is full.
int level_bar_fill_width(double level, double levelneeded, int picture_w);

// The farm controller: seeds the game-wide record, creates the standing entities of the farm,
// runs the field-wide rules every frame and draws the backdrop, the ground and the level bar.
class oCont : public eng::Entity {
  ENG_KIND(oCont, eng::Entity)
 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw() override;
  void on_key(eng::Key k) override;
  void on_middle_press() override;
  void describe(eng::FieldVisitor& v) override;

  double birdindex = 9;  // backdrop frame of the bird layer: 9 or 10
  double xx = 0;         // drift of the backdrop, +0.08 a frame

  // How long `madesale` stays 1 after a sale or a customer refresh (timer 3).
  static constexpr int kSaleMemory = 1200;
  static constexpr double kStockCap = 999;
  static constexpr double kChestSeconds = 5400;
};

// The camera: pans the view sideways under the finger, with a lag and a glide.
class oCamera : public eng::Entity {
  ENG_KIND(oCamera, eng::Entity)
 public:
  void on_create() override;
  void on_global_press() override;
  void on_step() override;
  void describe(eng::FieldVisitor& v) override;

  double pan = 0;               // 1 when the current (or last) press pans
  double speed_modifier = 0.15; // share of the finger's lead that becomes speed
  double smooth = 0.05;         // share of the speed lost every frame

  // Presses at or above this room y (the customer row) never pan.
  static constexpr double kTopBand = 110;
  // Presses this close to the view's bottom edge (the tray) never pan.
  static constexpr double kBottomBand = 40;
};

}  // namespace game
