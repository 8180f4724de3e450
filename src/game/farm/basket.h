#pragma once
// The harvest basket: its button in the view's bottom-left corner, the basket carried under
// the finger, and the food icons that fly from harvested plants to the button.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oBasket_button : public eng::Entity {
  ENG_KIND(oBasket_button, eng::Entity)
  double ind = 3;     // frame shown: 0 while a basket is out, 3 otherwise
  double boxx = 0;    // x of the box picture
  double xscale = 1;  // the box's scale; its y scale follows
  double yscale = 1;
  eng::TweenId tween = 0;  // box slides and the pulse share it

  // Half the button picture's width (16 when the art has none yet).
  double half_width() const;
  double half_height() const;
  // The box pulse of an arriving food icon.
  void pulse();

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_press() override;
  void on_global_release() override;
  void describe(eng::FieldVisitor& v) override;

 private:
  void place();
};

class oBasket : public eng::Entity {
  ENG_KIND(oBasket, eng::Entity)
  double back = 0;  // 1 once released: gliding home, no longer harvesting or following

  // The box the basket touches plants with: 20 x 20 units centred on its position.
  static constexpr double kTouchHalf = 10;
  bool touches(double cell_x, double cell_y) const;
  // Still carried under a held finger.
  bool carried() const { return back == 0; }

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_global_hold() override;
  void on_global_release() override;
  void describe(eng::FieldVisitor& v) override;
};

class oFoodcollected : public eng::Entity {
  ENG_KIND(oFoodcollected, eng::Entity)
  eng::TweenId tween = 0;  // the fade; the icon goes when it ends

  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
