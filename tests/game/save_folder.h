#pragma once
// Save folders for tests: a fresh temp folder per test and process, and the plants and plots
// files written from JSON records with their trailing zero byte, as the game writes them.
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

// A tomato plant on the upper starting plot, as the plants file keeps it. `fields` overrides
// any member (a level, the food inside, a limit).
inline nlohmann::json tomato_record(const nlohmann::json& fields = nlohmann::json::object()) {
  nlohmann::json r = {{"obj", "oTomato"},
                      {"x", 672},
                      {"y", 192},
                      {"image_index", 0},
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

// A farm past the tutorial: the plants (one record or an array of them) on their plots. No
// settings file, so everything else starts as on a new game.
inline void write_farm(const fs::path& dir, const nlohmann::json& plants,
                       const nlohmann::json& plots = starting_plots()) {
  const nlohmann::json list = plants.is_array() ? plants : nlohmann::json::array({plants});
  write_file(dir / "objects.sav", save_text(list));
  write_file(dir / "objects2.sav", save_text(plots));
}

// One level-1 tomato holding a unit of food on the upper-left of four plots.
inline void write_square_farm(const fs::path& dir) {
  write_farm(dir, tomato_record({{"image_index", 2}, {"foodinside", 1}}), square_of_plots());
}

// The same through a platform's storage, for a game run in-process.
inline void write_farm(eng::Storage& s, const nlohmann::json& plants,
                       const nlohmann::json& plots = starting_plots()) {
  const nlohmann::json list = plants.is_array() ? plants : nlohmann::json::array({plants});
  s.write_atomic("objects.sav", save_text(list));
  s.write_atomic("objects2.sav", save_text(plots));
}

}  // namespace testing_game
