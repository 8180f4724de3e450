#pragma once
// The browser: the host's frames on a <canvas>, pointer and keys from the page, sound through
// WebAudio, the save folder on IndexedDB, and the page going away as the background signal.
// Messages and questions are cards the host draws over the frame: the browser's own alert and
// confirm boxes would stop the frame loop and the storage sync, and look like a broken page on
// a phone.
// The page's own script (page.js) owns the DOM; this side hands what the page reports to the
// host, which runs the game.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/ad_standin.h"
#include "engine/file_storage.h"
#include "engine/host.h"
#include "engine/modal.h"
#include "engine/platform.h"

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
  // The frame is rendered at scale x the view size: 2 by default, as on the desktop, so text
  // drawn below its full size keeps its strokes on the screen.
  int scale = 2;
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

  // Shows the frame on the canvas, after handing the save folder's changes to IndexedDB.
  void present(const eng::ShownFrame& frame) override;
  void game_ended() override;
  eng::AdStandin* ad_standin() override { return &ads_; }
  eng::Modal* modal() override { return &dialogs_; }
  const eng::Modal& dialogs() const { return dialogs_; }
  // A hidden page gets no animation frames.
  bool frames_stop_in_background() const override { return true; }

  // The page's size now; the display set-up reads it at the next restart.
  void set_screen(double css_w, double css_h, double dpr);
  void set_network(bool connected) { platform_.network_connected = connected; }

 private:
  void sync_out();

  SystemClock clock_;
  SyncedStorage storage_;
  eng::AdStandin ads_;
  eng::Modal dialogs_;
  eng::Platform platform_;
  eng::DisplayInfo start_display_;
};

// Hands the page's events to `host` from now on and runs it on the browser's animation frames.
// Both live as long as the page; a page is never torn down from inside.
void run(WebPage& page, eng::Host& host);

}  // namespace web
