#pragma once
// What must hold of a farm whatever happened to it (a damaged file, a hostile script, a long
// random game): every number finite, every saved value within its range, one customer per slot,
// bounded numbers of entities, timers and tweens, and save files that load back as they were
// written. The fuzzers, the corpus replay and the soak share these checks; each returns the
// problems found, one line each, and nothing when the farm is sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/sim.h"
#include "engine/world.h"

namespace farmcheck {

using Problems = std::vector<std::string>;

// The three save files as the game writes them.
struct SaveFiles {
  std::string plants, plots, settings;
  bool operator==(const SaveFiles&) const = default;
};

// The golden farm of tests/golden/farm_save: a real save of a game in progress.
const SaveFiles& golden_farm();

// A game over `files` whose farm has just loaded at the moment `load_now` (days); the splash is
// skipped, nothing else. `files` members left empty are no file.
std::unique_ptr<sim::Simulator> load_game(const SaveFiles& files, double load_now, uint64_t seed = 1);
// Runs frames until the farm room has begun, skipping the splash.
void to_farm(sim::Simulator& s);

// Whether the game kept a file aside ("NAME.bad-N") as it loaded.
bool kept_aside(sim::Simulator& s);

// The files the farm would be saved to now, with `timesaved` as the moment of writing. Written
// through the save functions into memory (the first-run tutorial does not hold them back).
SaveFiles save_files(eng::World& w, double timesaved);

// No NaN or infinity in any field of the game-wide record or of any entity.
Problems non_finite(eng::World& w);
// Every saved value within its range (the record tables' own), every plant and plot within
// its own and in the room. During play the food a time-away credit puts into a plant may pass
// its range until the plant's next step cuts it back to the limit; `playing` allows that.
Problems out_of_range(eng::World& w, bool playing = false);
// A plant holds a credit its next step cuts back (see above): files saved now differ from the
// ones its farm saves a frame later.
bool credit_pending(eng::World& w);
// One customer per slot; entities, timers and tweens within bounds a farm never passes.
Problems live_bounds(eng::World& w);
// The farm saved and loaded into a fresh game: the loaded farm is within its ranges, holds every
// plant and plot saved (or kept the file aside), and saves to the same files again. With
// `exact`, the first files must come back too; without (a farm a script may have set out of its
// ranges), the loaded farm's own files must.
Problems round_trip(eng::World& w, bool exact = true);

// The line where two texts first differ, for a report.
std::string first_difference(const std::string& a, const std::string& b);

}  // namespace farmcheck
