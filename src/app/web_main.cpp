// pocket-acres in the browser. The page (page.js) mounts the save folder, reads it in from
// IndexedDB, and only then lets main run; from there it hands the game its events through the
// functions below.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/inspect.h"
#include "engine/fields.h"
#include "engine/world.h"
#include "game/core/state.h"
#include "platform/web/web_platform.h"

namespace {

web::WebGame* g_game = nullptr;  // lives as long as the page
std::string g_answer;            // the last query's text, read by the page right away

// clang-format off
EM_JS(double, pa_page_value, (const char* name), { return paPage.startValue(UTF8ToString(name)); });
// clang-format on

EM_BOOL on_animation_frame(double time_ms, void*) {
  if (!g_game) return EM_FALSE;
  g_game->animation_frame(time_ms);
  return g_game->stopped() ? EM_FALSE : EM_TRUE;
}

using app::Json;

Json entities_json(const char* kind) {
  if (!g_game) return Json::array();
  return app::entities_json(g_game->world(), kind ? kind : "");
}

const char* answer(const Json& j) {
  g_answer = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  return g_answer.c_str();
}

}  // namespace

extern "C" {

// The game-wide fields, as farmsim's `state` gives them, plus the plants and what the page
// needs to find things on the screen (the display the game was started with).
EMSCRIPTEN_KEEPALIVE const char* pa_state_json() {
  if (!g_game) return answer(nullptr);
  eng::World& w = g_game->world();
  Json j = app::state_json(w);
  const eng::DisplayInfo& d = g_game->start_display();
  j["display"] = {{"width", d.width},
                  {"height", d.height},
                  {"type", d.type == eng::PlatformType::Phone ? "phone" : "desktop"}};
  j["render_scale"] = w.render_scale();
  j["audio_render"] = w.audio_render;
  j["plants"] = entities_json("oFood");
  return answer(j);
}

EMSCRIPTEN_KEEPALIVE const char* pa_entities_json(const char* kind) {
  return answer(entities_json(kind));
}

EMSCRIPTEN_KEEPALIVE void pa_pointer(int type, double fx, double fy, int inside) {
  if (g_game && type >= 0 && type <= int(web::PointerEvent::MiddlePress))
    g_game->pointer(web::PointerEvent(type), fx, fy, inside != 0);
}

EMSCRIPTEN_KEEPALIVE void pa_key(int code) {
  if (g_game) g_game->key(code);
}

EMSCRIPTEN_KEEPALIVE void pa_suspend() {
  if (g_game) g_game->suspend();
}

EMSCRIPTEN_KEEPALIVE void pa_resume() {
  if (g_game) g_game->resume();
}

EMSCRIPTEN_KEEPALIVE void pa_screen(double css_w, double css_h, double dpr) {
  if (g_game) g_game->set_screen(css_w, css_h, dpr);
}

EMSCRIPTEN_KEEPALIVE void pa_network(int connected) {
  if (g_game) g_game->set_network(connected != 0);
}

EMSCRIPTEN_KEEPALIVE void pa_audio_running(int running) {
  if (g_game) g_game->set_audio_running(running != 0);
}

// The sound card's side: mono samples at the mixer's rate; silence for what the mixer lacks.
EMSCRIPTEN_KEEPALIVE int pa_audio_pull(float* out, int count) {
  if (!g_game) return 0;
  return g_game->world().audio().pull(out, count);
}

EMSCRIPTEN_KEEPALIVE void pa_halt() {
  if (g_game) g_game->halt();
}

EMSCRIPTEN_KEEPALIVE void pa_answer(int id, int yes) {
  if (g_game) g_game->answer(id, yes != 0);
}

}  // extern "C"

int main() {
  web::StartOptions o;
  o.css_w = pa_page_value("width");
  o.css_h = pa_page_value("height");
  o.dpr = pa_page_value("dpr");
  o.seed = uint64_t(pa_page_value("seed"));
  double scale = pa_page_value("scale");
  if (scale >= 1 && scale <= 4) o.scale = int(scale);
  // Owned by the page for as long as it is open; a page is never torn down from inside.
  g_game = new web::WebGame(o);
  emscripten_request_animation_frame_loop(&on_animation_frame, nullptr);
  return 0;
}
