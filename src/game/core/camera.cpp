/*
 * Pans the view sideways. A press settles whether it pans before the same frame's step rule runs;
 * that rule then drags the view while the button is down and lets it glide after release, keeping
 * origin and speed in the shared game state.
 */
#include "game/core/camera.h"

#include <algorithm>

#include "game/core/gates.h"
#include "game/core/state.h"
#include "game/farm/food.h"
#include "game/ui/menus.h"

namespace game {

void oCamera::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("pan", pan);
  v("speed_modifier", speed_modifier);
  v("smooth", smooth);
}

double oCamera::max_view_x(eng::World& w) {
  return std::max(0.0, double(w.room_width()) - w.view().w);
}

void oCamera::on_create() {
  speed_modifier = 0.15;
  smooth = 0.05;
  pan = 0;
  eng::World& w = world();
  x = w.room_width() / 2.0 - w.view().w / 2.0;
  w.view().x = x;
}

void oCamera::on_global_press() {
  eng::World& w = world();
  const double mx = w.mouse_x(), my = w.mouse_y();
  const eng::ViewRect& v = w.view();
  pan = (allowed(w, Action::Pan) && !w.at_exact<oButton>(mx, my) && my > kTopBand &&
         my < v.y + v.h - kBottomBand - gs().banner_h2)
            ? 1
            : 0;
  // A press on a plant picks it up in normal play, and pans while buying land or selling.
  for (auto& f : w.all<oFood>()) {
    // Overrides the test above, even for a plant inside a band.
    if (f.bbox().contains(mx, my)) {
      pan = gate_mode() ? 1 : 0;
      break;
    }
  }
}

void oCamera::on_step() {
  // A press that does not pan also halts a running glide.
  if (pan != 1) return;
  eng::World& w = world();
  GameState& g = gs();
  eng::ViewRect& v = w.view();
  const double max_x = max_view_x(w);
  if (w.mouse_pressed()) {
    g.drag_speedx = 0;
    g.dragx = w.mouse_x();
  }
  if (w.mouse_down()) {
    // The pointer is in room units, so the lead shrinks as the view follows. Speed is added here
    // and again below: a lead of 100 gives 15, moves the view 30 and leaves 70.
    g.drag_speedx = (g.dragx - w.mouse_x()) * speed_modifier;
    v.x += g.drag_speedx;
  }
  if (g.drag_speedx != 0) {
    v.x += g.drag_speedx;
    // A glide stops dead at a room edge, with no bounce.
    if (v.x <= 0 || v.x >= max_x) g.drag_speedx = 0;
    g.drag_speedx *= 1 - smooth;
  }
  v.y = std::clamp(v.y, 0.0, std::max(0.0, double(w.room_height()) - v.h));
  v.x = std::clamp(v.x, 0.0, max_x);
}

}  // namespace game
