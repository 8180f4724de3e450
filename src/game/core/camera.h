#pragma once
#include "engine/world.h"

namespace game {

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

  // The room's bounds for the view's x: from 0 to the room's width less the view's. The camera
  // holds the view there when it pans, and a dragged plant pushes it no further (a view beyond
  // them shows only sky and fence, no field).
  static double max_view_x(eng::World& w);
};

}  // namespace game
