// Save files under failure, through farmsim: a crash in the middle of a save, a save folder that
// cannot be written, and damaged files at the next start.
#include "farmsim_process.h"

namespace {

using testing_game::Session;
namespace fs = std::filesystem;

constexpr const char* kNow = "46188.4";

// A level-2 tomato holding three units, on the upper starting plot.
testing_game::SavedFarm level_two_farm() {
  return testing_game::SavedFarm{}.with_plants(
      testing_game::tomato_record({{"level", 2}, {"foodinside", 3}}));
}

TEST(SaveFailure, ACrashInTheMiddleOfASaveLeavesALoadableFarm) {
  const fs::path dir = testing_game::saved_farm_folder("save_crash", level_two_farm());
  const std::string base = std::string("--now ") + kNow + " --save-dir " + dir.string();
  {
    Session s(base);
    s.frames(250);
    s.send("set gold 50");
    EXPECT_EQ(s.quit(), 0);
  }
  const std::string plants = testing_game::read_file(dir / "objects.sav");
  const std::string settings = testing_game::read_file(dir / "variables.ini");

  {
    // The process dies after writing a temporary file, before it replaces the old one.
    Session s(base + " --storage-fault after-write");
    s.frames(250);
    s.send("set gold 999");
    s.send("key ESCAPE");
    s.frames(1);
    EXPECT_EQ(s.finish(), 3);
  }
  EXPECT_EQ(testing_game::read_file(dir / "objects.sav"), plants);
  EXPECT_EQ(testing_game::read_file(dir / "variables.ini"), settings);

  Session s(base);
  s.frames(250);
  EXPECT_EQ(s.state()["gold"], 50);
  const auto food = s.entities("oFood");
  ASSERT_EQ(food.size(), 1u);
  EXPECT_EQ(food[0]["kind"], "oTomato");
  EXPECT_EQ(food[0]["level"], 2);
  EXPECT_EQ(s.quit(), 0);
}

TEST(SaveFailure, AnUnwritableSaveFolderIsReportedOnceAndTheGameGoesOn) {
  // Below a regular file no folder can be made, whoever runs the test.
  const fs::path dir = testing_game::temp_folder("save_unwritable");
  testing_game::write_file(dir / "file", "x");
  Session s(std::string("--now ") + kNow + " --save-dir " + (dir / "file" / "save").string());
  s.frames(250);
  // A new game's tutorial writes nothing: taken away, the game saves as any farm does.
  s.send("destroy " + std::to_string(s.entities("oTutorial").at(0)["id"].get<int>()));
  for (int i = 0; i < 3; ++i) {
    s.send("suspend");
    s.frames(2);
  }
  s.send("key ESCAPE");  // writes once more on the way out
  s.frames(1);
  EXPECT_EQ(s.finish(), 0);
  const std::string err = s.errors();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
}

TEST(SaveFailure, ADamagedPlantsFileIsKeptAsideAndTheRestLoads) {
  const fs::path dir = testing_game::saved_farm_folder("save_damaged", level_two_farm());
  testing_game::write_file(dir / "objects.sav", "{\"ROOT\":[{\"obj\":\"oTom");
  testing_game::write_file(dir / "variables.ini", "[savegame]\ngold=321\n");
  Session s(std::string("--now ") + kNow + " --save-dir " + dir.string());
  s.frames(250);
  EXPECT_EQ(s.state()["gold"], 321);
  EXPECT_TRUE(s.entities("oFood").empty());
  EXPECT_EQ(s.entities("oSoil").size(), 2u);  // the plots file loaded
  EXPECT_EQ(s.quit(), 0);
  EXPECT_EQ(testing_game::read_file(dir / "objects.sav.bad-1"), "{\"ROOT\":[{\"obj\":\"oTom");
}

}  // namespace
