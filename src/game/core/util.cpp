/*
 * Passes small requests from one kind of entity to another. Apart from save_now(), which writes at
 * once, a request sets a timer or a field on the entities of the target kind, and their own code
 * does the work later; with no such entity there is nobody to act. Sounds given by name are turned
 * into handles first and then share the handle versions.
 */
#include "game/core/util.h"

#include "game/core/controller.h"
#include "game/core/effects.h"
#include "game/rewards/ads.h"
#include "game/save/saveload.h"
#include "game/ui/menus.h"

namespace game {

void play_sound(eng::World& w, eng::SoundId s, bool loop) {
  if (s) w.audio().play(s, loop);
}

void stop_sound(eng::World& w, eng::SoundId s) {
  if (s) w.audio().stop(s);
}

bool sound_playing(const eng::World& w, eng::SoundId s) { return s && w.audio().is_playing(s); }

eng::SpriteId spr(const eng::World& w, std::string_view name) { return w.assets().sprite(name); }

void play_sound(eng::World& w, std::string_view name, bool loop) {
  play_sound(w, w.assets().sound(name), loop);
}

void stop_sound(eng::World& w, std::string_view name) { stop_sound(w, w.assets().sound(name)); }

bool sound_playing(const eng::World& w, std::string_view name) {
  return sound_playing(w, w.assets().sound(name));
}

void request_save(eng::World& w) {
  for (auto& s : w.all<oSaveLoad>()) {
    s.set_timer(0, 1);
    s.set_timer(1, 1);
  }
}

void request_plots_save(eng::World& w) {
  // Sets timer 1 alone. Called after request_save() in the same frame, it moves the plots write
  // back from 1 frame to 180.
  for (auto& s : w.all<oSaveLoad>()) s.set_timer(1, 180);
}

void save_now(eng::World& w) {
  for (auto& s : w.all<oSaveLoad>()) s.save_all();
}

void notice_sale(eng::World& w) {
  gs().madesale = 1;
  for (auto& c : w.all<oCont>()) c.set_timer(3, oCont::kSaleMemory);
}

void dim_farm(eng::World& w, bool on) {
  for (auto& b : w.all<oBlackPixel>()) b.shade = on ? 1 : 0;
}

void close_menus(eng::World& w) {
  for (auto& b : w.all<oButton>()) b.open = 0;
}

void request_rewarded_video(eng::World& w) {
  for (auto& a : w.all<oAds_Load>()) a.set_timer(0, 1);
}

void request_interstitial(eng::World& w) {
  for (auto& a : w.all<oAds_Load>()) a.set_timer(3, 1);
}

}  // namespace game
