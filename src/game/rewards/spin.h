#pragma once
// The daily spin: once a day (from the third crop on) a panel rises with a wheel of eight
// prizes, each a pile of gold or of gems with its amount on it. A tap sets the wheel turning; it
// stops with one prize exactly at the bottom, which is chosen. The player claims it, or gives it
// up once for another spin, paid with a video or a gem; the extra spin can only be claimed.
// Removing a panel uses up the day's spin (`lastspin` becomes today).
#include <vector>

#include "engine/world.h"
#include "game/core/state.h"
#include "game/rewards/offers.h"

namespace game {

class oSpinWheel;
class oSpinRewards;

// The spin panel. It has no close mark and no press-outside closing: it goes by a claim, or by
// an extra spin, which replaces it.
class oSpin : public oWatchAdAsk {
  ENG_KIND(oSpin, oWatchAdAsk)
 public:
  eng::EntityId spin = 0;       // its wheel oSpinWheel
  eng::EntityId GemButton = 0;  // pay one gem to spin again
  eng::EntityId OkButton = 0;   // claim the prize
  double gem = 0;               // the prize slot, 1 to 8, that surely holds gems
  double respin = 0;            // 1 on the extra spin
  double rot = 0;               // angle of its turning backdrop

  static constexpr double kWheelAbove = 38;  // the wheel's centre above the panel's
  static constexpr double kButtonsBelow = 80;
  static constexpr double kGemDx = -50, kPlayDx = -6, kOkDx = 48;
  // How far the panel sinks while the wheel turns.
  static constexpr double kSink = 50;
  static constexpr int kSinkFrames = 40;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int n) override;
  void on_global_press() override;
  void on_destroy() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;
  // After a watched video: the extra spin, while the video offer is unused.
  void grant() override;

  oSpinWheel* wheel() const;
  // The result shows: the chosen prize has grown, and the buttons are up.
  bool buttons_shown() const;

 private:
  // Gives up this wheel's prize for a new panel whose wheel starts at once.
  void spin_again();
  void claim();
};

// The wheel: it winds back, speeds up to `topspd`, turns at full speed for a random while,
// slows down over 400 frames and settles on a multiple of 45 degrees, which puts one prize
// exactly at the bottom; that one is chosen.
class oSpinWheel : public eng::Entity {
  ENG_KIND(oSpinWheel, eng::Entity)
 public:
  double curspd = 0;         // degrees a frame
  double topspd = 15;        // full speed
  double rot = 0;            // the wheel's angle, degrees, counter-clockwise
  double spinning = 0;       // 0 not started, 1 starting and at full speed, 2 slowing and stopped
  eng::EntityId chosen = 0;  // the chosen prize; none until the wheel stops
  double overlay = 0;        // opacity of the darkening over the stopped wheel
  eng::EntityId ontop = 0;   // its overlay picture oOntop
  double rotstop = 0;        // the angle it comes to rest at
  eng::EntityId panel = 0;   // the spin panel it stands on

  static constexpr double kDepth = oWatchAdAsk::kDepth - 1;
  static constexpr double kPrizeDepth = oWatchAdAsk::kDepth - 3;
  static constexpr double kOntopDepth = oWatchAdAsk::kDepth - 4;
  static constexpr int kPrizes = 8;
  static constexpr double kSlot = 45;         // degrees between prizes
  static constexpr double kPrizeRadius = 45;  // where the prizes ride
  static constexpr double kMadeRadius = 48;   // where they are made
  static constexpr double kChooseBelow = 32;  // the chosen prize is the one nearest this point
  static constexpr int kSpeedUpFrames = 50, kSlowDownFrames = 400, kSettleFrames = 30;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_destroy() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // Sets the wheel on its panel and makes its overlay and its eight prizes (the panel's `gem`
  // slot holds gems). Called by the panel right after making the wheel.
  void attach(const oSpin& p);
  // The tap on the wheel (or the extra spin): starts it once the panel has risen.
  void start();
  // The wheel has stopped turning (it may still be settling on its resting angle).
  bool stopped() const;
  // Its prizes, slot 1 first.
  std::vector<oSpinRewards*> prizes() const;

 private:
  bool ontop_away_ = false;  // the overlay has gone out of sight for the chosen prize
  void settle();
};

// A prize on the wheel: a pile of gold (iSpinGold) or of gems (iSpinGems) with its amount.
class oSpinRewards : public eng::Entity {
  ENG_KIND(oSpinRewards, eng::Entity)
 public:
  double num = 0;           // 1 to 8: its slot on the wheel
  double value = 0;         // its amount
  double picked = 0;        // 1 once chosen
  double pulse = 0;         // 1 once its win animation started
  double sound = 0;         // 1 while its tick is locked
  double rays = 0;          // angle of its glow
  eng::TweenId tween = 0;   // its own animation; 0 until one began
  eng::EntityId wheel = 0;  // the wheel it rides on

  // Gold piles come four times as often as gem piles; one slot of every wheel holds gems.
  static constexpr int kGoldWeight = 4, kGemWeight = 1;
  static constexpr double kAnimSpeed = 0.3;
  // Its tick sounds while its centre is within this of the point under the pointer's flap.
  static constexpr double kTickDx = 26, kTickDy = 60, kTickReach = 23;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_animation_end() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // Chooses its slot, pile and amount; called by its wheel right after making it.
  void setup(const oSpinWheel& w, const oSpin& panel);
  bool gold() const;
  bool gems() const;
};

}  // namespace game
