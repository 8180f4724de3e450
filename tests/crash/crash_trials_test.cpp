// Crash trials: farmsim holding a large farm is killed with SIGKILL at a random moment of a
// save (moments from a seeded generator), again and again. After every kill the folder must
// load, and each save file must be whole: equal to its own version from before the interrupted
// save or from after it. Sets whose files come from the two different saves are counted and
// reported, not failed. PA_CRASH_TRIALS (100 here; scripts/crash runs 1,000) and
// PA_CRASH_SEED change the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "fuzz/farm_checks.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/save/saveload.h"

namespace {

namespace fs = std::filesystem;
using farmcheck::SaveFiles;

long long env_number(const char* name, long long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoll(v) : fallback;
}

constexpr double kNow = 46190.5;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spill(const fs::path& p, const std::string& data) { std::ofstream(p, std::ios::binary) << data; }

SaveFiles read_folder(const fs::path& d) {
  auto get = [&](const char* n) { return fs::exists(d / n) ? slurp(d / n) : std::string(); };
  return {get(game::kPlantsFile), get(game::kPlotsFile), get(game::kSettingsFile)};
}

void write_folder(const fs::path& d, const SaveFiles& f) {
  fs::remove_all(d);
  fs::create_directories(d);
  spill(d / game::kPlantsFile, f.plants);
  spill(d / game::kPlotsFile, f.plots);
  spill(d / game::kSettingsFile, f.settings);
}

// A farm over most of the field: 378 plants of every crop on as many plots, and the golden
// farm's settings.
SaveFiles large_farm() {
  std::mt19937 rng(7);
  nlohmann::json plants = nlohmann::json::array(), plots = nlohmann::json::array();
  for (int y = 128; y <= 384; y += 32)
    for (int x = 0; x + 32 <= 1374; x += 32) {
      const int crop = 1 + int(rng() % 26), level = x == 672 && y == 192 ? 1 : 1 + int(rng() % 9);
      plants.push_back({{"obj", game::crop(crop)->kind}, {"x", x}, {"y", y}, {"image_index", 2},
                        {"creation", 0}, {"level", level}, {"levelmax", 9}, {"growtime", 120},
                        {"foodlimit", 1}, {"foodinside", 0}, {"foodcreatetime", 600},
                        {"foodcreateammount", 1}});
      plots.push_back({{"obj", "oSoil"}, {"x", x}, {"y", y}, {"image_index", 1}});
    }
  auto file = [](const nlohmann::json& recs) { return nlohmann::json{{"ROOT", recs}}.dump() + std::string(1, '\0'); };
  return {file(plants), file(plots), farmcheck::golden_farm().settings};
}

// farmsim over a folder, talking through pipes; SIGKILL reaches farmsim itself.
class Farmsim {
 public:
  explicit Farmsim(const fs::path& dir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const std::string save = dir.string(), now = std::to_string(kNow);
      execl(PA_FARMSIM, PA_FARMSIM, "--save-dir", save.c_str(), "--now", now.c_str(), "--script", "-",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Farmsim() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void send(const std::string& lines) {
    std::fputs(lines.c_str(), to_);
    std::fflush(to_);
  }
  // Waits for one answer line (a `state` sent last marks the end of what came before).
  bool answer() {
    char buf[1 << 16];
    std::string got;
    while (std::fgets(buf, sizeof buf, from_)) {
      got += buf;
      if (got.back() == '\n') return true;
    }
    return false;
  }
  void kill_now() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// Up to the farm and past its first autosave, so the folder holds the game's own files.
const char* kSettle = "frames 300\nstate\n";
// What the save will write differs in all three files: gold, a plant's level and a new plot.
const char* kChange = "set gold 4242\nrpress 688 208\nrelease\nmpress 688 80\nrelease\nframes 1\nstate\n";
// The suspend notice, whose frame writes the three files.
const char* kSave = "suspend\nframes 1\nstate\n";

int records(const std::string& file) {
  auto j = nlohmann::json::parse(file.c_str(), nullptr, false);
  return j.is_object() && j.contains("ROOT") ? int(j["ROOT"].size()) : -1;
}

TEST(CrashTrials, AKillDuringASaveNeverLosesTheFarm) {
  const long long trials = env_number("PA_CRASH_TRIALS", 100);
  const uint64_t seed = uint64_t(env_number("PA_CRASH_SEED", 1));
  const fs::path root = fs::path(::testing::TempDir()) / ("crash_trials_" + std::to_string(getpid()));
  const SaveFiles start = large_farm();

  // The reference: the same game to the end of the save, unkilled. farmsim is deterministic
  // for a seed and a script, so every trial writes these very files.
  SaveFiles before, after;
  double save_seconds = 0;
  {
    write_folder(root / "reference", start);
    Farmsim f(root / "reference");
    f.send(kSettle);
    f.send(kChange);
    ASSERT_TRUE(f.answer() && f.answer());
    before = read_folder(root / "reference");
    const auto t0 = std::chrono::steady_clock::now();
    f.send(kSave);
    ASSERT_TRUE(f.answer());
    save_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    after = read_folder(root / "reference");
  }
  ASSERT_NE(before.plants, after.plants) << "the save must change the plants file";
  ASSERT_NE(before.plots, after.plots) << "the save must change the plots file";
  ASSERT_NE(before.settings, after.settings) << "the save must change the settings file";

  std::mt19937_64 rng(seed);
  std::map<std::string, int> outcomes;
  int lost = 0;
  for (long long t = 0; t < trials; ++t) {
    const fs::path dir = root / "trial";
    write_folder(dir, start);
    {
      Farmsim f(dir);
      f.send(kSettle);
      f.send(kChange);
      ASSERT_TRUE(f.answer() && f.answer());
      // A moment from the start of the save's commands to a little past their end.
      const double delay = std::uniform_real_distribution<double>(0, 1.2 * save_seconds)(rng);
      f.send(kSave);
      std::this_thread::sleep_for(std::chrono::duration<double>(delay));
      f.kill_now();
    }
    const SaveFiles got = read_folder(dir);
    std::string which;
    bool whole = true;
    for (auto [g, b, a] : {std::tuple{&got.plants, &before.plants, &after.plants},
                           std::tuple{&got.plots, &before.plots, &after.plots},
                           std::tuple{&got.settings, &before.settings, &after.settings}}) {
      if (*g == *b) which += 'B';
      else if (*g == *a) which += 'A';
      else whole = false, which += '?';
    }
    EXPECT_TRUE(whole) << "trial " << t << ": a file is neither its version before nor after the save (" << which << ")";
    // The folder loads: every record of the files comes back, none is kept aside.
    std::unique_ptr<sim::Simulator> g = farmcheck::load_game(got, kNow + 1);
    const int plants = g->world().count<game::oFood>(), plots = g->world().count<game::oSoil>();
    if (plants != records(got.plants) || plots != records(got.plots)) {
      ++lost;
      ADD_FAILURE() << "trial " << t << ": loaded " << plants << " plants and " << plots << " plots of "
                    << records(got.plants) << " and " << records(got.plots);
    }
    ++outcomes[which == "BBB" ? "before" : which == "AAA" ? "after" : "mixed " + which];
  }
  std::cout << "crash trials: seed " << seed << ", " << trials << " kills within " << int(save_seconds * 1000)
            << " ms of saving, " << lost << " farms lost";
  for (const auto& [what, n] : outcomes) std::cout << ", " << n << " " << what;
  std::cout << "\n";
  fs::remove_all(root);
}

}  // namespace
