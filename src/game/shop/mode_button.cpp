/*
 * Loops each button's picture by passing control between the animation-end event and timer 1, and
 * keeps the button on the shop panel.
 */
#include "game/shop/mode_button.h"

namespace game {

void ModeButton::on_create() {
  sprite = picture_id();
  image_index = 0;
  image_speed = kSpeed;
  ModeButton::on_end_step();
}

void ModeButton::on_end_step() { follow_shop_panel(*this, offset()); }

void ModeButton::on_animation_end() {
  image_speed = 0;
  // Frames count from 0, so a 10-frame picture rests on 9.
  image_index = frame_count() - 1;
  set_timer(1, kRest);
}

void ModeButton::on_timer(int n) {
  if (n != 1) return;
  image_index = 0;
  image_speed = kSpeed;
}

}  // namespace game
