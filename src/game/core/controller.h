#pragma once
// The farm controller: seeds the game-wide record, has the standing entities of the farm made,
// runs the field-wide rules every frame and draws the backdrop, the ground and the level bar.
// Its duties live in files of their own: fonts.cpp, stocks.cpp, devkeys.cpp (the developer
// keys), backdrop_draw.cpp and level_bar.cpp.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oCont : public eng::Entity {
  ENG_KIND(oCont, eng::Entity)
 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw() override;                // backdrop_draw.cpp
  void on_key(eng::Key k) override;       // devkeys.cpp
  void on_middle_press() override;        // devkeys.cpp
  void describe(eng::FieldVisitor& v) override;

  double birdindex = 9;  // backdrop frame of the bird layer: 9 or 10
  double xx = 0;         // drift of the backdrop, +0.08 a frame

  // How long `madesale` stays 1 after a sale or a customer refresh (timer 3).
  static constexpr int kSaleMemory = 1200;
  static constexpr double kStockCap = 999;
  static constexpr double kChestSeconds = 5400;
};

}  // namespace game
