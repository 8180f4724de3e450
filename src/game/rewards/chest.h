#pragma once
// The treasure chest: a notification at the left of the view when one is due (the farm
// controller brings it 5400 seconds after the last chest was opened), the offer panel that
// holds the chest, and the chest itself, which opens with a spray of coins and pays its gold.
// The panel then offers to pay the same amount twice more, for a watched video or one gem.
//
// Every amount the panel shows is paid before it goes: a press off the panel closes it only
// while nothing is still to be paid (the chest has opened and stands still, and no doubling is
// under way), and after a doubling the panel's own slide waits until the chest's second opening
// has paid.
#include "engine/world.h"
#include "game/core/state.h"
#include "game/rewards/offers.h"

namespace game {

class oChestSprite;

// The notification: a pulsing chest on a round backing, sparkling now and then. A tap opens the
// chest panel and starts the next 5400 seconds.
class oChest_notification : public eng::Entity {
  ENG_KIND(oChest_notification, eng::Entity)
 public:
  eng::TweenId tween = 0;  // its pulse

  // In front of the field and its effects; the dimming overlay and the counters lie over it.
  static constexpr double kDepth = -700;
  static constexpr double kLeft = 15, kBelowTop = 101;  // its place in the view
  static constexpr double kPulseTop = 1.3;
  static constexpr int kPulseFrames = 45;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // Its place: 15 right of the view's left edge and 101 below its top. On a view so narrow that
  // the customer row reaches it there, it stands just under the row instead, still at the left:
  // no order may be hidden.
  void place();
};

// The chest panel.
class oChest : public oWatchAdAsk {
  ENG_KIND(oChest, oWatchAdAsk)
 public:
  eng::EntityId chest = 0;      // its chest oChestSprite
  double goldammount = 0;       // the chest's gold, fixed at creation
  eng::EntityId GemButton = 0;  // pay one gem to double
  double scale = 1;             // pulse of the doubled amount's text
  double rays = 0, rot = 0;     // angles of its two turning backdrops

  // Frames from a doubling to the last payment and the slide away.
  static constexpr int kDoubledFrames = 150;
  static constexpr double kButtonsDx = 23, kButtonsDy = 53;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int n) override;
  void on_global_press() override;
  void on_destroy() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;
  // After a watched video: the doubling, while neither offer was used.
  void grant() override;

  oChestSprite* chest_sprite() const;
  // The chest has been tapped and its animation stands still (the amount and offers show).
  bool opened_and_still() const;
  // Both offers are used up (after a doubling).
  bool offers_spent() const;
  // Some of the gold the panel has shown is still to be paid: the chest's animation still runs
  // (it pays when it ends), or a doubling's last payment is still to come.
  bool payment_pending() const;

 private:
  // Pays the same amount twice more: once when the chest's second opening ends, once at timer 0.
  void double_reward();
};

// The chest on the panel: it pulses until tapped, then opens, sprays coins and, when its
// opening ends, pays the panel's amount.
class oChestSprite : public eng::Entity {
  ENG_KIND(oChestSprite, eng::Entity)
 public:
  double open = 0;          // 1 once tapped
  double coins = 0;         // coin effects still to be sprayed
  eng::TweenId tween = 0;   // its scale pulse, stopped when the coins start
  eng::EntityId panel = 0;  // the panel whose amount it pays

  static constexpr double kDepth = oWatchAdAsk::kDepth - 1;
  static constexpr int kCoins = 30, kCoinsAgain = 20;
  static constexpr double kOpenSpeed = 0.25, kAgainSpeed = 0.3;
  static constexpr int kCoinsFrame = 3, kAgainFrame = 4;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_animation_end() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // The opening is playing (its payment is still to come).
  bool animating() const { return image_speed != 0; }
  // Plays the opening again from frame 4 with 20 more coins; it pays again when it ends.
  void open_again();
};

}  // namespace game
