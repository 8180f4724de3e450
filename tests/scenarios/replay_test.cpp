// A seed and a script replay exactly: the same game-wide fields, the same entities and the same
// pixels, whatever the script does (taps, drags, keys, clock jumps, a restart). The script plays a
// new farm; its taps are found through the entities where they stand, and they come out as the
// same lines every time, so the picture it ends on stays the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/harness.h"

namespace {

using testing_game::num;

struct Replayed {
  std::string script;
  nlohmann::json state, plants, customers;
  eng::Image frame;
};

// Runs the lines and keeps them in the script.
void run(testing_game::Game& g, std::string& script, const std::string& lines) {
  g.run(lines);
  script += lines;
}

// The tray's entry of a crop.
nlohmann::json entry(testing_game::Game& g, int crop) {
  for (const auto& e : g.entities("oBuyFood"))
    if (e["crop"] == crop) return e;
  ADD_FAILURE() << "no tray entry for crop " << crop;
  return nlohmann::json();
}

Replayed play(uint64_t seed) {
  testing_game::Game g(testing_game::options(testing_game::default_now(), seed));
  std::string s;
  // Today's daily spin already taken, so the script plays the farm as it finds it.
  // The tutorial taken away, so the script plays the farm freely.
  run(g, s, "frames 260\n");
  run(g, s, "destroy " + num(g.entities("oTutorial").at(0)["id"].get<double>()) + "\n");
  run(g, s,
      "frames 40\nset gold 5000\nset lastspin " +
          num(eng::day_of_year(testing_game::default_now())) + "\nset foodunlocked 6\n");
  // Four seedlings bought from the tray, tapped on their icons: tomato, wheat, corn, tomato.
  for (int crop : {1, 2, 3, 1}) run(g, s, "tap " + testing_game::centre(entry(g, crop)) + "\n");
  run(g, s, "frames 200\n");
  // The plant on the upper plot dragged onto the one below it.
  auto plants = g.entities("oFood");
  EXPECT_EQ(plants.size(), 2u);
  std::sort(plants.begin(), plants.end(),
            [](const nlohmann::json& a, const nlohmann::json& b) { return a["y"] < b["y"]; });
  run(g, s,
      "press " + testing_game::centre(plants.front()) + "\nframes 2\nmove " +
          testing_game::centre(plants.back()) + "\nframes 3\nrelease\nframes 30\n");
  // A flick across the open field, the boss called and an hour on the clock.
  run(g, s,
      "vpress 250 200\nframes 1\nvmove 120 200\nframes 1\nvmove 40 200\nframes 1\nrelease\n"
      "frames 90\n"
      "key SPACE\nframes 400\n"
      "clock +3600\nframes 60\n");
  // A tap on the boss, in view units, just below its position: it closes the boss's scene.
  const auto boss = g.entities("oBoss");
  EXPECT_EQ(boss.size(), 1u);
  if (!boss.empty()) {
    const eng::ViewRect& v = g.world().view();
    run(g, s,
        "vtap " + num(boss[0]["x"].get<double>() - v.x + 0.5) + " " +
            num(boss[0]["y"].get<double>() - v.y + 16) + "\nframes 120\n");
  }
  run(g, s, "key R\nframes 320\n");
  Replayed r{s, g.state(), g.entities("oFood"), g.entities("oCustomer"), {}};
  g.world().draw();
  r.frame = g.world().canvas().framebuffer();
  return r;
}

TEST(Replay, TheSameSeedAndScriptGiveTheSameGame) {
  const Replayed a = play(5), b = play(5);
  EXPECT_EQ(a.script, b.script);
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
