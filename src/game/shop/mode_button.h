#pragma once
// What BUY LAND and SELL PLANTS share (not a kind of its own: both are kinds of Entity): they
// ride on the shop panel at their offset, and their picture plays, rests on its last frame for
// a second and plays again. Like every piece fixed to the screen, they take their place at the
// end of the frame, from the panel as it is drawn.
#include "engine/world.h"
#include "game/ui/shop_panel.h"

namespace game {

class ModeButton : public eng::Entity {
 public:
  static constexpr double kSpeed = 0.5;  // picture frames a frame
  static constexpr int kRest = 60;       // frames on the last picture (timer 1)
  void on_create() override;
  void on_end_step() override;
  void on_timer(int n) override;
  void on_animation_end() override;

 protected:
  virtual eng::SpriteId picture_id() const = 0;
  virtual ShopOffset offset() const = 0;
};

}  // namespace game
