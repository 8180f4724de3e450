// The advert service as the game keeps it (game/rewards/ads.h): the start-up once per run and
// its id sets, the loader's timers, the banner's placement; and what every offer shares
// (game/rewards/offers.h): the rewarded-offer protocol, the offer panel and its button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "game/core/effects.h"
#include "game/core/media.h"
#include "game/farm/basket.h"
#include "game/market/unlock.h"
#include "game/rewards/ads.h"
#include "game/rewards/offers.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace {

using core_test::Farm;

// ---------------------------------------------------------------- test kinds

// An offer whose reward is a count of the times it was granted.
class TestOffer : public game::oWatchAdAsk {
  ENG_KIND(TestOffer, game::oWatchAdAsk)
 public:
  int granted = 0;
  void grant() override { ++granted; }
};

// A tutorial that runs until it is removed.
class TutorialUnderway : public game::oTutorial {
  ENG_KIND(TutorialUnderway, game::oTutorial)
 public:
  // Laid over a loaded farm: it must not leave for the plants it finds there.
  void on_create() override {
    oTutorial::on_create();
    set_timer(0, 0);
  }
  void on_step() override {}
};

// An advertising service that records what the game asks of it, frame by frame.
class SpyAds : public eng::AdService {
 public:
  explicit SpyAds(const eng::World* w = nullptr) : w_(w) {}
  void watch(const eng::World& w) { w_ = &w; }
  struct Call {
    std::string what, arg;
    uint64_t frame;
  };
  std::vector<Call> calls;
  bool interstitial_ready = false, reward_ready = false;

  void initialise(const std::string& interstitial, const std::string& app) override {
    log("initialise", interstitial + " " + app);
  }
  void interstitial_load() override { log("interstitial_load"); }
  std::string interstitial_status() override { return interstitial_ready ? "Ready" : "Not Ready"; }
  void interstitial_show() override { log("interstitial_show"); }
  void reward_load(const std::string& unit) override { log("reward_load", unit); }
  std::string reward_status() override { return reward_ready ? "Ready" : "Not Ready"; }
  void reward_show() override { log("reward_show"); }
  void banner_add(const std::string& unit, int size) override {
    log("banner_add", unit + " " + std::to_string(size));
    added = true;
  }
  int banner_width() override { return added ? 800 : 0; }
  int banner_height() override { return added ? 120 : 0; }
  void banner_move(int left, int top) override {
    log("banner_move", std::to_string(left) + " " + std::to_string(top));
  }
  void banner_remove() override {
    log("banner_remove");
    added = false;
  }
  void banner_hide() override { log("banner_hide"); }

  // The frames (counted from `since`) at which `what` was asked for.
  std::vector<int> frames_of(const std::string& what, uint64_t since) const {
    std::vector<int> out;
    for (const Call& c : calls)
      if (c.what == what && c.frame >= since) out.push_back(int(c.frame - since));
    return out;
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what;
    return n;
  }
  bool added = false;

 private:
  void log(const std::string& what, const std::string& arg = "") {
    // Numbered as the frame count after the frame: the farm room's n-th frame is start + n.
    calls.push_back({what, arg, w_ ? w_->frame_count() + 1 : 0});
  }
  const eng::World* w_;
};

// A game on the spy from its first frame, run into the farm room; `start` is the frame count
// at which the farm room (and its advert loader) began.
struct SpiedGame {
  // The farm past the tutorial, whose banner comes at the loader's time.
  explicit SpiedGame(const sim::SimOptions& o = testing_game::options())
      : g(testing_game::SavedFarm{}, o) {
    spy.watch(g.world());
    g.simulator().platform().platform().ads = &spy;
    g.to_farm();
    start = g.world().frame_count();
  }
  // Runs the farm room on to `frame` frames after its start.
  void until(int frame) { g.frames(int(start + uint64_t(frame) - g.world().frame_count())); }
  testing_game::Game g;
  SpyAds spy;
  uint64_t start = 0;
};

sim::SimOptions with_cards() {
  sim::SimOptions o = testing_game::options();
  o.platform.cards = true;
  return o;
}

// ---------------------------------------------------------------- the start-up

TEST(Ads, TheIdSetFollowsTestingAndThePlatform) {
  struct Case {
    bool testing;
    eng::PlatformType type;
    const game::AdIds* ids;
  } cases[] = {
      {true, eng::PlatformType::Phone, &game::test_ad_ids()},
      {true, eng::PlatformType::Desktop, &game::test_ad_ids()},
      {false, eng::PlatformType::Phone, &game::android_ad_ids()},
      {false, eng::PlatformType::Desktop, &game::other_ad_ids()},
      {false, eng::PlatformType::Web, &game::other_ad_ids()},
      {false, eng::PlatformType::Headless, &game::other_ad_ids()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&game::chosen_ad_ids(c.testing, c.type), c.ids) << c.testing << " " << int(c.type);
  // Three distinct sets of plainly fake ids.
  for (const game::AdIds* s :
       {&game::test_ad_ids(), &game::android_ad_ids(), &game::other_ad_ids()})
    for (const char* id : {s->app, s->banner, s->interstitial, s->reward})
      EXPECT_EQ(std::string(id).rfind("sample-", 0), 0u) << id;
  EXPECT_STRNE(game::test_ad_ids().reward, game::android_ad_ids().reward);
}

TEST(Ads, TheServiceStartsOncePerRunAndARestartKeepsItsIds) {
  testing_game::Game g;
  const game::AdIds& ids = game::other_ad_ids();
  // The first room starts the service as the game comes up.
  const game::Ads* ads = g.world().first<game::Ads>();
  ASSERT_TRUE(ads);
  EXPECT_EQ(ads->APP_ID, ids.app);
  EXPECT_EQ(ads->INTERSTITIAL_ID, ids.interstitial);
  const eng::AdStandin& service = g.simulator().platform().ads();
  EXPECT_EQ(service.app_id(), ids.app);
  EXPECT_EQ(service.interstitial_unit(), ids.interstitial);
  EXPECT_EQ(service.reward_unit(), ids.reward);
  EXPECT_EQ(game::gs().BANNER_ID, ids.banner);
  EXPECT_EQ(game::gs().REWARD_ID, ids.reward);
  EXPECT_EQ(game::gs().banner_h, 0);

  // A restart comes back through the first room without starting the service again, and the
  // ids it chose stay.
  g.to_farm();
  g.run("key R\nframes 1");
  ASSERT_EQ(g.state()["room"], "rDisplay");
  EXPECT_FALSE(g.world().exists<game::Ads>());
  g.to_farm();
  EXPECT_EQ(game::gs().BANNER_ID, ids.banner);
  EXPECT_EQ(game::gs().REWARD_ID, ids.reward);
  // A new run of the game starts it again.
  testing_game::Game again;
  EXPECT_TRUE(again.world().exists<game::Ads>());
}

// ---------------------------------------------------------------- the loader's timers

TEST(AdsLoad, TimersKeepTheUnitsLoadedAndPlaceTheBanner) {
  SpiedGame s;
  const uint64_t t0 = s.start;
  s.until(400);
  EXPECT_EQ(s.spy.frames_of("interstitial_load", t0), (std::vector<int>{60}));
  EXPECT_EQ(s.spy.frames_of("reward_load", t0), (std::vector<int>{180}));
  EXPECT_EQ(s.spy.frames_of("banner_add", t0), (std::vector<int>{120}));
  // A unit that is ready is not asked for again; the video is asked for every 240 frames.
  s.spy.reward_ready = true;
  s.until(420);
  EXPECT_EQ(s.spy.frames_of("reward_load", t0), (std::vector<int>{180}));
  s.spy.reward_ready = false;
  s.until(900);
  EXPECT_EQ(s.spy.frames_of("reward_load", t0), (std::vector<int>{180, 660, 900}));
  // Nothing asks for an interstitial again until one is shown.
  EXPECT_EQ(s.spy.frames_of("interstitial_load", t0), (std::vector<int>{60}));
}

TEST(AdsLoad, AClosedVideoAsksForTheNextOneInTheNextFrame) {
  SpiedGame s;
  s.until(200);
  s.g.world().post_async({{"id", "9817"}, {"type", "rewardedvideo_adclosed"}});
  s.g.world().create<TestOffer>(0, 0);  // an offer hears it
  const uint64_t at = s.g.world().frame_count();
  s.g.frames(1);  // the event arrives and sets the loader's timer 0 to 1
  EXPECT_TRUE(s.spy.frames_of("reward_load", at + 1).empty());
  s.g.frames(1);
  EXPECT_EQ(s.spy.frames_of("reward_load", at), (std::vector<int>{2}));
  s.g.frames(240);  // and the rhythm goes on from there
  EXPECT_EQ(s.spy.frames_of("reward_load", at), (std::vector<int>{2, 242}));
}

TEST(AdsLoad, NoBannerWhileTheTutorialRunsAtItsTime) {
  SpiedGame s;
  auto& t = s.g.world().create<TutorialUnderway>(0, 0);
  s.until(400);
  EXPECT_EQ(s.spy.count("banner_add"), 0);
  EXPECT_EQ(game::gs().banner_h2, 0);
  // The loader places it once only: the tutorial's removal is what puts it up then.
  t.destroy();
  EXPECT_EQ(s.spy.count("banner_add"), 1);
  s.until(1000);
  EXPECT_EQ(s.spy.count("banner_add"), 1);
}

TEST(AdsLoad, EachUnlockPageShowsOneInterstitialAndReloadsSixtyFramesLater) {
  SpiedGame s;
  s.until(300);
  eng::World& w = s.g.world();
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    w.create<game::oFoodUnlocked>(w.view().x + w.view().w / 2, 200);
    // The page rises, holds and goes by itself; its closing asks the loader.
    int waited = 0;
    while (w.exists<game::oFoodUnlocked>() && waited < 1000) {
      s.g.frames(1);
      ++waited;
    }
    ASSERT_FALSE(w.exists<game::oFoodUnlocked>());
    const uint64_t closed = w.frame_count();
    EXPECT_TRUE(s.spy.frames_of("interstitial_show", closed).empty());
    s.g.frames(1);
    EXPECT_EQ(s.spy.frames_of("interstitial_show", closed), (std::vector<int>{1}));
    s.spy.interstitial_ready = page == 2;  // only one that is not ready is loaded again
    s.g.frames(80);
    EXPECT_EQ(s.spy.frames_of("interstitial_load", closed),
              page == 1 ? std::vector<int>{61} : std::vector<int>{});
    EXPECT_EQ(s.spy.frames_of("interstitial_show", closed).size(), 1u);
  }
}

// ---------------------------------------------------------------- the banner

TEST(Banner, PlacedItLiftsTheBottomOfTheViewByItsHeight) {
  Farm plain;
  plain.g.frames(300);
  const double basket_y = plain.w().first<game::oBasket_button>()->y;
  EXPECT_EQ(game::gs().banner_h2, 0);  // farmsim without cards: adverts are only counted

  Farm f(with_cards());
  f.g.frames(300);
  const game::GameState& g = game::gs();
  eng::AdStandin& ads = f.g.simulator().platform().ads();
  ASSERT_TRUE(ads.banner_added());
  EXPECT_EQ(ads.banner_unit(), game::other_ad_ids().banner);
  EXPECT_EQ(g.banner_h, ads.banner_height());
  EXPECT_DOUBLE_EQ(g.banner_h2, g.banner_h * g.view_ratio);
  EXPECT_NEAR(g.banner_h2, 50, 0.5);
  // Centred along the bottom edge of the screen.
  const eng::DisplayInfo& d = f.g.simulator().platform().platform().display;
  EXPECT_EQ(ads.banner_left(), (d.width - ads.banner_width()) / 2);
  EXPECT_EQ(ads.banner_top(), d.height - ads.banner_height());
  EXPECT_DOUBLE_EQ(f.w().first<game::oBasket_button>()->y, basket_y - g.banner_h2);
  const auto box = f.g.state()["advert"]["banner"];
  ASSERT_TRUE(box.is_object());
  EXPECT_NEAR(box["y"].get<double>() + box["h"].get<double>(), f.w().view().h, 0.01);
}

TEST(Banner, NoNetworkNoBanner) {
  SpiedGame s;
  s.g.simulator().platform().platform().network_connected = false;
  s.until(130);
  EXPECT_EQ(s.spy.count("banner_add"), 1);
  EXPECT_EQ(s.spy.count("banner_remove"), 1);
  EXPECT_EQ(game::gs().banner_h, 0);
  EXPECT_EQ(game::gs().banner_h2, 0);

  Farm f(with_cards());
  f.g.simulator().platform().platform().network_connected = false;
  f.g.frames(300);
  EXPECT_FALSE(f.g.simulator().platform().ads().banner_added());
  EXPECT_EQ(game::gs().banner_h2, 0);
  EXPECT_TRUE(f.g.state()["advert"]["banner"].is_null());
}

// ---------------------------------------------------------------- the protocol

struct Offers : ::testing::Test {
  Farm f;
  eng::World& w() { return f.w(); }
  TestOffer& offer() { return w().create<TestOffer>(0, 0); }
  eng::AdStandin& ads() { return f.g.simulator().platform().ads(); }
};

TEST_F(Offers, AWatchedVideoGrantsOnlyTheOfferThatAskedForIt) {
  TestOffer& a = offer();
  TestOffer& b = offer();
  f.g.run("ad ready\nframes 30");
  ASSERT_TRUE(b.ask_for_video());
  EXPECT_EQ(b.selected, 1);
  EXPECT_EQ(a.selected, 0);
  EXPECT_TRUE(ads().video_showing());
  f.g.run("ad watch\nframes 1");  // the events arrive; timer 3 is armed for the next frame
  EXPECT_EQ(b.granted, 0);
  f.g.frames(1);
  EXPECT_EQ(b.granted, 1);
  EXPECT_EQ(a.granted, 0);
  EXPECT_EQ(b.selected, 0);
  f.g.frames(10);
  EXPECT_EQ(b.granted, 1);
}

TEST_F(Offers, AVideoClosedEarlyGrantsNothingNowOrToALaterVideo) {
  TestOffer& a = offer();
  TestOffer& b = offer();
  f.g.run("ad ready\nframes 30");
  ASSERT_TRUE(a.ask_for_video());
  f.g.run("ad close\nframes 5");
  EXPECT_EQ(a.granted, 0);
  EXPECT_EQ(a.selected, 1);  // still chosen, until another offer asks
  // Another offer's watched video is granted to that offer alone.
  ASSERT_TRUE(b.ask_for_video());
  EXPECT_EQ(a.selected, 0);
  f.g.run("ad watch\nframes 2");
  EXPECT_EQ(b.granted, 1);
  EXPECT_EQ(a.granted, 0);
}

TEST_F(Offers, APressWhileNoVideoIsReadyDoesNothing) {
  TestOffer& a = offer();
  TestOffer& b = offer();
  f.g.run("ad ready\nframes 30");
  ASSERT_TRUE(b.ask_for_video());
  f.g.run("ad close\nad notready\nframes 2");
  EXPECT_FALSE(a.ask_for_video());
  EXPECT_EQ(a.selected, 0);
  EXPECT_EQ(b.selected, 1);  // nobody's choice changes
  EXPECT_FALSE(ads().video_showing());
  EXPECT_EQ(ads().rewards_shown(), 1);
}

TEST_F(Offers, EventsOfOtherIdsOrTypesAreIgnored) {
  TestOffer& a = offer();
  a.selected = 1;
  for (const eng::AsyncEvent& e :
       {eng::AsyncEvent{{"id", "1234"}, {"type", "rewardedvideo_watched"}},
        eng::AsyncEvent{{"id", "9817"}, {"type", "rewardedvideo_started"}},
        eng::AsyncEvent{{"type", "rewardedvideo_watched"}}})
    w().post_async(e);
  f.g.frames(3);
  EXPECT_EQ(a.granted, 0);
  EXPECT_EQ(game::video_event({{"id", "9817"}, {"type", "rewardedvideo_watched"}}),
            game::VideoEvent::Watched);
  EXPECT_EQ(game::video_event({{"id", "9817"}, {"type", "rewardedvideo_adclosed"}}),
            game::VideoEvent::Closed);
}

// ---------------------------------------------------------------- the offer panel

TEST_F(Offers, ThePanelRisesAndCannotBeClosedWhileRising) {
  TestOffer& a = offer();
  const eng::ViewRect& v = w().view();
  const double bottom = v.y + v.h + a.picture()->h;
  EXPECT_EQ(a.y, bottom + 32);
  EXPECT_EQ(w().first<game::oBlackPixel>()->shade, 1);
  // Presses off the panel while it rises do nothing.
  for (int i = 0; i < 3; ++i) f.g.run("vtap 5 5");
  EXPECT_TRUE(a.sliding());
  f.g.frames(20);
  EXPECT_FALSE(a.sliding());
  EXPECT_EQ(a.y, v.y + v.h / 2);  // exactly at the view's middle
  EXPECT_EQ(w().first<game::oBlackPixel>()->shade, 1);
  // Its close mark on its top edge, 20 in from its right; its button 32 below its middle.
  const auto* mark = w().get<game::oClose>(a.close_mark);
  const auto* button = w().get<game::oPlayAddButton>(a.PlayButton);
  ASSERT_TRUE(mark && button);
  const eng::Picture& pic = *a.picture();
  EXPECT_EQ(mark->x, a.x + pic.w - pic.xorig - 20);
  EXPECT_EQ(mark->y, a.y - pic.yorig);
  EXPECT_EQ(button->x, a.x);
  EXPECT_EQ(button->y, a.y + 32);
  EXPECT_EQ(a.x, v.x + v.w / 2);
  // A press on the picture keeps it.
  f.g.tap_at(a.x - 40, a.y - 30);
  EXPECT_FALSE(a.sliding());
}

TEST_F(Offers, APressOffThePanelSlidesItAwayAndItGoesWithItsParts) {
  for (bool on_mark : {false, true}) {
    SCOPED_TRACE(on_mark);
    TestOffer& a = offer();
    const eng::EntityId id = a.id(), mark = a.close_mark, button = a.PlayButton;
    f.g.frames(25);
    const game::oClose* m = w().get<game::oClose>(mark);
    ASSERT_TRUE(m);
    if (on_mark)
      f.g.tap_at(m->x, m->y);
    else
      f.g.run("vtap 5 5");
    EXPECT_EQ(w().first<game::oBlackPixel>()->shade, 0);
    f.g.frames(17);
    EXPECT_TRUE(w().get(id));
    f.g.frames(5);
    EXPECT_FALSE(w().get(id));
    EXPECT_FALSE(w().get(mark));
    EXPECT_FALSE(w().get(button));
  }
}

TEST_F(Offers, TheButtonPulsesAndLooksSpentOnceUsedOrWithoutGems) {
  TestOffer& a = offer();
  auto& b = *w().get<game::oPlayAddButton>(a.PlayButton);
  EXPECT_EQ(b.sprite, game::pics().sPlayAd);
  f.g.frames(45);
  EXPECT_NEAR(b.image_xscale, 1.1, 1e-9);
  EXPECT_EQ(b.image_yscale, b.image_xscale);
  f.g.frames(45);
  EXPECT_NEAR(b.image_xscale, 1, 1e-9);
  b.spend();
  f.g.frames(1);
  EXPECT_EQ(b.image_alpha, 0.75);
  EXPECT_EQ(b.image_xscale, 0.75);
  EXPECT_FALSE(w().tweens().running(b.tween));

  struct Case {
    double gems, pressed, alpha, scale;
  } cases[] = {{3, 0, 1, -1}, {1, 0, 1, -1}, {0, 0, 0.5, 0.75}, {5, 1, 0.5, 0.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gems);
    auto& gem = w().create<game::oPlayAddButton>(0, 0);
    gem.sprite = game::pics().sSpendGem;
    gem.pressed = c.pressed;
    game::gs().gems = c.gems;
    f.g.frames(10);
    EXPECT_EQ(gem.image_alpha, c.alpha);
    if (c.scale > 0)
      EXPECT_EQ(gem.image_xscale, c.scale);
    else
      EXPECT_GT(gem.image_xscale, 1);  // still pulsing
  }
}

}  // namespace
