// pocket-acres in the browser. The page (page.js) mounts the save folder, reads it in from
// IndexedDB, and only then lets main run: the game is built over the page and handed to the
// host, which the page's events drive from then on (platform/web). What is left here are the
// page's test queries about the game.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/game_app.h"
#include "app/inspect.h"
#include "engine/host.h"
#include "engine/world.h"
#include "platform/web/web_platform.h"

namespace {

// All three live as long as the page; a page is never torn down from inside.
web::WebPage* g_page = nullptr;
app::GameApp* g_game = nullptr;
std::string g_answer;  // the last query's text, read by the page right away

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

// The game-wide fields, as farmsim's `state` gives them (the cards included), plus the plants
// and what the page needs to find things on the screen (the display the game was started with).
EMSCRIPTEN_KEEPALIVE const char* pa_state_json() {
  if (!g_game) return answer(nullptr);
  eng::World& w = g_game->world();
  Json j = app::state_json(w);
  const eng::DisplayInfo& d = g_page->start_display();
  j["display"] = {{"width", d.width},
                  {"height", d.height},
                  {"type", d.type == eng::PlatformType::Phone ? "phone" : "desktop"}};
  j["render_scale"] = w.render_scale();
  j["audio_render"] = w.audio_render;
  j["plants"] = entities_json("oFood");
  app::add_dialogs_json(j, g_page->dialogs(), w.view());
  if (const eng::AdStandin* ads = g_page->ad_standin()) app::add_advert_json(j, *ads, w.view());
  return answer(j);
}

EMSCRIPTEN_KEEPALIVE const char* pa_entities_json(const char* kind) {
  return answer(entities_json(kind));
}

}  // extern "C"

int main() {
  const web::StartOptions o = web::start_options();
  g_page = new web::WebPage(o);
  g_game = new app::GameApp(g_page->platform(), o.seed);
  g_game->world().set_render_scale(g_page->render_scale());  // and again before every frame
  web::run(*g_page, *new eng::Host(g_game->world(), *g_page));
  return 0;
}
