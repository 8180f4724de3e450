#include "engine/ad_standin.h"

namespace eng {

void AdStandin::tick() {
  for (Unit* u : {&interstitial_, &reward_})
    if (u->state == Unit::Loading && --u->left <= 0) u->state = Unit::Ready;
}

void AdStandin::init(const std::string& banner_id, const std::string& reward_id,
                     const std::string& interstitial_id) {
  banner_id_ = banner_id;
  reward_id_ = reward_id;
  interstitial_id_ = interstitial_id;
}

void AdStandin::load(Unit& u) const {
  // A request while loading or ready changes nothing, so repeated requests never delay it.
  if (scripted() || u.state != Unit::Idle) return;
  if (opt_.load_frames <= 0) {
    u.state = Unit::Ready;
  } else {
    u.state = Unit::Loading;
    u.left = opt_.load_frames;
  }
}

void AdStandin::interstitial_show() {
  if (!ready(interstitial_)) return;
  use_up(interstitial_);
  ++interstitials_shown_;
}

void AdStandin::reward_show() {
  if (!ready(reward_)) return;
  use_up(reward_);
  ++rewards_shown_;
  video_showing_ = true;
  // Until the full-screen card is drawn, a timed video is watched to its end the moment it
  // shows.
  if (!scripted()) end_video(true);
}

void AdStandin::end_video(bool watched) {
  if (!video_showing_) return;
  video_showing_ = false;
  if (watched) post("rewardedvideo_watched");
  post("rewardedvideo_adclosed");
}

void AdStandin::post(const std::string& type) {
  if (post_) post_({{"id", opt_.event_id}, {"type", type}});
}

}  // namespace eng
