#include "fuzz/fuzz_body.h"

#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/farm/food.h"
#include "game/farm/soil.h"

namespace farmfuzz {

namespace {

// The golden farm was saved on 15 June 2026 at 10:30; it loads two days later, so the time away
// runs through every plant's production.
constexpr double kLoadNow = 46190.5;

// A script runs at most this many frames, so an input costs a moment whatever it asks.
constexpr long long kScriptFrames = 900;
constexpr int kScriptLines = 400;

void append(farmcheck::Problems& to, farmcheck::Problems more, const char* when) {
  for (std::string& p : more) to.push_back(std::string(when) + ": " + p);
}

// Plays the script's lines as farmsim would, except that a bad line does not end the script
// (nothing of the game changes for it), pictures are not written, and the frames are budgeted.
void play_script(sim::Simulator& s, std::string_view data) {
  std::istringstream in{std::string(data)};
  std::ostringstream out;
  std::string line;
  long long frames = kScriptFrames;
  for (int n = 0; n < kScriptLines && !s.quit() && std::getline(in, line); ++n) {
    std::istringstream words(line);
    std::string cmd, arg;
    words >> cmd >> arg;
    if (cmd == "screenshot") continue;
    if (cmd == "frames") {
      char* end = nullptr;
      const long long f = std::strtoll(arg.c_str(), &end, 10);
      if (f > frames) continue;
      if (f > 0) frames -= f;
    }
    if (cmd == "tap" || cmd == "vtap") {
      if (frames < 2) continue;
      frames -= 2;
    }
    std::string error;
    s.run_line(line, out, error);
    out.str("");
  }
}

}  // namespace

const char* target_name(Target t) {
  switch (t) {
    case Target::plants: return "plants";
    case Target::plots: return "plots";
    case Target::settings: return "settings";
    case Target::script: return "script";
  }
  return "";
}

std::optional<Target> target_named(std::string_view name) {
  for (Target t : {Target::plants, Target::plots, Target::settings, Target::script})
    if (name == target_name(t)) return t;
  return std::nullopt;
}

farmcheck::Problems run_input(Target t, std::string_view data) {
  farmcheck::SaveFiles files = farmcheck::golden_farm();
  if (t == Target::plants) files.plants = data;
  if (t == Target::plots) files.plots = data;
  if (t == Target::settings) files.settings = data;
  // An empty input stands for a missing file.
  std::unique_ptr<sim::Simulator> s = farmcheck::load_game(files, kLoadNow);
  eng::World& w = s->world();
  farmcheck::Problems out;
  if (t == Target::plants || t == Target::plots) {
    // Every record of a file in the save format comes back, or the file is kept aside.
    const nlohmann::json doc = nlohmann::json::parse(data.substr(0, data.find('\0')), nullptr, false);
    if (doc.is_object() && doc.contains("ROOT") && doc["ROOT"].is_array()) {
      const size_t records = doc["ROOT"].size();
      const size_t loaded = size_t(t == Target::plants ? w.count<game::oFood>() : w.count<game::oSoil>());
      if (loaded != records && !farmcheck::kept_aside(*s))
        out.push_back("loaded: " + std::to_string(loaded) + " of " + std::to_string(records) +
                      " records, nothing kept aside");
    }
  }
  if (t != Target::script) {
    append(out, farmcheck::non_finite(w), "loaded");
    append(out, farmcheck::out_of_range(w), "loaded");
    // The first frames count the time away into the plants.
    s->frames(3);
    append(out, farmcheck::non_finite(w), "played");
    append(out, farmcheck::out_of_range(w, true), "played");
    if (farmcheck::credit_pending(w)) s->frames(1);
    append(out, farmcheck::round_trip(w, true), "saved");
  } else {
    play_script(*s, data);
    append(out, farmcheck::non_finite(w), "played");
    append(out, farmcheck::round_trip(w, false), "saved");
  }
  return out;
}

}  // namespace farmfuzz
