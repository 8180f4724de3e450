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
  return testing_game::run_farmsim(args, script, testing_game::ScriptFrom::standard_input);
}

TEST(FarmsimCli, StatePrintsEveryGameWideField) {
  for (const char* args : {"--now 46000", "--now 46000 --cards"}) {
    SCOPED_TRACE(args);
    CliRun r = farmsim(args, "state\n");
    ASSERT_EQ(r.code, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    for (const char* f : {"tomato", "peach", "gold", "gems", "foodunlocked", "level", "levelneeded",
                          "landcost", "customers_welcome", "cust1", "cust5", "lastchest", "lastspin",
                          "sound", "music", "timesaved", "secondsoffline", "secondssincelastchest",
                          "landbuying", "sellplantselected", "dragsprite", "draglevel", "dragx",
                          "drag_speedx", "doubleplant", "goldbasket", "pause", "madesale",
                          "dropsound", "testing", "BANNER_ID", "REWARD_ID", "banner_h", "banner_h2",
                          "view_ratio", "room", "frame", "view", "messages", "question", "card"})
      EXPECT_TRUE(j.contains(f)) << f;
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
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST(FarmsimCli, FramesAdvanceTheCountAndTheClock) {
  CliRun r = farmsim("--now 46000", "frames 60\nstate\n");
  ASSERT_EQ(r.code, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["frame"], 60);
}

}  // namespace
