// The frame loop's order and the entity model's rules, which the game's rules lean on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

// Each Probe in the process writes here. The fixture's constructor empties it after the world
// starts, and a test that wants only the frame's own lines clears it again once its entities
// exist.
std::vector<std::string> g_log;

eng::Picture square(const char* name, int size) {
  eng::Picture p;
  p.name = name;
  p.frames.push_back(eng::Image(size, size, eng::Rgba{255, 255, 255, 255}));
  return p;
}

// Logs every handler it runs.
class Probe : public eng::Entity {
  ENG_KIND(Probe, eng::Entity)
  std::string tag = "p";
  // create() runs this before it returns, so the tag is still the default: a Probe made by
  // probe("a") logs "p:create", not "a:create".
  void on_create() override { g_log.push_back(tag + ":create"); }
  void on_step() override { g_log.push_back(tag + ":step"); }
  void on_end_step() override { g_log.push_back(tag + ":end_step"); }
  void on_timer(int n) override { g_log.push_back(tag + ":timer" + std::to_string(n)); }
  void on_draw() override { g_log.push_back(tag + ":draw"); }
  void on_destroy() override { g_log.push_back(tag + ":destroy"); }
  void on_press() override { g_log.push_back(tag + ":press"); }
  void on_release() override { g_log.push_back(tag + ":release"); }
  void on_global_press() override { g_log.push_back(tag + ":global_press"); }
  void on_global_release() override { g_log.push_back(tag + ":global_release"); }
  void on_global_hold() override { g_log.push_back(tag + ":hold"); }
  void on_async(const eng::AsyncEvent& e) override { g_log.push_back(tag + ":async:" + e.at("id")); }
  void on_key(eng::Key) override { g_log.push_back(tag + ":key"); }
  // Logs only its own tag, so one line stands for one entity met, without telling which.
  void on_collision(eng::Entity&) override { g_log.push_back(tag + ":collision"); }
  void on_animation_end() override { g_log.push_back(tag + ":animation_end"); }
};

// Inherits the logging handlers and names Probe as its parent kind, which is what makes queries
// for Probe find it too.
class Derived : public Probe {
  ENG_KIND(Derived, Probe)
};

class Other : public eng::Entity {
  ENG_KIND(Other, eng::Entity)
};

// Removes itself and creates its own replacement every frame.
class Replacer : public eng::Entity {
  ENG_KIND(Replacer, eng::Entity)
  void on_step() override {
    ++steps;
    // The handler goes on after its own removal: x and y are still read from this object to place
    // the successor, so it must not be freed before the handler returns.
    destroy();
    world().create<Replacer>(x, y);
  }
  // Static, because each instance lives for a single step and the count has to outlast them all.
  // The test sets it to 0 first.
  static inline int steps = 0;
};

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    box_ = assets_.add_picture(square("box", 10));
    world_.add_room({"first", 200, 200, {0, 0, 100, 100}, nullptr});
    world_.add_room({"second", 300, 300, {0, 0, 100, 100}, nullptr});
    world_.start();
    g_log.clear();
  }
  // The tag and picture are set after create(). The picture is 10 units wide, so probe("b", 5, 5)
  // covers 5 up to 15 on both axes.
  Probe& probe(const char* tag, double x = 0, double y = 0) {
    auto& p = world_.create<Probe>(x, y);
    p.tag = tag;
    p.sprite = box_;
    return p;
  }
  static eng::Assets make_assets() { return {}; }
  eng::Assets assets_;
  eng::Platform platform_;
  // Built from assets_ and platform_, so it is declared after them: members are constructed in
  // order of declaration and destroyed in reverse.
  eng::World world_{assets_, platform_, 7};
  eng::SpriteId box_ = 0;
};

TEST_F(WorldTest, PhasesRunInTheDocumentedOrder) {
  Probe& p = probe("a", 0, 0);
  // A count of 1 set before a frame runs out in that same frame, which puts the timer line in the
  // list below.
  p.set_timer(0, 1);
  p.collide_with(Probe::static_kind());
  // Collisions are one-sided: only the entity that asked for a kind is told. a asked for Probe and
  // meets b, so a single collision line is logged although the two boxes overlap each other.
  probe("b", 5, 5).collide_with(Other::static_kind());  // overlaps a, but a is no Other
  world_.post_async({{"id", "7"}});
  world_.input_press(6, 6);  // on both a and b
  world_.input_key(eng::Key::R);
  // Drops the create lines that the two probes have just logged.
  g_log.clear();
  world_.frame();
  std::vector<std::string> want = {
      "a:async:7", "b:async:7",                       // async events
      "a:timer0",                                     // timers
      "a:press", "b:press",                           // pressed on an entity
      "a:global_press", "b:global_press",             // pressed anywhere
      "a:hold", "b:hold",                             // held (in the press's own frame too)
      "a:key", "b:key",                               // keys
      "a:step", "b:step",                             // per-frame rules
      "a:collision",                                  // collisions
      "a:animation_end", "b:animation_end",           // a one-frame picture ends every frame
      "a:end_step", "b:end_step",                     // end of frame
      "a:draw", "b:draw",                             // drawing
  };
  EXPECT_EQ(g_log, want);
  g_log.clear();
  world_.input_release();
  world_.frame();
  // Only the first three lines are checked, since the rest of this frame repeats the phases
  // already compared above. The entities' own release handlers come before the global ones.
  EXPECT_EQ(g_log[0], "a:release");
  EXPECT_EQ(g_log[1], "b:release");
  EXPECT_EQ(g_log[2], "a:global_release");
}

// A greater depth is drawn earlier and so lies underneath. "front" is created first but drawn
// last, which shows that creation order only settles ties such as mid1 and mid2.
TEST_F(WorldTest, DrawingGoesByDepthThenCreationOrder) {
  probe("front").depth = -10;
  probe("back").depth = 50;
  probe("mid1").depth = 0;
  probe("mid2").depth = 0;
  world_.frame();
  std::vector<std::string> draws;
  for (auto& s : g_log)
    if (s.find(":draw") != std::string::npos) draws.push_back(s);
  EXPECT_EQ(draws, (std::vector<std::string>{"back:draw", "mid1:draw", "mid2:draw", "front:draw"}));
}

TEST_F(WorldTest, AnEntityCreatedInAPhaseRunsFromTheNextPhase) {
  class Maker : public eng::Entity {
   public:
    void on_step() override {
      // Without this guard another Probe would be made in each later step.
      if (!made) {
        made = true;
        auto& p = world().create<Probe>(0, 0);
        p.tag = "new";
      }
    }
    bool made = false;
  };
  // The new Probe has no picture, so no animation end is logged between its create and its end
  // step.
  world_.create<Maker>(0, 0);
  world_.frame();
  // created in the step phase: its create runs at once, its step waits, its end step runs
  EXPECT_EQ(g_log, (std::vector<std::string>{"p:create", "new:end_step", "new:draw"}));
}

// If a successor also ran in the phase that created it, each step would lead to another within the
// same frame. Five frames must give five steps, and the count of 1 shows that removed ones are no
// longer found.
TEST_F(WorldTest, ARuleThatReplacesItsEntityEveryFrameRunsOncePerFrame) {
  Replacer::steps = 0;
  world_.create<Replacer>(1, 1);
  for (int i = 0; i < 5; ++i) world_.frame();
  EXPECT_EQ(Replacer::steps, 5);
  EXPECT_EQ(world_.count<Replacer>(), 1);
}

TEST_F(WorldTest, RemovalRunsAtOnceAndTheEntityIsSkippedForTheRestOfTheFrame) {
  class Killer : public eng::Entity {
   public:
    void on_step() override {
      // Looking the target up by id on each step gives null once it is gone, where a kept pointer
      // would dangle.
      if (auto* p = world().get<Probe>(target)) p->destroy();
    }
    eng::EntityId target = 0;
  };
  // The killer is created before its victim, so its step comes first and the victim's own step,
  // end step and drawing must all be missing from the log.
  auto& k = world_.create<Killer>(0, 0);
  Probe& p = probe("victim");
  k.target = p.id();
  // Copied now because p may not be read after the frame that removes it.
  const eng::EntityId id = p.id();
  g_log.clear();
  world_.frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"victim:destroy"}));
  EXPECT_EQ(world_.get(id), nullptr);
  EXPECT_FALSE(world_.exists<Probe>());
}

TEST_F(WorldTest, ARemovalRuleMayRemoveWhatItsEntityOwnsOutsideAFrame) {
  // A panel and its close mark: removing the panel (by a tool, between frames) removes the mark.
  class Owner : public Probe {
   public:
    void on_destroy() override {
      // The nested removal runs the owned entity's handler to its end before this one continues,
      // hence "owned:destroy" comes first in the log.
      if (auto* p = world().get<Probe>(owned)) p->destroy();
      g_log.push_back(tag + ":destroy");  // still here after the owned one has gone
    }
    eng::EntityId owned = 0;
  };
  auto& owner = world_.create<Owner>(0, 0);
  owner.tag = "owner";
  owner.owned = probe("owned").id();
  const eng::EntityId id = owner.id();
  g_log.clear();
  owner.destroy();
  EXPECT_EQ(g_log, (std::vector<std::string>{"owned:destroy", "owner:destroy"}));
  EXPECT_EQ(world_.get(id), nullptr);
  EXPECT_EQ(world_.count<Probe>(), 0);
  // No frame has run since the removal, so both entities must be gone from the world's count as
  // soon as destroy() returns.
  EXPECT_EQ(world_.entity_count(), 0u);
}

// Leaves a room by moving on, by restarting and by ending the game. Each is only asked for by the
// call and seen after the next frame. The log is not cleared in between, so the last loop covers
// all three.
TEST_F(WorldTest, ARoomsEndFreesEntitiesWithoutRemovalRules) {
  probe("a");
  world_.goto_next_room();
  world_.frame();
  EXPECT_EQ(world_.room_name(), "second");
  EXPECT_EQ(world_.count<Probe>(), 0);
  for (auto& s : g_log) EXPECT_EQ(s.find(":destroy"), std::string::npos) << s;
  probe("b");
  world_.restart();
  world_.frame();
  EXPECT_EQ(world_.room_name(), "first");
  world_.end_game();
  world_.frame();
  EXPECT_TRUE(world_.ended());
  for (auto& s : g_log) EXPECT_EQ(s.find(":destroy"), std::string::npos) << s;
}

TEST_F(WorldTest, TimerRules) {
  class Rearm : public eng::Entity {
   public:
    void on_timer(int n) override {
      fired.push_back(int(world().frame_count()));
      // Rearming with 2 while frame 0 runs fires in frame 2, then 4 and 6: the frame that arms a
      // timer does not count toward it.
      if (n == 1) set_timer(1, 2);
    }
    std::vector<int> fired;
  };
  auto& r = world_.create<Rearm>(0, 0);
  r.set_timer(1, 1);  // set before frame 0: fires in frame 0
  for (int i = 0; i < 7; ++i) world_.frame();
  EXPECT_EQ(r.fired, (std::vector<int>{0, 2, 4, 6}));

  auto& s = world_.create<Rearm>(0, 0);
  s.set_timer(0, 10);
  world_.frame();
  // Seven frames ran before s existed and one since, so at is 8. The new count of 2 falls to 1 in
  // frame 8 and runs out in frame 9, which is at + 1. The old count would have lasted until frame
  // 16.
  s.set_timer(0, 2);  // replaces the pending count
  const int at = int(world_.frame_count());
  world_.frame();
  world_.frame();
  ASSERT_EQ(s.fired.size(), 1u);
  EXPECT_EQ(s.fired[0], at + 1);
  s.set_timer(0, 3);
  // A count of 0 cancels the pending 3, so five more frames add nothing to the list.
  s.set_timer(0, 0);  // disarmed
  for (int i = 0; i < 5; ++i) world_.frame();
  EXPECT_EQ(s.fired.size(), 1u);
}

TEST_F(WorldTest, ATimerArmedByAnotherTimerRuleWaitsForTheNextFrame) {
  class Chain : public eng::Entity {
   public:
    void on_timer(int n) override {
      fired.push_back({int(world().frame_count()), n});
      // Both timers armed here with 1 still lie ahead in this frame's timer phase. Firing them at
      // once would make the order of timers and entities change the result, so they fire in frame
      // 1.
      if (n == 0) set_timer(1, 1);       // a later timer of the same entity
      if (n == 0 && other) other->set_timer(0, 1);  // and a timer of an entity after it
    }
    std::vector<std::pair<int, int>> fired;
    // Stays null for b, so the chain ends there. b also arms its own timer 1 in frame 1, but that
    // would fire in frame 2, which the test does not run.
    Chain* other = nullptr;
  };
  auto& a = world_.create<Chain>(0, 0);
  auto& b = world_.create<Chain>(0, 0);
  a.other = &b;
  a.set_timer(0, 1);
  world_.frame();
  world_.frame();
  EXPECT_EQ(a.fired, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
  EXPECT_EQ(b.fired, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(WorldTest, ATimerArmedByAnAsyncRuleWaitsForTheNextFrame) {
  class Listener : public eng::Entity {
   public:
    void on_async(const eng::AsyncEvent&) override {
      // Async events come before timers in a frame, so this count of 1 would run out at once if
      // the arming frame counted. Armed in frame 0, it fires in frame 1.
      set_timer(3, 1);
      if (rearm_due) set_timer(0, 5);  // arming a timer due this frame holds it back
    }
    void on_timer(int n) override { fired.push_back({int(world().frame_count()), n}); }
    std::vector<std::pair<int, int>> fired;
    bool rearm_due = false;
  };
  auto& l = world_.create<Listener>(0, 0);
  world_.post_async({{"id", "1"}});
  world_.frame();
  EXPECT_TRUE(l.fired.empty());
  world_.frame();
  EXPECT_EQ(l.fired, (std::vector<std::pair<int, int>>{{1, 3}}));
  l.fired.clear();
  l.rearm_due = true;
  // Due in frame 2, but the event of that frame arms it again with 5 first, so it fires in frame 2
  // + 5 = 7. Timer 3, armed by the same event with 1, fires in frame 3.
  l.set_timer(0, 1);
  world_.post_async({{"id", "2"}});
  world_.frame();
  EXPECT_TRUE(l.fired.empty());
  for (int i = 0; i < 5; ++i) world_.frame();
  EXPECT_EQ(l.fired, (std::vector<std::pair<int, int>>{{3, 3}, {7, 0}}));
}

TEST_F(WorldTest, KindQueriesMatchDerivedKinds) {
  Probe& a = probe("a", 0, 0);
  auto& d = world_.create<Derived>(50, 50);
  d.sprite = box_;
  world_.create<Other>(0, 0);
  EXPECT_EQ(world_.count<Probe>(), 2);
  EXPECT_EQ(world_.count<Derived>(), 1);
  EXPECT_EQ(world_.first<Probe>(), &a);
  EXPECT_EQ(world_.at<Probe>(55, 55), &d);
  EXPECT_EQ(world_.at<Probe>(59.5, 59.5), &d);  // a 10-unit box covers 50 up to 60
  EXPECT_EQ(world_.at<Probe>(60, 60), nullptr);
  // d's origin is about 14 units from (40, 40), a's about 57.
  EXPECT_EQ(world_.nearest<Probe>(40, 40), &d);
  EXPECT_EQ(world_.in_rect<Probe>(45, 45, 50, 50), &d);
  EXPECT_EQ(world_.in_rect<Probe>(20, 20, 30, 30), nullptr);
  // a is itself a Probe, yet it is not reported as touching itself.
  EXPECT_EQ(world_.touching<Probe>(a), nullptr);
  // Moving d to 5 makes it cover 5 up to 15, over a's 0 up to 10. No frame runs in between, so the
  // query has to use the boxes as they are now.
  d.x = 5;
  d.y = 5;
  EXPECT_EQ(world_.touching<Probe>(a), &d);
  EXPECT_EQ(world_.get<Derived>(a.id()), nullptr);  // a is a Probe, not a Derived
  EXPECT_EQ(world_.get<Probe>(d.id()), &d);
  const eng::EntityId id = d.id();
  d.destroy();
  EXPECT_EQ(world_.get(id), nullptr);
  EXPECT_EQ(world_.count<Probe>(), 1);
  for (auto& b : world_.all<Probe>()) b.x = 99;  // writing a field "on a kind"
  EXPECT_EQ(a.x, 99);
}

TEST_F(WorldTest, ExactPicturesAndTurnedBoxes) {
  eng::Picture ring = square("ring", 9);
  for (int y = 3; y < 6; ++y)
    for (int x = 3; x < 6; ++x) ring.frames[0].at(x, y).a = 0;  // a hole in the middle
  // With this set, hit() looks at the picture's own pixels, while bbox() still spans the whole
  // square. At (10, 10) the point 14.5 falls on pixel 4, inside the cleared 3 to 5.
  ring.precise = true;
  const eng::SpriteId rid = assets_.add_picture(ring);
  auto& e = world_.create<Other>(10, 10);
  e.sprite = rid;
  EXPECT_TRUE(e.hit(11, 11));
  EXPECT_FALSE(e.hit(14.5, 14.5));         // in the hole
  EXPECT_TRUE(e.bbox().contains(14.5, 14.5));
  e.image_xscale = -1;                      // mirrored: covers 2 .. 10
  EXPECT_TRUE(e.hit(3, 11));
  // Unmirrored, this point would fall on pixel (2, 1), which is solid, so the miss comes from the
  // mirroring and not from the hole.
  EXPECT_FALSE(e.hit(12, 11));
  e.image_xscale = 1;
  e.image_angle = 90;                       // turned anticlockwise about its origin (0, 0)
  eng::BBox b = e.bbox();
  // The turned box lies above y = 10, the entity's origin, and spans 8 units each way for a
  // picture of 9 pixels.
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.right, 18);
  EXPECT_EQ(b.top, 1);
  EXPECT_EQ(b.bottom, 9);
}

TEST_F(WorldTest, PointerIsInViewUnitsAndReadThroughTheViewNow) {
  // The press at 10 in the view is at 40 + 10 = 50 in the room. After the pan the same finger
  // reads 60 + 10 = 70 without any new input.
  world_.view().x = 40;
  world_.input_press(10, 20);
  world_.frame();
  EXPECT_TRUE(world_.mouse_pressed());
  EXPECT_EQ(world_.mouse_x(), 50);
  world_.view().x = 60;  // the view pans under a held finger
  EXPECT_EQ(world_.mouse_x(), 70);
  world_.frame();
  EXPECT_FALSE(world_.mouse_pressed());
  EXPECT_TRUE(world_.mouse_down());
  // A quick tap between two frames: pressed and released in the same frame.
  world_.input_release();
  world_.frame();
  world_.input_press(1, 1);
  world_.input_release();
  world_.input_press(2, 2);  // a second press waits for the next frame
  world_.frame();
  EXPECT_TRUE(world_.mouse_pressed());
  EXPECT_TRUE(world_.mouse_released());
  world_.frame();
  EXPECT_TRUE(world_.mouse_pressed());
  // Still in view units: the view's x of 60 is not added.
  EXPECT_EQ(world_.pointer_vx(), 2);
}

TEST_F(WorldTest, APressIsHandledWhereItHappened) {
  class Where : public eng::Entity {
   public:
    // The second number tells the buttons apart: 0 for the main press, 1 for the middle one.
    void on_global_press() override { seen.push_back({world().mouse_x(), 0}); }
    void on_middle_press() override { seen.push_back({world().mouse_x(), 1}); }
    std::vector<std::pair<double, int>> seen;
  };
  auto& w = world_.create<Where>(0, 0);
  world_.input_middle_press(10, 10);
  world_.input_middle_press(20, 10);  // a second middle press waits
  world_.input_move(30, 10);          // and so does a move queued behind it
  world_.input_press(30, 10);
  world_.input_move(40, 10);          // a drag's first move comes a frame after its press
  world_.frame();
  world_.frame();
  world_.frame();
  world_.frame();
  // If all five inputs were applied in one go, the handlers would see the pointer at its last
  // place, 40. Queuing keeps each press at its own x, and four frames are enough to empty the
  // queue.
  EXPECT_EQ(w.seen, (std::vector<std::pair<double, int>>{{10, 1}, {20, 1}, {30, 0}}));
  EXPECT_EQ(world_.pointer_vx(), 40);
}

TEST_F(WorldTest, AnimationsDieWithTheirEntity) {
  auto& o = world_.create<Other>(0, 0);
  // Runs from 0 to 100 in 10 frames, so one frame brings x to 10. The animation writes into the
  // entity's own field, which is why it may not outlive the entity.
  const eng::TweenId t = o.tween(o.x, 0, 100, 10, eng::Ease::Linear);
  world_.frame();
  EXPECT_TRUE(world_.tweens().running(t));
  EXPECT_DOUBLE_EQ(o.x, 10);
  o.destroy();
  world_.frame();
  EXPECT_FALSE(world_.tweens().running(t));
  world_.tweens().finish(t);  // must not write into the freed entity
}

TEST_F(WorldTest, SuspendNoticeHoldsForOneFrame) {
  class Watch : public eng::Entity {
   public:
    void on_step() override { seen.push_back(world().os_paused()); }
    std::vector<bool> seen;
  };
  auto& w = world_.create<Watch>(0, 0);
  world_.frame();
  // Given between frames, so the next frame's step sees it and the one after no longer does.
  world_.notify_suspend();
  world_.frame();
  world_.frame();
  EXPECT_EQ(w.seen, (std::vector<bool>{false, true, false}));
}

// Each world needs a source of its own: with a shared one, the paired draws would be successive
// numbers of one sequence and would differ.
TEST_F(WorldTest, SeededRandomSourceReplays) {
  eng::Assets a;
  eng::World w1(a, platform_, 42), w2(a, platform_, 42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(w1.rng().irange(0, 1000), w2.rng().irange(0, 1000));
}

}  // namespace
