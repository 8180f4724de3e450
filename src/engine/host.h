#pragma once
// The host: the one loop every platform runs the game in (desktop window, browser page, farmsim).
//
// The app builds the game (a world with its kinds and rooms) and hands it to a Host together
// with its platform's Frontend. From then on the platform only tells the host what happens
// (time passing, pointer and keys, answers to questions, going to the background, closing) and
// shows what the host hands it; the host decides what the world hears and when frames run
// (tests/engine/host_test.cpp pins each point):
//   1. Pacing. `advance(now)` is called whenever the platform wakes (each turn of the desktop's
//      loop, each browser animation frame) with a steady clock in seconds. The very first call
//      runs one frame at once: the display set-up in it decides the view. After that, frames
//      run at a fixed 60 per second of real time whatever the display refreshes at; after a
//      stall at most 5 run back to back and the rest of the debt is forgiven (FramePacer).
//      `forgive_time()` drops the time until the next call (a modal dialog was open). `step(n)`
//      runs n frames unpaced, one after another (farmsim, whose clock is its script).
//   2. A frame: the world's frame, then the advert stand-in's tick, then the frontend's
//      `frame_ran`. The frame that ends the game calls `game_ended` once; no frame runs after it
//      (nor after `halt`).
//   3. Presenting: when a call has run frames, the last one is handed to `present`, once per
//      call, not per frame; `present()` hands it again (a window uncovered or resized).
//   4. Pointer: one pointer plays. A press counts only on the shown frame, not on the bars
//      around it, and only while no pointer is held; it holds the pointer until the same one
//      lets go, wherever that is. While one is held, only it moves the world's pointer; while
//      none is, the mouse moves it (fingers do not hover). A release by any other pointer is
//      ignored; a release that says where it happened (a finger's last place) moves there
//      first. Right and middle presses count on the shown frame only. The platform maps its
//      points into view units, taking a point on the bars to the frame's nearest edge, so a
//      drag that leaves the frame follows along its edge. Keys and answers go straight on.
//   5. Background: the game is in the background while its window has no focus or is hidden.
//      A signal that leaves it there lets go of a held pointer (its release would never be
//      reported), and the world gets one suspend notice per trip, however many signals come. A
//      frontend whose frames stop in the background (a hidden browser tab gets no animation
//      frames) runs the notice's frame at once and presents it, so the save is written, and the
//      time away is not made up for when it comes back.
//   6. Closing: `close()` is the window being closed: the suspend notice, the frame that saves,
//      the end of the game and the frame that ends it. `halt()` stops for good without another
//      frame (the save folder is about to be replaced).
//   7. Cards: where the frontend offers the card dialogs (engine/modal.h), the card up is drawn
//      over every frame handed to `present`, it moves on once per game frame, and its answers
//      reach the world as async events. The advert stand-in (engine/ad_standin.h) is drawn the
//      same way: its banner, and its full-screen card while an advert shows, under a message
//      card; each frame it is told the screen, the view and the network state before the
//      world's frame. While a card is up (a message card first, then an advert's), every press
//      (right and middle ones too) goes to the card alone, and so do the moves and the release
//      of that press: the world sees none of them. A press the world took before the card came
//      up keeps its moves and its release in the world, so nothing stays held there. Keys go on
//      to the world.
// Input reaches the world in the order it was delivered; which frame takes it is the world's
// rule (engine/world.h, phase 4).
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/world.h"

namespace eng {

class AdStandin;
class Modal;

// Game frames at a fixed rate, whatever the display refreshes at: real time accumulates and
// every whole frame period of it makes one frame due. After a stall (a dragged window, a
// modal dialog, a debugger) at most `max_catch_up` frames run at once and the rest of the debt
// is forgiven, so the game never spirals trying to catch up; the part of a period already
// waited is kept, so the rhythm goes on unbroken.
class FramePacer {
 public:
  explicit FramePacer(int fps, int max_catch_up = 5)
      : period_(1.0 / fps), max_(max_catch_up < 1 ? 1 : max_catch_up) {}

  // `seconds` of real time have passed; returns how many frames to run now.
  int advance(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) acc_ += seconds;
    int n = 0;
    while (acc_ >= period_ && n < max_) {
      acc_ -= period_;
      ++n;
    }
    if (acc_ >= period_) acc_ = std::fmod(acc_, period_);
    return n;
  }
  // Real time left until the next frame is due.
  double until_next() const { return acc_ >= period_ ? 0.0 : period_ - acc_; }
  double period() const { return period_; }
  // Forgets the time waited so far (after a pause that should not be made up for).
  void reset() { acc_ = 0; }

 private:
  double period_;
  int max_;
  double acc_ = 0;
};

// The game is in the background while its window has no focus or is hidden (minimised, a
// hidden tab). Each change reports whether it just sent the game there: the suspend notice is
// due once per trip, however many of the two signals arrive (a minimised window loses its
// focus too).
class BackgroundTracker {
 public:
  bool set_focused(bool f) { return change(f, hidden_); }
  bool set_hidden(bool h) { return change(focused_, h); }
  bool in_background() const { return !focused_ || hidden_; }

 private:
  bool change(bool focused, bool hidden) {
    bool was = in_background();
    focused_ = focused;
    hidden_ = hidden;
    return !was && in_background();
  }
  bool focused_ = true, hidden_ = false;
};

// A point delivered by the platform, in view units from the view's top-left corner.
struct ViewPoint {
  double x = 0, y = 0;
  bool inside = false;  // the point lies on the shown frame, not on a bar around it
};

// Which pointer an event comes from: the mouse, or one finger (or pen) by the platform's id.
struct PointerId {
  bool mouse = true;
  int64_t id = 0;
  static PointerId the_mouse() { return {true, 0}; }
  static PointerId finger(int64_t n) { return {false, n}; }
  constexpr bool operator==(const PointerId&) const = default;
};

// A finished frame as the host hands it over.
struct ShownFrame {
  const Image& pixels;   // the view's size times `scale`
  const ViewRect& view;  // room units
  int scale;             // the scale the frame was drawn at (the world's may have changed since)
};

// The platform's side of the host.
class Frontend {
 public:
  virtual ~Frontend() = default;
  // Shows a finished frame.
  virtual void present(const ShownFrame& frame) = 0;
  // One game frame has run.
  virtual void frame_ran() {}
  // The game has ended: no more frames will run.
  virtual void game_ended() {}
  // The advert stand-in the platform offers the game, for the host to tick and connect to the
  // world; none where a real service runs.
  virtual AdStandin* ad_standin() { return nullptr; }
  // The card dialogs the platform offers the game, for the host to draw, tick, route the
  // pointer to and connect to the world; none where the platform shows its own.
  virtual Modal* modal() { return nullptr; }
  // No frames run while the game is in the background (a hidden browser tab).
  virtual bool frames_stop_in_background() const { return false; }
};

class Host {
 public:
  static constexpr int kMaxCatchUp = 5;

  // `world` (entered its first room, no frame run yet) and `frontend` must outlive the host.
  Host(World& world, Frontend& frontend);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  World& world() { return world_; }
  const ViewRect& view() const { return world_.view(); }

  // ---- frames
  // `now` is a steady clock in seconds. Runs the frames due (at most `limit`) and presents the
  // last; returns how many ran.
  int advance(double now, int limit = INT_MAX);
  // Real time until the next frame is due.
  double until_next() const { return pacer_.until_next(); }
  // The time until the next `advance` is not made up for.
  void forgive_time();
  // Runs `n` frames one after another, unpaced, and presents the last; returns how many ran.
  int step(int n);
  // Hands the last frame to the frontend again.
  void present();
  // The last frame as it is shown: the world's, with the card up drawn over it.
  const Image& shown_pixels();

  // ---- input
  // True when the press took the pointer.
  bool press(PointerId who, const ViewPoint& p);
  void move(PointerId who, const ViewPoint& p);
  // `at`: where the pointer let go, when the platform tells (a finger); the mouse's place is
  // known from its moves.
  void release(PointerId who, const std::optional<ViewPoint>& at = std::nullopt);
  void right_press(const ViewPoint& p);
  void middle_press(const ViewPoint& p);
  void key(Key k) { world_.input_key(k); }
  // The player's answer to the question `id` asked through the platform's dialogs.
  void answer(int id, bool yes);
  bool pointer_held() const { return held_.has_value(); }
  // A card is up and takes the pointer.
  bool card_up() const;
  // The pointer as a script gives it (farmsim), in view units: straight to the world, repeated
  // presses and points off the view included, except that a card up takes the presses (and
  // their moves and releases) as it takes the player's.
  void script_press(double vx, double vy);
  void script_move(double vx, double vy);
  void script_release();
  void script_right_press(double vx, double vy);
  void script_middle_press(double vx, double vy);

  // ---- the background and the end
  void set_focused(bool focused);
  void set_hidden(bool hidden);
  bool in_background() const { return background_.in_background(); }
  void close();
  void halt() { halted_ = true; }
  // No more frames will run: the game has ended or was halted.
  bool over() const { return halted_ || world_.ended(); }

 private:
  void run_frame();
  int drawn_scale() const;  // the scale the last frame was drawn at
  void background_signal(bool was_away, bool notice, bool away_signal);
  void let_go();
  void card_press(double vx, double vy);
  void card_move(double vx, double vy);
  void card_release();

  World& world_;
  Frontend& frontend_;
  AdStandin* ads_;
  Modal* modal_;
  std::unique_ptr<Canvas> overlay_;  // the frame with the banner and the card over it
  // Which card the held pointer pressed on.
  enum class CardPress { None, Modal, Ad } card_press_ = CardPress::None;
  FramePacer pacer_;
  BackgroundTracker background_;
  std::optional<PointerId> held_;
  std::optional<double> last_;  // the clock at the last `advance`; none after forgive_time
  bool started_ = false, halted_ = false;
};

}  // namespace eng
