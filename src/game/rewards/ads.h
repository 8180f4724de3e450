#pragma once
// The advertising service as the game keeps it: the start-up entity that chooses the advert ids
// and starts the service, and the loader that keeps adverts loaded and places the banner.
//
// The service starts once per run of the game. A restart begins again at the first room, so
// `Ads` is created by the first room only while this run's record says the service has not
// started (`ads_started`); the record is kept outside every room's life and is cleared only
// when the game is set up (game::setup), and the ids it chose are put back into GameState after
// a restart has seeded it anew (`keep_advert_ids`).
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// One configuration set of advert ids.
struct AdIds {
  const char* app;
  const char* banner;
  const char* interstitial;
  const char* reward;
};
// The three sets: the test set while `testing` is 1, else the Android set on Android (the
// phone build), else the set for every other system.
const AdIds& test_ad_ids();
const AdIds& android_ad_ids();
const AdIds& other_ad_ids();
const AdIds& chosen_ad_ids(bool testing, eng::PlatformType platform);

// This run's record of the service: started once, with the ids it chose.
bool ads_started();
// Forgets the record: a new run of the game (called by game::setup).
void reset_ads_run();
// After a restart has seeded GameState anew, puts the chosen banner and video ids back.
void keep_advert_ids();

// Adds the banner at the bottom centre of the screen and records its height (`banner_h` in
// display pixels, `banner_h2` in room units); without a network connection it removes the
// banner again and both are 0. The loader and the end of the tutorial call it.
void place_banner(eng::World& w);

// The start-up entity: chooses the id set, starts the service, loads an interstitial and a
// rewarded video. It acts once, on its creation.
class Ads : public eng::Entity {
  ENG_KIND(Ads, eng::Entity)
 public:
  std::string APP_ID, INTERSTITIAL_ID;  // of the chosen id set; the other two are in GameState
  void on_create() override;
  void describe(eng::FieldVisitor& v) override;
};

// Keeps adverts loaded and places the banner; it stands in the farm room and its timers count
// from the room's start:
//   timer 2 (60 frames, then only after an interstitial): loads an interstitial unless ready;
//   timer 11 (120 frames, once): places the banner unless the tutorial runs;
//   timer 0 (180 frames, then every 240): loads a rewarded video unless ready;
//   timer 3 (set by request_interstitial): shows the interstitial and arms timer 2.
// While `testing` is 1 it shows the services' statuses at the room's middle.
class oAds_Load : public eng::Entity {
  ENG_KIND(oAds_Load, eng::Entity)
 public:
  static constexpr int kFirstInterstitialLoad = 60, kInterstitialReload = 60;
  static constexpr int kBannerAt = 120;
  static constexpr int kFirstVideoLoad = 180, kVideoEvery = 240;
  // In front of everything: the overlay is for the developer.
  static constexpr double kDepth = -20000;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw() override;
};

}  // namespace game
