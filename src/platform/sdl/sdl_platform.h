#pragma once
// The desktop: an SDL2 window that shows the host's frames fitted to it (fit.h), delivers the
// mouse, touch, keys and window events to the host, plays the world's sound, and keeps the save
// folder, the clock, the message and question cards and the advert stand-in. The host runs the
// frames (and draws the cards over them).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/host.h"
#include "engine/image.h"

namespace desktop {

struct Options {
  std::string save_dir;  // empty: the usual per-user folder
  // The frame is rendered at this many times the view; 0: as the window's size asks (fit.h),
  // chosen again whenever it changes.
  int scale = 0;
  // Test aid: once this many frames have run, write the window's contents as shown (the bars
  // included) to `screenshot_file` as PNG, then close as the player would.
  int64_t screenshot_after = -1;
  std::string screenshot_file;
  // The window's icon (the taskbar, the window switcher); empty: the system's default.
  eng::Image icon;
};

class Desktop : public eng::Frontend {
 public:
  explicit Desktop(const Options& options);
  ~Desktop() override;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Opens the display and the window (hidden until the first frame is shown); false, with the
  // reason on stderr, when no display can be opened.
  bool open();
  // What the game is offered: the clock, the save folder, the stand-in, the cards.
  eng::Platform& platform();
  // Plays the host's game until the window is closed or the game ends; returns the exit code.
  int run(eng::Host& host);

  void present(const eng::ShownFrame& frame) override;
  eng::AdStandin* ad_standin() override;
  eng::Modal* modal() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
