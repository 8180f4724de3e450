#pragma once
// The browser: the host's frames on a <canvas>, pointer and keys from the page, sound through
// WebAudio, the save folder on IndexedDB, and the page going away as the background signal.
// The canvas is fitted to the page by the desktop window's rule (platform/sdl/fit.h), in device
// pixels. Messages and questions are cards the host draws over the frame: the browser's own
// alert and confirm boxes would stop the frame loop and the storage sync, and look like a broken
// page on a phone.
// The page's own script (page.js) owns the DOM; this side hands what the page reports to the
// host, which runs the game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ad_standin.h"
#include "engine/file_storage.h"
#include "engine/host.h"
#include "engine/modal.h"
#include "engine/platform.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "platform/sdl/fit.h"

namespace web {

// Where IndexedDB is mounted; the page mounts it and reads it in before the game starts.
inline constexpr const char* kSaveFolder = "/save";

// The display the game is told about for a page of css_w x css_h CSS pixels at `dpr` device
// pixels per CSS pixel. A page wider than tall is a desktop browser and takes the desktop
// build's display; anything else is a phone held upright, measured in real device pixels.
eng::DisplayInfo display_for(double css_w, double css_h, double dpr);

// The save folder, with every change handed on to IndexedDB. Files are written synchronously
// into the in-memory file system inside the frame; the copy to IndexedDB is asynchronous and is
// started once the frame is over (`take_dirty`), never halfway through a save of three files.
class SyncedStorage : public eng::Storage {
 public:
  explicit SyncedStorage(std::string folder) : files_(std::move(folder)) {}
  std::optional<std::string> read(const std::string& name) override { return files_.read(name); }
  bool write_atomic(const std::string& name, const std::string& data) override {
    return changed(files_.write_atomic(name, data));
  }
  bool exists(const std::string& name) override { return files_.exists(name); }
  bool remove(const std::string& name) override { return changed(files_.remove(name)); }
  bool rename(const std::string& from, const std::string& to) override {
    return changed(files_.rename(from, to));
  }
  // True once after any change since the last call.
  bool take_dirty() {
    bool d = dirty_;
    dirty_ = false;
    return d;
  }

 private:
  bool changed(bool ok) {
    if (ok) dirty_ = true;
    return ok;
  }
  eng::FileStorage files_;
  bool dirty_ = false;
};

class SystemClock : public eng::Clock {
 public:
  double now() override;
};

struct StartOptions {
  double css_w = 390, css_h = 844, dpr = 1;
  uint64_t seed = 1;
  // The frame is rendered at scale x the view size; 0: as the page's device pixels ask, by the
  // desktop window's rule (platform/sdl/fit.h), chosen again when the page changes size.
  int scale = 0;
};

// The card the page keeps up once the game has ended (Escape): the last frame dimmed under a
// card in the style of the message cards (engine/modal.h, its pictures and font), until the
// tap that reloads the page.
class EndCard {
 public:
  static constexpr const char* kText = "Saved. Tap to play again.";
  void attach(const eng::Assets& assets);
  void show() {
    up_ = true;
    age_ = 0;
  }
  bool up() const { return up_; }
  // Still on its way in: it wants frames.
  bool arriving() const;
  void tick();
  // The frame with the card over it (the frame itself while no card is up).
  const eng::Image& over(const eng::Image& frame, const eng::ViewRect& view, int scale);

 private:
  const eng::Assets* assets_ = nullptr;
  std::unique_ptr<eng::Canvas> canvas_;
  eng::Font font_;
  eng::SpriteId card_ = 0;
  bool up_ = false;
  int age_ = 0;
};

// What the page says about itself at the start (the page's size, `?seed=`, `?scale=`).
StartOptions start_options();

// The page, as the game's platform and as the host's frontend. One per page.
class WebPage : public eng::Frontend {
 public:
  explicit WebPage(const StartOptions& o);
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  eng::Platform& platform() { return platform_; }
  const eng::DisplayInfo& start_display() const { return start_display_; }
  // The game's pictures, for the card after the end.
  void attach(const eng::Assets& assets) { end_card_.attach(assets); }

  // Shows the frame on the canvas, fitted to the page as the desktop window fits it, after
  // handing the save folder's changes to IndexedDB.
  void present(const eng::ShownFrame& frame) override;
  // The game has ended or was stopped: the save goes out, and the end card comes up.
  void game_ended() override;
  eng::AdStandin* ad_standin() override { return &ads_; }
  eng::Modal* modal() override { return &dialogs_; }
  const eng::Modal& dialogs() const { return dialogs_; }
  // A hidden page gets no animation frames.
  bool frames_stop_in_background() const override { return true; }

  // The page's size now: the frame is fitted to it at once, the next frames are drawn at the
  // scale it asks, and the display set-up reads it at the next restart.
  void set_screen(double css_w, double css_h, double dpr);
  void set_network(bool connected) { platform_.network_connected = connected; }
  // The scale to draw the next frames at.
  int render_scale() const;
  EndCard& end_card() { return end_card_; }

 private:
  void sync_out();
  // Where the last frame lies on the page now, in device pixels; and the canvas put there.
  desktop::Placement placement() const;
  void fit();

  SystemClock clock_;
  SyncedStorage storage_;
  eng::AdStandin ads_;
  eng::Modal dialogs_;
  eng::Platform platform_;
  eng::DisplayInfo start_display_;
  double css_w_, css_h_, dpr_;  // the page now
  int forced_scale_;            // 0: none
  eng::ViewRect view_;          // the last frame's, and its size in pixels
  int frame_w_ = 0, frame_h_ = 0;
  EndCard end_card_;
};

// Hands the page's events to `host` from now on and runs it on the browser's animation frames.
// Both live as long as the page; a page is never torn down from inside.
void run(WebPage& page, eng::Host& host);

}  // namespace web
