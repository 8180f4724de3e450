#pragma once
// Helpers for the land and sell modes: a farm past the tutorial (farm_fixture.h), taps on an
// entity's box, the mode buttons of the shop panel and the modes' close marks.
#include <gtest/gtest.h>

#include <string>

#include "farm_fixture.h"
#include "game/core/util.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace shop_test {

using farm_test::Farm;

// A tutorial that stays, standing in for the real one: the rules only ask whether it exists
// and read its stage.
class LandTutorial : public game::oTutorial {
  ENG_KIND(LandTutorial, game::oTutorial)
 public:
  // Laid over a loaded farm: it must not leave for the plants it finds there.
  void on_create() override {
    oTutorial::on_create();
    set_timer(0, 0);
  }
  void on_step() override {}
};

// The middle of an entity's box, in room units.
inline double mid_x(const eng::Entity& e) {
  const eng::BBox b = e.bbox();
  return (b.left + b.right + 1) / 2;
}
inline double mid_y(const eng::Entity& e) {
  const eng::BBox b = e.bbox();
  return (b.top + b.bottom + 1) / 2;
}

// Presses on the entity's box, holds for `held` frames and lets go; the frame of the release
// has run when it returns.
inline void tap_on(Farm& f, const eng::Entity& e, int held = 1) {
  f.press(mid_x(e), mid_y(e));
  f.frames(held);
  f.release();
  f.frames(1);
}

// The shop panel makes its BUY LAND and SELL PLANTS buttons; a farm whose panel has not made
// them gets them here.
template <class Button>
Button& mode_button(Farm& f) {
  if (!f.w().exists<Button>()) f.w().create<Button>(0, 0);
  f.frames(1);
  return *f.w().first<Button>();
}

// A mode panel's close mark. Its picture belongs to the menus; a mark still without one gets a
// stand-in of the close mark's size, so a press can land on it.
template <class Panel>
eng::Entity& close_mark(Farm& f) {
  Panel* p = f.w().first<Panel>();
  EXPECT_NE(p, nullptr);
  eng::Entity* m = f.w().get(p->close_mark);
  EXPECT_NE(m, nullptr);
  if (m->sprite == 0) m->sprite = game::spr(f.w(), "sGoldSprayup");
  return *m;
}

inline int markers(Farm& f) {
  return f.w().count<game::oBuyland>();
}
inline int plots(Farm& f) {
  return f.w().count<game::oSoil>();
}

inline game::oBuyland* marker_at(Farm& f, double x, double y) {
  for (auto& m : f.w().all<game::oBuyland>())
    if (m.x == x && m.y == y) return &m;
  return nullptr;
}

}  // namespace shop_test
