/*
 * Chooses the advert ids, starts the advertising service, and from then on keeps its adverts
 * loaded and its banner placed. Ads copies the chosen ids both into GameState and into a
 * file-level record, so that keep_advert_ids can restore them once GameState has been seeded anew.
 * After that oAds_Load works from timers, reading the video id back from GameState, while
 * place_banner reads the banner id there; both therefore need Ads or keep_advert_ids to have run
 * first. A platform without a service still gets its ids and timers, and only the service calls
 * are skipped.
 */
#include "game/rewards/ads.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// The advert ids, the game's configuration in one place. They are plainly samples: no build of
// this game talks to a real advertising service.
constexpr AdIds kTestIds{"sample-app-test", "sample-banner-test", "sample-interstitial-test",
                         "sample-rewarded-test"};
constexpr AdIds kAndroidIds{"sample-app-android", "sample-banner-android",
                            "sample-interstitial-android", "sample-rewarded-android"};
constexpr AdIds kOtherIds{"sample-app-other", "sample-banner-other", "sample-interstitial-other",
                          "sample-rewarded-other"};

// The banner's size code as the game passes it.
constexpr int kBannerSize = 1;

// This run's record of the service, outside every room's life.
struct AdsRun {
  bool started = false;
  std::string banner, reward;
};
AdsRun g_run;

// Null where the platform offers no adverts, so each caller tests the result before using it.
eng::AdService* service(const eng::World& w) {
  return w.platform().ads;
}

}  // namespace

const AdIds& test_ad_ids() {
  return kTestIds;
}
const AdIds& android_ad_ids() {
  return kAndroidIds;
}
const AdIds& other_ad_ids() {
  return kOtherIds;
}

// Testing is checked first, so a phone under test gets the test set too.
const AdIds& chosen_ad_ids(bool testing, eng::PlatformType platform) {
  if (testing) return kTestIds;
  // The phone build is the Android one.
  if (platform == eng::PlatformType::Phone) return kAndroidIds;
  return kOtherIds;
}

bool ads_started() {
  return g_run.started;
}

void reset_ads_run() {
  g_run = {};
}

// Before the service has started the record holds empty ids, so GameState is left as it is.
void keep_advert_ids() {
  if (!g_run.started) return;
  gs().BANNER_ID = g_run.banner;
  gs().REWARD_ID = g_run.reward;
}

void place_banner(eng::World& w) {
  GameState& g = gs();
  eng::AdService* ads = service(w);
  if (!ads) {
    g.banner_h = g.banner_h2 = 0;
    return;
  }
  const eng::DisplayInfo& d = w.platform().display;
  ads->banner_add(g.BANNER_ID, kBannerSize);
  g.banner_h = ads->banner_height();
  // Centred across and flush with the bottom edge: a 320 by 50 banner on a 1080 by 1920 display
  // goes to (380, 1870).
  ads->banner_move((d.width - ads->banner_width()) / 2, int(std::lround(d.height - g.banner_h)));
  if (w.platform().network_connected) {
    g.banner_h = ads->banner_height();
  } else {
    ads->banner_remove();
    g.banner_h = 0;
  }
  // Worked out last, so an offline height of 0 carries over to the room units.
  g.banner_h2 = g.banner_h * g.view_ratio;
}

// ---------------------------------------------------------------- Ads

void Ads::on_create() {
  eng::World& w = world();
  GameState& g = gs();
  const AdIds& ids = chosen_ad_ids(g.testing == 1, w.platform().display.type);
  g.BANNER_ID = ids.banner;
  g.REWARD_ID = ids.reward;
  APP_ID = ids.app;
  INTERSTITIAL_ID = ids.interstitial;
  // Set even when the platform has no service: the ids are chosen by now, and keep_advert_ids
  // depends on this flag.
  g_run.started = true;
  g_run.banner = g.BANNER_ID;
  g_run.reward = g.REWARD_ID;
  if (eng::AdService* ads = service(w)) {
    ads->initialise(INTERSTITIAL_ID, APP_ID);
    ads->interstitial_load();
    ads->reward_load(g.REWARD_ID);
  }
  g.banner_h = 0;
}

void Ads::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("APP_ID", APP_ID);
  v("INTERSTITIAL_ID", INTERSTITIAL_ID);
}

// ---------------------------------------------------------------- oAds_Load

void oAds_Load::on_create() {
  depth = kDepth;
  set_timer(2, kFirstInterstitialLoad);
  set_timer(11, kBannerAt);
  set_timer(0, kFirstVideoLoad);
}

void oAds_Load::on_timer(int n) {
  eng::World& w = world();
  eng::AdService* ads = service(w);
  switch (n) {
    case 0:
      if (ads && ads->reward_status() == "Not Ready") ads->reward_load(gs().REWARD_ID);
      // Armed again whatever the status was, so a video that has been used up or failed to load is
      // asked for again at a later check.
      set_timer(0, kVideoEvery);
      break;
    case 2:
      if (ads && ads->interstitial_status() == "Not Ready") ads->interstitial_load();
      break;
    case 3:
      // Shown without asking whether one is ready: a service with none shows nothing.
      if (ads) ads->interstitial_show();
      // Timer 2 does not arm itself again, so this is what gets the next interstitial loaded.
      set_timer(2, kInterstitialReload);
      break;
    case 11:
      // While the tutorial runs, its end places the banner.
      if (!w.exists<oTutorial>()) place_banner(w);
      break;
    default:
      break;
  }
}

void oAds_Load::on_draw() {
  const GameState& g = gs();
  if (g.testing != 1) return;
  eng::World& w = world();
  eng::AdService* ads = service(w);
  if (!ads || !g.font2.valid()) return;
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  const double mid = w.room_width() / 2.0;
  w.canvas().text(g.font2, mid, 100, "REW " + ads->reward_status(), st);
  w.canvas().text(g.font2, mid, 130, "INT " + ads->interstitial_status(), st);
}

}  // namespace game
