// The card dialogs (engine/modal.h) on their own and in the host: the queue, which taps answer
// and what they post, the recorded mode a script answers, and the host giving the card every
// press while it is up.
#include "engine/modal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/host.h"
#include "engine/world.h"

namespace {

using eng::CardLayout;
using eng::Modal;
using eng::PointerId;
using eng::ViewPoint;

constexpr double kW = 188, kH = 406;  // a phone's view

// Drives a Modal directly, with no host. Whatever it posts is collected in posted, so a test can
// tell an answer from silence.
struct ModalFixture : ::testing::Test {
  Modal modal;
  std::vector<eng::AsyncEvent> posted;
  void SetUp() override {
    modal.set_post([this](eng::AsyncEvent e) { posted.push_back(std::move(e)); });
  }
  // Fails the test when no card is up, but still returns an empty layout so that the caller
  // doesn't read an empty optional.
  CardLayout layout() {
    std::optional<CardLayout> l = modal.layout(kW, kH);
    EXPECT_TRUE(l.has_value());
    return l ? *l : CardLayout{};
  }
  // The middle of the button with this label on the card up.
  std::pair<double, double> button(const std::string& label) {
    for (const CardLayout::Button& b : layout().buttons)
      if (b.label == label) return {b.box.x + b.box.w / 2, b.box.y + b.box.h / 2};
    ADD_FAILURE() << "no button " << label;
    // The lookup can't stop the test from here, so it returns a point outside the view, where a
    // tap hits no button.
    return {-1, -1};
  }
  // release takes only the view size, not a position: the card judges it by the last point it was
  // given, so the move has to come first.
  void tap(std::pair<double, double> down, std::pair<double, double> up) {
    modal.press(down.first, down.second, kW, kH);
    modal.move(up.first, up.second);
    modal.release(kW, kH);
  }
  // Both ends are looked up before the press, while the card is certain to be up.
  void tap(const std::string& label) { tap(button(label), button(label)); }
};

TEST_F(ModalFixture, CardsQueueAndShowOneAtATime) {
  EXPECT_FALSE(modal.up());
  EXPECT_FALSE(modal.layout(kW, kH).has_value());
  modal.message("first");
  const int id = modal.ask("second?");
  modal.message("third");
  // Messages are recorded when asked for, not when shown, so the third is listed while the first
  // is still up. Questions go to waiting() instead.
  EXPECT_EQ(modal.messages(), (std::vector<std::string>{"first", "third"}));
  ASSERT_EQ(modal.waiting().size(), 1u);
  EXPECT_EQ(modal.waiting()[0].id, id);
  EXPECT_EQ(modal.waiting()[0].text, "second?");

  ASSERT_TRUE(modal.up());
  EXPECT_EQ(modal.card_text(), "first");
  ASSERT_EQ(layout().buttons.size(), 1u);
  tap("OK");
  EXPECT_TRUE(posted.empty());  // a message has no answer
  EXPECT_EQ(modal.card_text(), "second?");
  ASSERT_EQ(layout().buttons.size(), 2u);
  tap("YES");
  // An answer is posted as text pairs: the id that ask returned, and status 1 for yes or 0 for no.
  EXPECT_EQ(posted, (std::vector<eng::AsyncEvent>{{{"id", std::to_string(id)}, {"status", "1"}}}));
  EXPECT_TRUE(modal.waiting().empty());
  EXPECT_EQ(modal.card_text(), "third");
  tap("OK");
  EXPECT_FALSE(modal.up());
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_EQ(modal.messages().size(), 2u);  // the record keeps what was shown
}

TEST_F(ModalFixture, AButtonAnswersWhenPressedAndLetGoOnIt) {
  const std::pair<double, double> off{2, 2};  // on the dimmed game, not on the card
  struct Case {
    const char* what;
    const char* down;  // a label, or nullptr for `off`
    const char* up;
    std::optional<std::string> status;  // the answer posted, if any
  } cases[] = {
      {"YES", "YES", "YES", "1"},
      {"NO", "NO", "NO", "0"},
      {"slid from YES to NO", "YES", "NO", std::nullopt},
      {"slid off YES", "YES", nullptr, std::nullopt},
      {"pressed beside the card, let go on YES", nullptr, "YES", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    posted.clear();
    const int id = modal.ask("Sure?");
    // The press and the release must land on the same button. Sliding between buttons, off one, or
    // onto one from outside leaves the question open.
    tap(c.down ? button(c.down) : off, c.up ? button(c.up) : off);
    if (c.status) {
      EXPECT_EQ(
          posted,
          (std::vector<eng::AsyncEvent>{{{"id", std::to_string(id)}, {"status", *c.status}}}));
      EXPECT_FALSE(modal.up());
    } else {
      EXPECT_TRUE(posted.empty());
      EXPECT_TRUE(modal.up());  // still waiting
      // Takes down the unanswered card so that the next case starts with an empty queue; the
      // answer this posts is cleared at the top of the loop.
      modal.answer_oldest(false);
    }
  }
  // Letting go with no press on the card does nothing either.
  modal.ask("again?");
  modal.release(kW, kH);
  EXPECT_TRUE(modal.up());
}

TEST_F(ModalFixture, TheScriptAnswersTheOldestQuestionWhereverItWaits) {
  modal.message("note");
  const int a = modal.ask("a?");
  const int b = modal.ask("b?");
  // Messages are passed over: the question a is answered while the note ahead of it is still
  // showing, and it never becomes the card.
  EXPECT_TRUE(modal.answer_oldest(true));
  EXPECT_EQ(posted, (std::vector<eng::AsyncEvent>{{{"id", std::to_string(a)}, {"status", "1"}}}));
  EXPECT_EQ(modal.card_text(), "note");  // the message before it stays up
  tap("OK");
  EXPECT_EQ(modal.card_text(), "b?");
  EXPECT_TRUE(modal.answer_oldest(false));
  EXPECT_EQ(posted.back(), (eng::AsyncEvent{{"id", std::to_string(b)}, {"status", "0"}}));
  EXPECT_FALSE(modal.up());
  // With no question left it returns false and posts nothing.
  EXPECT_FALSE(modal.answer_oldest(true));
  EXPECT_EQ(posted.size(), 2u);
}

TEST(ModalRecorded, ShowsNothingTakesNothingAndWaitsForTheScript) {
  Modal m(Modal::Mode::Recorded);
  std::vector<eng::AsyncEvent> posted;
  m.set_post([&](eng::AsyncEvent e) { posted.push_back(std::move(e)); });
  m.message("99c Spent");
  const int id = m.ask("Sure?");
  // In this mode a question waits in the list but never becomes a card, so up() stays false and
  // there is no layout to tap.
  EXPECT_FALSE(m.up());
  EXPECT_FALSE(m.layout(kW, kH).has_value());
  // The middle of the view is where a card would sit, yet the tap is ignored and the question
  // stays open.
  m.press(kW / 2, kH / 2, kW, kH);
  m.release(kW, kH);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(m.messages(), (std::vector<std::string>{"99c Spent"}));
  ASSERT_EQ(m.waiting().size(), 1u);
  EXPECT_TRUE(m.answer_oldest(false));
  EXPECT_EQ(posted, (std::vector<eng::AsyncEvent>{{{"id", std::to_string(id)}, {"status", "0"}}}));
  EXPECT_TRUE(m.waiting().empty());
}

TEST(ModalLayout, TheCardFitsTheViewAndItsButtonsAFinger) {
  for (double w : {174.0, 188.0, 304.0}) {  // a 21:9 phone, a 19.5:9 one, the desktop
    SCOPED_TRACE(w);
    for (bool question : {true, false}) {
      Modal m;
      if (question)
        m.ask("Sure?");
      else
        m.message("Done");
      const CardLayout l = *m.layout(w, kH);
      EXPECT_GE(l.card.x, 0);
      EXPECT_LE(l.card.x + l.card.w, w);
      EXPECT_LE(l.card.w, Modal::kMaxWidth);
      // Centred to within one unit, which leaves room for rounding to whole positions.
      EXPECT_NEAR(l.card.x + l.card.w / 2, w / 2, 1);
      EXPECT_GE(l.card.y, 0);
      EXPECT_LE(l.card.y + l.card.h, kH);
      ASSERT_EQ(l.buttons.size(), question ? 2u : 1u);
      for (const CardLayout::Button& b : l.buttons) {
        EXPECT_GE(b.box.h, 28);
        EXPECT_GE(b.box.w, 40);
        // The same one unit of slack applies to the padding on both sides.
        EXPECT_GE(b.box.x, l.card.x + Modal::kPad - 1);
        EXPECT_LE(b.box.x + b.box.w, l.card.x + l.card.w - Modal::kPad + 1);
        EXPECT_LE(b.box.y + b.box.h, l.card.y + l.card.h);
        EXPECT_GT(b.box.y, l.text_top);
      }
      if (question) {
        EXPECT_STREQ(l.buttons[0].label, "YES");
        EXPECT_STREQ(l.buttons[1].label, "NO");
        // YES comes first, with at least 8 units between the two, so one touch can't easily cover
        // both.
        EXPECT_GE(l.buttons[1].box.x, l.buttons[0].box.x + l.buttons[0].box.w + 8);
      }
    }
  }
  // On a phone a button is wide enough for a thumb.
  Modal m;
  m.ask("Sure?");
  const CardLayout phone = *m.layout(188, kH);
  for (const CardLayout::Button& b : phone.buttons) EXPECT_GE(b.box.w, 60);
}

// ---------------------------------------------------------------- in the host

// What the world let one entity see in one frame.
struct Seen {
  // down, pressed and released are read from the world during the step; the others are set by the
  // entity's own handlers.
  bool down = false, pressed = false, released = false, global_press = false, right = false,
       middle = false;
  int keys = 0;
  std::vector<eng::AsyncEvent> async;
};
// Global because the room's create function makes the probe itself and the tests have no handle on
// it. HostCards clears it for each test.
std::vector<Seen> g_seen;

// Handlers gather what they hear in now, and on_step turns that into one record per frame.
class CardProbe : public eng::Entity {
  ENG_KIND(CardProbe, eng::Entity)
  void on_global_press() override { now.global_press = true; }
  void on_right_press() override { now.right = true; }
  void on_middle_press() override { now.middle = true; }
  void on_key(eng::Key) override { ++now.keys; }
  void on_async(const eng::AsyncEvent& e) override { now.async.push_back(e); }
  // A bright frame, so the dimming shows.
  void on_draw() override { world().canvas().rect(0, 0, kW, kH, eng::kWhite, 1); }
  void on_step() override {
    now.down = world().mouse_down();
    now.pressed = world().mouse_pressed();
    now.released = world().mouse_released();
    g_seen.push_back(now);
    // Starts the next frame's record empty, so an event counts only in the frame that heard it.
    now = {};
  }
  Seen now;
};

// Stands in for a window: it lends the host its Modal and keeps a copy of the last picture
// presented, which stays valid after the host draws again.
class CardFrontend : public eng::Frontend {
 public:
  void present(const eng::ShownFrame& f) override {
    ++presents;
    last = f.pixels;
  }
  eng::Modal* modal() override { return &dialogs; }
  Modal dialogs;
  eng::Image last;
  int presents = 0;
};

// Runs a one-room world inside a real Host. The world keeps references to the assets and platform,
// so those are declared before it, and the host comes last so that it is destroyed first.
class HostCards : public ::testing::Test {
 protected:
  HostCards() {
    // The game asks through the platform and the host shows what the frontend holds; both must be
    // the same Modal or a question would never appear.
    platform_.dialogs = &front_.dialogs;
    world_.add_room(
        {"room", 200, 400, {0, 0, kW, kH}, [](eng::World& w) { w.create<CardProbe>(0, 0); }});
    world_.start();
    // Built only once the world has started, which is why host_ is optional.
    host_.emplace(world_, front_);
    // Drops anything recorded during the start, so tests see only frames they stepped themselves.
    g_seen.clear();
  }
  // Steps exactly one frame and returns what the probe saw in it.
  Seen frame() {
    host_->step(1);
    return g_seen.back();
  }
  // Found from the live layout, so it must be called while the card is up.
  ViewPoint on(const std::string& label) {
    const std::optional<CardLayout> l = front_.dialogs.layout(kW, kH);
    if (l)
      for (const CardLayout::Button& b : l->buttons)
        if (b.label == label) return {b.box.x + b.box.w / 2, b.box.y + b.box.h / 2, true};
    ADD_FAILURE() << "no button " << label;
    return {};
  }
  eng::Host& host() { return *host_; }
  Modal& dialogs() { return front_.dialogs; }

  eng::Assets assets_;
  eng::Platform platform_;
  eng::World world_{assets_, platform_, 3};
  CardFrontend front_;
  std::optional<eng::Host> host_;
};

TEST_F(HostCards, WhileACardIsUpOnlyTheCardHearsThePointer) {
  const int id = world_.platform().dialogs->ask("Sure?");
  ASSERT_TRUE(host().card_up());
  const PointerId finger = PointerId::finger(1);
  EXPECT_TRUE(host().press(finger, on("NO")));  // the card holds the pointer
  host().right_press({5, 5, true});
  host().middle_press({5, 5, true});
  host().key(eng::Key::Space);  // keys go on to the game
  Seen s = frame();
  EXPECT_FALSE(s.down || s.pressed || s.global_press || s.right || s.middle);
  EXPECT_EQ(s.keys, 1);
  // Sliding off the button and back before letting go still counts as a tap.
  host().move(finger, {1, 1, true});
  host().move(finger, on("NO"));
  host().release(finger, on("NO"));
  EXPECT_FALSE(host().card_up());
  s = frame();
  EXPECT_FALSE(s.released || s.down);
  // The answer reaches the game as an async event in the next frame, while the tap that gave it
  // leaves no trace there.
  EXPECT_EQ(s.async, (std::vector<eng::AsyncEvent>{{{"id", std::to_string(id)}, {"status", "0"}}}));
  // The card gone, the pointer plays the game again.
  host().press(finger, {10, 10, true});
  EXPECT_TRUE(frame().pressed);
}

TEST_F(HostCards, APressTheGameTookBeforeTheCardCameEndsInTheGame) {
  const PointerId mouse = PointerId::the_mouse();
  host().press(mouse, {20, 20, true});
  EXPECT_TRUE(frame().pressed);
  world_.platform().dialogs->message("Saved");  // asked during that press
  // The game took this press, so its release belongs to the game as well, even with a card now in
  // front. Sent to the card, it would leave the button held down in the game.
  host().move(mouse, {30, 30, true});
  host().release(mouse);
  Seen s = frame();
  EXPECT_TRUE(s.released);  // nothing stays held in the game
  EXPECT_TRUE(host().card_up());
  host().press(mouse, on("OK"));
  // A new press goes to the card, and its release stays with the card even though that release
  // takes the card down.
  EXPECT_FALSE(frame().pressed);
  host().release(mouse);
  EXPECT_FALSE(host().card_up());
  EXPECT_FALSE(frame().released);
}

TEST_F(HostCards, APressOnTheCardIsDroppedWhenTheGameGoesAway) {
  world_.platform().dialogs->ask("Sure?");
  const PointerId finger = PointerId::finger(2);
  host().press(finger, on("YES"));
  host().set_focused(false);  // the release would never be reported
  EXPECT_FALSE(host().pointer_held());
  host().set_focused(true);
  // This late release has no press to pair with, so it must neither answer the card nor reach the
  // game.
  host().release(finger, on("YES"));
  const Seen s = frame();
  EXPECT_TRUE(s.async.empty());
  EXPECT_FALSE(s.released);
  EXPECT_TRUE(host().card_up());  // still asking
}

TEST_F(HostCards, AScriptsPointerGoesToTheCardWhileOneIsUp) {
  host().script_press(-50, 500);  // a script may press off the view
  EXPECT_TRUE(frame().pressed);
  host().script_release();
  EXPECT_TRUE(frame().released);
  const int id = world_.platform().dialogs->ask("Sure?");
  // Kept from before the press, because the script calls take plain coordinates and no pointer.
  const ViewPoint yes = on("YES");
  host().script_press(yes.x, yes.y);
  // The card swallows a right press, but only the main button answers it.
  host().script_right_press(yes.x, yes.y);
  Seen s = frame();
  EXPECT_FALSE(s.pressed || s.right);
  host().script_release();
  s = frame();
  EXPECT_FALSE(s.released);
  EXPECT_EQ(s.async, (std::vector<eng::AsyncEvent>{{{"id", std::to_string(id)}, {"status", "1"}}}));
}

TEST_F(HostCards, TheCardIsDrawnOverACopyOfTheFrame) {
  world_.set_render_scale(2);
  host().step(1);
  const eng::Image plain = front_.last;
  ASSERT_EQ(plain.w, int(kW) * 2);
  world_.platform().dialogs->message("Hello");
  // Lets the card pass its first kPopFrames frames, so that the picture kept below no longer
  // depends on its opening.
  for (int i = 0; i < Modal::kPopFrames; ++i) frame();
  const eng::Image shown = front_.last;
  EXPECT_NE(shown.px, plain.px);                          // the dimmed game, a card
  // The probe paints the same white frame every time, so any difference here would mean the card
  // was drawn into the game's own canvas.
  EXPECT_EQ(world_.canvas().framebuffer().px, plain.px);  // the game's frame untouched
  // present() without a step hands the same frame over again; drawing on top of the earlier result
  // would dim it twice.
  host().present();
  EXPECT_EQ(front_.last.px, shown.px);  // handed over again: the card is not drawn twice
  host().press(PointerId::the_mouse(), on("OK"));
  host().release(PointerId::the_mouse());
  host().step(1);
  EXPECT_EQ(front_.last.px, plain.px);
  // Compares addresses: with no card up the host passes on the world's framebuffer itself, with no
  // copy made.
  EXPECT_EQ(&host().shown_pixels(), &world_.canvas().framebuffer());
}

TEST_F(HostCards, AFrameShownAgainAfterTheScaleChangedKeepsItsCardAndItsPixels) {
  // The window was resized between frames: the platform asks for another scale, and the last
  // frame is handed over again before the next is drawn.
  world_.set_render_scale(2);
  world_.platform().dialogs->message("Hello");
  for (int i = 0; i < Modal::kPopFrames; ++i) frame();
  const eng::Image shown = front_.last;
  // From here until the next step the world's scale no longer matches the frame already drawn.
  world_.set_render_scale(3);
  host().present();
  // The old frame keeps its width of 188 * 2 = 376; only the step below draws one at 188 * 3 =
  // 564.
  EXPECT_EQ(front_.last.w, int(kW) * 2);
  EXPECT_EQ(front_.last.px, shown.px);
  host().step(1);
  EXPECT_EQ(front_.last.w, int(kW) * 3);
}

}  // namespace
