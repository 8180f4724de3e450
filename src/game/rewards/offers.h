#pragma once
// What every reward offer shares: the panel that rises from below the view and its offer
// buttons. Placeholders until the offers' rules come: they stand and do nothing.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The offer panel of a rewarded video; the offers of every reward derive from it. Never created
// by itself.
class oWatchAdAsk : public eng::Entity {
  ENG_KIND(oWatchAdAsk, eng::Entity)
 public:
  eng::EntityId close_mark = 0;   // its close mark oClose (listed as `close`)
  eng::EntityId PlayButton = 0;   // its first offer button oPlayAddButton
  std::string message, message2;  // two lines the derived panels draw
  double selected = 0;            // 1 from asking for a video until the reward is granted
  eng::TweenId tween = 0;         // its slide; no press closes it while one runs
  void describe(eng::FieldVisitor& v) override;
};

// An offer button: watch a video, spend a gem, or claim. The panel that owns it tests presses.
class oPlayAddButton : public eng::Entity {
  ENG_KIND(oPlayAddButton, eng::Entity)
 public:
  double pressed = 0;      // 1 once its offer was used: it looks spent
  eng::TweenId tween = 0;  // its scale pulse
  void spend() { pressed = 1; }
  bool spent() const { return pressed == 1; }
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
