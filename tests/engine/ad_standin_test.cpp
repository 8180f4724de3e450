// The advert stand-in (engine/ad_standin.h) on its own: loads with their random delays and
// failures, the banner's size and place, the cards and their events, and the scripted mode.
#include "engine/ad_standin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using eng::AdStandin;
using Card = eng::AdStandin::Card;

const eng::AsyncEvent kWatched{{"id", "9817"}, {"type", "rewardedvideo_watched"}};
const eng::AsyncEvent kClosed{{"id", "9817"}, {"type", "rewardedvideo_adclosed"}};

// A phone's screen and the view the game gives it.
constexpr int kDisplayW = 1080, kDisplayH = 2400;
constexpr double kViewW = 184, kViewH = 406;

AdStandin::Options timed(int min_load, int max_load, int fail_one_in, uint64_t seed = 3) {
  AdStandin::Options o;
  o.min_load = min_load;
  o.max_load = max_load;
  o.fail_one_in = fail_one_in;
  o.seed = seed;
  o.interstitial_frames = 20;
  o.rewarded_frames = 30;
  return o;
}

struct Standin {
  explicit Standin(AdStandin::Options o) : ads(o) {
    ads.set_post([this](eng::AsyncEvent e) { events.push_back(std::move(e)); });
    ads.set_screen(kDisplayW, kDisplayH, kViewW, kViewH);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) ads.tick();
  }
  // Frames until the video unit is ready after a load; -1 when the load failed.
  int load_video() {
    ads.reward_load("unit");
    for (int n = 0; n <= ads.options().max_load + 1; ++n) {
      if (ads.reward_status() == "Ready") return n;
      ads.tick();
    }
    return -1;
  }
  // A tap on the card up, pressed at `down` and let go at `up` (view units).
  void tap(double x, double y, double ux, double uy) {
    ads.press(x, y, kViewW, kViewH);
    ads.move(ux, uy);
    ads.release(kViewW, kViewH);
  }
  void tap_close() {
    const auto l = ads.card_layout(kViewW, kViewH);
    ASSERT_TRUE(l.has_value());
    const double x = l->close.x + l->close.w / 2, y = l->close.y + l->close.h / 2;
    tap(x, y, x, y);
  }
  AdStandin ads;
  std::vector<eng::AsyncEvent> events;
};

TEST(AdStandin, ALoadTakesARandomDelayAndMayFail) {
  // Without failures: ready after a delay in the range, the same for the same seed.
  std::vector<int> delays;
  for (int i = 0; i < 40; ++i) {
    Standin s(timed(30, 150, 0, 100 + i));
    const int d = s.load_video();
    EXPECT_GE(d, 30);
    EXPECT_LE(d, 150);
    delays.push_back(d);
    EXPECT_EQ(Standin(timed(30, 150, 0, 100 + i)).load_video(), d) << "its own seeded source";
  }
  EXPECT_NE(*std::min_element(delays.begin(), delays.end()),
            *std::max_element(delays.begin(), delays.end()));
  // With one load in five failing: some fail, most come, a failed unit loads again.
  Standin s(timed(1, 3, 5, 9));
  int failed = 0;
  for (int i = 0; i < 200; ++i) {
    if (s.load_video() < 0) {
      ++failed;
      continue;
    }
    s.ads.reward_show();
    s.ads.close_card();
  }
  EXPECT_GT(failed, 10);
  EXPECT_LT(failed, 80);
}

TEST(AdStandin, RepeatedLoadsNeitherRestartNorStackAndOfflineLoadsFail) {
  Standin s(timed(4, 4, 0));
  s.ads.reward_load("unit");
  s.ticks(3);
  s.ads.reward_load("unit");  // asking again while loading does not start the wait over
  EXPECT_EQ(s.ads.reward_status(), "Not Ready");
  s.ticks(1);
  EXPECT_EQ(s.ads.reward_status(), "Ready");
  EXPECT_EQ(s.ads.interstitial_status(), "Not Ready");  // the units load separately
  EXPECT_EQ(s.ads.reward_unit(), "unit");

  Standin off(timed(4, 4, 0));
  off.ads.set_online(false);
  EXPECT_EQ(off.load_video(), -1);
  off.ads.set_online(true);
  EXPECT_EQ(off.load_video(), 4);
}

TEST(AdStandin, AVideoWatchedToTheEndReportsWatchedThenClosed) {
  Standin s(timed(0, 0, 0));
  s.ads.reward_show();  // nothing ready: nothing shows
  EXPECT_FALSE(s.ads.card_up());
  EXPECT_EQ(s.ads.rewards_shown(), 0);
  ASSERT_EQ(s.load_video(), 0);
  s.ads.reward_show();
  EXPECT_TRUE(s.ads.card_up());
  EXPECT_EQ(s.ads.card(), Card::Rewarded);
  EXPECT_EQ(s.ads.reward_status(), "Not Ready");  // used up until loaded again
  s.ticks(29);
  EXPECT_EQ(s.ads.frames_left(), 1);
  // A press off the close control, or one that slides off it, decides nothing.
  s.tap(92, 300, 92, 300);
  const auto l = s.ads.card_layout(kViewW, kViewH);
  ASSERT_TRUE(l.has_value());
  s.tap(l->close.x + 2, l->close.y + 2, l->close.x - 30, l->close.y + 40);
  EXPECT_TRUE(s.events.empty());
  EXPECT_TRUE(s.ads.card_up());
  s.ticks(1);
  EXPECT_EQ(s.events, (std::vector<eng::AsyncEvent>{kWatched, kClosed}));
  EXPECT_FALSE(s.ads.card_up());
  s.ticks(100);
  EXPECT_EQ(s.events.size(), 2u);  // ended once only
}

TEST(AdStandin, AVideoClosedEarlyReportsOnlyClosed) {
  Standin s(timed(0, 0, 0));
  ASSERT_EQ(s.load_video(), 0);
  s.ads.reward_show();
  s.ticks(10);
  s.tap_close();
  EXPECT_EQ(s.events, (std::vector<eng::AsyncEvent>{kClosed}));
  EXPECT_FALSE(s.ads.card_up());
  s.ticks(100);
  EXPECT_EQ(s.events.size(), 1u);
}

TEST(AdStandin, AnInterstitialGoesByItselfOrByItsCloseAndReportsNothing) {
  Standin s(timed(0, 0, 0));
  s.ads.interstitial_show();  // none loaded: nothing shows
  EXPECT_EQ(s.ads.interstitials_shown(), 0);
  for (bool tapped : {false, true}) {
    SCOPED_TRACE(tapped);
    s.ads.interstitial_load();
    ASSERT_EQ(s.ads.interstitial_status(), "Ready");
    s.ads.interstitial_show();
    EXPECT_EQ(s.ads.card(), Card::Interstitial);
    EXPECT_EQ(s.ads.interstitial_status(), "Not Ready");
    s.ads.reward_load("unit");
    s.ads.reward_show();  // one advert at a time
    EXPECT_EQ(s.ads.card(), Card::Interstitial);
    if (tapped) {
      s.tap_close();
    } else {
      s.ticks(19);
      EXPECT_TRUE(s.ads.card_up());
      s.ticks(1);
    }
    EXPECT_FALSE(s.ads.card_up());
  }
  EXPECT_EQ(s.ads.interstitials_shown(), 2);
  EXPECT_TRUE(s.events.empty());
}

TEST(AdStandin, TheBannerIsFiftyViewUnitsHighAndStandsWhereItIsMoved) {
  Standin s(timed(0, 0, 0));
  EXPECT_EQ(s.ads.banner_height(), 0);
  EXPECT_FALSE(s.ads.banner_box(kViewW, kViewH).has_value());
  s.ads.banner_add("banner-unit", 1);
  EXPECT_EQ(s.ads.banner_unit(), "banner-unit");
  EXPECT_EQ(s.ads.banner_width(), kDisplayW);
  EXPECT_EQ(s.ads.banner_height(), 296);  // 50 units of a 406-unit view on 2400 pixels
  s.ads.banner_move(0, kDisplayH - 296);
  auto b = s.ads.banner_box(kViewW, kViewH);
  ASSERT_TRUE(b.has_value());
  EXPECT_NEAR(b->h, 50, 0.1);
  EXPECT_NEAR(b->y + b->h, kViewH, 0.01);
  EXPECT_DOUBLE_EQ(b->w, kViewW);
  // Offline it shows nothing; hidden it shows nothing and keeps its size; removed it is gone.
  s.ads.set_online(false);
  EXPECT_FALSE(s.ads.banner_showing());
  s.ads.set_online(true);
  s.ads.banner_hide();
  EXPECT_FALSE(s.ads.banner_showing());
  EXPECT_EQ(s.ads.banner_height(), 296);
  s.ads.banner_add("banner-unit", 1);  // added again, it shows again
  EXPECT_TRUE(s.ads.banner_showing());
  s.ads.banner_remove();
  EXPECT_FALSE(s.ads.banner_showing());
  EXPECT_EQ(s.ads.banner_height(), 0);
}

// farmsim's mode: only the script says what is ready and when a video ends.
AdStandin::Options scripted(bool shown) {
  AdStandin::Options o;
  o.mode = AdStandin::Mode::Scripted;
  o.shown = shown;
  o.seed = 1;
  o.interstitial_frames = 20;
  return o;
}

TEST(AdStandin, ScriptedReadinessIsTheScriptsAloneAndShowsUseNothingUp) {
  Standin s(scripted(true));
  s.ads.reward_load("unit");
  s.ads.interstitial_load();
  s.ticks(500);  // loading and time change nothing
  EXPECT_EQ(s.ads.reward_status(), "Not Ready");
  EXPECT_EQ(s.ads.interstitial_status(), "Not Ready");
  s.ads.set_ready(true);  // every unit at once, without a load
  EXPECT_EQ(s.ads.reward_status(), "Ready");
  EXPECT_EQ(s.ads.interstitial_status(), "Ready");
  s.ads.interstitial_show();
  s.ads.close_card();
  s.ads.interstitial_show();
  EXPECT_EQ(s.ads.interstitials_shown(), 2);
  EXPECT_EQ(s.ads.interstitial_status(), "Ready");
  s.ticks(20);  // an interstitial's card still goes by itself
  EXPECT_FALSE(s.ads.card_up());
  s.ads.set_ready(false);
  EXPECT_EQ(s.ads.reward_status(), "Not Ready");
  EXPECT_TRUE(s.events.empty());
}

TEST(AdStandin, AScriptedVideoEndsWhenTheScriptSays) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    Standin s(scripted(shown));
    s.ads.end_video(true);  // no video shows: nothing to end
    EXPECT_FALSE(s.ads.close_card());
    s.ads.set_ready(true);
    s.ads.reward_show();
    EXPECT_TRUE(s.ads.video_showing());
    EXPECT_EQ(s.ads.card_up(), shown);  // drawn, and taking the pointer, only when shown
    s.ticks(1000);
    if (shown) s.tap_close();  // a tap decides nothing: the script does
    EXPECT_TRUE(s.events.empty());
    s.ads.end_video(true);
    EXPECT_EQ(s.events, (std::vector<eng::AsyncEvent>{kWatched, kClosed}));
    s.events.clear();
    s.ads.reward_show();              // still ready: a second video
    EXPECT_TRUE(s.ads.close_card());  // closed early: no reward
    EXPECT_EQ(s.events, (std::vector<eng::AsyncEvent>{kClosed}));
    EXPECT_FALSE(s.ads.video_showing());
    EXPECT_EQ(s.ads.rewards_shown(), 2);
  }
}

TEST(AdStandin, UnshownTheBannerTakesNoRoom) {
  Standin s(scripted(false));
  s.ads.banner_add("b", 1);
  EXPECT_EQ(s.ads.banner_height(), 0);
  EXPECT_EQ(s.ads.banner_width(), 0);
  EXPECT_FALSE(s.ads.banner_showing());
  Standin shown(scripted(true));
  shown.ads.banner_add("b", 1);
  EXPECT_EQ(shown.ads.banner_height(), 296);
}

TEST(AdStandin, EventsWithoutAReceiverAreDropped) {
  AdStandin ads(timed(0, 0, 0));
  ads.reward_load("unit");
  ads.reward_show();
  ads.close_card();  // no receiver: must not crash
  EXPECT_EQ(ads.rewards_shown(), 1);
  EXPECT_EQ(AdStandin().reward_status(), "Not Ready");
}

}  // namespace
