#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "app/game_app.h"
#include "engine/datetime.h"
#include "engine/world.h"

// The page's side (page.js, which comes first in the output) of what the game asks of it.
// clang-format off
EM_JS(void, pa_js_present, (const void* px, int w, int h, int scale), { paPage.present(px, w, h, scale); });
EM_JS(void, pa_js_sync, (), { paPage.syncOut(); });
EM_JS(void, pa_js_message, (const char* text), { paPage.message(UTF8ToString(text)); });
EM_JS(void, pa_js_ask, (int id, const char* text), { paPage.ask(id, UTF8ToString(text)); });
EM_JS(void, pa_js_ended, (), { paPage.ended(); });
// clang-format on

namespace web {

namespace {

// Frames run back to back at most after a stall, before the rest of the lag is forgiven.
constexpr int kMaxCatchUp = 5;
constexpr double kPeriod = 1.0 / eng::World::kFps;

}  // namespace

eng::DisplayInfo display_for(double css_w, double css_h, double dpr) {
  eng::DisplayInfo d;  // the desktop build's 2048 x 2732
  if (!(css_w > 0) || !(css_h > 0) || css_w > css_h) return d;
  if (!(dpr > 0) || !std::isfinite(dpr)) dpr = 1;
  d.width = std::max(1, int(std::lround(css_w * dpr)));
  d.height = std::max(1, int(std::lround(css_h * dpr)));
  d.type = eng::PlatformType::Phone;
  return d;
}

double SystemClock::now() {
  return eng::system_now();
}

void WebDialogs::message(const std::string& text) {
  pa_js_message(text.c_str());
}

int WebDialogs::ask(const std::string& text) {
  int id = next_id_++;
  pa_js_ask(id, text.c_str());
  return id;
}

WebGame::WebGame(const StartOptions& o) : storage_(kSaveFolder) {
  platform_.clock = &clock_;
  platform_.storage = &storage_;
  platform_.ads = &ads_;
  platform_.dialogs = &dialogs_;
  platform_.display = display_for(o.css_w, o.css_h, o.dpr);
  platform_.network_connected = true;
  start_display_ = platform_.display;
  app_ = std::make_unique<app::GameApp>(platform_, o.seed);
  eng::World& w = app_->world();
  w.set_render_scale(o.scale);
  ads_.set_post([&w](eng::AsyncEvent e) { w.post_async(std::move(e)); });
}

WebGame::~WebGame() = default;

eng::World& WebGame::world() {
  return app_->world();
}

void WebGame::frame() {
  eng::World& w = world();
  if (ended_) return;
  w.frame();
  ads_.tick();
  if (w.ended()) {
    ended_ = true;
    if (storage_.take_dirty()) pa_js_sync();
    pa_js_ended();
  }
}

void WebGame::after_frames() {
  if (storage_.take_dirty()) pa_js_sync();
  present();
}

void WebGame::present() {
  const eng::Image& fb = world().canvas().framebuffer();
  if (fb.w > 0 && fb.h > 0) pa_js_present(fb.px.data(), fb.w, fb.h, world().render_scale());
}

void WebGame::animation_frame(double time_ms) {
  if (ended_) return;
  int due = 0;
  if (!started_) {
    // The display set-up runs in the very first frame: show it at once.
    started_ = true;
    due = 1;
  } else if (last_ms_ >= 0 && time_ms > last_ms_) {
    acc_ += (time_ms - last_ms_) / 1000.0;
    while (acc_ >= kPeriod && due < kMaxCatchUp) {
      acc_ -= kPeriod;
      ++due;
    }
    if (acc_ >= kPeriod) acc_ = std::fmod(acc_, kPeriod);
  }
  last_ms_ = time_ms;
  for (int i = 0; i < due && !ended_; ++i) frame();
  if (due > 0) after_frames();
}

void WebGame::pointer(PointerEvent e, double fx, double fy, bool inside) {
  eng::World& w = world();
  const eng::ViewRect& v = w.view();
  // A point on the bars is taken to the nearest edge of the frame, so a drag that leaves the
  // canvas keeps following along its edge.
  double vx = std::clamp(fx, 0.0, 1.0) * v.w, vy = std::clamp(fy, 0.0, 1.0) * v.h;
  switch (e) {
    case PointerEvent::Press:
      // One finger plays; a press counts only on the frame itself, not on the bars.
      if (held_ || !inside) return;
      held_ = true;
      w.input_press(vx, vy);
      break;
    case PointerEvent::Move:
      w.input_move(vx, vy);  // the mouse moves the pointer while no button is held too
      break;
    case PointerEvent::Release:
      if (!held_) return;
      held_ = false;
      w.input_move(vx, vy);
      w.input_release();
      break;
    case PointerEvent::RightPress:
      if (inside) w.input_right_press(vx, vy);
      break;
    case PointerEvent::MiddlePress:
      if (inside) w.input_middle_press(vx, vy);
      break;
  }
}

void WebGame::key(int code) {
  static constexpr eng::Key keys[] = {eng::Key::R, eng::Key::Space, eng::Key::Ctrl, eng::Key::S,
                                      eng::Key::Escape};
  if (code >= 0 && code < int(std::size(keys))) world().input_key(keys[code]);
}

void WebGame::suspend() {
  if (ended_) return;
  eng::World& w = world();
  if (held_) {  // a finger lifted while the page is away is never reported
    held_ = false;
    w.input_release();
  }
  w.notify_suspend();
  frame();
  after_frames();
}

void WebGame::resume() {
  last_ms_ = -1;
  acc_ = 0;
}

void WebGame::set_screen(double css_w, double css_h, double dpr) {
  platform_.display = display_for(css_w, css_h, dpr);
}

void WebGame::set_audio_running(bool running) {
  world().audio_render = running;
}

void WebGame::answer(int id, bool yes) {
  world().post_async({{"id", std::to_string(id)}, {"status", yes ? "1" : "0"}});
}

}  // namespace web
