// The pieces fixed to the screen keep their places on it in every frame while the view moves:
// under a fast pan and its glide, under a plant pushing the view at the screen's edge, and in
// the land and sell modes, where a press on a plant pans. Each piece is checked against where it
// stood on the screen before the view moved, whatever its place in the frame's order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/entity.h"
#include "farm_fixture.h"
#include "game/core/state.h"

namespace {

using farm_test::Farm;

// Every kind that stands still on the screen (derived kinds count under their parent).
const char* const kScreenFixed[] = {
    "oGoldhud",       "oGemsHud",     "oOptions",       "oShop",           "oStorage",
    "oButtonsTray2",  "oFoodtray",    "oTray_Top",      "oContFoodScroll", "oBuyFood",
    "oBasket_button", "oMenuparent",  "oClose",         "oSave",           "oSound",
    "oMusic",         "oReset",       "oStorageFood",   "oBuyGems30",      "oBuyGems100",
    "oRemoveAds",     "oDoublePlant", "oGoldBasket",    "oBuyLand_button", "oSellPlant_button",
    "oGoldShop",      "oBuylandCont", "oSellPlantCont", "oSellButton",     "oGoldeditmode",
};

using Places = std::map<eng::EntityId, std::pair<std::string, std::pair<double, double>>>;

// Each piece's place on the screen: its position less the view's corner.
Places screen_places(eng::World& w) {
  Places out;
  const eng::ViewRect& v = w.view();
  for (const char* name : kScreenFixed) {
    const eng::KindInfo* k = eng::find_kind(name);
    EXPECT_NE(k, nullptr) << name;
    if (!k) continue;
    for (auto& e : w.all_of(*k)) out[e.id()] = {name, {e.x - v.x, e.y - v.y}};
  }
  return out;
}

// Runs the lines frame by frame and checks after each that every piece is where it was on the
// screen; returns how far the view went.
double check_frames(Farm& f, const std::vector<std::string>& lines, const Places& before) {
  eng::World& w = f.w();
  const double x0 = w.view().x;
  double moved = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    f.run(lines[i]);
    moved = std::max(moved, std::abs(w.view().x - x0));
    const Places now = screen_places(w);
    for (const auto& [id, was] : before) {
      const auto it = now.find(id);
      if (it == now.end()) continue;  // gone meanwhile
      // Only the rounding of a fractional view's corner may part them.
      const auto [dx, dy] = it->second.second;
      EXPECT_NEAR(dx, was.second.first, 1e-6) << was.first << " #" << id << " after line " << i;
      EXPECT_NEAR(dy, was.second.second, 1e-6) << was.first << " #" << id << " after line " << i;
    }
  }
  return moved;
}

std::vector<std::string> pan_lines(double from, double to, int glide) {
  std::vector<std::string> l{"vpress " + testing_game::num(from) + " 200\nframes 1"};
  for (int k = 1; k <= 6; ++k)
    l.push_back("vmove " + testing_game::num(from + (to - from) * k / 6) + " 200\nframes 1");
  l.push_back("release\nframes 1");
  for (int k = 0; k < glide; ++k) l.push_back("frames 1");
  return l;
}

TEST(ScreenFixed, EveryPieceKeepsItsPlaceThroughAFastPanAndItsGlide) {
  Farm f;
  f.frames(30);  // the panels and the modes' bars have settled where they rest
  const Places before = screen_places(f.w());
  EXPECT_GT(check_frames(f, pan_lines(280, 0, 40), before), 100);
}

TEST(ScreenFixed, EveryPieceKeepsItsPlaceWhileAPlantPushesTheView) {
  Farm f;
  const auto id = f.plant(1, 672, 192, 1, 0);
  f.frames(30);
  const Places before = screen_places(f.w());
  std::vector<std::string> lines{"press 688 208\nframes 1"};
  for (int k = 0; k < 30; ++k) lines.push_back("vmove 2 200\nframes 1");
  lines.push_back("release\nframes 1");
  EXPECT_GT(check_frames(f, lines, before), 40);
  EXPECT_NE(f.food(id), nullptr);
}

// In both modes a press on a plant pans; the modes' bars, the sell button and the mode's gold
// counter stay on the screen.
TEST(ScreenFixed, TheModesPiecesKeepTheirPlacesWhileTheViewPans) {
  for (double mode : {1.0, 2.0}) {
    SCOPED_TRACE(mode);
    Farm f;
    f.plant(1, 672, 192, 1, 0);
    f.plant(1, 672, 224, 1, 0);
    f.gs().landbuying = mode;
    if (mode == 2) f.gs().sellplantselected = 0;
    f.frames(60);  // the bars have slid in
    ASSERT_EQ(f.gs().landbuying, mode);
    const Places before = screen_places(f.w());
    // The press lands on the upper plant, in view units.
    const eng::ViewRect& v = f.w().view();
    const double px = 688 - v.x, py = 208 - v.y;
    std::vector<std::string> lines{"vpress " + testing_game::num(px) + " " + testing_game::num(py) +
                                   "\nframes 1"};
    for (int k = 1; k <= 6; ++k)
      lines.push_back("vmove " + testing_game::num(px - 25 * k) + " " + testing_game::num(py) +
                      "\nframes 1");
    lines.push_back("release\nframes 1");
    for (int k = 0; k < 30; ++k) lines.push_back("frames 1");
    EXPECT_GT(check_frames(f, lines, before), 50);
  }
}

}  // namespace
