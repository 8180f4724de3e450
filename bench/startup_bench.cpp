// Start-up, saving, loading and peak memory:
// - start-up to the first frame as farmsim and the desktop game come up: every picture and sound
//   generated into a fresh registry, the world made and the game put in it, the first frame
//   drawn at scale 2;
// - saving the largest farm (largest_farm.h), the three files written to memory storage, that
//   is everything before the files reach the disk; and the same into a save folder with the
//   files replaced atomically;
// - loading it: the saved farm read back over the farm room, as the game's start does;
// - the peak memory of a process that builds the largest farm and draws it at scales 1 to 4
//   (each in a child process of its own, so one scale's peak does not hide another's).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "art/art.h"
#include "game/core/util.h"
#include "game/farm/food.h"
#include "game/game.h"
#include "game/market/customer.h"
#include "game/save/saveload.h"
#include "largest_farm.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    eng::Assets assets;
    art::build_all(assets);
    headless::Options o;
    o.now = 46000.5;
    headless::HeadlessPlatform platform(o);
    eng::World w(assets, platform.platform(), 7);
    w.set_render_scale(2);
    game::setup(w);
    w.start();
    w.frame();
    benchmark::DoNotOptimize(w.canvas());
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SaveLargestFarm(benchmark::State& state) {
  bench_farm::LargestFarm farm(0);
  eng::World& w = farm.app.world();
  for (auto _ : state) game::save_now(w);
  state.counters["plots"] = double(farm.plots());
}
BENCHMARK(BM_SaveLargestFarm)->Unit(benchmark::kMicrosecond);

void BM_SaveLargestFarmToFolder(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path() / ("pa-bench-save-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    bench_farm::LargestFarm farm(0, dir.c_str());
    eng::World& w = farm.app.world();
    for (auto _ : state) game::save_now(w);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveLargestFarmToFolder)->Unit(benchmark::kMicrosecond);

void BM_LoadLargestFarm(benchmark::State& state) {
  bench_farm::LargestFarm farm(0);
  eng::World& w = farm.app.world();
  game::save_now(w);
  for (auto _ : state) {
    state.PauseTiming();
    // The farm room as it is before its loader runs: the plants and customers a load makes
    // are gone (the plots it replaces itself).
    for (auto* p : w.all<game::oFood>().to_vector()) p->destroy();
    for (auto* c : w.all<game::oCustomer>().to_vector()) c->destroy();
    for (auto* s : w.all<game::oSaveLoad>().to_vector()) s->destroy();
    state.ResumeTiming();
    w.create<game::oSaveLoad>(0, 0);
  }
  state.counters["plants"] = double(w.count<game::oFood>());
  state.counters["plots"] = double(farm.plots());
}
BENCHMARK(BM_LoadLargestFarm)->Unit(benchmark::kMicrosecond);

// Peak resident memory (MB) of a child that builds the largest farm and draws a few frames at
// the scale given; the time is the child's whole run.
void BM_PeakMemory(benchmark::State& state) {
  const int scale = int(state.range(0));
  double mb = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) state.SkipWithError("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      {
        bench_farm::LargestFarm farm(scale);
        for (int i = 0; i < 10; ++i) farm.step_basket();
      }
      rusage ru{};
      getrusage(RUSAGE_SELF, &ru);
      const long kb = ru.ru_maxrss;
      if (write(fds[1], &kb, sizeof kb) != sizeof kb) _exit(1);
      _exit(0);
    }
    close(fds[1]);
    long kb = 0;
    if (read(fds[0], &kb, sizeof kb) != sizeof kb) state.SkipWithError("child");
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    mb = double(kb) / 1024.0;
  }
  state.counters["peak_MB"] = mb;
}
BENCHMARK(BM_PeakMemory)->DenseRange(1, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
