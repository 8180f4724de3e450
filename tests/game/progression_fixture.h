#pragma once
// A farm past its start (core_fixture's save with one plant) with helpers for calling a boss,
// tapping entities where they stand and stepping through the dialogue scene.
#include <gtest/gtest.h>

#include <string>

#include "game/core/effects.h"
#include "game/core_fixture.h"
#include "game/market/boss.h"
#include "game/market/customer.h"
#include "game/market/cutscene.h"
#include "game/market/unlock.h"

namespace progression_test {

struct Farm : core_test::Farm {
  using core_test::Farm::Farm;

  game::GameState& st() { return game::gs(); }
  game::oBoss* boss() { return w().first<game::oBoss>(); }
  game::oCutscene* scene() { return w().first<game::oCutscene>(); }
  game::oFoodUnlocked* page() { return w().first<game::oFoodUnlocked>(); }
  game::oFinishedGame* finished() { return w().first<game::oFinishedGame>(); }
  double shade() { return w().first<game::oBlackPixel>()->shade; }

  // Fills the bar of stage `f` so that the controller calls its boss in the next frame.
  game::oBoss* call_boss(double f, double levelneeded = 10) {
    st().foodunlocked = f;
    st().levelneeded = levelneeded;
    st().level = levelneeded;
    g.frames(1);
    return boss();
  }

  // A press and release on the entity's position (room units), as a finger would.
  void tap(const eng::Entity& e) { tap_at(e.x, e.y); }
  void tap_at(double x, double y) { g.tap_at(x, y); }
  // A tap on the open field below the customer row, where nothing else answers it.
  void tap_field() {
    const eng::ViewRect& v = w().view();
    tap_at(v.x + v.w / 2, v.y + v.h / 2 + 30);
  }

  // Waits for the scene to take taps, then taps it away and lets it finish closing.
  void dismiss_scene() {
    for (int i = 0; i < 400 && scene() && scene()->cont == 0; ++i) g.frames(1);
    ASSERT_NE(scene(), nullptr);
    tap_field();
    for (int i = 0; i < 100 && scene(); ++i) g.frames(1);
    ASSERT_EQ(scene(), nullptr);
  }

  // Runs frames until no entity of kind T is left; returns how many it took (or -1).
  template <class T>
  int frames_until_gone(int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      g.frames(1);
      if (!w().exists<T>()) return i;
    }
    return -1;
  }
};

}  // namespace progression_test
