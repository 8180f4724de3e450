#pragma once
// Small helpers every subsystem uses: pictures and sounds by name, and the save requests.
#include <string_view>

#include "engine/world.h"

namespace game {

// The picture of that name (0 when the art has none, which draws nothing).
eng::SpriteId spr(const eng::World& w, std::string_view name);
// Starts a sound by name; a name the art lacks plays nothing.
void play_sound(eng::World& w, std::string_view name, bool loop = false);
void stop_sound(eng::World& w, std::string_view name);
bool sound_playing(const eng::World& w, std::string_view name);

// The save request: both save timers of the save controller set to 1 frame, so all three files
// are written in the next frame.
void request_save(eng::World& w);
// New plots ask for the plots file 180 frames later (each request starts the count afresh).
void request_plots_save(eng::World& w);

}  // namespace game
