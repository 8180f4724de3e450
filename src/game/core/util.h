#pragma once
// Small helpers every subsystem uses: sounds by handle, the lookups by name that tools and tests
// use (the rules reach pictures and sounds through media.h), and the intent calls: what one kind
// asks of another, each in one named call instead of writing the other kind's fields.
#include <string_view>

#include "engine/world.h"
#include "game/core/media.h"

namespace game {

// Starts a sound; the handle 0 (a sound the art lacks) plays nothing.
void play_sound(eng::World& w, eng::SoundId s, bool loop = false);
void stop_sound(eng::World& w, eng::SoundId s);
bool sound_playing(const eng::World& w, eng::SoundId s);

// The same by name, for tools and tests.
eng::SpriteId spr(const eng::World& w, std::string_view name);  // 0 when the art has none
void play_sound(eng::World& w, std::string_view name, bool loop = false);
void stop_sound(eng::World& w, std::string_view name);
bool sound_playing(const eng::World& w, std::string_view name);

// ---- intents

// The save request: both save timers of the save controller set to 1 frame, so all three files
// are written in the next frame.
void request_save(eng::World& w);
// New plots ask for the plots file 180 frames later (each request starts the count afresh).
void request_plots_save(eng::World& w);
// Writes the three save files at once, in this frame (as the save controller's own save does).
void save_now(eng::World& w);
// A sale (or a customer refresh) as the farm controller notices it: `madesale` is 1, and the
// controller's timer 3 clears it again `oCont::kSaleMemory` frames from now.
void notice_sale(eng::World& w);
// Dims the farm behind a panel or pop-up (the dimming overlay's `shade` 1), or lets it go (0).
void dim_farm(eng::World& w, bool on);
// Clears `open` of every menu button, so the buttons' mirroring closes their panels.
void close_menus(eng::World& w);
// A rewarded video has closed: the advert loader asks for the next one in the next frame (its
// timer 0 set to 1; its 240-frame rhythm goes on from there).
void request_rewarded_video(eng::World& w);
// An unlock page has closed: the advert loader shows the interstitial in the next frame (its
// timer 3 set to 1).
void request_interstitial(eng::World& w);

}  // namespace game
