#include "engine/host.h"

#include <string>
#include <utility>

#include "engine/ad_standin.h"
#include "engine/modal.h"

namespace eng {

Host::Host(World& world, Frontend& frontend)
    : world_(world),
      frontend_(frontend),
      ads_(frontend.ad_standin()),
      modal_(frontend.modal()),
      pacer_(World::kFps, kMaxCatchUp) {
  if (ads_) {
    ads_->set_post([&world](AsyncEvent e) { world.post_async(std::move(e)); });
    ads_->attach(world.assets());
  }
  if (modal_) {
    modal_->set_post([&world](AsyncEvent e) { world.post_async(std::move(e)); });
    modal_->attach(world.assets());
  }
}

Host::~Host() = default;

// ---------------------------------------------------------------- frames

void Host::run_frame() {
  if (over()) return;
  if (ads_) {
    // The banner's size follows the screen and the view the game runs in now.
    const Platform& p = world_.platform();
    ads_->set_screen(p.display.width, p.display.height, world_.view().w, world_.view().h);
    ads_->set_online(p.network_connected);
  }
  world_.frame();
  if (ads_) ads_->tick();
  if (modal_) modal_->tick();
  frontend_.frame_ran();
  if (world_.ended()) frontend_.game_ended();
}

void Host::present() {
  const Image& pixels = shown_pixels();
  frontend_.present({pixels, world_.view(), drawn_scale()});
}

int Host::drawn_scale() const {
  // The platform may change the render scale between frames (a window resized); the last frame
  // keeps the scale it was drawn at until the next one is drawn.
  const Canvas& c = world_.canvas();
  const Image& frame = c.framebuffer();
  const ViewRect& v = world_.view();
  const int drawn = c.scale();
  if (frame.w == int(std::lround(v.w * drawn)) && frame.h == int(std::lround(v.h * drawn)))
    return drawn;
  return world_.render_scale();
}

const Image& Host::shown_pixels() {
  const Image& frame = world_.canvas().framebuffer();
  const bool banner = ads_ && ads_->banner_showing();
  if (!card_up() && !banner) return frame;
  // Drawn over a copy: the world's frame stays as the world drew it, and a frame handed over
  // twice does not get the card twice.
  if (!overlay_) overlay_ = std::make_unique<Canvas>(world_.assets());
  const ViewRect& v = world_.view();
  const int scale = drawn_scale();
  const ViewRect at_origin{0, 0, v.w, v.h};
  if (frame.w == int(std::lround(v.w * scale)) && frame.h == int(std::lround(v.h * scale)))
    overlay_->begin_frame_over(frame, at_origin, scale);
  else
    overlay_->begin_frame(at_origin, scale);  // the world drew nothing of this view
  // The advert stand-in's banner and card, then a message card over everything.
  if (ads_) ads_->draw(*overlay_, v.w, v.h);
  if (modal_) modal_->draw(*overlay_, v.w, v.h);
  return overlay_->framebuffer();
}

bool Host::card_up() const {
  return (modal_ && modal_->up()) || (ads_ && ads_->card_up());
}

// A message card takes the pointer before an advert's card: it is drawn over it.
void Host::card_press(double vx, double vy) {
  const ViewRect& v = world_.view();
  if (modal_ && modal_->up()) {
    card_press_ = CardPress::Modal;
    modal_->press(vx, vy, v.w, v.h);
  } else {
    card_press_ = CardPress::Ad;
    ads_->press(vx, vy, v.w, v.h);
  }
}

void Host::card_move(double vx, double vy) {
  if (card_press_ == CardPress::Modal) modal_->move(vx, vy);
  if (card_press_ == CardPress::Ad) ads_->move(vx, vy);
}

void Host::card_release() {
  const CardPress was = card_press_;
  card_press_ = CardPress::None;
  const ViewRect& v = world_.view();
  if (was == CardPress::Modal) modal_->release(v.w, v.h);
  if (was == CardPress::Ad) ads_->release(v.w, v.h);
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
  if (card_up()) {
    card_press(p.x, p.y);
    return true;
  }
  world_.input_press(p.x, p.y);
  return true;
}

void Host::move(PointerId who, const ViewPoint& p) {
  if (!(held_ ? *held_ == who : who.mouse)) return;
  if (card_press_ != CardPress::None)
    card_move(p.x, p.y);
  else
    world_.input_move(p.x, p.y);
}

void Host::release(PointerId who, const std::optional<ViewPoint>& at) {
  if (held_ != who) return;
  if (card_press_ != CardPress::None) {
    if (at) card_move(at->x, at->y);
    held_.reset();
    card_release();
    return;
  }
  if (at) world_.input_move(at->x, at->y);
  let_go();
}

void Host::let_go() {
  held_.reset();
  if (card_press_ != CardPress::None) {
    if (card_press_ == CardPress::Modal) modal_->cancel_press();
    if (card_press_ == CardPress::Ad) ads_->cancel_press();
    card_press_ = CardPress::None;
    return;
  }
  world_.input_release();
}

void Host::right_press(const ViewPoint& p) {
  if (p.inside && !card_up()) world_.input_right_press(p.x, p.y);
}

void Host::middle_press(const ViewPoint& p) {
  if (p.inside && !card_up()) world_.input_middle_press(p.x, p.y);
}

void Host::script_press(double vx, double vy) {
  if (card_up()) {
    card_press(vx, vy);
    return;
  }
  world_.input_move(vx, vy);
  world_.input_press(vx, vy);
}

void Host::script_move(double vx, double vy) {
  if (card_press_ != CardPress::None)
    card_move(vx, vy);
  else
    world_.input_move(vx, vy);
}

void Host::script_release() {
  if (card_press_ == CardPress::None) {
    world_.input_release();
    return;
  }
  card_release();
}

void Host::script_right_press(double vx, double vy) {
  if (!card_up()) world_.input_right_press(vx, vy);
}

void Host::script_middle_press(double vx, double vy) {
  if (!card_up()) world_.input_middle_press(vx, vy);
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
