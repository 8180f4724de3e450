// A player's first moments through farmsim itself: the splash, the farm opening centred, the
// field panned with a finger, and the developer keys that restart and end the game.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs farmsim with the script; returns the JSON answers, one per line.
std::vector<nlohmann::json> farmsim(const std::string& args, const std::string& script, int* code) {
  const std::string path = ::testing::TempDir() + "core_startup_script.txt";
  std::ofstream(path) << script;
  const std::string cmd = std::string(PA_FARMSIM) + " " + args + " --script " + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  *code = WEXITSTATUS(pclose(p));
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line;
    answers.push_back(j);
  }
  return answers;
}

fs::path fresh_dir(const char* name) {
  fs::path d = fs::path(::testing::TempDir()) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(Startup, SplashThenACentredFarmThatPansUnderTheFinger) {
  const fs::path dir = fresh_dir("core_startup_pan");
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
  EXPECT_EQ(a[2]["drag_speedx"].get<double>() == 0 || x < 1374 - 304, true);
}

TEST(Startup, RestartBeginsAgainAndEscapeEndsTheGameWithItsSaveWritten) {
  const fs::path dir = fresh_dir("core_startup_keys");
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
  for (const char* f : {"objects.sav", "objects2.sav", "variables.ini"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;
}

}  // namespace
