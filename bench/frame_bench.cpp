// Whole game frames: a busy farm (240 plots, each with a grown plant of one of twelve crops,
// five customers, the tray, clouds and tufts) run through the frame loop, with the drawing
// discarded as farmsim runs it, and drawn at every scale the desktop and the browser draw at (2 to
// 4, as the window or the page asks; 1 only when asked for).
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif

#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "game/core/state.h"
#include "game/farm/food.h"
#include "game/core/effects.h"
#include "game/farm/soil.h"
#include "game/ui/menus.h"
#include "platform/headless/headless.h"
#include "largest_farm.h"

namespace {

struct BusyFarm {
  headless::HeadlessPlatform platform{[] {
    headless::Options o;
    o.now = 46000.5;
    return o;
  }()};
  app::GameApp app{platform.platform(), 7};

  explicit BusyFarm(int scale) {
    eng::World& w = app.world();
    w.set_render_scale(scale);
    w.canvas().set_discard(true);
    for (int i = 0; i < 400 && w.room_name() != "rFarm"; ++i) w.frame();
    game::gs().foodunlocked = 12;
    // Eight rows of thirty plots across the room, a plant on each.
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 30; ++col) {
        const double x = 208 + 32 * col, y = 128 + 32 * row;
        if (!game::plot_on_cell(w, x, y)) w.create<game::oSoilempty>(x, y);
        if (game::oFood* p = game::create_plant(w, 1 + (row * 30 + col) % 12, x, y)) {
          p->creation = 0;
          p->level = 1 + (row + col) % 10;
        }
      }
    for (int i = 0; i < 120; ++i) w.frame();  // settle: growth, plots switching kind
    w.canvas().set_discard(scale == 0);
  }
};

void BM_FrameRulesOnly(benchmark::State& state) {
  BusyFarm farm(0);
  farm.app.world().canvas().set_discard(true);
  for (auto _ : state) farm.app.world().frame();
  state.counters["entities"] = double(farm.app.world().entity_count());
}
BENCHMARK(BM_FrameRulesOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameDrawn(benchmark::State& state) {
  BusyFarm farm(int(state.range(0)));
  for (auto _ : state) farm.app.world().frame();
}
BENCHMARK(BM_FrameDrawn)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The farm a player leaves running and only watches: twelve plots, ten plants of the first
// crops at mixed levels, five customers, loaded from a save as a returning player's farm is.
struct WatchedFarm {
  headless::HeadlessPlatform platform{[] {
    headless::Options o;
    o.now = 46000.5;
    return o;
  }()};
  std::unique_ptr<app::GameApp> app;

  static std::string plant(const char* kind, int x, int y, int level) {
    return std::string("{\"obj\":\"") + kind + "\",\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) +
           ",\"image_index\":2,\"creation\":0,\"level\":" + std::to_string(level) +
           ",\"levelmax\":9,\"growtime\":120,\"foodlimit\":1,\"foodinside\":0,"
           "\"foodcreatetime\":600,\"foodcreateammount\":1}";
  }

  explicit WatchedFarm(int scale, bool audio) {
    std::string plants, plots;
    int n = 0;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) {
        const int x = 608 + 32 * col, y = 160 + 32 * row;
        plots += std::string(plots.empty() ? "" : ",") + "{\"obj\":\"oSoil\",\"x\":" +
                 std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"image_index\":0}";
        if (n < 10) {
          static const char* kinds[] = {"oTomato", "oCorn", "oTomato", "oCorn", "oTomato"};
          plants += std::string(plants.empty() ? "" : ",") + plant(kinds[n % 5], x, y, 1 + n % 4);
        }
        ++n;
      }
    eng::Storage& st = platform.storage();
    st.write_atomic("objects.sav", "{\"ROOT\":[" + plants + "]}" + std::string(1, '\0'));
    st.write_atomic("objects2.sav", "{\"ROOT\":[" + plots + "]}" + std::string(1, '\0'));
    st.write_atomic("variables.ini", "[savegame]\ngold=500\nfoodunlocked=2\n");
    app = std::make_unique<app::GameApp>(platform.platform(), 7);
    eng::World& w = app->world();
    w.set_render_scale(scale);
    w.audio_render = audio;
    w.canvas().set_discard(true);
    for (int i = 0; i < 400 && w.room_name() != "rFarm"; ++i) w.frame();
    for (int i = 0; i < 300; ++i) w.frame();  // the customers walk in, the plants grow
    w.canvas().set_discard(scale == 0);
  }
};

// Parts of the watched farm's frame: the rules alone, the rules and the drawing at 2, and
// everything the game does itself (with the mixing of the music and ambience and the samples
// handed on as a sound card takes them). Presenting is measured in the desktop game
// (bench/watched_desktop.py).
void BM_WatchedRulesOnly(benchmark::State& state) {
  WatchedFarm farm(0, false);
  for (auto _ : state) farm.app->world().frame();
  state.counters["entities"] = double(farm.app->world().entity_count());
}
BENCHMARK(BM_WatchedRulesOnly)->Unit(benchmark::kMicrosecond);

void BM_WatchedDrawn(benchmark::State& state) {
  WatchedFarm farm(int(state.range(0)), false);
  for (auto _ : state) farm.app->world().frame();
}
BENCHMARK(BM_WatchedDrawn)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_WatchedDrawnAndMixed(benchmark::State& state) {
  WatchedFarm farm(int(state.range(0)), true);
  std::vector<float> out(eng::Mixer::kQueueCapacity);
  for (auto _ : state) {
    farm.app->world().frame();
    farm.app->world().audio().pull(out.data(), int(out.size()));
  }
}
BENCHMARK(BM_WatchedDrawnAndMixed)->Arg(2)->Unit(benchmark::kMicrosecond);

// Whether a watched frame could be skipped: of 600 frames (10 s) drawn at 2, how many show
// exactly the previous frame's pixels, and the share of the pixels that change on average.
void BM_WatchedUnchangedFrames(benchmark::State& state) {
  WatchedFarm farm(2, false);
  eng::World& w = farm.app->world();
  w.frame();
  int same = 0;
  double changed = 0;
  const int n = 600;
  for (auto _ : state) {
    eng::Image prev = w.canvas().framebuffer();
    for (int i = 0; i < n; ++i) {
      w.frame();
      const eng::Image& fb = w.canvas().framebuffer();
      size_t diff = 0;
      for (size_t k = 0; k < fb.px.size(); ++k) diff += fb.px[k] == prev.px[k] ? 0 : 1;
      same += diff == 0 ? 1 : 0;
      changed += double(diff) / double(fb.px.size());
      prev = fb;
    }
  }
  state.counters["unchanged_frames"] = same;
  state.counters["frames"] = n;
  state.counters["changed_pixels_pct"] = 100 * changed / n;
}
BENCHMARK(BM_WatchedUnchangedFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest farm's rules: every plot of the field planted at level 10, five customers, a boss,
// particles, the basket harvesting and a panel open; drawing discarded. Named so that
// under callgrind the counts are zeroed when the farm is ready and dumped after the timed
// frames, so the last dump counts those frames alone.
void BM_LargestFarmRules(benchmark::State& state) {
  bench_farm::LargestFarm farm(0);
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) farm.step_basket();
  CALLGRIND_DUMP_STATS;
  const eng::World& w = farm.app_world();
  state.counters["entities"] = double(w.entity_count());
  state.counters["plots"] = double(farm.plots());
  state.counters["plants"] = double(w.count<game::oFood>());
  state.counters["customers"] = double(w.count<game::oCustomer>());
  state.counters["boss"] = double(w.count<game::oBoss>());
  state.counters["particles"] = double(w.count<game::oParticle>());
  state.counters["basket"] = double(w.count<game::oBasket>());
  const game::oStorage* storage = w.first<game::oStorage>();
  state.counters["panel_open"] = storage ? storage->open : 0;
}
BENCHMARK(BM_LargestFarmRules)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
