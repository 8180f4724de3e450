#include "engine/ad_standin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct StandinFixture : ::testing::Test {
  eng::AdStandin ads{eng::AdStandin::Options{"9817", 3}};
  std::vector<eng::AsyncEvent> events;
  void SetUp() override {
    ads.set_post([this](eng::AsyncEvent e) { events.push_back(std::move(e)); });
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) ads.tick();
  }
};

TEST_F(StandinFixture, UnitsAreNotReadyUntilLoaded) {
  EXPECT_EQ(ads.reward_status(), "Not Ready");
  EXPECT_EQ(ads.interstitial_status(), "Not Ready");
  ticks(10);  // time alone loads nothing
  EXPECT_EQ(ads.reward_status(), "Not Ready");

  ads.reward_load();
  ticks(2);
  EXPECT_EQ(ads.reward_status(), "Not Ready");
  ads.reward_load();  // asking again while loading does not start the wait over
  ticks(1);
  EXPECT_EQ(ads.reward_status(), "Ready");
  EXPECT_EQ(ads.interstitial_status(), "Not Ready");  // the units load separately

  ads.interstitial_load();
  ticks(3);
  EXPECT_EQ(ads.interstitial_status(), "Ready");
  ads.interstitial_load();  // a ready unit stays ready
  EXPECT_EQ(ads.interstitial_status(), "Ready");
  EXPECT_TRUE(events.empty());
}

TEST_F(StandinFixture, AWatchedVideoReportsWatchedThenClosed) {
  ads.reward_show();  // nothing ready: nothing happens
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ads.rewards_shown(), 0);

  ads.reward_load();
  ticks(3);
  ads.reward_show();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (eng::AsyncEvent{{"id", "9817"}, {"type", "rewardedvideo_watched"}}));
  EXPECT_EQ(events[1], (eng::AsyncEvent{{"id", "9817"}, {"type", "rewardedvideo_adclosed"}}));
  EXPECT_EQ(ads.reward_status(), "Not Ready");  // used up until loaded again
  ads.reward_show();
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(ads.rewards_shown(), 1);
}

TEST_F(StandinFixture, InterstitialIsUsedUpSilently) {
  ads.interstitial_show();
  EXPECT_EQ(ads.interstitials_shown(), 0);
  ads.interstitial_load();
  ticks(3);
  ads.interstitial_show();
  EXPECT_EQ(ads.interstitials_shown(), 1);
  EXPECT_EQ(ads.interstitial_status(), "Not Ready");
  EXPECT_TRUE(events.empty());
}

TEST_F(StandinFixture, BannerTakesNoRoomAndUnitsAreKept) {
  ads.init("banner-unit", "reward-unit", "interstitial-unit");
  EXPECT_EQ(ads.reward_unit(), "reward-unit");
  EXPECT_EQ(ads.interstitial_unit(), "interstitial-unit");
  ads.banner_show(true);
  EXPECT_TRUE(ads.banner_shown());
  EXPECT_EQ(ads.banner_height(), 0);
  ads.banner_hide();
  EXPECT_FALSE(ads.banner_shown());
}

TEST(AdStandin, EventsWithoutAReceiverAreDroppedAndLoadingCanBeInstant) {
  eng::AdStandin ads{eng::AdStandin::Options{"7", 0}};
  ads.reward_load();
  EXPECT_EQ(ads.reward_status(), "Ready");
  ads.reward_show();  // no receiver yet: must not crash
  EXPECT_EQ(ads.rewards_shown(), 1);
  EXPECT_EQ(eng::AdStandin().reward_status(), "Not Ready");
}

// farmsim's mode: only the script says what is ready and when a video ends.
struct ScriptedFixture : StandinFixture {
  ScriptedFixture() {
    ads = eng::AdStandin(eng::AdStandin::Options{"9817", 3, eng::AdStandin::Mode::Scripted});
  }
};

TEST_F(ScriptedFixture, ReadinessIsTheScriptsAloneAndShowsUseNothingUp) {
  ads.reward_load();
  ads.interstitial_load();
  ticks(10);  // loading and time change nothing
  EXPECT_EQ(ads.reward_status(), "Not Ready");
  EXPECT_EQ(ads.interstitial_status(), "Not Ready");
  ads.interstitial_show();
  EXPECT_EQ(ads.interstitials_shown(), 0);

  ads.set_ready(true);  // every unit at once, without a load
  EXPECT_EQ(ads.reward_status(), "Ready");
  EXPECT_EQ(ads.interstitial_status(), "Ready");
  ads.interstitial_show();
  ads.interstitial_show();
  EXPECT_EQ(ads.interstitials_shown(), 2);
  EXPECT_EQ(ads.interstitial_status(), "Ready");
  ads.set_ready(false);
  EXPECT_EQ(ads.reward_status(), "Not Ready");
  EXPECT_TRUE(events.empty());
}

TEST_F(ScriptedFixture, AVideoEndsWhenTheScriptSays) {
  const eng::AsyncEvent watched{{"id", "9817"}, {"type", "rewardedvideo_watched"}};
  const eng::AsyncEvent closed{{"id", "9817"}, {"type", "rewardedvideo_adclosed"}};
  ads.end_video(true);  // no video shows: nothing to end
  ads.reward_show();    // none ready: none shows
  EXPECT_FALSE(ads.video_showing());
  EXPECT_TRUE(events.empty());

  ads.set_ready(true);
  ads.reward_show();
  EXPECT_TRUE(ads.video_showing());
  ticks(500);
  EXPECT_TRUE(events.empty());  // it plays until the script ends it
  ads.end_video(true);
  EXPECT_EQ(events, (std::vector<eng::AsyncEvent>{watched, closed}));
  ads.end_video(true);  // ended once only
  EXPECT_EQ(events.size(), 2u);

  events.clear();
  ads.reward_show();  // still ready: a second video
  ads.end_video(false);  // closed early: no reward
  EXPECT_EQ(events, (std::vector<eng::AsyncEvent>{closed}));
  EXPECT_FALSE(ads.video_showing());
}

TEST_F(ScriptedFixture, TheBannerIsAsHighAsTheScriptSetsWhileItShows) {
  ads.banner_show(false);
  EXPECT_EQ(ads.banner_height(), 0);
  EXPECT_FALSE(ads.banner_bottom());
  ads.set_banner_height(50);
  EXPECT_EQ(ads.banner_height(), 50);
  ads.banner_hide();
  EXPECT_EQ(ads.banner_height(), 0);
  ads.banner_show(true);
  EXPECT_EQ(ads.banner_height(), 50);
}

}  // namespace
