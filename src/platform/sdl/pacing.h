#pragma once
// The desktop loop's bookkeeping, free of SDL: a fixed-rate game clock over real time, and the
// one suspend notice per trip to the background.
#include <cmath>

namespace desktop {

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

// The game is in the background while its window has no focus or is minimised (or hidden).
// Each change reports whether it just sent the game there: the suspend notice is due once per
// trip, however many of the two signals arrive (a minimised window loses its focus too).
class BackgroundTracker {
 public:
  bool set_focused(bool f) { return change(f, minimised_); }
  bool set_minimised(bool m) { return change(focused_, m); }
  bool in_background() const { return !focused_ || minimised_; }

 private:
  bool change(bool focused, bool minimised) {
    bool was = in_background();
    focused_ = focused;
    minimised_ = minimised;
    return !was && in_background();
  }
  bool focused_ = true, minimised_ = false;
};

}  // namespace desktop
