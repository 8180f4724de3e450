#pragma once
// A farm with three crops unlocked, for the chest and the daily spin: neither comes by itself
// (the day's spin is taken and the last chest was just opened) unless a test asks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ad_standin.h"
#include "engine/datetime.h"
#include "farm_fixture.h"
#include "game/core/effects.h"
#include "game/core/util.h"
#include "game/rewards/chest.h"
#include "game/rewards/spin.h"
#include "game/ui/menus.h"

namespace rewards_test {

// The two ways to pay for an offer on the chest and the spin panels, for tests that try both.
struct Payment {
  const char* how;
  bool video;
};
inline constexpr Payment kPayments[] = {{"a gem", false}, {"a watched video", true}};

class Rewards : public farm_test::Farm {
 public:
  explicit Rewards(const sim::SimOptions& o = testing_game::options()) : Farm(o) {
    gs().foodunlocked = 3;
    gs().lastspin = today();
    gs().lastchest = w().now();
    frames(1);
    sounds();
  }

  int today() { return eng::day_of_year(w().now()); }
  eng::AdStandin& ads() { return g.simulator().platform().ads(); }
  bool dimmed() { return w().first<game::oBlackPixel>()->shade == 1; }

  template <class T>
  T* the() {
    return w().first<T>();
  }
  game::oPlayAddButton* button(eng::EntityId id) { return w().get<game::oPlayAddButton>(id); }

  // A tap where the entity stands (room units); both frames of the tap have run on return.
  void tap(const eng::Entity& e) { g.tap_at(e.x, e.y); }
  // A tap on the open field at the view's left edge, off every panel.
  void tap_off_panel() {
    const eng::ViewRect& v = w().view();
    g.tap_at(v.x + 3, v.y + v.h / 2 + 40);
  }
  // Runs frames one at a time until `done` holds (true) or `limit` frames have run (false).
  template <class F>
  bool frames_until(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
};

// A farm with one of the offer panels `P` (the chest's or the spin's): the panel and its video
// and gem buttons.
template <class P>
class OfferPanel : public Rewards {
 public:
  explicit OfferPanel(const sim::SimOptions& o = testing_game::options()) : Rewards(o) {}

  P* panel() { return the<P>(); }
  game::oPlayAddButton* video() { return button(panel()->PlayButton); }
  game::oPlayAddButton* gem() { return button(panel()->GemButton); }
};

}  // namespace rewards_test
