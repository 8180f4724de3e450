#include "engine/ad_standin.h"

namespace eng {

void AdStandin::tick() {
  interstitial_.tick();
  reward_.tick();
}

void AdStandin::init(const std::string& banner_id, const std::string& reward_id,
                     const std::string& interstitial_id) {
  banner_id_ = banner_id;
  reward_id_ = reward_id;
  interstitial_id_ = interstitial_id;
}

void AdStandin::interstitial_show() {
  if (interstitial_.state != Unit::Ready) return;
  interstitial_.state = Unit::Idle;
  ++interstitials_shown_;
}

void AdStandin::reward_show() {
  if (reward_.state != Unit::Ready) return;
  reward_.state = Unit::Idle;
  ++rewards_shown_;
  post("rewardedvideo_watched");
  post("rewardedvideo_adclosed");
}

void AdStandin::post(const std::string& type) {
  if (post_) post_({{"id", opt_.event_id}, {"type", type}});
}

}  // namespace eng
