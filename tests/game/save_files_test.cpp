// The save files: what is written, in which layout and when, and how a farm comes back from them,
// damaged files and an unwritable folder included.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/datetime.h"
#include "engine/file_storage.h"
#include "engine/ini.h"
#include "engine/json.h"
#include "game/core/util.h"
#include "game/save/saveload.h"
#include "market_fixture.h"
#include "save_folder.h"

namespace {

namespace fs = std::filesystem;
using farm_test::Farm;
using game::oSaveLoad;
using Files = std::map<std::string, std::string>;

const std::string kZero(1, '\0');

const char* kPlantRecord =
    R"({"obj":"oTomato","x":672,"y":192,"image_index":2,"creation":0,"level":1,"levelmax":9,)"
    R"("growtime":120,"foodlimit":1,"foodinside":1,"foodcreatetime":600,"foodcreateammount":1})";

std::string plants_file(const std::string& records) { return R"({"ROOT":[)" + records + "]}" + kZero; }

eng::MemoryStorage& memory(testing_game::Game& g) {
  return static_cast<eng::MemoryStorage&>(g.simulator().platform().storage());
}

// A game started over the given files, its farm room just loaded (no farm frame run yet).
struct Loaded {
  explicit Loaded(const Files& files, double now = testing_game::default_now())
      : g(testing_game::options(now)) {
    for (const auto& [name, data] : files) memory(g).write_atomic(name, data);
    g.to_farm();
  }
  eng::World& w() { return g.world(); }
  eng::MemoryStorage& files() { return memory(g); }
  testing_game::Game g;
};

// Records every write and passes everything on.
class Recording : public eng::Storage {
 public:
  explicit Recording(eng::Platform& p) : p_(p), inner_(*p.storage) { p_.storage = this; }
  ~Recording() override { p_.storage = &inner_; }
  std::optional<std::string> read(const std::string& n) override { return inner_.read(n); }
  bool write_atomic(const std::string& n, const std::string& d) override {
    writes.push_back(n);
    return inner_.write_atomic(n, d);
  }
  bool exists(const std::string& n) override { return inner_.exists(n); }
  bool remove(const std::string& n) override { return inner_.remove(n); }
  bool rename(const std::string& a, const std::string& b) override { return inner_.rename(a, b); }
  std::vector<std::string> take() { return std::exchange(writes, {}); }
  std::vector<std::string> writes;

 private:
  eng::Platform& p_;
  eng::Storage& inner_;
};

oSaveLoad& controller(eng::World& w) {
  oSaveLoad* s = w.first<oSaveLoad>();
  EXPECT_NE(s, nullptr);
  return *s;
}

std::vector<std::string> ini_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l))
    if (!l.empty()) out.push_back(l);
  return out;
}

TEST(SaveFiles, ARoundTripRestoresTheFarmExactly) {
  Farm a;
  for (auto* p : a.w().all<game::oSoil>().to_vector()) p->destroy();
  a.frames(1);
  a.plant(3, 608, 192, 4, 5);
  a.plant(26, 640, 224, 10, 33);
  a.plant(1, 672, 256, 0, 1);
  a.plot(704, 192).image_index = 3;
  a.frames(1);
  game::GameState& s = a.gs();
  s.gold = 1234;
  s.gems = 7;
  s.level = 5;
  s.levelneeded = 30;
  s.foodunlocked = 6;
  s.landcost = 300;
  s.customers_welcome = 1;
  s.sound = 0;
  s.lastchest = 46180.25;
  s.lastspin = 100;
  s.carrot = 17;
  s.peach = 3;
  s.cust1 = 2, s.cust2 = 3, s.cust3 = 4, s.cust4 = 5, s.cust5 = 6;
  controller(a.w()).save_all();
  const Files files = memory(a.g).files();

  struct Plant {
    std::string kind;
    double x, y, image_index, creation, level, levelmax, growtime, foodlimit, foodinside,
        foodcreatetime, foodcreateammount;
    bool operator==(const Plant&) const = default;
  };
  auto plants = [](eng::World& w) {
    std::vector<Plant> v;
    for (auto& p : w.all<game::oFood>())
      v.push_back({p.kind().name, p.x, p.y, p.image_index, p.creation, p.level, p.levelmax,
                   p.growtime, p.foodlimit, p.foodinside, p.foodcreatetime, p.foodcreateammount});
    return v;
  };
  auto plots = [](eng::World& w) {
    std::vector<std::tuple<std::string, double, double, double>> v;
    for (auto& p : w.all<game::oSoil>()) v.emplace_back(p.kind().name, p.x, p.y, p.image_index);
    return v;
  };
  const auto want_plants = plants(a.w());
  const auto want_plots = plots(a.w());
  const nlohmann::json before = a.g.state();
  ASSERT_EQ(want_plants.size(), 3u);
  ASSERT_EQ(want_plots.size(), 4u);

  Loaded b(files);
  EXPECT_EQ(plants(b.w()), want_plants);
  EXPECT_EQ(plots(b.w()), want_plots);
  const nlohmann::json st = b.g.state();
  for (const char* key : game::settings_keys()) {
    if (std::string(key) == "timesaved") continue;
    EXPECT_EQ(st[key], before[key]) << key;
  }
  EXPECT_NEAR(game::gs().timesaved, b.w().now(), 1.0 / 86400);  // saved a moment "later" than this run's clock: no time away
  // The customers take their crops from the slots two frames into the farm.
  b.g.frames(3);
  for (auto* c : b.w().all<game::oCustomer>().to_vector())
    EXPECT_EQ(c->want, c->number + 1) << "slot " << c->number;
}

TEST(SaveFiles, ByteLayoutOfEachFile) {
  Farm f;
  f.plant(2, 672, 192, 3, 4);
  controller(f.w()).save_all();
  const Files& files = memory(f.g).files();
  for (const char* name : {game::kPlantsFile, game::kPlotsFile}) {
    SCOPED_TRACE(name);
    const std::string& data = files.at(name);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.back(), '\0');
    EXPECT_EQ(data.find('\0'), data.size() - 1);  // exactly one zero byte, the last
    const auto j = nlohmann::json::parse(data.substr(0, data.size() - 1));
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 1u);
    ASSERT_TRUE(j["ROOT"].is_array());
    for (const auto& r : j["ROOT"]) {
      EXPECT_TRUE(r["obj"].is_string());
      for (auto it = r.begin(); it != r.end(); ++it)
        if (it.key() != "obj") {
          EXPECT_TRUE(it->is_number()) << it.key();
        }
    }
  }
  const auto plants = nlohmann::json::parse(files.at(game::kPlantsFile).c_str())["ROOT"];
  ASSERT_EQ(plants.size(), 1u);
  EXPECT_EQ(plants[0]["obj"], "oWheat");
  EXPECT_EQ(plants[0].size(), 12u);
  for (const char* m : {"x", "y", "image_index", "creation", "level", "levelmax", "growtime",
                        "foodlimit", "foodinside", "foodcreatetime", "foodcreateammount"})
    EXPECT_TRUE(plants[0].contains(m)) << m;
  const auto plots = nlohmann::json::parse(files.at(game::kPlotsFile).c_str())["ROOT"];
  for (const auto& p : plots) EXPECT_EQ(p.size(), 4u);

  // The settings: one section, the 43 keys in their order, each a decimal number.
  const std::vector<std::string> lines = ini_lines(files.at(game::kSettingsFile));
  ASSERT_EQ(lines.size(), 44u);
  EXPECT_EQ(lines[0], "[savegame]");
  const auto& keys = game::settings_keys();
  const char* expected_head[] = {"cust1", "cust2", "cust3", "cust4", "cust5", "timesaved",
                                 "lastchest", "lastspin", "sound", "music", "gems", "gold",
                                 "level", "levelneeded", "foodunlocked", "customers_welcome",
                                 "landcost", "tomato", "wheat"};
  for (size_t i = 0; i < std::size(expected_head); ++i) EXPECT_STREQ(keys[i], expected_head[i]);
  EXPECT_STREQ(keys[42], "peach");
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string& l = lines[i + 1];
    const size_t eq = l.find('=');
    ASSERT_NE(eq, std::string::npos) << l;
    EXPECT_EQ(l.substr(0, eq), keys[i]);
    EXPECT_TRUE(eng::Ini::parse_real(l.substr(eq + 1)).has_value()) << l;
  }
  // The moment of writing, to well under a second.
  const auto ini = eng::Ini::parse(files.at(game::kSettingsFile));
  EXPECT_NEAR(*ini.get_real("savegame", "timesaved"), f.w().now(), 1.0 / 86400);
}

// farmsim's `entities` and `setent` reach what the files keep, under the files' names.
TEST(SaveFiles, ToolsListEveryMemberOfAPlantAndAPlotRecord) {
  Farm f;
  f.plant(5, 608, 192, 3, 2.5);
  controller(f.w()).save_all();
  for (const char* file : {game::kPlantsFile, game::kPlotsFile}) {
    const auto doc = nlohmann::json::parse(memory(f.g).files().at(file).c_str());
    for (const auto& rec : doc["ROOT"]) {
      const std::string kind = rec["obj"];
      SCOPED_TRACE(kind);
      const nlohmann::json listed = f.g.entities(kind);
      const auto e = std::find_if(listed.begin(), listed.end(), [&](const nlohmann::json& l) {
        return l["x"] == rec["x"] && l["y"] == rec["y"];
      });
      ASSERT_NE(e, listed.end());
      for (auto it = rec.begin(); it != rec.end(); ++it)
        if (it.key() != "obj") {
          ASSERT_TRUE(e->contains(it.key())) << it.key();
          EXPECT_EQ((*e)[it.key()].get<double>(), it->get<double>()) << it.key();
        }
    }
  }
}

TEST(SaveFiles, EmptySetsAreWrittenAsAnEmptyRootAndReadBackAsNothing) {
  Farm f;
  for (auto* p : f.w().all<game::oSoil>().to_vector()) p->destroy();
  f.frames(1);
  controller(f.w()).save_all();
  const Files files = memory(f.g).files();
  EXPECT_EQ(files.at(game::kPlantsFile), std::string(R"({"ROOT":[]})") + kZero);
  EXPECT_EQ(files.at(game::kPlotsFile), std::string(R"({"ROOT":[]})") + kZero);
  Loaded b(files);
  EXPECT_EQ(b.w().count<game::oFood>(), 0);
  EXPECT_EQ(b.w().count<game::oSoil>(), 0);  // the starting plots went too
}

TEST(SaveFiles, APlantsFileAloneKeepsTheStartingPlots) {
  Loaded b({{game::kPlantsFile, plants_file(kPlantRecord)}});
  EXPECT_EQ(b.w().count<game::oFood>(), 1);
  EXPECT_EQ(b.w().count<game::oSoil>(), 2);
  EXPECT_EQ(b.w().first<game::oFood>()->image_index, 2);
}

TEST(SaveFiles, ANewGameTakesTheLoadDefaults) {
  struct Case {
    double now, lastspin;
  } const cases[] = {{eng::make_datetime(2026, 6, 15, 10), 165}, {eng::make_datetime(2027, 1, 1, 9), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastspin);
    Loaded b({}, c.now);
    const game::GameState& s = game::gs();
    EXPECT_EQ(s.gold, 8);
    EXPECT_EQ(s.gems, 0);
    EXPECT_EQ(s.tomato, 1);
    EXPECT_EQ(s.foodunlocked, 1);
    EXPECT_EQ(s.levelneeded, 10);
    EXPECT_EQ(s.landcost, 150);
    EXPECT_NEAR(s.lastchest, b.w().now(), 1.0 / 86400);
    EXPECT_NEAR(s.timesaved, b.w().now(), 1.0 / 86400);
    EXPECT_EQ(s.lastspin, c.lastspin);
    EXPECT_EQ(s.secondsoffline, 0);
    EXPECT_EQ(b.w().count<game::oCustomer>(), 5);
    EXPECT_EQ(b.w().count<game::oSoil>(), 2);
  }
}

TEST(SaveFiles, AMissingOrUnusableKeyTakesItsDefaultWhileTheOthersLoad) {
  struct Case {
    const char* line;  // what the file says in place of its landcost line
    const char* field;
    double value;
  } const cases[] = {
      {"", "landcost", 150},
      {"landcost=lots", "landcost", 150},
      {"landcost=1e400", "landcost", 150},
      {"landcost=\"275\"", "landcost", 275},
      {"landcost=275\nfoodunlocked=1000000", "foodunlocked", 27},
      {"landcost=275\nfoodunlocked=0", "foodunlocked", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string ini = std::string("[savegame]\ngold=99\ngems=3\nwheat=12\n") + c.line + "\n";
    Loaded b({{game::kSettingsFile, ini}});
    nlohmann::json st = b.g.state();
    EXPECT_EQ(st["gold"], 99);
    EXPECT_EQ(st["gems"], 3);
    EXPECT_EQ(st["wheat"], 12);
    EXPECT_EQ(st["tomato"], 1);  // missing: its default
    EXPECT_EQ(st[c.field].get<double>(), c.value);
    EXPECT_FALSE(b.files().exists("variables.ini.bad-1"));
  }
}

TEST(SaveFiles, UnusableFilesCountAsMissingAndAreKeptAside) {
  struct Case {
    const char* name;
    std::string data;
  } const cases[] = {
      {game::kPlantsFile, "{\"ROOT\":[" + kZero},
      {game::kPlantsFile, R"({"ROOT":5})" + kZero},
      {game::kPlantsFile, R"([1,2,3])" + kZero},
      {game::kPlotsFile, "garbage" + kZero},
      {game::kPlotsFile, R"({"root":[]})" + kZero},
      {game::kSettingsFile, std::string("\x01\x02 not a settings file \xff")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.data);
    // An earlier kept copy is never replaced: this one goes beside it.
    Loaded b({{c.name, c.data}, {std::string(c.name) + ".bad-1", "older"}});
    const std::string aside = std::string(c.name) + ".bad-2";
    ASSERT_TRUE(b.files().exists(aside));
    EXPECT_EQ(*b.files().read(aside), c.data);
    EXPECT_EQ(*b.files().read(std::string(c.name) + ".bad-1"), "older");
    EXPECT_FALSE(b.files().exists(c.name));
    EXPECT_EQ(b.w().count<game::oFood>(), 0);
    EXPECT_EQ(b.w().count<game::oSoil>(), 2);  // as if missing: the starting plots
    EXPECT_EQ(game::gs().gold, 8);
  }
}

TEST(SaveFiles, UnusableRecordsAreSkipped) {
  const std::string plants = plants_file(std::string(kPlantRecord) + "," +
                                         R"({"obj":"oCont","x":0,"y":0},)"
                                         R"({"obj":"oSoil","x":640,"y":192,"image_index":0},)"
                                         R"({"obj":"oFood","x":640,"y":192,"image_index":0},)"
                                         R"({"obj":"oWheat","x":640,"y":192},)"
                                         R"({"obj":"oWheat","x":"640","y":192,"image_index":0,)"
                                         R"("creation":0,"level":1,"levelmax":9,"growtime":120,)"
                                         R"("foodlimit":1,"foodinside":1,"foodcreatetime":600,)"
                                         R"("foodcreateammount":1},)"
                                         R"(7,"oTomato",{"x":1})");
  const std::string plots = std::string(R"({"ROOT":[{"obj":"oSoil","x":672,"y":192,"image_index":1},)") +
                            R"({"obj":"oTomato","x":640,"y":192,"image_index":0},)" +
                            R"({"obj":"oSoilempty","x":640,"y":192},)" +
                            R"({"obj":"oSoilempty","x":704,"y":192,"image_index":true}]})" + kZero;
  Loaded b({{game::kPlantsFile, plants}, {game::kPlotsFile, plots}});
  ASSERT_EQ(b.w().count<game::oFood>(), 1);
  EXPECT_EQ(std::string(b.w().first<game::oFood>()->kind().name), "oTomato");
  ASSERT_EQ(b.w().count<game::oSoil>(), 1);
  EXPECT_EQ(b.w().first<game::oSoil>()->x, 672);
  // Each file was usable, so it stays; a copy of it, whole, is kept aside before the next save
  // writes the farm without the skipped records.
  EXPECT_EQ(*b.files().read("objects.sav"), plants);
  EXPECT_EQ(*b.files().read("objects.sav.bad-1"), plants);
  EXPECT_EQ(*b.files().read("objects2.sav.bad-1"), plots);
}

TEST(SaveFiles, TimeAwayCreditsThePlants) {
  struct Case {
    double seconds_ago, offline, inside;
  } const cases[] = {
      {600, 600, 20},  // a level-10 plant makes a unit every 30 seconds away
      {-3600, 0, 0},   // a stored moment later than now is no time away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds_ago);
    const double now = testing_game::default_now();
    const std::string ini = "[savegame]\ntimesaved=" + eng::Ini::format_real(now - c.seconds_ago / 86400) + "\n";
    const std::string plant =
        R"({"obj":"oPeach","x":672,"y":192,"image_index":8,"creation":0,"level":10,"levelmax":9,)"
        R"("growtime":120,"foodlimit":40,"foodinside":0,"foodcreatetime":30,"foodcreateammount":1})";
    Loaded b({{game::kSettingsFile, ini}, {game::kPlantsFile, plants_file(plant)}}, now);
    // The splash has run meanwhile: the time away counts up to the farm's loading.
    const double splash = std::round(eng::seconds_between(now, b.w().now()));
    EXPECT_NEAR(game::gs().secondsoffline, c.offline + (c.offline > 0 ? splash : 0), 1);
    b.g.frames(1);
    EXPECT_EQ(b.w().first<game::oFood>()->foodinside, c.inside);
  }
}

TEST(SaveTimers, ARequestWritesPlantsSettingsThenPlotsInOneFrame) {
  Farm f;
  Recording rec(f.w().platform());
  game::request_save(f.w());
  f.frames(1);
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"objects.sav", "variables.ini", "objects2.sav"}));
  EXPECT_EQ(controller(f.w()).timer(0), oSaveLoad::kAutosave);
  f.frames(oSaveLoad::kAutosave - 1);
  EXPECT_TRUE(rec.take().empty());
  f.frames(1);  // the autosave: plants and settings only
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"objects.sav", "variables.ini"}));
}

TEST(SaveTimers, ANewPlotAfterARequestHoldsThePlotsFileFor180Frames) {
  Farm f;
  Recording rec(f.w().platform());
  game::request_save(f.w());
  f.plot(736, 192);  // in the same frame as the request
  EXPECT_EQ(controller(f.w()).timer(1), 180);
  f.frames(1);
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"objects.sav", "variables.ini"}));
  f.frames(178);
  EXPECT_TRUE(rec.take().empty());
  f.frames(1);
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"objects2.sav"}));
}

TEST(SaveTimers, NothingIsWrittenWhileTheTutorialRuns) {
  Farm f;
  Recording rec(f.w().platform());
  f.w().create<game::oTutorial>(0, 0).set_timer(0, 0);  // stays over the plants
  game::request_save(f.w());
  controller(f.w()).save_all();
  f.run("suspend");
  f.frames(1);  // the tutorial is still there while the timers fire
  EXPECT_TRUE(rec.take().empty());
}

TEST(SaveTimers, TheBackgroundNoticeSavesOncePerNotice) {
  Farm f;
  Recording rec(f.w().platform());
  f.run("suspend");
  f.frames(1);
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"objects.sav", "objects2.sav", "variables.ini"}));
  f.frames(5);
  EXPECT_TRUE(rec.take().empty());
  f.run("suspend");
  f.frames(1);
  EXPECT_EQ(rec.take().size(), 3u);
}

TEST(SaveTimers, ThePlantsWaitForAPlantSlidingHome) {
  Farm f;
  const auto a = f.plant(1, 640, 192, 1, 0);
  const auto b = f.plant(2, 672, 192, 1, 0);
  Recording rec(f.w().platform());
  f.drag_cell(640, 192, 672, 192);  // a swap: the wheat slides over to the tomato's cell
  ASSERT_TRUE(f.food(b)->moving());
  f.frames(30);
  const auto recs = nlohmann::json::parse(memory(f.g).files().at(game::kPlantsFile).c_str())["ROOT"];
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_NE(recs[0]["x"], recs[1]["x"]);
  for (const auto& r : recs) {
    const auto* p = r["obj"] == "oTomato" ? f.food(a) : f.food(b);
    EXPECT_EQ(r["x"].get<double>(), p->x);
    EXPECT_EQ(r["y"].get<double>(), p->y);
  }
}

TEST(SaveTimers, APlantInTheFingerIsSavedWhereItWasPickedUp) {
  Farm f;
  f.plant(1, 640, 192, 1, 0);
  f.press(640 + 16, 192 + 16);
  f.frames(1);
  f.move(760, 300);
  f.frames(3);
  ASSERT_EQ(f.w().first<game::oFood>()->drag, 1);
  f.run("suspend");
  f.frames(1);
  const auto recs = nlohmann::json::parse(memory(f.g).files().at(game::kPlantsFile).c_str())["ROOT"];
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0]["x"], 640);
  EXPECT_EQ(recs[0]["y"], 192);
}

// ---------------------------------------------------------------- the golden farm
//
// tests/golden/farm_save/ holds the three files as the game wrote them for the farm below. Any
// change to how a record is written shows up here as a changed byte. After a change to the files
// on purpose, rewrite them with PA_WRITE_GOLDEN=1 and review the difference.

const fs::path kGolden = fs::path(PA_SOURCE_DIR) / "tests" / "golden" / "farm_save";
const char* const kSaveFiles[] = {game::kPlantsFile, game::kPlotsFile, game::kSettingsFile};

// The moment both saves below are written: the settings file keeps it as `timesaved`.
double golden_save_moment() { return eng::make_datetime(2026, 6, 15, 10, 30, 15); }

// The settings record is written as the clock reads when the save is made.
void set_clock(testing_game::Game& g, double days) { g.simulator().platform().clock().set(days); }

Files golden_files() {
  Files out;
  for (const char* n : kSaveFiles) out[n] = testing_game::read_file(kGolden / n);
  return out;
}

Files save_files(testing_game::Game& g) {
  const Files& all = memory(g).files();
  Files out;
  for (const char* n : kSaveFiles)
    if (all.count(n)) out[n] = all.at(n);
  return out;
}

// A farm of several crops at different levels on plots of both kinds, with every settings value
// away from where a new game starts it; saved at a fixed moment.
Files save_golden_farm() {
  Farm f;
  for (auto* p : f.w().all<game::oSoil>().to_vector()) p->destroy();
  f.frames(1);
  struct Plot {
    bool planted;
    double x, y, image_index;
  } const plots[] = {
      {true, 608, 192, 1}, {true, 640, 192, 3},  {true, 672, 192, 0},  {false, 672, 224, 2},
      {true, 704, 224, 1}, {false, 736, 192, 0}, {true, 736, 224, 2},  {false, 608, 224, 1},
  };
  struct Plant {
    game::CropId crop;
    double x, y, image_index, creation, level, levelmax, growtime, foodlimit, foodinside,
        foodcreatetime, foodcreateammount;
  } const plants[] = {
      {1, 608, 192, 2, 0, 1, 9, 120, 1, 0.5, 599.5, 1},  // half a unit, a maker off the table
      {3, 640, 192, 5, 0, 4, 9, 120, 8, 7, 360, 1},
      {26, 672, 192, 8, 0, 10, 9, 120, 40, 33, 30, 1},
      {19, 704, 224, 1, 1, 0, 9, 87.25, 0, 0, 600, 0.75},  // a seedling, its arrival still ahead
      {12, 736, 224, 6, 0, 5, 9, 120, 12, 12.125, 300.5, 2},
  };
  std::vector<eng::EntityId> ids;
  for (const Plot& p : plots) f.plot(p.x, p.y, p.planted).image_index = p.image_index;
  for (const Plant& p : plants) {
    game::oFood* food = game::create_plant(f.w(), p.crop, p.x, p.y);
    EXPECT_NE(food, nullptr);
    if (food) ids.push_back(food->id());
  }
  f.frames(2);
  // The values go on after the frames, so nothing of the game's own running changes them.
  std::vector<game::oSoil*> made = f.w().all<game::oSoil>().to_vector();
  EXPECT_EQ(made.size(), std::size(plots));
  for (size_t i = 0; i < made.size() && i < std::size(plots); ++i)
    made[i]->image_index = plots[i].image_index;
  for (size_t i = 0; i < ids.size(); ++i) {
    game::oFood* food = f.food(ids[i]);
    const Plant& p = plants[i];
    food->x = p.x, food->y = p.y, food->image_index = p.image_index, food->creation = p.creation;
    food->level = p.level, food->levelmax = p.levelmax, food->growtime = p.growtime;
    food->foodlimit = p.foodlimit, food->foodinside = p.foodinside;
    food->foodcreatetime = p.foodcreatetime, food->foodcreateammount = p.foodcreateammount;
  }
  // The corn is in the finger, away from its cell: it is saved where it was picked up.
  game::oFood* held = f.food(ids[1]);
  held->drag = 1;
  held->x = 655.5, held->y = 301.25;

  game::GameState& s = f.gs();
  s.tomato = 40, s.wheat = 0.5, s.corn = 12, s.carrot = 17, s.garlic = 250, s.sugarcane = 3;
  s.peach = 999;
  s.gold = 98765, s.gems = 12, s.level = 7, s.levelneeded = 45, s.foodunlocked = 9;
  s.landcost = 600, s.customers_welcome = 1;
  s.cust1 = 3, s.cust2 = 7, s.cust3 = 1, s.cust4 = 9, s.cust5 = 2;
  s.lastchest = 46187.708333333336, s.lastspin = 164;
  s.sound = 0, s.music = 1;
  s.timesaved = 46000;  // not what is written: the file keeps the moment of writing
  set_clock(f.g, golden_save_moment());
  controller(f.w()).save_all();
  return save_files(f.g);
}

void expect_same_files(const Files& got, const Files& want) {
  for (const char* n : kSaveFiles) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(got.count(n));
    ASSERT_TRUE(want.count(n));
    EXPECT_EQ(got.at(n), want.at(n));
  }
}

TEST(SaveGolden, TheFarmIsWrittenByteForByteAsBefore) {
  const Files got = save_golden_farm();
  if (std::getenv("PA_WRITE_GOLDEN")) {
    fs::create_directories(kGolden);
    for (const auto& [name, data] : got) testing_game::write_file(kGolden / name, data);
  }
  expect_same_files(got, golden_files());
}

TEST(SaveGolden, LoadingAndSavingTheFilesChangesNoByte) {
  const Files golden = golden_files();
  // Started before the files' moment, so no time away changes a plant.
  Loaded b(golden, golden_save_moment() - 1.0 / 24);
  for (auto* t : b.w().all<game::oTutorial>().to_vector()) t->destroy();
  ASSERT_EQ(b.w().count<game::oFood>(), 5);
  set_clock(b.g, golden_save_moment());
  controller(b.w()).save_all();
  expect_same_files(save_files(b.g), golden);
}

// A save folder that cannot be created: its parent is a regular file (true for root as well).
TEST(SaveFailure, AnUnwritableFolderIsReportedOnceAndRetried) {
  const fs::path base = fs::path(::testing::TempDir()) / ("save_unwritable_" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  const fs::path blocker = base / "file";
  std::ofstream(blocker) << "x";
  sim::SimOptions o = testing_game::options();
  o.platform.save_dir = (blocker / "save").string();
  Farm f(o);
  // No farm could be laid in that folder: it starts new, and its tutorial would hold every save.
  for (auto* t : f.w().all<game::oTutorial>().to_vector()) t->destroy();
  oSaveLoad& s = controller(f.w());
  testing::internal::CaptureStderr();
  game::request_save(f.w());
  f.frames(1);
  s.save_all();
  game::request_save(f.w());
  f.frames(1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(s.savefailed, 1);
  EXPECT_EQ(f.w().room_name(), "rFarm");  // the game goes on

  // Once the folder can be made, the next save writes the farm.
  fs::remove(blocker);
  fs::create_directories(blocker);
  game::request_save(f.w());
  f.frames(1);
  EXPECT_EQ(s.savefailed, 0);
  for (const char* n : {game::kPlantsFile, game::kPlotsFile, game::kSettingsFile})
    EXPECT_TRUE(fs::exists(blocker / "save" / n)) << n;
  fs::remove_all(base);
}

}  // namespace
