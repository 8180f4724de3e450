#include "game/core/util.h"

#include "game/save/saveload.h"

namespace game {

eng::SpriteId spr(const eng::World& w, std::string_view name) { return w.assets().sprite(name); }

void play_sound(eng::World& w, std::string_view name, bool loop) {
  if (eng::SoundId s = w.assets().sound(name)) w.audio().play(s, loop);
}

void stop_sound(eng::World& w, std::string_view name) {
  if (eng::SoundId s = w.assets().sound(name)) w.audio().stop(s);
}

bool sound_playing(const eng::World& w, std::string_view name) {
  eng::SoundId s = w.assets().sound(name);
  return s && w.audio().is_playing(s);
}

void request_save(eng::World& w) {
  for (auto& s : w.all<oSaveLoad>()) {
    s.set_timer(0, 1);
    s.set_timer(1, 1);
  }
}

void request_plots_save(eng::World& w) {
  for (auto& s : w.all<oSaveLoad>()) s.set_timer(1, 180);
}

}  // namespace game
