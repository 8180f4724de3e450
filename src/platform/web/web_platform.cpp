#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/datetime.h"
#include "engine/world.h"
#include "platform/sdl/fit.h"

// The page's side (page.js, which comes first in the output) of what the game asks of it.
// clang-format off
EM_JS(void, pa_js_present, (const void* px, int w, int h, double css_w, double css_h, int smooth), { paPage.present(px, w, h, css_w, css_h, smooth); });
EM_JS(void, pa_js_fit, (double css_w, double css_h, int smooth), { paPage.fit(css_w, css_h, smooth); });
EM_JS(void, pa_js_sync, (), { paPage.syncOut(); });
EM_JS(void, pa_js_ended, (const char* card), { paPage.ended(UTF8ToString(card)); });
EM_JS(double, pa_js_start_value, (const char* name), { return paPage.startValue(UTF8ToString(name)); });
// clang-format on

namespace web {

namespace {

// The page's events go to these, from `run` on, as long as the page is open.
WebPage* g_page = nullptr;
eng::Host* g_host = nullptr;

EM_BOOL on_animation_frame(double time_ms, void*) {
  if (!g_host || !g_page) return EM_FALSE;
  if (!g_host->over()) {
    g_host->world().set_render_scale(g_page->render_scale());
    g_host->advance(time_ms / 1000.0);
  }
  if (!g_host->over()) return EM_TRUE;
  // After the end only the end card moves, until it has arrived.
  EndCard& card = g_page->end_card();
  if (!card.arriving()) return EM_FALSE;
  card.tick();
  g_host->present();
  return EM_TRUE;
}

desktop::Size to_size(double w, double h) {
  return {std::max(0, int(std::lround(w))), std::max(0, int(std::lround(h)))};
}

// ---- the end card's looks, as the message cards have them (engine/modal.cpp)

constexpr eng::Color kInk{0x3b, 0x24, 0x1a};
constexpr double kDim = 0.45, kShadow = 0.35;
constexpr int kShadowDrop = 3, kPad = 14, kMaxWidth = 240, kMargin = 10, kPopFrames = 10;
constexpr double kTitleScale = 2;

// The card's picture in nine parts: corners as they are, edges and middle stretched.
void nine(eng::Canvas& c, const eng::Assets& a, eng::SpriteId s, double x, double y, double w,
          double h, eng::Color tint, double alpha) {
  const eng::Picture* p = a.picture(s);
  if (!p) return;
  const int k = std::min({eng::CardArt::kCorner, p->w / 2 - 1, p->h / 2 - 1});
  if (k <= 0) return;
  const double dw[3] = {double(k), w - 2 * k, double(k)};
  const double dh[3] = {double(k), h - 2 * k, double(k)};
  const int sx[3] = {0, k, p->w - k}, sw[3] = {k, p->w - 2 * k, k};
  const int sy[3] = {0, k, p->h - k}, sh[3] = {k, p->h - 2 * k, k};
  double py = y;
  for (int j = 0; j < 3; ++j) {
    double px = x;
    for (int i = 0; i < 3; ++i) {
      if (dw[i] > 0 && dh[j] > 0)
        c.sprite_part(s, 0, sx[i], sy[j], sw[i], sh[j], px, py, dw[i] / sw[i], dh[j] / sh[j],
                      tint, alpha);
      px += dw[i];
    }
    py += dh[j];
  }
}

}  // namespace

// ---------------------------------------------------------------- the end card

void EndCard::attach(const eng::Assets& assets) {
  assets_ = &assets;
  card_ = assets.sprite(eng::CardArt::kCard);
  font_ = eng::make_font(assets, assets.sprite(eng::CardArt::kFont), eng::CardArt::kGlyphs,
                         eng::CardArt::kFontSep);
}

bool EndCard::arriving() const {
  return up_ && age_ < kPopFrames;
}

void EndCard::tick() {
  if (arriving()) ++age_;
}

const eng::Image& EndCard::over(const eng::Image& frame, const eng::ViewRect& view, int scale) {
  if (!up_ || !assets_ || frame.w <= 0 || frame.h <= 0) return frame;
  if (frame.w != int(std::lround(view.w * scale)) || frame.h != int(std::lround(view.h * scale)))
    return frame;
  if (!canvas_) canvas_ = std::make_unique<eng::Canvas>(*assets_);
  eng::Canvas& c = *canvas_;
  c.begin_frame_over(frame, {0, 0, view.w, view.h}, scale);
  // The way in, as a message card's: it rises a little and fades in, the game dims behind.
  const double t = std::min(1.0, double(age_) / kPopFrames);
  const double e = 1 - (1 - t) * (1 - t) * (1 - t);
  const double alpha = 0.25 + 0.75 * e;
  const double dy = std::round((1 - e) * 10);
  c.rect(0, 0, view.w, view.h, eng::kBlack, kDim * e);
  // "Saved." large, the rest of the sentence below it.
  const std::string text = kText;
  const size_t cut = text.find(' ');
  const std::string title = text.substr(0, cut), rest = text.substr(cut + 1);
  const double title_h = eng::CardArt::kCapRows * kTitleScale;
  const double line_h = font_.valid() ? font_.line_height : 9;
  const double w = std::max(100.0, std::min<double>(kMaxWidth, std::floor(view.w) - 2 * kMargin));
  const double h = kPad + title_h + 10 + line_h + kPad;
  const double x = std::floor((view.w - w) / 2), y = std::floor((view.h - h) / 2) + dy;
  nine(c, *assets_, card_, x, y + kShadowDrop, w, h, eng::kBlack, kShadow * alpha);
  nine(c, *assets_, card_, x, y, w, h, eng::kWhite, alpha);
  if (font_.valid()) {
    eng::TextStyle st;
    st.halign = eng::HAlign::Center;
    st.color = kInk;
    st.alpha = alpha;
    c.text(font_, x + w / 2, y + kPad + title_h + 10, rest, st);
    st.xscale = st.yscale = kTitleScale;
    c.text(font_, x + w / 2, y + kPad, title, st);
  }
  return c.framebuffer();
}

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
  const double scale = pa_js_start_value("scale");
  if (scale >= 1 && scale <= 4) o.scale = int(scale);
  return o;
}

WebPage::WebPage(const StartOptions& o)
    : storage_(kSaveFolder), css_w_(o.css_w), css_h_(o.css_h), dpr_(o.dpr), forced_scale_(o.scale) {
  if (!(dpr_ > 0) || !std::isfinite(dpr_)) dpr_ = 1;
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

int WebPage::render_scale() const {
  if (forced_scale_ > 0) return forced_scale_;
  // The view of the last frame: the display set-up of the first decides it.
  const desktop::Size view = view_.w > 0 ? to_size(view_.w, view_.h) : desktop::Size{304, 406};
  return desktop::render_scale_for(view,
                                   desktop::fit_size(view, to_size(css_w_ * dpr_, css_h_ * dpr_)));
}

void WebPage::present(const eng::ShownFrame& f) {
  sync_out();
  if (f.pixels.w <= 0 || f.pixels.h <= 0) return;
  view_ = f.view;
  frame_w_ = f.pixels.w;
  frame_h_ = f.pixels.h;
  const eng::Image& px = end_card_.over(f.pixels, f.view, f.scale);
  const desktop::Placement p = placement();
  pa_js_present(px.px.data(), px.w, px.h, p.rect.w / dpr_, p.rect.h / dpr_, p.smooth ? 1 : 0);
}

desktop::Placement WebPage::placement() const {
  return desktop::place_frame(to_size(view_.w, view_.h), {frame_w_, frame_h_},
                              to_size(css_w_ * dpr_, css_h_ * dpr_));
}

void WebPage::fit() {
  if (frame_w_ <= 0) return;
  const desktop::Placement p = placement();
  pa_js_fit(p.rect.w / dpr_, p.rect.h / dpr_, p.smooth ? 1 : 0);
}

void WebPage::game_ended() {
  sync_out();
  if (end_card_.up()) return;
  end_card_.show();
  pa_js_ended(EndCard::kText);
}

void WebPage::set_screen(double css_w, double css_h, double dpr) {
  platform_.display = display_for(css_w, css_h, dpr);
  if (css_w > 0 && css_h > 0 && std::isfinite(css_w) && std::isfinite(css_h)) {
    css_w_ = css_w;
    css_h_ = css_h;
  }
  if (dpr > 0 && std::isfinite(dpr)) dpr_ = dpr;
  fit();
}

void run(WebPage& page, eng::Host& host) {
  g_page = &page;
  g_host = &host;
  page.attach(host.world().assets());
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

// Stops the game for good, saving nothing more (the save folder is about to be replaced); the
// end card comes up over the last frame.
EMSCRIPTEN_KEEPALIVE void pa_halt() {
  if (!web::g_host || !web::g_page || web::g_host->over()) return;
  web::g_host->halt();
  web::g_page->game_ended();
  web::g_host->present();
}

}  // extern "C"
