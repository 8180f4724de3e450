#pragma once
// The desktop game: an SDL2 window that shows the world's frames, feeds it the mouse, touch and
// keys, plays its sound, and runs it at a fixed 60 frames per second.
#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

struct Options {
  std::string save_dir;          // empty: the usual per-user folder
  std::optional<uint64_t> seed;  // none: a fresh seed for every run
  // The frame is rendered at scale x the view size: 2 by default, so text drawn below its full
  // size (prices, a customer's order) keeps its strokes on screen.
  int scale = 2;
  // Test aid: once this many frames have run, write the window's contents as shown (letterbox
  // included) to `screenshot_file` as PNG, then close as the player would.
  int64_t screenshot_after = -1;
  std::string screenshot_file;
};

// Runs the game until its window is closed or the game ends; returns the exit code (1 when no
// display can be opened).
int run(const Options& options);

}  // namespace desktop
