#pragma once
// The customer refresh: a button at the top right that opens an offer to send the five
// customers away for new ones, paid with a video or a gem. The new customers never ask for the
// crop unlocked last.
#include "engine/world.h"
#include "game/core/state.h"
#include "game/rewards/offers.h"

namespace game {

// Sends every customer away: each is marked as refreshed (`ads`), so its replacement, made in
// the same slot as it goes, asks for a crop from 1 to `foodunlocked` - 1.
void refresh_customers(eng::World& w);

// The refresh button, 42 in from the view's right edge and 32 below its top, beside the options
// button; shown from the second crop on, except under the land and sell modes' banner. While
// no sale (nor refresh) was made for a while (`madesale` 0) it pulses.
class oRefreshCustomers : public eng::Entity {
  ENG_KIND(oRefreshCustomers, eng::Entity)
 public:
  double scale = 1;  // its pulse while no sale was made for a while

  static constexpr double kFromRight = 42, kBelowTop = 32;
  static constexpr double kPulse = 1.2;
  static constexpr int kPulseFrames = 45;
  // With the options button, under the dimming overlay.
  static constexpr double kDepth = -650;

  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // Where it stands on the view as it is now (on a narrow view, clear of the customers).
  void place();
};

// The refresh offer: "GET NEW CUSTOMERS?", with a watch-video button (right) and a spend-a-gem
// button (left) under five small faces. Either payment refreshes the customers and sends the
// panel away.
class oRefreshCustomerAd : public oWatchAdAsk {
  ENG_KIND(oRefreshCustomerAd, oWatchAdAsk)
 public:
  eng::EntityId GemButton = 0;  // its spend-a-gem button

  static constexpr double kButtonsBelow = 40, kButtonsApart = 23;
  static constexpr double kQuestionAbove = 55, kQuestionWrap = 140, kQuestionLines = 18;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_global_press() override;
  void on_destroy() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // The watched video pays: the refresh and the panel's going.
  void grant() override;
  // Its closing slide has begun (after a refresh or a press off it): the buttons take no more
  // presses, so one panel never pays twice.
  bool leaving() const { return leaving_; }

 private:
  void refresh_and_close();
  bool leaving_ = false;
};

// One of the five customer faces on the refresh offer: it nods now and then, each time as
// someone else.
class oAdCustomers : public eng::Entity {
  ENG_KIND(oAdCustomers, eng::Entity)
 public:
  double number = 0;  // its place on the panel, 1 to 5

  static constexpr double kScale = 0.7, kNod = 0.9;
  static constexpr int kNodFrames = 7, kNodEvery = 60;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

 private:
  void new_face();
};

}  // namespace game
