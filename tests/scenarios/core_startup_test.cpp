// A player's first moments through farmsim itself: the splash, the farm opening centred, the
// field panned with a finger, and the developer keys that restart and end the game.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs farmsim with the script; returns the JSON answers, one per line.
std::vector<nlohmann::json> farmsim(const std::string& args, const std::string& script, int* code) {
  // One file per test and process: ctest runs the tests side by side.
  const std::string path = ::testing::TempDir() + "core_startup_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(getpid()) + ".txt";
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

// A save folder holding one plant (past the tutorial) and its plots, but no settings file.
fs::path farm_dir(const char* name) {
  fs::path d = fs::path(::testing::TempDir()) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  const std::string plants =
      R"({"ROOT":[{"obj":"oTomato","x":672,"y":192,"image_index":0,"creation":0,"level":1,)"
      R"("levelmax":10,"growtime":0,"foodlimit":3,"foodinside":0,"foodcreatetime":600,)"
      R"("foodcreateammount":1}]})";
  const std::string plots =
      R"({"ROOT":[{"obj":"oSoil","x":672,"y":192,"image_index":0},)"
      R"({"obj":"oSoilempty","x":672,"y":224,"image_index":1}]})";
  std::ofstream(d / "objects.sav", std::ios::binary) << plants << '\0';
  std::ofstream(d / "objects2.sav", std::ios::binary) << plots << '\0';
  return d;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Startup, SplashThenACentredFarmThatPansUnderTheFinger) {
  const fs::path dir = farm_dir("core_startup_pan");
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
  const fs::path dir = farm_dir("core_startup_keys");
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
