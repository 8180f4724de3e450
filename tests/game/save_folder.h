#pragma once
// Save folders for tests: a fresh temp folder per test and process, the plants and plots files
// written from JSON records with their trailing zero byte, as the game writes them, and the one
// farm past the first-run tutorial that every suite not about the tutorial starts from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/platform.h"

namespace testing_game {

namespace fs = std::filesystem;

// A fresh folder under the test's temp folder: ctest runs tests side by side, so the name holds
// the tag, the test's name and the process id.
inline fs::path temp_folder(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path d =
      fs::path(::testing::TempDir()) / (tag + "_" + info->name() + "_" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

inline void write_file(const fs::path& p, const std::string& data) {
  std::ofstream(p, std::ios::binary) << data;
}

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A tomato plant on the upper starting plot, as the plants file keeps it: level 1, just
// harvested. `fields` overrides any member (a level, the food inside, a limit).
inline nlohmann::json tomato_record(const nlohmann::json& fields = nlohmann::json::object()) {
  nlohmann::json r = {{"obj", "oTomato"},
                      {"x", 672},
                      {"y", 192},
                      {"image_index", 2},
                      {"creation", 0},
                      {"level", 1},
                      {"levelmax", 9},
                      {"growtime", 120},
                      {"foodlimit", 1},
                      {"foodinside", 0},
                      {"foodcreatetime", 600},
                      {"foodcreateammount", 1}};
  r.update(fields);
  return r;
}

inline nlohmann::json plot_record(const char* obj, int x, int y, int image_index) {
  return {{"obj", obj}, {"x", x}, {"y", y}, {"image_index", image_index}};
}

// The two starting plots: the upper one planted, the lower one empty.
inline nlohmann::json starting_plots() {
  return nlohmann::json::array(
      {plot_record("oSoil", 672, 192, 0), plot_record("oSoilempty", 672, 224, 1)});
}

// Four plots in a square, the upper-left one planted.
inline nlohmann::json square_of_plots() {
  nlohmann::json plots = nlohmann::json::array();
  for (auto [x, y] : {std::pair{672, 192}, {672, 224}, {704, 192}, {704, 224}})
    plots.push_back(plot_record(x == 672 && y == 192 ? "oSoil" : "oSoilempty", x, y, 1));
  return plots;
}

// A save file's text: the records under "ROOT", then the zero byte.
inline std::string save_text(const nlohmann::json& records) {
  return nlohmann::json{{"ROOT", records}}.dump() + std::string(1, '\0');
}

// The farm every test starts from unless it is about the first run: a farm past the tutorial,
// as its save folder holds it. The tutorial removes itself when plants were loaded (the game's
// own way past it), so the plants file holds at least one plant; by default the tomato of
// `tomato_record` on the upper of the two starting plots. Without a settings file every
// game-wide field starts as on a new game.
struct SavedFarm {
  nlohmann::json plants = nlohmann::json::array({tomato_record()});
  nlohmann::json plots = starting_plots();
  std::string settings;  // the settings file's text; empty: there is none

  // The same farm with other plants (one record or an array of them).
  SavedFarm with_plants(const nlohmann::json& p) const {
    SavedFarm f = *this;
    f.plants = p.is_array() ? p : nlohmann::json::array({p});
    return f;
  }
  SavedFarm with_plots(const nlohmann::json& p) const {
    SavedFarm f = *this;
    f.plots = p;
    return f;
  }
  SavedFarm with_settings(const std::string& ini) const {
    SavedFarm f = *this;
    f.settings = ini;
    return f;
  }
};

// One level-1 tomato holding a unit of food on the upper-left of four plots: room to buy two
// seedlings beside it.
inline SavedFarm square_farm() {
  return SavedFarm{}.with_plants(tomato_record({{"foodinside", 1}})).with_plots(square_of_plots());
}

// Writes the farm's files through a platform's storage (a game run in-process). A test may hand
// the game a folder that cannot be written on purpose; the game then starts as a new one.
inline void write_saved_farm(eng::Storage& s, const SavedFarm& f = {}) {
  EXPECT_FALSE(f.plants.empty()) << "a farm past the tutorial holds a plant";
  s.write_atomic("objects.sav", save_text(f.plants));
  s.write_atomic("objects2.sav", save_text(f.plots));
  if (!f.settings.empty()) s.write_atomic("variables.ini", f.settings);
}

// The same as files in a folder (for farmsim's --save-dir).
inline void write_saved_farm(const fs::path& dir, const SavedFarm& f = {}) {
  EXPECT_FALSE(f.plants.empty()) << "a farm past the tutorial holds a plant";
  write_file(dir / "objects.sav", save_text(f.plants));
  write_file(dir / "objects2.sav", save_text(f.plots));
  if (!f.settings.empty()) write_file(dir / "variables.ini", f.settings);
}

// A fresh temp folder holding the farm.
inline fs::path saved_farm_folder(const std::string& tag, const SavedFarm& f = {}) {
  const fs::path dir = temp_folder(tag);
  write_saved_farm(dir, f);
  return dir;
}

}  // namespace testing_game
