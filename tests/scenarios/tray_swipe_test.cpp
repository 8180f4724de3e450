// The plant tray swiped through farmsim as a player's finger swipes it: a swipe that starts on
// an entry's icon, up at its top row, scrolls the strip and leaves the field where it is, on the
// desktop's view and on a phone's, with and without a banner lifting the tray.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "farmsim_process.h"

namespace {

std::string num(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

TEST(TraySwipe, ASwipeOnAnIconScrollsTheStripAndLeavesTheViewStill) {
  struct Case {
    const char* display;
    double banner;
  } const cases[] = {{"2048x2732", 0}, {"1080x2332", 0}, {"1080x2332", 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display << ", banner " << c.banner);
    const auto dir = testing_game::saved_farm_folder("tray_swipe");
    testing_game::Session s("--now 46000 --display " + std::string(c.display) + " --save-dir " +
                            dir.string());
    s.frames(300);
    s.send("set foodunlocked 6");
    s.send("set lastspin 400");  // the year turns it back to today: no daily spin over the tray
    s.send("set banner_h2 " + num(c.banner));
    s.frames(2);
    const nlohmann::json before = s.state();
    const double view_x = before["view"]["x"];
    const double strip_x = s.entities("oContFoodScroll")[0]["x"];
    // The second entry (the first clear of the tray's left end), by its icon's top row.
    const nlohmann::json entry = s.entities("oBuyFood")[1];
    ASSERT_EQ(entry["crop"], 2);
    const double x = entry["x"], y = entry["bbox_top"].get<double>() + 1;
    s.send("press " + num(x) + " " + num(y));
    s.frames(1);
    for (int k = 1; k <= 3; ++k) {
      s.send("move " + num(x - 20 * k) + " " + num(y));
      s.frames(1);
    }
    s.send("release");
    s.frames(30);
    const nlohmann::json after = s.state();
    EXPECT_EQ(after["view"]["x"], view_x);  // the field stayed
    const nlohmann::json strip = s.entities("oContFoodScroll")[0];
    EXPECT_LT(strip["x"].get<double>(), strip_x - 40);  // the strip went with the finger
    EXPECT_LT(strip["f_x"].get<double>(), -40);
    EXPECT_EQ(after["gold"], before["gold"]);  // a swipe buys nothing
    EXPECT_EQ(s.entities("oCamera")[0]["pan"], 0);
    EXPECT_EQ(s.quit(), 0);
    EXPECT_EQ(s.errors(), "");
  }
}

}  // namespace
