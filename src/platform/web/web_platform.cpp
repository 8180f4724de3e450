#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/datetime.h"
#include "engine/world.h"

// The page's side (page.js, which comes first in the output) of what the game asks of it.
// clang-format off
EM_JS(void, pa_js_present, (const void* px, int w, int h, int scale), { paPage.present(px, w, h, scale); });
EM_JS(void, pa_js_sync, (), { paPage.syncOut(); });
EM_JS(void, pa_js_ended, (), { paPage.ended(); });
EM_JS(double, pa_js_start_value, (const char* name), { return paPage.startValue(UTF8ToString(name)); });
// clang-format on

namespace web {

namespace {

// The page's events go to these, from `run` on, as long as the page is open.
WebPage* g_page = nullptr;
eng::Host* g_host = nullptr;

EM_BOOL on_animation_frame(double time_ms, void*) {
  if (!g_host) return EM_FALSE;
  g_host->advance(time_ms / 1000.0);
  return g_host->over() ? EM_FALSE : EM_TRUE;
}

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

StartOptions start_options() {
  StartOptions o;
  o.css_w = pa_js_start_value("width");
  o.css_h = pa_js_start_value("height");
  o.dpr = pa_js_start_value("dpr");
  o.seed = uint64_t(pa_js_start_value("seed"));
  double scale = pa_js_start_value("scale");
  if (scale >= 1 && scale <= 4) o.scale = int(scale);
  return o;
}

WebPage::WebPage(const StartOptions& o) : storage_(kSaveFolder) {
  platform_.clock = &clock_;
  platform_.storage = &storage_;
  platform_.ads = &ads_;
  platform_.dialogs = &dialogs_;
  platform_.display = display_for(o.css_w, o.css_h, o.dpr);
  platform_.network_connected = true;
  start_display_ = platform_.display;
}

void WebPage::sync_out() {
  if (storage_.take_dirty()) pa_js_sync();
}

void WebPage::present(const eng::ShownFrame& f) {
  sync_out();
  if (f.pixels.w > 0 && f.pixels.h > 0)
    pa_js_present(f.pixels.px.data(), f.pixels.w, f.pixels.h, f.scale);
}

void WebPage::game_ended() {
  sync_out();
  pa_js_ended();
}

void WebPage::set_screen(double css_w, double css_h, double dpr) {
  platform_.display = display_for(css_w, css_h, dpr);
}

void run(WebPage& page, eng::Host& host) {
  g_page = &page;
  g_host = &host;
  emscripten_request_animation_frame_loop(&on_animation_frame, nullptr);
}

}  // namespace web

// What the page (page.js) calls as things happen.
extern "C" {

// Pointer events in fractions of the shown canvas (0..1 across it), from the pointer `id` (the
// mouse when `mouse`); `inside` tells whether the point lies on the canvas rather than on the
// bars around it. A press answers 1 when it took the pointer, so the page can capture it.
EMSCRIPTEN_KEEPALIVE int pa_pointer(int type, int id, int mouse, double fx, double fy, int inside) {
  enum { Press, Move, Release, RightPress, MiddlePress };
  if (!web::g_host) return 0;
  eng::Host& host = *web::g_host;
  const eng::ViewRect& v = host.view();
  // A point on the bars is taken to the nearest edge of the frame.
  const eng::ViewPoint p{std::clamp(fx, 0.0, 1.0) * v.w, std::clamp(fy, 0.0, 1.0) * v.h,
                         inside != 0};
  const eng::PointerId who = mouse ? eng::PointerId::the_mouse() : eng::PointerId::finger(id);
  switch (type) {
    case Press: return host.press(who, p) ? 1 : 0;
    case Move: host.move(who, p); break;
    case Release: host.release(who, p); break;
    case RightPress: host.right_press(p); break;
    case MiddlePress: host.middle_press(p); break;
    default: break;
  }
  return 0;
}

// The developer keys, by the page's numbers: R, Space, Ctrl, S, Escape.
EMSCRIPTEN_KEEPALIVE void pa_key(int code) {
  static constexpr eng::Key keys[] = {eng::Key::R, eng::Key::Space, eng::Key::Ctrl, eng::Key::S,
                                      eng::Key::Escape};
  if (web::g_host && code >= 0 && code < int(std::size(keys))) web::g_host->key(keys[code]);
}

// The page goes to the background (hidden or being closed) and comes back.
EMSCRIPTEN_KEEPALIVE void pa_suspend() {
  if (web::g_host) web::g_host->set_hidden(true);
}

EMSCRIPTEN_KEEPALIVE void pa_resume() {
  if (web::g_host) web::g_host->set_hidden(false);
}

EMSCRIPTEN_KEEPALIVE void pa_screen(double css_w, double css_h, double dpr) {
  if (web::g_page) web::g_page->set_screen(css_w, css_h, dpr);
}

EMSCRIPTEN_KEEPALIVE void pa_network(int connected) {
  if (web::g_page) web::g_page->set_network(connected != 0);
}

EMSCRIPTEN_KEEPALIVE void pa_audio_running(int running) {
  if (web::g_host) web::g_host->world().audio_render = running != 0;
}

// The sound card's side: mono samples at the mixer's rate; silence for what the mixer lacks.
EMSCRIPTEN_KEEPALIVE int pa_audio_pull(float* out, int count) {
  if (!web::g_host) return 0;
  return web::g_host->world().audio().pull(out, count);
}

// Stops the game for good, saving nothing more (the save folder is about to be replaced).
EMSCRIPTEN_KEEPALIVE void pa_halt() {
  if (web::g_host) web::g_host->halt();
}

}  // extern "C"
