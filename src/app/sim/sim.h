#pragma once
// farmsim: the game without a window, driven by a script of one command per line. The game runs
// in the same host as on the desktop and in the browser, a frame at a time as the script says;
// the script's pointer, key and suspend commands are the world's own input, points off the view
// included, so a script says exactly what the game hears.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/host.h"
#include "platform/headless/headless.h"

namespace sim {

struct SimOptions {
  headless::Options platform;
  uint64_t seed = 1;
  int scale = 1;
};

class Simulator {
 public:
  explicit Simulator(const SimOptions& o);

  // Runs one line. Answers (state, entities, sounds) go to `out`, one line each. A bad line
  // returns false and sets `error`; nothing of the game changes then.
  bool run_line(const std::string& line, std::ostream& out, std::string& error);
  bool quit() const { return quit_; }

  void frames(int n);
  std::string state_json();
  std::string entities_json(const std::string& kind);
  std::string sounds_json();
  bool screenshot(const std::string& path);

  eng::World& world() { return app_->world(); }
  headless::HeadlessPlatform& platform() { return *platform_; }
  eng::Host& host() { return *host_; }

 private:
  std::unique_ptr<headless::HeadlessPlatform> platform_;
  std::unique_ptr<app::GameApp> app_;
  std::unique_ptr<eng::Host> host_;
  bool quit_ = false;
};

// Reads the script line by line; returns the exit code. With `flush`, every answer is flushed.
int run_script(std::istream& in, std::ostream& out, std::ostream& err, const SimOptions& o, bool flush);

// The command line of the farmsim program.
int farmsim_main(int argc, char** argv);

}  // namespace sim
