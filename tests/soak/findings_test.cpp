// What the soak and the fuzzers found outside the known defects, each the case that showed it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fuzz/farm_checks.h"
#include "game/farm/food.h"

namespace {

// The golden farm, loaded: its first plant is a tomato resting on the cell (608, 192).
game::oFood& first_plant(sim::Simulator& s) {
  game::oFood* p = s.world().first<game::oFood>();
  EXPECT_NE(p, nullptr);
  return *p;
}

double saved_y_of_first(eng::World& w) {
  const std::string text = farmcheck::save_files(w, w.now()).plants;
  return nlohmann::json::parse(text.c_str())["ROOT"][0]["y"].get<double>();
}

// A plant saved during a hop or its arrival bounce (a suspend, SAVE GAME or Escape does not
// wait for them) was written between cells: on the top row above the room, and loaded there.
TEST(Findings, APlantSavedInTheMiddleOfAHopIsWrittenAtItsCell) {
  struct Case {
    const char* what;
    double from_offset, to_offset;
    eng::TweenMode mode;
  } cases[] = {
      {"the growth hop", 0, -3, eng::TweenMode::ThereAndBack},
      {"the arrival bounce", -13, 0, eng::TweenMode::Once},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = farmcheck::load_game(farmcheck::golden_farm(), 46190.5);
    game::oFood& p = first_plant(*s);
    const double cell = p.y;
    p.tween = p.eng::Entity::tween(p.y, cell + c.from_offset, cell + c.to_offset, 30, eng::Ease::OutBounce, c.mode);
    s->frames(3);
    ASSERT_NE(p.y, cell);
    EXPECT_EQ(saved_y_of_first(s->world()), cell);
    EXPECT_EQ(farmcheck::round_trip(s->world()), farmcheck::Problems{});
  }
}

// Picked up in the middle of a hop, a plant kept the hop's height as the place it came from,
// and was saved there.
TEST(Findings, APlantPickedUpInTheMiddleOfAHopIsSavedAtItsCell) {
  auto s = farmcheck::load_game(farmcheck::golden_farm(), 46190.5);
  game::oFood& p = first_plant(*s);
  const double cell = p.y;
  p.drag = 1;
  p.xpre = p.x;
  p.ypre = cell - 1.625;
  EXPECT_EQ(saved_y_of_first(s->world()), cell);
}

}  // namespace
