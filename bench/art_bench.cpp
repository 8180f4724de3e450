// Start-up art generation: every picture and sound effect of the game is painted into a fresh
// registry, as the game does once when it starts (budget: 50 ms in total).
#include <benchmark/benchmark.h>

#include "art/art.h"
#include "engine/assets.h"

namespace {

void BM_BuildAll(benchmark::State& state) {
  for (auto _ : state) {
    eng::Assets a;
    art::build_all(a);
    benchmark::DoNotOptimize(a.picture_count());
  }
}
BENCHMARK(BM_BuildAll)->Unit(benchmark::kMillisecond);

// The parts on their own, to see which one grows.
void BM_BuildFonts(benchmark::State& state) {
  for (auto _ : state) {
    eng::Assets a;
    art::build_fonts(a);
    benchmark::DoNotOptimize(a.picture_count());
  }
}
BENCHMARK(BM_BuildFonts)->Unit(benchmark::kMillisecond);

void BM_BuildScenery(benchmark::State& state) {
  for (auto _ : state) {
    eng::Assets a;
    art::build_scenery(a);
    benchmark::DoNotOptimize(a.picture_count());
  }
}
BENCHMARK(BM_BuildScenery)->Unit(benchmark::kMillisecond);

// The 26 crop pictures, every level of every plant.
void BM_BuildCrops(benchmark::State& state) {
  for (auto _ : state) {
    eng::Assets a;
    art::build_crops(a);
    benchmark::DoNotOptimize(a.picture_count());
  }
}
BENCHMARK(BM_BuildCrops)->Unit(benchmark::kMillisecond);

// The sound effects on their own are timed by audio_bench.

}  // namespace

BENCHMARK_MAIN();
