#pragma once
// The largest farm the game allows: every cell of the field bought and planted at level 10 (the
// 26 crops in turn), five customers and a boss waiting, the basket carried across the field
// harvesting, particles flying and the storage panel open. Shared by the frame, save and memory
// benchmarks so they all measure the same farm.
#include <cmath>

#include "app/game_app.h"
#include "game/core/state.h"
#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "engine/datetime.h"
#include "game/market/boss.h"
#include "game/market/customer.h"
#include "game/rewards/spin.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"
#include "platform/headless/headless.h"

namespace bench_farm {

struct LargestFarm {
  headless::HeadlessPlatform platform;
  app::GameApp app;
  double bx = 0, by = 0;  // the basket button, view units
  int sweep = 0;

  static headless::Options options(const char* save_dir) {
    headless::Options o;
    o.now = 46000.5;
    if (save_dir) o.save_dir = save_dir;
    return o;
  }

  // The field's cells: x from 32 to the room's width less 64, y from 128 to the view's height
  // less 120 (the bounds land buying offers markers within).
  static void fill_field(eng::World& w) {
    int n = 0;
    for (double y = 128; y < w.view().h - 120 + 32; y += 32)
      for (double x = 32; x <= w.room_width() - 64; x += 32) {
        if (!game::plot_on_cell(w, x, y)) w.create<game::oSoilempty>(x, y);
        if (game::oFood* p = game::create_plant(w, 1 + n % 26, x, y)) {
          p->creation = 0;
          p->level = 10;
          p->image_index = game::plant_frame_for(10);
        }
        ++n;
      }
  }

  explicit LargestFarm(int scale, const char* save_dir = nullptr)
      : platform(options(save_dir)), app(platform.platform(), 7) {
    eng::World& w = app.world();
    w.set_render_scale(scale);
    w.canvas().set_discard(true);
    for (int i = 0; i < 400 && w.room_name() != "rFarm"; ++i) w.frame();
    for (game::oTutorial* t : w.all<game::oTutorial>().to_vector()) t->destroy();
    auto& g = game::gs();
    // Today's spin taken already, so its wheel does not cover the farm.
    g.lastspin = eng::day_of_year(w.now());
    for (game::oSpin* s : w.all<game::oSpin>().to_vector()) s->destroy();
    g.foodunlocked = 26;
    g.gold = 1e9;
    fill_field(w);
    for (int i = 0; i < 120; ++i) w.frame();  // plots turn planted, customers come in
    g.level = g.levelneeded;                  // the boss comes
    for (int i = 0; i < 60; ++i) w.frame();
    // The basket, taken from its button and carried over the field.
    if (const game::oBasket_button* b = w.first<game::oBasket_button>()) {
      bx = b->x - w.view().x;
      by = b->y - w.view().y;
    }
    w.input_press(bx, by);
    w.frame();
    step_basket();
    for (int i = 0; i < 30; ++i) step_basket();
    if (game::oStorage* s = w.first<game::oStorage>()) s->try_open();
    for (int i = 0; i < 60; ++i) step_basket();
    w.canvas().set_discard(scale == 0);
  }

  // One frame with the basket swept a little further along the rows of the field.
  void step_basket() {
    eng::World& w = app.world();
    const double t = sweep++ * 0.05;
    const double vx = 150 + 140 * std::sin(t), vy = 112 + 80 * std::sin(t * 0.37);
    w.input_move(vx, vy);
    w.frame();
  }

  size_t plots() const { return size_t(app_world().count<game::oSoil>()); }
  const eng::World& app_world() const { return const_cast<app::GameApp&>(app).world(); }
};

}  // namespace bench_farm
