#pragma once
// A local stand-in for an advertising service, for builds that have no real one (the desktop
// and the browser). It keeps the same outward behaviour: units load after a while, report
// "Ready" or "Not Ready", and a shown rewarded video reports its outcome as async events. The
// platform that owns it advances it once per game frame and routes its events into the world.
#include <functional>
#include <string>
#include <utility>

#include "engine/platform.h"

namespace eng {

class AdStandin : public AdService {
 public:
  using Post = std::function<void(AsyncEvent)>;
  struct Options {
    // The "id" every event of this service carries.
    std::string event_id = "9817";
    // Frames from a load request until the unit is ready (about two seconds at 60 per second).
    int load_frames = 120;
  };

  AdStandin() : AdStandin(Options{}) {}
  explicit AdStandin(Options o) : opt_(std::move(o)) {}

  // Where events go (the world's async queue); events raised before this is set are dropped.
  void set_post(Post p) { post_ = std::move(p); }
  // One game frame passes: loading units count down.
  void tick();

  void init(const std::string& banner_id, const std::string& reward_id,
            const std::string& interstitial_id) override;
  // The stand-in draws no banner yet, so it never takes room from the game.
  void banner_show(bool bottom) override { banner_shown_ = true; banner_bottom_ = bottom; }
  void banner_hide() override { banner_shown_ = false; }
  int banner_height() override { return 0; }
  void interstitial_load() override { interstitial_.load(opt_.load_frames); }
  std::string interstitial_status() override { return status(interstitial_); }
  // Shows a ready interstitial (it is used up); does nothing when none is ready.
  void interstitial_show() override;
  void reward_load() override { reward_.load(opt_.load_frames); }
  std::string reward_status() override { return status(reward_); }
  // Shows a ready video, which the stand-in plays to its end at once: "rewardedvideo_watched",
  // then "rewardedvideo_adclosed". The video is used up. Without a ready video nothing happens,
  // as with a real service asked too early.
  void reward_show() override;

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
    // A request while loading or ready changes nothing, so repeated requests never delay it.
    void load(int frames) {
      if (state != Idle) return;
      if (frames <= 0) {
        state = Ready;
      } else {
        state = Loading;
        left = frames;
      }
    }
    void tick() {
      if (state == Loading && --left <= 0) state = Ready;
    }
  };
  static std::string status(const Unit& u) { return u.state == Unit::Ready ? "Ready" : "Not Ready"; }
  void post(const std::string& type);

  Options opt_;
  Post post_;
  Unit interstitial_, reward_;
  std::string banner_id_, reward_id_, interstitial_id_;
  bool banner_shown_ = false, banner_bottom_ = true;
  int interstitials_shown_ = 0, rewards_shown_ = 0;
};

}  // namespace eng
