// The host's contract (engine/host.h): pacing, what a frame and a present are, the pointer
// rules, the background and the closing sequence, seen from a world that records every frame.
#include "engine/host.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/ad_standin.h"

namespace {

using eng::BackgroundTracker;
using eng::FramePacer;
using eng::PointerId;
using eng::ViewPoint;

// ---------------------------------------------------------------- the pacing parts

TEST(FramePacer, RunsSixtyFramesASecondWhateverTheRefresh) {
  // Presenting at 30, 60, 144 and 240 Hz, or at irregular moments, gives the same frames.
  for (double hz : {30.0, 60.0, 144.0, 240.0, 59.94}) {
    FramePacer p(60);
    int frames = 0;
    int ticks = int(hz * 10);
    for (int i = 0; i < ticks; ++i) frames += p.advance(1.0 / hz);
    EXPECT_NEAR(frames, 600, 1) << hz << " Hz";
  }
  FramePacer p(60);
  int frames = 0;
  double jitter[] = {0.003, 0.021, 0.011, 0.017, 0.009, 0.031, 0.0005, 0.0075};
  for (int i = 0; i < 800; ++i) frames += p.advance(jitter[i % 8]);
  EXPECT_NEAR(frames, 0.1 * 100 * 60, 1);  // the jitter table sums to 0.1 s
}

TEST(FramePacer, CatchUpIsCappedAndTheLagForgiven) {
  FramePacer p(60, 5);
  EXPECT_EQ(p.advance(0.010), 0);
  EXPECT_NEAR(p.until_next(), 1.0 / 60 - 0.010, 1e-12);
  EXPECT_EQ(p.advance(10.0), 5);  // a ten-second stall: five frames, not six hundred
  EXPECT_LT(p.until_next(), 1.0 / 60 + 1e-12);
  EXPECT_EQ(p.advance(1.0 / 60), 1);  // and no backlog left behind
  // Nonsense from the clock adds nothing.
  FramePacer q(60);
  EXPECT_EQ(q.advance(-1.0), 0);
  EXPECT_EQ(q.advance(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(q.advance(std::numeric_limits<double>::quiet_NaN()), 0);
  q.advance(0.015);
  q.reset();
  EXPECT_EQ(q.advance(0.002), 0);  // the time before the reset is gone
}

TEST(BackgroundTracker, OneNoticePerTripToTheBackground) {
  BackgroundTracker t;
  EXPECT_FALSE(t.in_background());
  EXPECT_TRUE(t.set_focused(false));  // focus lost: notice
  EXPECT_FALSE(t.set_hidden(true));   // then minimised: the same trip
  EXPECT_FALSE(t.set_hidden(false));  // restored but not yet focused: still away
  EXPECT_TRUE(t.in_background());
  EXPECT_FALSE(t.set_focused(true));
  EXPECT_FALSE(t.in_background());
  EXPECT_TRUE(t.set_hidden(true));  // minimised first this time: notice
  EXPECT_FALSE(t.set_focused(false));
  EXPECT_FALSE(t.set_hidden(false));
  EXPECT_FALSE(t.set_focused(true));
  EXPECT_FALSE(t.set_focused(true));  // repeated signals change nothing
  EXPECT_TRUE(t.set_focused(false));  // a second trip: a second notice
  EXPECT_FALSE(t.set_focused(false));
}

// ---------------------------------------------------------------- the host over a world

// What the world showed one entity in one frame.
struct Seen {
  double x = 0, y = 0;
  bool down = false, pressed = false, released = false, right = false, middle = false;
  bool paused = false;
  int keys = 0;
  std::vector<eng::AsyncEvent> async;
};

std::vector<Seen> g_seen;

class HostProbe : public eng::Entity {
  ENG_KIND(HostProbe, eng::Entity)
  void on_async(const eng::AsyncEvent& e) override { async.push_back(e); }
  void on_key(eng::Key) override { ++keys; }
  void on_right_press() override { right = true; }
  void on_middle_press() override { middle = true; }
  void on_step() override {
    eng::World& w = world();
    g_seen.push_back({w.pointer_vx(), w.pointer_vy(), w.mouse_down(), w.mouse_pressed(),
                      w.mouse_released(), right, middle, w.os_paused(), keys, async});
    right = middle = false;
    keys = 0;
    async.clear();
  }
  bool right = false, middle = false;
  int keys = 0;
  std::vector<eng::AsyncEvent> async;
};

class RecordingFrontend : public eng::Frontend {
 public:
  void present(const eng::ShownFrame& f) override {
    ++presents;
    last_view_w = f.view.w;
    last_scale = f.scale;
  }
  void frame_ran() override { ++frames; }
  void game_ended() override { ++ended; }
  eng::AdStandin* ad_standin() override { return ads; }
  bool frames_stop_in_background() const override { return stop_in_background; }

  int presents = 0, frames = 0, ended = 0, last_scale = 0;
  double last_view_w = 0;
  eng::AdStandin* ads = nullptr;
  bool stop_in_background = false;
};

class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    world_.add_room(
        {"room", 100, 100, {0, 0, 100, 100}, [](eng::World& w) { w.create<HostProbe>(0, 0); }});
    world_.start();
    world_.set_render_scale(2);
    g_seen.clear();
  }
  eng::Host& host() {
    if (!host_) host_.emplace(world_, front_);
    return *host_;
  }
  // Runs one frame and returns what it saw.
  Seen frame() {
    host().step(1);
    return g_seen.back();
  }
  static ViewPoint at(double x, double y, bool inside = true) { return {x, y, inside}; }

  eng::Assets assets_;
  eng::Platform platform_;
  eng::World world_{assets_, platform_, 7};
  RecordingFrontend front_;
  std::optional<eng::Host> host_;
};

TEST_F(HostTest, TheFirstAdvanceRunsAFrameAtOnceThenFramesFollowRealTime) {
  const double t0 = 1000.0, period = 1.0 / 60;
  EXPECT_EQ(host().advance(t0), 1);  // the display set-up cannot wait for a period
  EXPECT_EQ(front_.presents, 1);
  EXPECT_EQ(front_.last_view_w, 100);
  EXPECT_EQ(front_.last_scale, 2);
  EXPECT_EQ(host().advance(t0 + 0.010), 0);
  EXPECT_EQ(front_.presents, 1);  // nothing new to show
  EXPECT_EQ(host().advance(t0 + 0.010 + period), 1);
  EXPECT_EQ(host().advance(t0 + 0.010 + period), 0);           // the same moment again
  EXPECT_EQ(host().advance(t0 + 60), eng::Host::kMaxCatchUp);  // a long stall
  EXPECT_EQ(front_.presents, 3);  // once per call that ran frames, not per frame
  EXPECT_EQ(front_.frames, 2 + eng::Host::kMaxCatchUp);
  EXPECT_EQ(world_.frame_count(), uint64_t(front_.frames));

  // At most `limit` frames, for a platform that stops at a frame of its choosing.
  EXPECT_EQ(host().advance(t0 + 62, 2), 2);
  // Forgiven time is not made up for: the next call only restarts the clock.
  host().forgive_time();
  EXPECT_EQ(host().advance(t0 + 100), 0);
  EXPECT_NEAR(host().until_next(), period, 1e-12);
  EXPECT_EQ(host().advance(t0 + 100 + period * 1.5), 1);
}

eng::AdStandin::Options quick_ads() {
  eng::AdStandin::Options o;
  o.event_id = "5";
  o.min_load = o.max_load = 3;
  o.fail_one_in = 0;
  o.seed = 1;
  o.rewarded_frames = 2;
  return o;
}

TEST_F(HostTest, StepRunsFramesUnpacedAndTicksTheStandIn) {
  eng::AdStandin ads(quick_ads());
  front_.ads = &ads;
  EXPECT_EQ(host().step(0), 0);
  EXPECT_EQ(front_.presents, 0);
  ads.reward_load("unit");
  EXPECT_EQ(host().step(2), 2);
  EXPECT_EQ(front_.presents, 1);
  EXPECT_EQ(ads.reward_status(), "Not Ready");
  host().step(1);
  EXPECT_EQ(ads.reward_status(), "Ready");  // one tick per frame
  // The video's card counts down a tick per frame; its events reach the world in the frame
  // after it ends.
  ads.reward_show();
  host().step(2);
  EXPECT_FALSE(ads.card_up());
  EXPECT_TRUE(g_seen.back().async.empty());
  const Seen s = frame();
  ASSERT_EQ(s.async.size(), 2u);
  EXPECT_EQ(s.async[0], (eng::AsyncEvent{{"id", "5"}, {"type", "rewardedvideo_watched"}}));
  EXPECT_EQ(s.async[1], (eng::AsyncEvent{{"id", "5"}, {"type", "rewardedvideo_adclosed"}}));
}

TEST_F(HostTest, AnAdvertsCardTakesEveryPressAndTheBannerIsDrawnOverTheFrame) {
  eng::AdStandin::Options o = quick_ads();
  o.rewarded_frames = 600;
  o.min_load = o.max_load = 0;
  eng::AdStandin ads(o);
  front_.ads = &ads;
  platform_.display = {200, 400, eng::PlatformType::Headless};
  frame();
  // The banner: 50 view units high at the bottom, in the shown frame only.
  ads.banner_add("b", 1);
  EXPECT_EQ(ads.banner_height(), 50 * 400 / 100);
  ads.banner_move(0, 400 - ads.banner_height());
  frame();
  const eng::Image& shown = host().shown_pixels();
  EXPECT_NE(shown.at(100, 190), world_.canvas().framebuffer().at(100, 190));
  EXPECT_EQ(shown.at(100, 20), world_.canvas().framebuffer().at(100, 20));
  platform_.network_connected = false;  // offline, nothing to show
  frame();
  EXPECT_EQ(&host().shown_pixels(), &world_.canvas().framebuffer());
  platform_.network_connected = true;
  frame();

  // A video's card: presses, their moves and releases go to it alone, right and middle ones
  // too; a press on its close control closes it early.
  ads.reward_load("unit");
  ads.reward_show();
  ASSERT_TRUE(host().card_up());
  host().press(PointerId::the_mouse(), at(10, 50));
  host().move(PointerId::the_mouse(), at(20, 60));
  host().right_press(at(10, 10));
  Seen s = frame();
  EXPECT_FALSE(s.pressed || s.down || s.right);
  host().release(PointerId::the_mouse());
  s = frame();
  EXPECT_FALSE(s.released);
  EXPECT_TRUE(ads.card_up());
  const auto l = ads.card_layout(100, 100);
  ASSERT_TRUE(l.has_value());
  const double cx = l->close.x + l->close.w / 2, cy = l->close.y + l->close.h / 2;
  host().press(PointerId::the_mouse(), at(cx, cy));
  host().release(PointerId::the_mouse());
  EXPECT_FALSE(host().card_up());
  s = frame();
  EXPECT_FALSE(s.pressed || s.released);
  ASSERT_EQ(s.async.size(), 1u);
  EXPECT_EQ(s.async[0].at("type"), "rewardedvideo_adclosed");
  // The card gone, presses reach the world again.
  host().press(PointerId::the_mouse(), at(cx, cy));
  EXPECT_TRUE(frame().pressed);
}

TEST_F(HostTest, AnAnswerAndAKeyReachTheNextFrame) {
  host().answer(4, true);
  host().answer(5, false);
  host().key(eng::Key::Space);
  const Seen s = frame();
  EXPECT_EQ(s.async, (std::vector<eng::AsyncEvent>{{{"id", "4"}, {"status", "1"}},
                                                   {{"id", "5"}, {"status", "0"}}}));
  EXPECT_EQ(s.keys, 1);
}

TEST_F(HostTest, OnePointerPlays) {
  const PointerId mouse = PointerId::the_mouse(), one = PointerId::finger(1),
                  two = PointerId::finger(2);
  struct Step {
    const char* what;
    std::function<void(eng::Host&)> act;
    double x, y;
    bool down, pressed, released;
  } steps[] = {
      {"a press on the bars counts for nothing",
       [&](eng::Host& h) { EXPECT_FALSE(h.press(one, at(0, 50, false))); }, 0, 0, false, false,
       false},
      {"no finger hovers", [&](eng::Host& h) { h.move(one, at(10, 10)); }, 0, 0, false, false,
       false},
      {"the mouse hovers", [&](eng::Host& h) { h.move(mouse, at(20, 20)); }, 20, 20, false, false,
       false},
      {"a finger's press takes the pointer",
       [&](eng::Host& h) { EXPECT_TRUE(h.press(one, at(30, 30))); }, 30, 30, true, true, false},
      {"no other press, no hover while it is held",
       [&](eng::Host& h) {
         EXPECT_FALSE(h.press(two, at(90, 90)));
         EXPECT_FALSE(h.press(mouse, at(90, 90)));
         h.move(two, at(80, 80));
         h.move(mouse, at(70, 70));
       },
       30, 30, true, false, false},
      {"its moves follow, even over the bars (the platform clamps)",
       [&](eng::Host& h) { h.move(one, at(0, 40, false)); }, 0, 40, true, false, false},
      {"another's release is ignored",
       [&](eng::Host& h) {
         h.release(two, at(5, 5));
         h.release(mouse);
       },
       0, 40, true, false, false},
      {"its release moves to where it let go", [&](eng::Host& h) { h.release(one, at(45, 50)); },
       45, 50, false, false, true},
      {"then the mouse plays", [&](eng::Host& h) { EXPECT_TRUE(h.press(mouse, at(60, 60))); }, 60,
       60, true, true, false},
      {"the mouse lets go where it is", [&](eng::Host& h) { h.release(mouse); }, 60, 60, false,
       false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(host());
    const Seen seen = frame();
    EXPECT_EQ(seen.x, s.x);
    EXPECT_EQ(seen.y, s.y);
    EXPECT_EQ(seen.down, s.down);
    EXPECT_EQ(seen.pressed, s.pressed);
    EXPECT_EQ(seen.released, s.released);
  }
  EXPECT_FALSE(host().pointer_held());
}

TEST_F(HostTest, RightAndMiddlePressesCountOnTheFrameOnly) {
  host().right_press(at(10, 10, false));
  host().middle_press(at(10, 10, false));
  Seen s = frame();
  EXPECT_FALSE(s.right);
  EXPECT_FALSE(s.middle);
  host().right_press(at(10, 10));
  s = frame();
  EXPECT_TRUE(s.right);
  EXPECT_EQ(s.x, 10);
  host().middle_press(at(12, 14));
  s = frame();
  EXPECT_TRUE(s.middle);
  EXPECT_EQ(s.y, 14);
}

TEST_F(HostTest, OneSuspendNoticePerTripAndTheHeldPointerIsLetGo) {
  host().step(1);
  host().press(PointerId::finger(3), at(10, 10));
  EXPECT_TRUE(frame().down);
  host().set_focused(false);  // a release while away would never be reported
  host().set_hidden(true);    // the same trip
  EXPECT_FALSE(host().pointer_held());
  EXPECT_EQ(front_.frames, 2);  // these frames run where the platform runs them
  Seen s = frame();
  EXPECT_TRUE(s.paused);
  EXPECT_TRUE(s.released);
  EXPECT_FALSE(frame().paused);  // the notice holds for one frame
  host().set_hidden(false);
  host().set_focused(true);
  EXPECT_FALSE(frame().paused);
  host().set_hidden(true);  // a second trip
  EXPECT_TRUE(frame().paused);
}

TEST_F(HostTest, WhereFramesStopInTheBackgroundTheNoticesFrameRunsAtOnce) {
  front_.stop_in_background = true;
  const double t0 = 50.0, period = 1.0 / 60;
  host().advance(t0);
  host().advance(t0 + period * 1.5);
  ASSERT_EQ(front_.frames, 2);
  host().set_hidden(true);
  EXPECT_EQ(front_.frames, 3);  // the save cannot wait for a frame that never comes
  EXPECT_EQ(front_.presents, 3);
  EXPECT_TRUE(g_seen.back().paused);
  host().set_hidden(true);  // still away: nothing more
  EXPECT_EQ(front_.frames, 3);
  host().set_hidden(false);
  // An hour away is not made up for: the first call back only restarts the clock.
  EXPECT_EQ(host().advance(t0 + 3600), 0);
  EXPECT_EQ(host().advance(t0 + 3600 + period * 1.5), 1);
}

TEST_F(HostTest, ClosingSavesInTheNoticesFrameThenEnds) {
  host().step(3);
  host().close();
  ASSERT_EQ(g_seen.size(), 5u);
  EXPECT_TRUE(g_seen[3].paused);   // the frame that saves
  EXPECT_FALSE(g_seen[4].paused);  // the frame that ends the game
  EXPECT_TRUE(world_.ended());
  EXPECT_TRUE(host().over());
  EXPECT_EQ(front_.ended, 1);
  EXPECT_EQ(front_.presents, 1);  // the closing frames are not shown
  // Nothing runs after the end, whatever is asked.
  EXPECT_EQ(host().advance(1e6), 0);
  EXPECT_EQ(host().step(5), 0);
  host().set_hidden(true);
  host().close();
  EXPECT_EQ(front_.frames, 5);
  EXPECT_EQ(front_.ended, 1);
}

TEST_F(HostTest, AGameThatEndsItselfStopsTheFramesOfTheCall) {
  host().advance(0);
  world_.end_game();  // as the game's own Escape does within a frame
  EXPECT_EQ(host().advance(10), 1);
  EXPECT_EQ(front_.ended, 1);
  EXPECT_EQ(front_.presents, 2);  // the last frame is still shown
}

TEST_F(HostTest, AHaltedHostRunsNothingMore) {
  host().step(1);
  host().halt();
  EXPECT_TRUE(host().over());
  EXPECT_EQ(host().step(3), 0);
  EXPECT_EQ(host().advance(100), 0);
  front_.stop_in_background = true;
  host().set_hidden(true);
  EXPECT_EQ(front_.frames, 1);
  EXPECT_EQ(front_.ended, 0);  // halted, not ended
  EXPECT_FALSE(world_.ended());
}

}  // namespace
