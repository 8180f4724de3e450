#include "engine/host.h"

#include <string>
#include <utility>

#include "engine/ad_standin.h"

namespace eng {

Host::Host(World& world, Frontend& frontend)
    : world_(world),
      frontend_(frontend),
      ads_(frontend.ad_standin()),
      pacer_(World::kFps, kMaxCatchUp) {
  if (ads_) ads_->set_post([&world](AsyncEvent e) { world.post_async(std::move(e)); });
}

// ---------------------------------------------------------------- frames

void Host::run_frame() {
  if (over()) return;
  world_.frame();
  if (ads_) ads_->tick();
  frontend_.frame_ran();
  if (world_.ended()) frontend_.game_ended();
}

void Host::present() {
  // The advert stand-in's banner and full-screen card are to be drawn over the frame here,
  // so that every platform shows them alike.
  frontend_.present({world_.canvas().framebuffer(), world_.view(), world_.render_scale()});
}

int Host::advance(double now, int limit) {
  if (over()) return 0;
  int due = 0;
  if (!started_) {
    started_ = true;
    due = 1;
  } else if (last_ && now > *last_) {
    due = pacer_.advance(now - *last_);
  }
  last_ = now;
  if (due > limit) due = limit;
  int ran = 0;
  for (; ran < due && !over(); ++ran) run_frame();
  if (due > 0) present();
  return ran;
}

void Host::forgive_time() {
  pacer_.reset();
  last_.reset();
}

int Host::step(int n) {
  int ran = 0;
  for (; ran < n && !over(); ++ran) run_frame();
  if (ran > 0) present();
  return ran;
}

// ---------------------------------------------------------------- input

bool Host::press(PointerId who, const ViewPoint& p) {
  if (held_ || !p.inside) return false;
  held_ = who;
  world_.input_press(p.x, p.y);
  return true;
}

void Host::move(PointerId who, const ViewPoint& p) {
  if (held_ ? *held_ == who : who.mouse) world_.input_move(p.x, p.y);
}

void Host::release(PointerId who, const std::optional<ViewPoint>& at) {
  if (held_ != who) return;
  if (at) world_.input_move(at->x, at->y);
  let_go();
}

void Host::let_go() {
  held_.reset();
  world_.input_release();
}

void Host::right_press(const ViewPoint& p) {
  if (p.inside) world_.input_right_press(p.x, p.y);
}

void Host::middle_press(const ViewPoint& p) {
  if (p.inside) world_.input_middle_press(p.x, p.y);
}

void Host::answer(int id, bool yes) {
  world_.post_async({{"id", std::to_string(id)}, {"status", yes ? "1" : "0"}});
}

// ---------------------------------------------------------------- the background and the end

void Host::set_focused(bool focused) {
  const bool was = in_background();
  background_signal(was, background_.set_focused(focused), !focused);
}

void Host::set_hidden(bool hidden) {
  const bool was = in_background();
  background_signal(was, background_.set_hidden(hidden), hidden);
}

void Host::background_signal(bool was_away, bool notice, bool away_signal) {
  if (over()) return;
  const bool stop = frontend_.frames_stop_in_background();
  if (away_signal && held_) let_go();
  if (notice) {
    world_.notify_suspend();
    if (stop) {
      run_frame();
      present();
    }
  }
  if (was_away && !in_background() && stop) forgive_time();
}

void Host::close() {
  if (over()) return;
  world_.notify_suspend();
  run_frame();
  world_.end_game();
  run_frame();
}

}  // namespace eng
