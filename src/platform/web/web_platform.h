#pragma once
// The browser game: the world's frames on a <canvas>, pointer and keys from the page, sound
// through WebAudio, the save folder on IndexedDB, and the page going away as the suspend notice.
// The page's own script (page.js) owns the DOM; this side owns the game and its clock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ad_standin.h"
#include "engine/file_storage.h"
#include "engine/platform.h"

namespace eng {
class World;
}
namespace app {
class GameApp;
}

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

// The browser's own boxes. They block the page, so they are opened after the frame that asked
// (from a zero-delay timeout); a question's answer comes back through `answer` as an async
// event with "id" and "status".
class WebDialogs : public eng::Dialogs {
 public:
  void message(const std::string& text) override;
  int ask(const std::string& text) override;

 private:
  int next_id_ = 1;
};

struct StartOptions {
  double css_w = 390, css_h = 844, dpr = 1;
  uint64_t seed = 1;
  // The frame is rendered at scale x the view size: 2 by default, as on the desktop, so text
  // drawn below its full size keeps its strokes on the screen.
  int scale = 2;
};

// Pointer events from the page, in fractions of the shown canvas (0..1 across it).
enum class PointerEvent { Press, Move, Release, RightPress, MiddlePress };

// The running game. One per page.
class WebGame {
 public:
  explicit WebGame(const StartOptions& o);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  eng::World& world();
  const eng::DisplayInfo& start_display() const { return start_display_; }

  // One animation frame of the browser at `time_ms`: runs the game frames that are due on the
  // fixed 60-per-second clock and shows the last one.
  void animation_frame(double time_ms);
  // `inside` tells whether the point lies on the canvas rather than on the bars around it.
  void pointer(PointerEvent e, double fx, double fy, bool inside);
  void key(int code);
  // The page is going to the background (hidden or being closed): the game hears the notice and
  // gets one frame at once to save in, since a hidden page gets no more animation frames.
  void suspend();
  // The page is back: the time spent away is not made up for with a burst of frames.
  void resume();
  // The page's size now; the display set-up reads it at the next restart.
  void set_screen(double css_w, double css_h, double dpr);
  void set_network(bool connected) { platform_.network_connected = connected; }
  void set_audio_running(bool running);
  void answer(int id, bool yes);
  // Stops the game for good, saving nothing more (the save folder is about to be replaced).
  void halt() { ended_ = true; }
  // The game has ended or was halted: no more frames will run.
  bool stopped() const { return ended_; }

 private:
  void frame();
  void present();
  void after_frames();

  SystemClock clock_;
  SyncedStorage storage_;
  eng::AdStandin ads_;
  WebDialogs dialogs_;
  eng::Platform platform_;
  eng::DisplayInfo start_display_;
  std::unique_ptr<app::GameApp> app_;
  double acc_ = 0, last_ms_ = -1;
  bool started_ = false, held_ = false, ended_ = false;
};

}  // namespace web
