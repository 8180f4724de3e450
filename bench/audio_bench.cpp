// Audio costs: synthesizing every effect at start-up (part of the start-up budget), one game
// frame of each music stream and of the ambience, and a mixed frame with several voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "art/art.h"
#include "engine/assets.h"
#include "engine/audio/mixer.h"

namespace {

void BM_BuildSounds(benchmark::State& state) {
  for (auto _ : state) {
    eng::Assets a;
    art::build_sounds(a);
    benchmark::DoNotOptimize(a.sound_count());
  }
}
BENCHMARK(BM_BuildSounds)->Unit(benchmark::kMillisecond);

// One 60 fps frame (735 samples) of a stream, walking forward through it as the mixer does.
void BM_StreamFrame(benchmark::State& state, const char* name) {
  eng::Assets a;
  art::build_sounds(a);
  const eng::Sound* s = a.sound_data(a.sound(name));
  std::vector<float> out(735);
  int64_t pos = 0;
  for (auto _ : state) {
    s->stream(pos, out.data(), 735);
    benchmark::DoNotOptimize(out.data());
    pos = (pos + 735) % (s->length - 735);
  }
}
BENCHMARK_CAPTURE(BM_StreamFrame, music1, "music1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StreamFrame, music2, "music2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StreamFrame, bgm, "bgm")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StreamFrame, ambience, "ambience")->Unit(benchmark::kMicrosecond);

// A busy frame: music, ambience and a handful of effects mixed and pulled.
void BM_MixFrame(benchmark::State& state) {
  eng::Assets a;
  art::build_sounds(a);
  eng::Mixer m(a);
  m.play(a.sound("music1"), true);
  m.play(a.sound("ambience"), true);
  std::vector<float> out(735);
  for (auto _ : state) {
    for (const char* fx : {"clickpop1", "box1", "sale", "purchase2"}) m.play(a.sound(fx), false);
    m.advance_frame(60, true);
    m.pull(out.data(), 735);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
