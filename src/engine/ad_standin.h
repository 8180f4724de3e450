#pragma once
// A local stand-in for an advertising service, for the builds that have no real one: the
// desktop, the browser and farmsim. It keeps a real service's outward behaviour: units report
// "Ready" or "Not Ready", a shown unit is counted, and a shown rewarded video ends with its
// outcome as async events ("rewardedvideo_watched" when it was seen to the end, then
// "rewardedvideo_adclosed"), every event carrying the same "id".
//
// Two modes decide when a unit is ready and when a video ends:
// - Timed (the desktop and the browser): a unit is ready `load_frames` frames after it is asked
//   to load, a show uses it up, and a video plays to its end at once.
// - Scripted (farmsim): only the script decides. `set_ready` says what every unit reports,
//   loading and showing change nothing of it, and a shown video ends when the script says
//   (`end_video`: watched to the end or closed early).
// The banner has height 0 unless something sets one (`set_banner_height`: a script today).
//
// The host advances the stand-in once per game frame (`tick`) and routes its events into the
// world (`set_post`).
//
// Still to come, and meant to live here: the drawn banner (it will set the banner's height
// itself) and the full-screen card a shown interstitial or video puts over the game, which the
// player watches to the end or closes; the card will end the video through `end_video` as the
// script does now. The host hands every frame over just before it is presented, which is where
// both will be drawn.
#include <functional>
#include <string>
#include <utility>

#include "engine/platform.h"

namespace eng {

class AdStandin : public AdService {
 public:
  using Post = std::function<void(AsyncEvent)>;
  enum class Mode { Timed, Scripted };
  struct Options {
    // The "id" every event of this service carries.
    std::string event_id = "9817";
    // Timed: frames from a load request until the unit is ready (about two seconds at 60 per
    // second).
    int load_frames = 120;
    Mode mode = Mode::Timed;
  };

  AdStandin() : AdStandin(Options{}) {}
  explicit AdStandin(Options o) : opt_(std::move(o)) {}

  Mode mode() const { return opt_.mode; }
  // Where events go (the world's async queue); events raised before this is set are dropped.
  void set_post(Post p) { post_ = std::move(p); }
  // One game frame passes: loading units count down.
  void tick();

  void init(const std::string& banner_id, const std::string& reward_id,
            const std::string& interstitial_id) override;
  void banner_show(bool bottom) override { banner_shown_ = true; banner_bottom_ = bottom; }
  void banner_hide() override { banner_shown_ = false; }
  int banner_height() override { return banner_shown_ ? banner_h_ : 0; }
  void interstitial_load() override { load(interstitial_); }
  std::string interstitial_status() override { return status(interstitial_); }
  // Shows a ready interstitial; does nothing when none is ready.
  void interstitial_show() override;
  void reward_load() override { load(reward_); }
  std::string reward_status() override { return status(reward_); }
  // Shows a ready video (timed: it plays to its end at once, see `end_video`). Without a ready
  // video nothing happens, as with a real service asked too early.
  void reward_show() override;

  // ---- what decides, besides time
  // Scripted: every unit reports "Ready" (true) or "Not Ready" until told otherwise.
  void set_ready(bool ready) { script_ready_ = ready; }
  // The shown video ends: "rewardedvideo_watched" when it was watched to the end, then
  // "rewardedvideo_adclosed". Nothing happens while no video shows.
  void end_video(bool watched);
  // The banner's height in display pixels while it shows.
  void set_banner_height(int h) { banner_h_ = h < 0 ? 0 : h; }

  // ---- what happened, for tests
  bool video_showing() const { return video_showing_; }
  bool banner_shown() const { return banner_shown_; }
  bool banner_bottom() const { return banner_bottom_; }
  const std::string& banner_unit() const { return banner_id_; }
  const std::string& reward_unit() const { return reward_id_; }
  const std::string& interstitial_unit() const { return interstitial_id_; }
  int interstitials_shown() const { return interstitials_shown_; }
  int rewards_shown() const { return rewards_shown_; }

 private:
  struct Unit {
    enum State { Idle, Loading, Ready } state = Idle;
    int left = 0;  // frames until ready while loading
  };
  bool scripted() const { return opt_.mode == Mode::Scripted; }
  bool ready(const Unit& u) const { return scripted() ? script_ready_ : u.state == Unit::Ready; }
  std::string status(const Unit& u) const { return ready(u) ? "Ready" : "Not Ready"; }
  void load(Unit& u) const;
  // A shown unit is used up until loaded again (timed; the script keeps its own say).
  void use_up(Unit& u) const {
    if (!scripted()) u.state = Unit::Idle;
  }
  void post(const std::string& type);

  Options opt_;
  Post post_;
  Unit interstitial_, reward_;
  std::string banner_id_, reward_id_, interstitial_id_;
  bool banner_shown_ = false, banner_bottom_ = true;
  int banner_h_ = 0;
  bool script_ready_ = false, video_showing_ = false;
  int interstitials_shown_ = 0, rewards_shown_ = 0;
};

}  // namespace eng
