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
