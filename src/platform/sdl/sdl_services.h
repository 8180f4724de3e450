#pragma once
// What the desktop offers the game besides the window: the clock, the save folder, message
// boxes and the advert stand-in.
#include <deque>
#include <string>

#include "engine/ad_standin.h"
#include "engine/file_storage.h"
#include "engine/platform.h"

struct SDL_Window;

namespace eng {
class Host;
}

namespace desktop {

class SystemClock : public eng::Clock {
 public:
  double now() override;
};

// Message boxes block until the player answers, so they are not opened inside a frame: what
// the game says or asks during a frame is kept and shown once the frame is on the screen
// (`show_pending`), in the order it was asked. The answer to a question then goes to the host,
// which hands it to the game in the next frame.
class SdlDialogs : public eng::Dialogs {
 public:
  void message(const std::string& text) override;
  int ask(const std::string& text) override;

  bool pending() const { return !queue_.empty(); }
  // Shows every waiting box over `parent` (may be null) and gives the answers to `host`.
  // A box that cannot be shown at all answers a question with "0": a question the player
  // never saw is never taken as a yes.
  void show_pending(SDL_Window* parent, eng::Host& host);

 private:
  struct Box {
    bool question;
    std::string text;
    int id;
  };
  std::deque<Box> queue_;
  int next_id_ = 1;
};

class Services {
 public:
  explicit Services(const std::string& save_folder);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  eng::Platform& platform() { return platform_; }
  eng::AdStandin& ads() { return ads_; }
  SdlDialogs& dialogs() { return dialogs_; }
  const std::string& save_folder() const { return storage_.folder(); }

 private:
  SystemClock clock_;
  eng::FileStorage storage_;
  eng::AdStandin ads_;
  SdlDialogs dialogs_;
  eng::Platform platform_;
};

}  // namespace desktop
