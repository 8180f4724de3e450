#pragma once
// The platform for scripts and tests: a settable clock, a save folder (or memory), the advert
// stand-in in its scripted mode, and the card dialogs: recorded for the script to answer, or
// shown as cards the script taps, as the player's are.
#include <memory>
#include <optional>
#include <string>

#include "engine/ad_standin.h"
#include "engine/file_storage.h"
#include "engine/host.h"
#include "engine/modal.h"
#include "engine/platform.h"

namespace headless {

// Starts at a given date-time and moves only when told: by a frame's time after every frame the
// host runs, and by what a script adds.
class ManualClock : public eng::Clock {
 public:
  explicit ManualClock(double start) : now_(start) {}
  double now() override { return now_; }
  void add_seconds(double s) { now_ += s / 86400.0; }
  void set(double days) { now_ = days; }

 private:
  double now_;
};

struct Options {
  std::optional<std::string> save_dir;  // memory when none
  eng::StorageFault fault = eng::StorageFault::None;
  double now = 0;
  int display_w = 2048, display_h = 2732;
  bool display_given = false;  // a real screen size: the view follows it
  // Messages and questions as cards over the frame that take the pointer, as on the desktop
  // and in the browser; otherwise they are only recorded. The advert stand-in likewise: with
  // cards, its banner (which then takes its room) and its advert cards are drawn and its cards
  // take the pointer; otherwise adverts are only counted.
  bool cards = false;
};

// As a frontend it shows nothing (a screenshot draws the frame when it is asked for); its clock
// moves one frame's time with every frame.
class HeadlessPlatform : public eng::Frontend {
 public:
  explicit HeadlessPlatform(const Options& o);
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  void present(const eng::ShownFrame&) override {}
  void frame_ran() override { clock_.add_seconds(1.0 / eng::World::kFps); }
  eng::AdStandin* ad_standin() override { return &ads_; }
  eng::Modal* modal() override { return &dialogs_; }

  eng::Platform& platform() { return platform_; }
  ManualClock& clock() { return clock_; }
  eng::Modal& dialogs() { return dialogs_; }
  eng::AdStandin& ads() { return ads_; }
  eng::Storage& storage() { return *storage_; }

 private:
  ManualClock clock_;
  std::unique_ptr<eng::Storage> storage_;
  eng::Modal dialogs_;
  eng::AdStandin ads_;
  eng::Platform platform_;
};

}  // namespace headless
