// Damaged and hostile save files, and values that could not be written back: what each gets.
// No file may lose a farm: every value is loaded within its field's range, nothing that is not a
// number reaches a file, and whatever loading cannot use is kept aside before the next save.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/datetime.h"
#include "engine/file_storage.h"
#include "engine/ini.h"
#include "game/farm/soil.h"
#include "game/rooms.h"
#include "game/save/records.h"
#include "game/save/saveload.h"
#include "market_fixture.h"
#include "save_folder.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using nlohmann::json;
using testing_game::plot_record;
using testing_game::save_text;
using testing_game::tomato_record;

// The cast is unchecked, so the game passed here must have been started without a save_dir, as
// Loaded does. LoadedFolder's games store to a real folder and must not come through here.
eng::MemoryStorage& memory(testing_game::Game& g) {
  return static_cast<eng::MemoryStorage&>(g.simulator().platform().storage());
}

// A game started over the given files, its farm room just loaded (no farm frame run yet).
struct Loaded {
  explicit Loaded(const Files& files, double now = testing_game::default_now())
      : g(testing_game::options(now)) {
    // The files go into the game's own storage, so the game has to exist first, and they must all
    // be there before to_farm, which loads the farm room and reads them.
    for (const auto& [name, data] : files) memory(g).write_atomic(name, data);
    g.to_farm();
  }
  eng::World& w() { return g.world(); }
  eng::MemoryStorage& files() { return memory(g); }
  testing_game::Game g;
};

// The same over a real folder.
struct LoadedFolder {
  // opts is static because it runs in the initialiser list, before any member exists. Its save_dir
  // is what makes the game store to the folder instead of memory.
  explicit LoadedFolder(const fs::path& dir) : g(opts(dir)) { g.to_farm(); }
  static sim::SimOptions opts(const fs::path& dir) {
    sim::SimOptions o = testing_game::options();
    o.platform.save_dir = dir.string();
    return o;
  }
  eng::World& w() { return g.world(); }
  testing_game::Game g;
};

// The pointer is dereferenced without a check: the world must have its farm room loaded, which
// both Loaded and LoadedFolder have done by the end of their constructors.
game::oSaveLoad& controller(eng::World& w) { return *w.first<game::oSaveLoad>(); }

std::string settings(const std::string& lines) { return "[savegame]\n" + lines + "\n"; }

// Null counts as a failure because the JSON library writes NaN and infinities as null, so a bad
// number in the saved text comes back as null. Strings and booleans pass; arrays and objects are
// searched down to their leaves, and an empty one passes.
bool all_finite(const json& j) {
  if (j.is_number()) return std::isfinite(j.get<double>());
  if (j.is_null()) return false;
  if (!j.is_structured()) return true;
  for (const auto& e : j)
    if (!all_finite(e)) return false;
  return true;
}

// ---------------------------------------------------------------- nothing non-finite is saved

TEST(SaveDamage, NoValueThatIsNotFiniteReachesAFile) {
  // One fixed moment serves the settings text and both games of a case, so "an hour away" is
  // exactly 1/24 of a day before the first game starts.
  const double now = testing_game::default_now();
  struct Case {
    const char* what;
    json plant;            // the plant the file holds
    std::string ini;       // the settings file
    std::function<void()> poke;  // done to the running game before the save
    // A value of 5 means the loaded gold was kept. A value of 8 is a new farm's gold: once the
    // running value is not finite, the save falls back to that default and not to the 5 read
    // earlier.
    double gold;           // what the settings file then holds
  } const cases[] = {
      // A seedling that makes food every 1e-320 frames, and an hour away.
      {"a near-zero interval and time away", tomato_record({{"level", 0}, {"foodcreatetime", 1e-320}}),
       settings("timesaved=" + eng::Ini::format_real(now - 1.0 / 24) + "\ngold=5"), [] {}, 5},
      {"a moment of saving far in the past", tomato_record(), settings("gold=5"),
       [] { game::gs().timesaved = -1e308; }, 5},
      {"gold that is not a number", tomato_record(), settings("gold=5"),
       [] { game::gs().gold = std::nan(""); }, 8},
      {"gold past every number", tomato_record(), settings("gold=5"),
       [] { game::gs().gold = INFINITY; }, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded b({{game::kPlantsFile, save_text(json::array({c.plant}))}, {game::kSettingsFile, c.ini}}, now);
    // Frames run before the poke so that the farm works on the loaded values first, and again
    // after it so that the planted value passes through game logic before the save.
    b.g.frames(2);
    c.poke();
    b.g.frames(2);
    for (auto& p : b.w().all<game::oFood>()) EXPECT_TRUE(std::isfinite(p.foodinside));
    controller(b.w()).save_all();
    const std::string text = *b.files().read(game::kPlantsFile);
    // The document is the text before the first zero byte. With no zero byte, find gives npos and
    // the whole text is parsed.
    const json plants = json::parse(text.substr(0, text.find('\0')));
    EXPECT_TRUE(all_finite(plants)) << text;
    const eng::Ini ini = eng::Ini::parse(*b.files().read(game::kSettingsFile));
    EXPECT_EQ(ini.get_real("savegame", "gold"), c.gold);
    // Each settings key must still be readable from the saved text, so a value that cannot be
    // written has to be replaced, not have its line left out.
    for (const char* k : game::settings_keys()) EXPECT_TRUE(ini.get_real("savegame", k)) << k;
    // And the farm comes back whole.
    Loaded again(b.files().files(), now);
    // The second game starts from the files as the first one left them, so this covers the full
    // round trip of save and load.
    EXPECT_EQ(again.w().count<game::oFood>(), 1);
  }
}

TEST(SaveDamage, AMemberThatIsNotFiniteAtSavingIsWrittenAsANewPlantHasIt) {
  Loaded b({{game::kPlantsFile, save_text(json::array({tomato_record()}))}});
  game::oFood* p = b.w().first<game::oFood>();
  p->foodinside = INFINITY;
  p->growtime = std::nan("");
  // The record is taken straight from plants_document, before it becomes text. The two spoilt
  // members get a new plant's 1 and 120, while level keeps the value the plant had: one bad member
  // does not reset the rest.
  const json r = game::plants_document(b.w())["ROOT"][0];
  EXPECT_EQ(r["foodinside"], 1);
  EXPECT_EQ(r["growtime"], 120);
  EXPECT_EQ(r["level"], 1);
}

// ---------------------------------------------------------------- every value in its range

TEST(SaveDamage, SettingsValuesAreClampedIntoTheirRanges) {
  const double now = testing_game::default_now();
  struct Case {
    const char* line;
    const char* field;
    // A value outside the range becomes the nearer bound, so wheat=5000 gives 999. Whole-number
    // fields also lose their fraction, so foodunlocked=2.9 gives 2, while a date-time such as
    // 46000.5 keeps its own.
    double loaded;
  } const cases[] = {
      {"gold=-100", "gold", 0},
      {"gold=1e300", "gold", 1e15},
      {"gems=-3", "gems", 0},
      {"tomato=-100", "tomato", 0},
      {"wheat=5000", "wheat", 999},
      {"sound=-1", "sound", 0},
      {"music=7", "music", 1},
      {"sound=0.5", "sound", 0},
      {"level=-100", "level", 0},
      {"levelneeded=0", "levelneeded", 10},
      {"foodunlocked=99", "foodunlocked", 27},
      {"foodunlocked=2.9", "foodunlocked", 2},
      {"cust1=40", "cust1", 26},
      {"cust5=0", "cust5", 1},
      {"customers_welcome=3", "customers_welcome", 1},
      {"landcost=-5", "landcost", 150},
      {"landcost=1e12", "landcost", 1e6},
      {"lastspin=400", "lastspin", 366},
      {"lastspin=-2", "lastspin", 0},
      // Date-times keep to the years 1900 to 9999, and a moment later than now counts as now.
      {"lastchest=-1e300", "lastchest", eng::kEarliestDateTime},
      {"lastchest=46000.5", "lastchest", 46000.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Loaded b({{game::kSettingsFile, settings(c.line)}}, now);
    EXPECT_EQ(b.g.state()[c.field].get<double>(), c.loaded);
    // A value out of range is corrected in place and does not make the file unusable, so no copy
    // is set aside.
    EXPECT_FALSE(b.files().exists("variables.ini.bad-1"));
  }
}

// A row whose range would not hold its own load default (a new row left with no range clamps
// every value to 0) would change what a new farm gets.
TEST(SaveDamage, EveryRangeHoldsItsLoadDefault) {
  // A load default may depend on the moment, so the ranges are checked at the tests' usual time
  // and also on 1 January, when the day of the year is at its lowest.
  for (double now : {testing_game::default_now(), eng::make_datetime(2027, 1, 1, 9)}) {
    for (const game::StateRow& r : game::state_record()) {
      if (!r.saved) continue;
      SCOPED_TRACE(r.name);
      // The strict comparison catches a row left at 0 to 0 whose default is also 0; the clamp
      // check below would pass it.
      EXPECT_LT(r.range.lo, r.range.hi);
      EXPECT_EQ(r.range.clamp(r.load.at(now)), r.load.at(now));
    }
  }
  // Generic, so that it takes any table whose rows have a key, a range and a fallback.
  auto check = [](const auto& part) {
    for (const auto& m : part) {
      SCOPED_TRACE(m.key);
      EXPECT_LT(m.range.lo, m.range.hi);
      EXPECT_EQ(m.range.clamp(m.fallback), m.fallback);
    }
  };
  check(game::kCellRecord);
  check(game::kPlantRecord);
}

// The clock set back: a chest or a save stored later than now is taken as now, so the chest is
// not withheld for as long as the clock was moved.
TEST(SaveDamage, MomentsLaterThanNowCountAsNow) {
  const double now = testing_game::default_now();
  for (const char* field : {"lastchest", "timesaved"}) {
    for (double later : {now + 30, 1e300}) {
      SCOPED_TRACE(std::string(field) + " " + std::to_string(later));
      Loaded b({{game::kSettingsFile, settings(std::string(field) + "=" + eng::Ini::format_real(later))}}, now);
      // The result is bracketed, not compared for equality: the clock may have moved on between
      // the start of the game and this check, and any moment in between is a correct "now".
      EXPECT_LE(b.g.state()[field].get<double>(), b.w().now());
      EXPECT_GE(b.g.state()[field].get<double>(), now);
    }
  }
  // The clock set back while the game runs: the chest's wait starts again from now.
  Loaded b({{game::kPlantsFile, save_text(json::array({tomato_record()}))}, {game::kSettingsFile, settings("foodunlocked=3")}}, now);
  b.g.frames(1);
  // Date-times count in days, so this puts the last chest 24 hours ahead of the clock.
  game::gs().lastchest = b.w().now() + 1;
  b.g.frames(1);
  // The tolerance is one second, 1/86400 of a day, since the clock may move between the frame's
  // reset and this reading.
  EXPECT_NEAR(game::gs().lastchest, b.w().now(), 1.0 / 86400);
  EXPECT_EQ(b.g.state()["secondssincelastchest"], 0);
}

TEST(SaveDamage, PlantAndPlotValuesAreClampedIntoTheirRanges) {
  struct Case {
    const char* member;
    double in, loaded;
  } const cases[] = {
      {"level", 99, 10},
      {"level", -3, 0},
      {"level", 2.5, 2},
      {"levelmax", 1e9, 10},
      {"creation", 5, 1},
      {"foodcreatetime", 1e-320, 30},
      {"foodcreatetime", 1e9, 600},
      {"growtime", -1, 0},
      {"growtime", 1e8, 600},
      {"foodlimit", 1e6, 40},
      {"foodinside", -7, 0},
      {"foodinside", 1e6, 41},
      {"foodcreateammount", 1e6, 40},
      {"x", -500, 0},
      {"x", 1e9, game::kFarmWidth},
      {"y", 1e9, game::kFarmHeight},
      {"image_index", 50, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.in));
    // Each case changes one member of an otherwise good plant record, so the loaded value shows
    // that member's clamp alone.
    Loaded b({{game::kPlantsFile, save_text(json::array({tomato_record({{c.member, c.in}})}))}});
    // A value out of range must not cost the plant itself. This is an assertion because the next
    // line takes the first tomato without looking.
    ASSERT_EQ(b.w().count<game::oFood>(), 1);
    const json e = b.g.entities("oTomato")[0];
    EXPECT_EQ(e[c.member].get<double>(), c.loaded);
    EXPECT_FALSE(b.files().exists("objects.sav.bad-1"));
  }
  // Too far left, too far right and too far up. A plots file replaces the starting plots, so the
  // first plot found below is the one from the file.
  for (auto [x, y] : {std::pair{-100.0, 192.0}, {1e7, 192.0}, {672.0, -1e7}}) {
    SCOPED_TRACE(x);
    json plots = json::array({{{"obj", "oSoilempty"}, {"x", x}, {"y", y}, {"image_index", 1}}});
    Loaded c({{game::kPlantsFile, save_text(json::array({tomato_record()}))}, {game::kPlotsFile, save_text(plots)}});
    const game::oSoil* p = c.w().first<game::oSoil>();
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->x, 0);
    EXPECT_LE(p->x, game::kFarmWidth);
    EXPECT_GE(p->y, 0);
    EXPECT_LE(p->y, game::kFarmHeight);
  }
}

// ---------------------------------------------------------------- nothing lost silently

TEST(SaveDamage, WhatLoadingCannotUseIsKeptAside) {
  const json plant = tomato_record();
  json bad_x = tomato_record();
  // The digits are right but the type is wrong. A string is not converted to a number, so the
  // record counts as unusable.
  bad_x["x"] = "672";
  const std::string strings = save_text(json::array({bad_x, bad_x}));
  const std::string one_bad = save_text(json::array({plant, bad_x}));
  const std::string plots_none = save_text(json::array({{{"obj", "oSoil"}, {"x", "1"}, {"y", 0}, {"image_index", 0}}}));
  const std::string plots_empty = save_text(json::array());
  struct Case {
    const char* what;
    Files files;
    // Two plots are the ones a farm starts with, kept when the plots file is absent or has no
    // usable record. A valid empty list gives 0 instead.
    int plants, plots;
    Files aside;     // what is kept aside, by name
    Files still;     // the files that stay where they were
  } const cases[] = {
      {"every plant's x a string", {{game::kPlantsFile, strings}}, 0, 2,
       {{"objects.sav.bad-1", strings}}, {{game::kPlantsFile, strings}}},
      {"one plant of two unusable", {{game::kPlantsFile, one_bad}}, 1, 2,
       {{"objects.sav.bad-1", one_bad}}, {{game::kPlantsFile, one_bad}}},
      // Records, none usable: an unusable file, so the starting plots stay.
      {"no usable plot", {{game::kPlantsFile, save_text(json::array({plant}))}, {game::kPlotsFile, plots_none}},
       1, 2, {{"objects2.sav.bad-1", plots_none}}, {}},
      // An empty list is a farm without plots.
      {"no plot at all", {{game::kPlantsFile, save_text(json::array({plant}))}, {game::kPlotsFile, plots_empty}},
       1, 0, {}, {{game::kPlotsFile, plots_empty}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded b(c.files);
    EXPECT_EQ(b.w().count<game::oFood>(), c.plants);
    EXPECT_EQ(b.w().count<game::oSoil>(), c.plots);
    for (const auto& [name, data] : c.aside) EXPECT_EQ(b.files().read(name), data) << name;
    for (const auto& [name, data] : c.still) EXPECT_EQ(b.files().read(name), data) << name;
    // The one case with nothing set aside is the empty plots list, so the plots file's name is the
    // one to check.
    if (c.aside.empty()) { EXPECT_FALSE(b.files().exists("objects2.sav.bad-1")); }
    // Loaded again before any save, the file is not copied twice.
    Loaded again(b.files().files());
    // This game starts with both the original file and its first copy present, so copying without
    // comparing contents would produce a .bad-2 here.
    for (const char* n : {"objects.sav.bad-2", "objects2.sav.bad-2"}) EXPECT_FALSE(again.files().exists(n)) << n;
    // The next save writes the farm as loaded; the copy aside stays.
    controller(b.w()).save_all();
    // After the save the plants file holds just what was loaded, which in the first case is no
    // plants at all, so the copy is where the old records survive.
    for (const auto& [name, data] : c.aside) EXPECT_EQ(b.files().read(name), data) << name;
  }
}

TEST(SaveDamage, KeepingAsideTakesTheNextFreeName) {
  const std::string bad = "garbage" + std::string(1, '\0');
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> squat;
    const char* kept;
  } const cases[] = {
      {"nothing there", [](const fs::path&) {}, "objects.sav.bad-1"},
      {"a folder at .bad-1", [](const fs::path& d) { fs::create_directory(d / "objects.sav.bad-1"); },
       "objects.sav.bad-2"},
      {"a file at .bad-1, a folder at .bad-2",
       [](const fs::path& d) {
         testing_game::write_file(d / "objects.sav.bad-1", "older");
         // The folder has something in it, so a plain remove could not clear it out of the way;
         // the name has to be skipped.
         fs::create_directories(d / "objects.sav.bad-2" / "x");
       },
       "objects.sav.bad-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A real folder is needed here because the cases put directories at the names the loader wants
    // to use.
    const fs::path dir = testing_game::temp_folder("keep_aside");
    testing_game::write_file(dir / "objects.sav", bad);
    c.squat(dir);
    LoadedFolder b(dir);
    EXPECT_EQ(testing_game::read_file(dir / c.kept), bad);
    // Text that does not parse is moved aside, so the original name is free afterwards. The plants
    // files of records in the test above stay in place beside their copies.
    EXPECT_FALSE(fs::exists(dir / "objects.sav"));
    // True just for the third case, where .bad-1 is an older file that must keep its contents. In
    // the first case .bad-1 is the new copy, and in the second it is a folder.
    if (fs::is_regular_file(dir / "objects.sav.bad-1") && std::string(c.kept) != "objects.sav.bad-1") {
      EXPECT_EQ(testing_game::read_file(dir / "objects.sav.bad-1"), "older");
    }
  }
}

// ---------------------------------------------------------------- bounds on loading

TEST(SaveDamage, FilesPastTheFormatsBoundsAreUnusableAndKeptAside) {
  json many = json::array();
  // The grid has 43 columns and 14 rows of 32-pixel cells, 602 in all. Plot 602, the 603rd, wraps
  // round to column 0 and row 0 and so shares its place with the first.
  for (int i = 0; i < 603; ++i) many.push_back(plot_record("oSoilempty", 32 * (i % 43), 32 * (i / 43 % 14), 0));
  json most = many;
  most.erase(most.size() - 1);
  // 1,048,576 opening brackets that are never closed: a parser that recursed once per bracket
  // could run out of stack before it reached the end.
  std::string deep = "{\"ROOT\":[" + std::string(1 << 20, '[');
  std::string nested = save_text(json::array({json::array({tomato_record()})}));
  // The record is good apart from 5,242,880 spaces of padding, so size alone decides the outcome.
  std::string big = save_text(json::array({tomato_record({{"pad", std::string(5 << 20, ' ')}})}));
  struct Case {
    const char* what;
    const char* name;
    std::string data;
    bool usable;
  } const cases[] = {
      {"603 plots, more than the room's cells", game::kPlotsFile, save_text(many), false},
      {"602 plots", game::kPlotsFile, save_text(most), true},
      {"a megabyte of brackets", game::kPlantsFile, deep, false},
      {"a record inside an array", game::kPlantsFile, nested, false},
      {"a plants file over the size bound", game::kPlantsFile, big, false},
      {"a settings file over the size bound", game::kSettingsFile,
       settings("gold=5\n" + std::string(20000, ';')), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files = {{c.name, c.data}};
    // Cases about another file get a good plants file beside it, so the file under test is the one
    // thing wrong with the farm.
    if (std::string(c.name) != game::kPlantsFile) files[game::kPlantsFile] = save_text(json::array({tomato_record()}));
    Loaded b(files);
    EXPECT_EQ(b.files().exists(std::string(c.name) + ".bad-1"), !c.usable);
    if (!c.usable) { EXPECT_EQ(*b.files().read(std::string(c.name) + ".bad-1"), c.data); }
    if (std::string(c.name) == game::kPlotsFile) { EXPECT_EQ(b.w().count<game::oSoil>(), c.usable ? 602 : 2); }
    // The text does say gold=5, so a gold of 8 shows that the whole file was refused and the
    // default used, not that its first part was read.
    if (std::string(c.name) == game::kSettingsFile) { EXPECT_EQ(game::gs().gold, 8); }
  }
}

// ---------------------------------------------------------------- the folder

TEST(SaveDamage, TemporariesAreNeverFollowedAndLeftoversGoOnLoad) {
  const fs::path dir = testing_game::saved_farm_folder("temporaries");
  // The target lies beside the save folder, not in it, and its name carries the process id so that
  // test runs at the same time do not share it.
  const fs::path outside = dir.parent_path() / ("outside_" + std::to_string(getpid()));
  testing_game::write_file(outside, "precious");
  fs::create_symlink(outside, dir / ".objects.sav.tmp");
  testing_game::write_file(dir / ".objects2.sav.tmp-1-1", "interrupted");
  {
    LoadedFolder b(dir);
    // symlink_status looks at the link itself, so a link left behind would be found even if its
    // target were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / ".objects.sav.tmp")));
    EXPECT_FALSE(fs::exists(dir / ".objects2.sav.tmp-1-1"));
    // Loading has just removed the first link, so it is planted again to make the save itself meet
    // one. Writing through it would overwrite the outside file.
    fs::create_symlink(outside, dir / ".objects.sav.tmp");
    controller(b.w()).save_all();
    EXPECT_EQ(b.w().first<game::oSaveLoad>()->savefailed, 0);
  }
  EXPECT_EQ(testing_game::read_file(outside), "precious");
  // The first nine characters are the start of a plants document, which shows that the save
  // reached its real file and did not merely leave the link alone.
  EXPECT_EQ(testing_game::read_file(dir / "objects.sav").substr(0, 9), "{\"ROOT\":[");
  fs::remove(outside);
}

}  // namespace
