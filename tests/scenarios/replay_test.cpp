// A seed and a script replay exactly: the same game-wide fields, the same entities and the same
// pixels, whatever the script does (taps, drags, keys, clock jumps, a restart).
#include <gtest/gtest.h>

#include <string>

#include "game/harness.h"

namespace {

const char* kScript =
    "frames 300\n"
    "set gold 5000\n"
    "set foodunlocked 6\n"
    "tap 627 370\ntap 659 370\ntap 691 370\ntap 627 370\nframes 200\n"
    "press 688 208\nframes 2\nmove 688 240\nframes 3\nrelease\nframes 30\n"
    "vpress 250 200\nframes 1\nvmove 120 200\nframes 1\nvmove 40 200\nframes 1\nrelease\n"
    "frames 90\n"
    "key SPACE\nframes 400\n"
    "clock +3600\nframes 60\n"
    "vtap 152 80\nframes 120\n"
    "key R\nframes 320\n";

struct Replayed {
  nlohmann::json state, plants, customers;
  eng::Image frame;
};

Replayed play(uint64_t seed) {
  testing_game::Game g(testing_game::options(testing_game::default_now(), seed));
  g.run(kScript);
  Replayed r{g.state(), g.entities("oFood"), g.entities("oCustomer"), {}};
  g.world().draw();
  r.frame = g.world().canvas().framebuffer();
  return r;
}

TEST(Replay, TheSameSeedAndScriptGiveTheSameGame) {
  const Replayed a = play(5), b = play(5);
  EXPECT_EQ(a.state, b.state);
  EXPECT_EQ(a.plants, b.plants);
  EXPECT_EQ(a.customers, b.customers);
  ASSERT_EQ(a.frame.w, b.frame.w);
  ASSERT_EQ(a.frame.h, b.frame.h);
  EXPECT_TRUE(a.frame.px == b.frame.px) << "the two runs drew different pictures";
  EXPECT_EQ(a.state["room"], "rFarm");  // the restart came back to the farm
  // The comparison sees the randomness at all: another seed seats other customers.
  EXPECT_NE(play(6).customers, a.customers);
}

}  // namespace
