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

}  // namespace
