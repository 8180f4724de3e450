// A player's first moments through farmsim itself: the splash, the farm opening centred, the
// field panned with a finger, and the developer keys that restart and end the game.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "farmsim_process.h"

namespace {

namespace fs = std::filesystem;
using testing_game::read_file;

// Runs farmsim with the script from a file; returns the JSON answers, one per line.
std::vector<nlohmann::json> farmsim(const std::string& args, const std::string& script, int* code) {
  const testing_game::FarmsimRun r =
      testing_game::run_farmsim(args, script, testing_game::ScriptFrom::file);
  *code = r.code;
  return r.answers();
}

TEST(Startup, SplashThenACentredFarmThatPansUnderTheFinger) {
  const fs::path dir = testing_game::saved_farm_folder("core_startup_pan");
  int code = 0;
  auto a = farmsim("--now 46000 --save-dir " + dir.string(),
                   "frames 100\nstate\nframes 146\nstate\nframes 20\n"
                   "vpress 200 250\nframes 1\nvmove 120 250\nframes 1\nvmove 40 250\nframes 1\n"
                   "release\nframes 120\nstate\n",
                   &code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0]["room"], "rSplash");
  EXPECT_EQ(a[1]["room"], "rFarm");
  EXPECT_EQ(a[1]["view"]["x"], 1374 / 2 - 304 / 2);
  EXPECT_EQ(a[1]["view"]["y"], 16);
  // Dragged 160 units to the left: the view followed and glided on, inside the room.
  const double x = a[2]["view"]["x"];
  EXPECT_GT(x, 535 + 160);
  EXPECT_LE(x, 1374 - 304);
  EXPECT_LT(std::abs(a[2]["drag_speedx"].get<double>()), 0.1);  // nearly stopped by friction
}

TEST(Startup, RestartBeginsAgainAndEscapeEndsTheGameWithItsSaveWritten) {
  const fs::path dir = testing_game::saved_farm_folder("core_startup_keys");
  int code = 0;
  auto a = farmsim("--now 46000 --save-dir " + dir.string(),
                   "frames 250\nkey R\nframes 1\nstate\nframes 246\nstate\nframes 5\n"
                   "key ESCAPE\nframes 1\nstate\n",
                   &code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0]["room"], "rDisplay");
  EXPECT_EQ(a[1]["room"], "rFarm");
  EXPECT_TRUE(a[2]["ended"]);
  EXPECT_TRUE(fs::exists(dir / "variables.ini"));
  EXPECT_NE(read_file(dir / "objects.sav").find("oTomato"), std::string::npos);
  EXPECT_NE(read_file(dir / "objects2.sav").find("oSoil"), std::string::npos);
}

}  // namespace
