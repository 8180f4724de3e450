#pragma once
// The platform for scripts and tests: a settable clock, a save folder (or memory), a scriptable
// advert service and question dialog.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_storage.h"
#include "engine/platform.h"

namespace headless {

// Starts at a given date-time and moves only when told (farmsim moves it 1/60 s per frame).
class ManualClock : public eng::Clock {
 public:
  explicit ManualClock(double start) : now_(start) {}
  double now() override { return now_; }
  void add_seconds(double s) { now_ += s / 86400.0; }
  void set(double days) { now_ = days; }

 private:
  double now_;
};

// Questions wait for the script's answer.
class ScriptDialogs : public eng::Dialogs {
 public:
  void message(const std::string& text) override { messages.push_back(text); }
  int ask(const std::string& text) override {
    questions.push_back(text);
    pending.push_back(next_id);
    return next_id++;
  }
  std::vector<std::string> messages, questions;
  std::vector<int> pending;  // ids of questions not answered yet, oldest first
  int next_id = 1;
};

// Adverts as a script drives them: `ad ready` / `ad notready` set what every unit reports,
// `ad watch` ends a shown video watched to the end, `ad close` closes it early. Its banner has
// height 0 unless a script sets one.
class ScriptAds : public eng::AdService {
 public:
  using Post = std::function<void(eng::AsyncEvent)>;
  void set_post(Post p) { post_ = std::move(p); }
  bool script(const std::string& cmd);
  void init(const std::string& b, const std::string& r, const std::string& i) override {
    banner_id = b;
    reward_id = r;
    interstitial_id = i;
  }
  void banner_show(bool bottom) override { banner_shown = true; banner_bottom = bottom; }
  void banner_hide() override { banner_shown = false; }
  int banner_height() override { return banner_shown ? banner_h : 0; }
  void interstitial_load() override {}
  std::string interstitial_status() override { return ready ? "Ready" : "Not Ready"; }
  void interstitial_show() override { if (ready) ++interstitials_shown; }
  void reward_load() override {}
  std::string reward_status() override { return ready ? "Ready" : "Not Ready"; }
  void reward_show() override { if (ready) showing = true; }

  std::string banner_id, reward_id, interstitial_id;
  bool ready = false, showing = false, banner_shown = false, banner_bottom = true;
  int banner_h = 0, interstitials_shown = 0;
  std::string event_id = "9817";

 private:
  void post(const std::string& type) {
    if (post_) post_({{"id", event_id}, {"type", type}});
  }
  Post post_;
};

struct Options {
  std::optional<std::string> save_dir;  // memory when none
  eng::StorageFault fault = eng::StorageFault::None;
  double now = 0;
  int display_w = 2048, display_h = 2732;
  bool display_given = false;  // a real screen size: the view follows it
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(const Options& o);
  eng::Platform& platform() { return platform_; }
  ManualClock& clock() { return clock_; }
  ScriptDialogs& dialogs() { return dialogs_; }
  ScriptAds& ads() { return ads_; }
  eng::Storage& storage() { return *storage_; }

 private:
  ManualClock clock_;
  std::unique_ptr<eng::Storage> storage_;
  ScriptDialogs dialogs_;
  ScriptAds ads_;
  eng::Platform platform_;
};

}  // namespace headless
