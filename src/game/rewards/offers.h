#pragma once
// What every reward offer shares: the panel that rises from below the view, its offer buttons,
// and the way an offer asks for a rewarded video and is granted its reward.
//
// The protocol. A press on an offer's video control calls `ask_for_video`: it acts only while
// the service reports "Ready", and then this offer alone is chosen (`selected` 1; every other
// offer's choice is cleared) and the video is shown. The service's outcome comes back as async
// events that every offer hears (`video_event`): "rewardedvideo_watched" arms the offer's
// timer 3 for the next frame, whose rule grants the reward if the offer is still chosen and
// clears the choice; "rewardedvideo_adclosed" asks the loader for the next video. A video
// closed early brings only the latter, so nothing is granted. An offer whose video was closed
// early stays chosen until another offer asks for a video, which clears it: a later video is
// then granted to the one that asked for it alone.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The "id" every advert event of the game's service carries; events with another id are not
// the game's.
inline constexpr const char* kAdEventId = "9817";

// What an advert event means to an offer.
enum class VideoEvent {
  None,     // not a rewarded-video event of the game's service
  Watched,  // "rewardedvideo_watched": the video was seen to its end
  Closed,   // "rewardedvideo_adclosed": the video went away, watched or not
};
VideoEvent video_event(const eng::AsyncEvent& e);

// Clears the choice of every offer present (the offer panels' and the boosters').
void clear_offer_choices(eng::World& w);
// The press on an offer's video control: does nothing unless a rewarded video is "Ready";
// then clears every offer's choice, sets `selected` (the asking offer's own) to 1 and shows the
// video. True when the video was asked for.
bool ask_for_video(eng::World& w, double& selected);

// The offer panel of a rewarded video; the offers of every reward derive from it (call the
// base's handlers first). Never created by itself.
//
// It rises from below the view to the view's middle, following the view sideways, with its
// close mark on its top edge and its first offer button 32 below its middle; it dims the farm.
// A press off its picture (or on its close mark), once no slide runs, slides it back below the
// view, where it removes itself with its close mark and button.
class oWatchAdAsk : public eng::Entity {
  ENG_KIND(oWatchAdAsk, eng::Entity)
 public:
  eng::EntityId close_mark = 0;   // its close mark oClose (listed as `close`)
  eng::EntityId PlayButton = 0;   // its first offer button oPlayAddButton
  std::string message, message2;  // two lines the derived panels draw
  double selected = 0;            // 1 from asking for a video until the reward is granted
  eng::TweenId tween = 0;         // its slide; no press closes it while one runs

  // In front of the dimming overlay and the menu panels; its close mark and buttons in front of
  // it, the chest's coins and sparkles (-10030) in front of all.
  static constexpr double kDepth = -10020;
  static constexpr double kCloseDepth = kDepth - 1.5;
  static constexpr double kButtonDepth = kDepth - 2;
  static constexpr int kSlideFrames = 20;
  // Below the view's bottom edge by the picture's height and this: where the rise starts and
  // where the closing slide ends (the panel is gone there).
  static constexpr double kRiseFrom = 32, kSlideTo = 35;
  static constexpr double kCloseInset = 20;   // the close mark, in from the right edge
  static constexpr double kButtonBelow = 32;  // the first offer button, below the middle

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_global_press() override;
  void on_destroy() override;
  void on_async(const eng::AsyncEvent& e) override;
  void describe(eng::FieldVisitor& v) override;

  // The reward, granted by timer 3 after a watched video while this offer is chosen. Each
  // reward's panel gives its own (and tests its own conditions there).
  virtual void grant() {}
  // Asks for a video for this offer (see ask_for_video).
  bool ask_for_video() { return game::ask_for_video(world(), selected); }
  // A slide (the rise or the closing slide) is running.
  bool sliding() const;
  // Whether the pointer, now, lies on one of its buttons (a living one).
  bool pointer_on(eng::EntityId button) const;
  // The closing slide, as a press off the panel starts it.
  void slide_away();
  // Its resting height: the view's middle; and the height its closing slide ends at.
  double middle_y() const;
  double gone_y() const;

 protected:
  // The picture's height (0 without one).
  double picture_h() const;
};

// An offer button: watch a video (sPlayAd), watch one to double (sPlayAdx2), spend a gem
// (sSpendGem) or claim (sAccept). It pulses until used; used, it looks spent; a gem button
// looks spent too while no gem is left. The panel that owns it places it and tests presses.
class oPlayAddButton : public eng::Entity {
  ENG_KIND(oPlayAddButton, eng::Entity)
 public:
  double pressed = 0;      // 1 once its offer was used: it looks spent
  eng::TweenId tween = 0;  // its scale pulse
  void spend() { pressed = 1; }
  bool spent() const { return pressed == 1; }

  static constexpr int kPulseFrames = 45;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
