#pragma once
// The two boosters of the shop panel, each bought with one rewarded video and lasting 3540
// frames: LVL2 SEEDS (seedlings bought from the tray grow into level 2) and 2X BASKET (the basket
// collects twice the food); and the developer's switch for the gold basket.
//
// A booster is idle (its flag 0, `timer` 0), chosen (`selected` 1, its video showing) or running
// (its flag 1, `timer` counting down). A press with a video ready chooses it and shows the
// video; a watched video (timer 3) sets it running unless the tutorial or an unlock page is
// there; the countdown (timer 2) stands still while `pause` is 1, which the 2X BASKET's video
// holds up until any video closes. Boosters are not saved: every run starts with both idle.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"
#include "game/ui/shop_panel.h"

namespace game {

// What the two boosters share (not a kind of its own: the boosters are kinds of Entity).
class BoosterBase : public eng::Entity {
 public:
  // Frames of the booster left; 0 when it is not running. (It hides Entity::timer(n): the
  // countdown timers are `timers[n]` in a booster.)
  double timer = 0;
  double minutes = 0, seconds = 0;
  std::string time_string;  // the time left as text, "m:s", the seconds without a leading zero
  double selected = 0;      // 1 while this booster waits for its video

  static constexpr int kRunFrames = 3540;  // how long a booster runs
  // The icon plays, rests on its last frame a while, and plays again.
  static constexpr double kIconSpeed = 0.4;
  static constexpr int kIconRest = 60;
  enum Timer { kIconTimer = 1, kCountdownTimer = 2, kGrantTimer = 3 };

  void on_create() override;
  void on_end_step() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_animation_end() override;
  void on_press() override;
  void on_async(const eng::AsyncEvent& e) override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // The booster's flag in GameState (`doubleplant` or `goldbasket`): 1 while it runs.
  virtual double& flag() const = 0;
  bool running() const { return flag() == 1; }
  // The line under the label: what a press would do, or that it runs.
  const char* state_text() const { return running() ? "Active" : "Watch AD"; }

 protected:
  struct Look {
    ShopOffset at;
    eng::SpriteId icon;  // the icon strip, played on the plate
    int running_frame;   // the icon's frame while the booster runs
    const char* label;
    bool pauses;  // its video holds the countdowns up
  };
  virtual Look look() const = 0;
  // What one booster draws over its plate and icon and the other does not.
  virtual void draw_extra() {}

 private:
  void restart_icon();
};

// LVL2 SEEDS: bought plants grow into level 2 while it runs (`doubleplant`). While it runs its
// plate is darkened.
class oDoublePlant : public BoosterBase {
  ENG_KIND(oDoublePlant, BoosterBase)
 public:
  double& flag() const override { return gs().doubleplant; }

 protected:
  Look look() const override;
  void draw_extra() override;
};

// 2X BASKET: the basket collects twice the food while it runs (`goldbasket`). Its video holds
// the countdowns up; it writes the rewarded video's status above its icon.
class oGoldBasket : public BoosterBase {
  ENG_KIND(oGoldBasket, BoosterBase)
 public:
  double& flag() const override { return gs().goldbasket; }

 protected:
  Look look() const override;
  void draw_extra() override;
};

// The developer's switch of the gold basket: above the 2X BASKET entry, riding on the shop
// panel; a press turns `goldbasket` on or off and says so. Nothing creates it and the farm room
// does not hold it (a developer spawns it: farmsim's `spawn oGoldBasket1 0 0`).
class oGoldBasket1 : public eng::Entity {
  ENG_KIND(oGoldBasket1, eng::Entity)
 public:
  static constexpr ShopOffset kAt{37, -60};
  void on_create() override;
  void on_end_step() override;
  void on_press() override;
};

}  // namespace game
