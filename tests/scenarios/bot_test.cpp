// The player bot: a new game played through its inputs from the first tap to the wheat unlock,
// with the farm's invariants checked after every frame and every save it writes loaded again;
// the same seed and clock giving the same table; and a game stopped at an unlock and continued
// from its save folder by farmsim's command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/sim/bot.h"
#include "game/core/controller.h"
#include "game/core/state.h"
#include "game/farm/food.h"
#include "game/harness.h"
#include "game/market/customer.h"
#include "game/save/saveload.h"
#include "farmsim_process.h"

namespace {

namespace fs = std::filesystem;

constexpr double kNow = 46188.4;  // 15 June 2026, 09:36

sim::SimOptions options(const fs::path& dir, uint64_t seed) {
  sim::SimOptions o;
  o.platform.now = kNow;
  o.seed = seed;
  if (!dir.empty()) o.platform.save_dir = dir.string();
  return o;
}

// farmsim's command line, its standard output and its exit code.
std::pair<int, std::string> farmsim(const std::string& args, const std::string& script = "") {
  std::string cmd = std::string(PA_FARMSIM) + " " + args + " 2>/dev/null";
  if (!script.empty()) cmd = "printf '" + script + "' | " + cmd;
  const testing_game::FarmsimRun r = testing_game::run_command(cmd);
  return {r.code, r.out};
}

// What changes when a save file is written.
struct Stamp {
  std::array<fs::file_time_type, 3> times{};
  bool operator==(const Stamp&) const = default;
};
Stamp stamp(const fs::path& dir) {
  Stamp s;
  const char* names[] = {game::kPlantsFile, game::kPlotsFile, game::kSettingsFile};
  for (int i = 0; i < 3; ++i) {
    std::error_code e;
    s.times[size_t(i)] = fs::last_write_time(dir / names[i], e);
  }
  return s;
}

// Every frame: no negative gold or gems, every stock a whole number from 0 to the cap, at most one
// customer per slot, and the save files, whenever one is written, load again as the farm that
// was saved, with its gold and its plants.
class Checker {
 public:
  Checker(sim::Simulator& s, const fs::path& dir) : s_(s), dir_(dir), last_(stamp(dir)) {}

  void operator()() {
    eng::World& w = s_.world();
    game::GameState& g = game::gs();
    ++frames_;
    if (g.gold < 0 || g.gems < 0) fail("gold " + std::to_string(g.gold) + ", gems " + std::to_string(g.gems));
    for (int c = 1; c <= game::kCrops; ++c) {
      const double v = *g.stock(c);
      if (!(v >= 0 && v <= game::oCont::kStockCap && v == std::floor(v)))
        fail(std::string("stock of ") + game::crop_name(c) + " " + std::to_string(v));
    }
    int slots[6] = {};
    for (auto& c : w.all<game::oCustomer>()) {
      if (c.number < 1 || c.number > 5) fail("a customer in slot " + std::to_string(c.number));
      else if (++slots[int(c.number)] > 1) fail("two customers in slot " + std::to_string(c.number));
    }
    const Stamp now = stamp(dir_);
    if (!(now == last_)) {
      // The plants and the settings are written together, in the frame's timers, before its
      // input: they hold the farm as the frame before left it (or as this one stands). A write
      // of the plots alone leaves them as they were.
      if (now.times[0] != last_.times[0] || now.times[2] != last_.times[2])
        written_ = {{{prev_gold_, prev_plants_}, {g.gold, int(w.count<game::oFood>())}}};
      last_ = now;
      ++saves_;
      check_save();
    }
    prev_gold_ = g.gold;
    prev_plants_ = int(w.count<game::oFood>());
  }
  int saves() const { return saves_; }
  int frames() const { return frames_; }

 private:
  void fail(const std::string& what) {
    if (failures_++ < 5) ADD_FAILURE() << "frame " << frames_ << ": " << what;
  }
  // The three files as they stand, in a folder of their own, loaded by a new game (another
  // farmsim: the game's record is one per process).
  void check_save() {
    const fs::path copy = dir_.string() + "_load";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const char* n : {game::kPlantsFile, game::kPlotsFile, game::kSettingsFile})
      if (fs::exists(dir_ / n)) fs::copy_file(dir_ / n, copy / n);
    const auto [code, out] = farmsim("--now " + testing_game::num(kNow) + " --save-dir " + copy.string() +
                                     " --script -", "frames 300\nstate\nentities oFood\n");
    std::istringstream lines(out);
    std::string state, food;
    std::getline(lines, state);
    std::getline(lines, food);
    const auto st = nlohmann::json::parse(state, nullptr, false);
    const auto fd = nlohmann::json::parse(food, nullptr, false);
    if (code != 0 || st.is_discarded() || fd.is_discarded()) {
      fail("save " + std::to_string(saves_) + " does not load: " + out);
      return;
    }
    bool same = false;
    for (const auto& [gold, plants] : written_) same = same || (st["gold"] == gold && int(fd.size()) == plants);
    if (st["room"] != "rFarm" || !same)
      fail("save " + std::to_string(saves_) + " loads with gold " + st["gold"].dump() + " and " +
           std::to_string(fd.size()) + " plants, not the farm as it was written: gold " +
           std::to_string(written_[1].first) + " and " + std::to_string(written_[1].second) + " plants");
    for (const auto& f : fs::directory_iterator(copy))
      if (f.path().filename().string().find(".bad-") != std::string::npos)
        fail("save " + std::to_string(saves_) + " has a file that cannot be used: " + f.path().string());
  }

  sim::Simulator& s_;
  fs::path dir_;
  Stamp last_;
  int saves_ = 0, frames_ = 0, failures_ = 0;
  double prev_gold_ = 0;
  int prev_plants_ = 0;
  std::array<std::pair<double, int>, 2> written_{};  // the farm the last plants and settings hold
};

// A bot game from a new farm to the wheat unlock; its table.
std::string short_game(const fs::path& dir, uint64_t seed, bool checked) {
  sim::Simulator s(options(dir, seed));
  sim::BotOptions o;
  o.seed = seed;
  o.until = 2;
  sim::Bot bot(s, o);
  Checker check(s, dir);
  if (checked) bot.on_frame([&] { check(); });
  EXPECT_TRUE(bot.play()) << bot.error();
  EXPECT_EQ(bot.rows().size(), 1u);
  if (checked) {
    EXPECT_GT(check.saves(), 0) << "the short game wrote no save";
    EXPECT_EQ(check.frames(), bot.frames_run());
  }
  EXPECT_EQ(game::gs().foodunlocked, 2);
  return sim::balance_table(bot.rows());
}

TEST(BotScenario, ANewGameToTheWheatUnlockKeepsTheFarmWhole) {
  const fs::path dir = testing_game::temp_folder("bot_short");
  const std::string table = short_game(dir, 3, true);
  EXPECT_NE(table.find("WHEAT"), std::string::npos) << table;
  EXPECT_NE(table.find("30 tomato"), std::string::npos) << table;
}

TEST(BotScenario, TheSameSeedAndClockGiveTheSameTable) {
  const std::string a = short_game(testing_game::temp_folder("bot_same_a"), 5, false);
  const std::string b = short_game(testing_game::temp_folder("bot_same_b"), 5, false);
  EXPECT_EQ(a, b);
}

TEST(BotScenario, AGameStoppedAtAnUnlockGoesOnFromItsSaveFolder) {
  const fs::path dir = testing_game::temp_folder("bot_continued");
  const std::string common = "--bot --bot-seed 2 --bot-quiet --save-dir " + dir.string();
  auto [code, first] = farmsim(common + " --bot-until wheat --now " + testing_game::num(kNow));
  ASSERT_EQ(code, 0) << first;
  EXPECT_NE(first.find("WHEAT"), std::string::npos) << first;
  EXPECT_EQ(first.find("CORN"), std::string::npos) << first;
  ASSERT_TRUE(fs::exists(dir / game::kSettingsFile));

  // The second run starts from the save (and from the clock it stopped at) and keeps the rows.
  auto [code2, second] = farmsim(common + " --bot-until corn");
  ASSERT_EQ(code2, 0) << second;
  EXPECT_NE(second.find("WHEAT"), std::string::npos) << second;
  EXPECT_NE(second.find("CORN"), std::string::npos) << second;
  EXPECT_NE(second.find("60 wheat"), std::string::npos) << second;

  // Options a bot game refuses.
  for (const char* bad : {"--bot-until tomato", "--bot-until 28", "--bot-ads maybe", "--bot-seed x", "--script -"})
    EXPECT_EQ(farmsim(std::string("--bot ") + bad).first, 2) << bad;
}

}  // namespace
