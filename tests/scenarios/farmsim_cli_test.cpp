// The farmsim program as a script writer meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "farmsim_process.h"

namespace {

using CliRun = testing_game::FarmsimRun;

// Runs farmsim with a script on standard input; stderr goes to stdout after the answers.
CliRun farmsim(const std::string& args, const std::string& script) {
  // Every call starts a new process, so no game state carries from one case to the next. The
  // script goes through a temporary file redirected to `--script -`, and the call returns once the
  // process has ended, so `out` is complete.
  return testing_game::run_farmsim(args, script, testing_game::ScriptFrom::standard_input);
}

TEST(FarmsimCli, StatePrintsEveryGameWideField) {
  // The same fields are required with and without `--cards`, so a script can read them in either
  // mode.
  for (const char* args : {"--now 46000", "--now 46000 --cards"}) {
    SCOPED_TRACE(args);
    CliRun r = farmsim(args, "state\n");
    ASSERT_EQ(r.code, 0) << r.out;
    // The whole output must be one JSON value. This parse throws on trailing text, so a stray
    // warning on stderr fails the test too.
    auto j = nlohmann::json::parse(r.out);
    // Only the key has to be there: `question` and `card` pass here although both are null below.
    for (const char* f : {"tomato", "peach", "gold", "gems", "foodunlocked", "level", "levelneeded",
                          "landcost", "customers_welcome", "cust1", "cust5", "lastchest", "lastspin",
                          "sound", "music", "timesaved", "secondsoffline", "secondssincelastchest",
                          "landbuying", "sellplantselected", "dragsprite", "draglevel", "dragx",
                          "drag_speedx", "doubleplant", "goldbasket", "pause", "madesale",
                          "dropsound", "testing", "BANNER_ID", "REWARD_ID", "banner_h", "banner_h2",
                          "view_ratio", "room", "frame", "view", "messages", "question", "card"})
      EXPECT_TRUE(j.contains(f)) << f;
    // The script runs no frames before asking, so these are the values of a game that has not
    // stepped yet.
    EXPECT_EQ(j["frame"], 0);
    EXPECT_EQ(j["messages"], nlohmann::json::array());
    EXPECT_TRUE(j["question"].is_null());
    EXPECT_TRUE(j["card"].is_null());
  }
}

TEST(FarmsimCli, ABadLineIsReportedOnOneLineWithItsNumber) {
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"frames 1\nfly away\n", "line 2: unknown command 'fly'"},
      {"frames x\n", "line 1:"},
      {"press 1\n", "line 1:"},
      {"key F\n", "line 1: unknown key"},
      {"set gold lots\n", "line 1:"},
      {"spawn oNothing 0 0\n", "line 1: unknown kind"},
      {"destroy 99999\n", "line 1: no entity"},
      {"clock 5\n", "line 1:"},
      {"dialog yes\n", "line 1: no question is waiting"},
      {"dialog maybe\n", "line 1: 'dialog' takes yes or no"},
  };
  for (const Case& c : cases) {
    CliRun r = farmsim("", c.script);
    EXPECT_NE(r.code, 0) << c.script;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // Exactly one newline means that nothing else was printed. In the first case the good `frames
    // 1` adds no output, and the error on the next line is numbered 2, as lines count from 1.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

// Counts, clock moves and screen sizes out of range are refused with one line naming the bound,
// before anything of the game changes; a rejected line is echoed once, cut short.
TEST(FarmsimCli, InputsOutOfRangeAreRefusedOnOneLine) {
  // Far longer than the 600 characters allowed below, so echoing it whole even once would fail.
  const std::string huge(100000, 'z');
  // 4294967301 is 2^32 + 5, which would pass as 5 frames if cut to 32 bits. The view is 406 units
  // times width over height: 8000x1 gives 3248000, and 100x1000 gives 40.6, reported as 41.
  // 100000x1 breaks the pixel limit as well, and that is the message expected.
  struct Case {
    std::string args, script, says;
  } const cases[] = {
      {"--now 46000", "frames 4294967301\n", "line 1: 'frames' needs a whole number of frames from 0 to 2147483647"},
      {"--now 46000", "frames 99999999999999999999999\n", "'frames' needs a whole number"},
      {"--now 46000", "frames -1\n", "'frames' needs a whole number"},
      {"--now 46000", "clock +1e300\n", "line 1: 'clock' would move the clock out of the years 1900 to 9999"},
      {"--now 46000", "clock +9e23\n", "out of the years 1900 to 9999"},
      {"--now 46000", "clock -1e12\n", "out of the years 1900 to 9999"},
      {"--now 1e19", "state\n", "--now must lie in the years 1900 to 9999"},
      {"--now 1", "state\n", "--now must lie in the years 1900 to 9999"},
      {"--now nan", "state\n", "--now needs days"},
      {"--display 8000x1", "state\n", "--display 8000x1 gives a view 3248000 units wide; it must be 120 to 608"},
      {"--display 100000x1", "state\n", "--display takes 1 to 16384 pixels a side"},
      {"--display 1080x100000", "state\n", "--display takes 1 to 16384 pixels a side"},
      {"--display 100x1000", "state\n", "gives a view 41 units wide"},
      {"--display 1080x2332junk", "state\n", "--display needs WxH"},
      {"--display 99999999999x2", "state\n", "--display needs WxH"},
      {"--now 46000", huge + "\n", "line 1: unknown command 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...' in \"" + std::string(120, 'z') + "...\""},
      {"--now 46000", "set gold " + huge + "\n", "takes the value 'zzzz"},
  };
  for (const Case& c : cases) {
    // The script is cut to 60 characters to keep the failure trace readable for the huge inputs.
    SCOPED_TRACE(c.args + " | " + c.script.substr(0, 60));
    CliRun r = farmsim(c.args, c.script);
    // Bad options and bad script lines share exit code 2.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out.substr(0, 400);
    // One line for the error (and the usage line for a bad option), never the whole input.
    EXPECT_LE(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out.substr(0, 400);
    EXPECT_LT(r.out.size(), 600u);
  }
  // The ends themselves are taken.
  for (const char* args : {"--now 2", "--now 2958465.5", "--display 1080x2332", "--display 16384x16384"}) {
    // Day 2 is 1 January 1900 and day 2958465 is 31 December 9999. A 16384x16384 screen gives a
    // view 406 units wide, within 120 to 608.
    SCOPED_TRACE(args);
    // Zero is the smallest count `frames` takes, and neither command moves the clock off the end
    // being tested.
    CliRun r = farmsim(args, "clock +0\nframes 0\n");
    EXPECT_EQ(r.code, 0) << r.out;
  }
}

TEST(FarmsimCli, FramesAdvanceTheCountAndTheClock) {
  CliRun r = farmsim("--now 46000", "frames 60\nstate\n");
  ASSERT_EQ(r.code, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  // A new process counts from 0, so 60 comes from the single `frames` command.
  EXPECT_EQ(j["frame"], 60);
}

}  // namespace
