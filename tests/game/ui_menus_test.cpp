// The menu buttons and their sliding panels: opening and closing, one panel at a time, the slide,
// the press outside, the modes and the tutorial's two stages that use them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween.h"
#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/core_fixture.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/shop/tray.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace {

using game::oButton;
using game::oMenuOptions;
using game::oMenuparent;
using game::oMenuShop;
using game::oMenuStorage;
using game::oOptions;
using game::oShop;
using game::oStorage;

// The tutorial stands in for the one to come: it stays at the stage a test gives it.
class StandinTutorial : public game::oTutorial {
  ENG_KIND(StandinTutorial, game::oTutorial)
 public:
  // Laid over a loaded farm: it must not leave for the plants it finds there.
  void on_create() override {
    oTutorial::on_create();
    set_timer(0, 0);
  }
  void on_step() override {}
};

class Menus : public ::testing::Test, public core_test::Farm {
 public:
  Menus() {
    frames(1);  // the placeholder tutorial has gone: the buttons show
    sounds();
  }

  template <class T>
  T& the() {
    T* e = w().first<T>();
    EXPECT_NE(e, nullptr);
    return *e;
  }
  void frames(int n) { g.frames(n); }
  // A tap on the entity where it stands: the press's frame and the release's frame have run.
  void tap(const eng::Entity& e) { g.tap_at(e.x, e.y); }
  // A tap on the field beside the panels, on no button.
  void tap_outside() {
    const eng::ViewRect& v = w().view();
    g.tap_at(v.x + 8, v.y + 230);
  }
  void press(double x, double y) {
    g.run("press " + testing_game::num(x) + " " + testing_game::num(y));
  }
  void release() { g.run("release"); }
  double shade() { return the<game::oBlackPixel>().shade; }
  // The panels that are open, by title.
  std::vector<std::string> open_panels() {
    std::vector<std::string> out;
    for (auto& p : w().all<oMenuparent>())
      if (p.open == 1) out.push_back(p.menu_name);
    return out;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& s : nlohmann::json::parse(g.run("sounds")))
      if (s["started"].get<bool>()) out.push_back(s["name"].get<std::string>());
    return out;
  }
  StandinTutorial& tutorial(double stage) {
    auto& t = w().create<StandinTutorial>(0, 0);
    t.stage = stage;
    frames(1);
    return t;
  }
};

using Names = std::vector<std::string>;

TEST_F(Menus, AButtonOpensItsPanelWithItsSoundsAndDimsTheFarm) {
  struct Case {
    const char* name;
    oButton* (*button)(eng::World&);
  };
  const Case cases[] = {
      {"OPTIONS", [](eng::World& w) -> oButton* { return w.first<oOptions>(); }},
      {"STORAGE", [](eng::World& w) -> oButton* { return w.first<oStorage>(); }},
      {"SHOP", [](eng::World& w) -> oButton* { return w.first<oShop>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    oButton* b = c.button(w());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->visible);
    tap(*b);
    EXPECT_EQ(open_panels(), Names{c.name});
    EXPECT_EQ(b->open, 1);
    EXPECT_EQ(b->image_index, 1);  // the open frame
    EXPECT_EQ(shade(), 1);
    EXPECT_TRUE(game::gate_menu_open(w()));
    const Names s = sounds();
    ASSERT_EQ(s.size(), 3u);
    // One of the two menu-opening sounds, twice at once, and the pop.
    EXPECT_TRUE(s[0] == "landbuyopen" || s[0] == "plantsellopen") << s[0];
    EXPECT_EQ(s[1], s[0]);
    EXPECT_EQ(s[2], "clickpop1");

    tap_outside();
    EXPECT_TRUE(open_panels().empty());
    EXPECT_EQ(b->open, 0);
    EXPECT_EQ(shade(), 0);
    EXPECT_EQ(sounds(), (Names{"menuclose1", "clickpop1"}));
    frames(60);  // the panel and the overlay settle
  }
}

TEST_F(Menus, APanelRestsAndSlidesAsItsKindSays) {
  // At the desktop's 304 x 406 view resting at y 16: the options panel (200 high) opens in the
  // middle and closes above the view, the storage panel (356 high) opens 20 above the middle
  // and closes below the view, the shop opens 64 below the middle.
  const eng::ViewRect& v = w().view();
  ASSERT_EQ(v.w, 304);
  auto& options = the<oMenuOptions>();
  auto& storage = the<oMenuStorage>();
  auto& shop = the<oMenuShop>();
  EXPECT_EQ(options.openy, 16 + 203);
  EXPECT_EQ(options.closey, 16 - options.half_height());
  EXPECT_EQ(storage.openy, 16 + 203 - 20);
  EXPECT_EQ(storage.closey, 16 + 406 + storage.half_height() + 8);
  EXPECT_EQ(shop.openy, 16 + 203 + 64);
  EXPECT_EQ(shop.closey, 16 + 406 + shop.half_height() + 10);
  for (oMenuparent* p :
       {static_cast<oMenuparent*>(&options), static_cast<oMenuparent*>(&storage)}) {
    EXPECT_EQ(p->y, p->closey);
    EXPECT_EQ(p->x, v.x + v.w / 2);
    EXPECT_GT(p->half_height(), 0);
  }

  // The storage panel's slide: 20 frames of ease-out-expo from the frame after the press.
  tap(the<oStorage>());  // the press's frame, then the release's, in which the slide begins
  const double from = storage.closey, to = storage.openy;
  frames(10);
  EXPECT_NEAR(storage.y, from + (to - from) * eng::ease(eng::Ease::OutExpo, 0.5), 1e-9);
  frames(9);
  EXPECT_NE(storage.y, to);
  frames(1);
  EXPECT_EQ(storage.y, to);
  frames(5);
  EXPECT_EQ(storage.y, to);

  // Closing begins in the press's own frame (the panel's press-outside rule clears `open` before
  // its step).
  tap_outside();
  frames(18);
  EXPECT_NE(storage.y, from);
  frames(1);
  EXPECT_EQ(storage.y, from);
}

// Closed, the panels rest out of sight with their titles and close marks: the view looks the
// same with them as without them.
TEST_F(Menus, AClosedPanelShowsNothingOfItselfOrItsTitle) {
  w().draw();
  const eng::Image with = w().canvas().framebuffer();
  for (auto& p : w().all<oMenuparent>()) p.visible = false;
  for (auto& m : w().all<game::oClose>()) m.visible = false;
  w().draw();
  const eng::Image& without = w().canvas().framebuffer();
  ASSERT_EQ(with.px.size(), without.px.size());
  int differ = 0;
  for (size_t i = 0; i < with.px.size(); ++i) {
    const eng::Rgba a = with.px[i], b = without.px[i];
    differ += a.r != b.r || a.g != b.g || a.b != b.b;
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(Menus, APressInsideAnOpenPanelKeepsItOpenAndItsCloseMarkClosesIt) {
  struct Case {
    oButton* button;
    oMenuparent* panel;
  };
  const Case cases[] = {{&the<oStorage>(), &the<oMenuStorage>()},
                        {&the<oOptions>(), &the<oMenuOptions>()},
                        {&the<oShop>(), &the<oMenuShop>()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel->menu_name);
    oMenuparent& p = *c.panel;
    tap(*c.button);
    frames(25);
    sounds();
    // Points on the picture away from its entries: left of the middle, and near the bottom.
    for (auto [dx, dy] : {std::pair{-66.0, 0.0}, {-66.0, 60.0}, {-66.0, p.half_height() - 10}}) {
      g.tap_at(p.x + dx, p.y + dy);
      EXPECT_EQ(open_panels(), Names{p.menu_name}) << dx << " " << dy;
    }
    EXPECT_TRUE(sounds().empty());
    // A press anywhere on the close mark closes the panel, also where the mark covers the
    // panel's picture.
    auto* mark = w().get<game::oClose>(p.close_mark);
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(p.hit(mark->x + 0.5, mark->y + 4.5));
    g.tap_at(mark->x + 0.5, mark->y + 4.5);  // its lower half, over the panel's picture
    EXPECT_TRUE(open_panels().empty());
    frames(30);
  }
}

// A press on a menu button while another panel is open reaches the button before the open
// panel's press-outside rule: the button still sees the farm dimmed and refuses, so the press
// only closes the open panel. A second tap opens the other one.
TEST_F(Menus, APressOnAnotherButtonWhileAPanelIsOpenOnlyClosesThatPanel) {
  tap(the<oStorage>());
  frames(25);
  sounds();
  tap(the<oOptions>());
  EXPECT_TRUE(open_panels().empty());
  EXPECT_EQ(the<oOptions>().open, 0);
  EXPECT_EQ(shade(), 0);
  EXPECT_EQ(sounds(), (Names{"menuclose1", "clickpop1"}));
  frames(25);
  tap(the<oOptions>());
  EXPECT_EQ(open_panels(), Names{"OPTIONS"});
  // Its own button again does the same: the panel closes.
  frames(25);
  tap(the<oOptions>());
  EXPECT_TRUE(open_panels().empty());
}

TEST_F(Menus, OnlyOnePanelOpensAtATime) {
  // Both buttons pressed by rules in one frame: the first to open dims the farm, the second
  // finds it dimmed.
  EXPECT_TRUE(the<oShop>().try_open());
  EXPECT_FALSE(the<oStorage>().try_open());
  frames(1);
  EXPECT_EQ(open_panels(), Names{"SHOP"});
}

TEST_F(Menus, AButtonPressedDuringItsPanelsClosingSlideOpensItAgainAfterTheSlide) {
  auto& storage = the<oMenuStorage>();
  tap(the<oStorage>());
  frames(25);
  tap_outside();  // the closing slide begins in the release's frame
  frames(4);
  tap(the<oStorage>());
  EXPECT_EQ(storage.open, 1);
  EXPECT_NE(storage.y, storage.closey);
  EXPECT_NE(storage.y, storage.openy);
  // The slide down ends 20 frames after it began (6 have run), then the panel rises again.
  frames(13);
  EXPECT_EQ(storage.y, storage.closey);
  frames(1);
  EXPECT_LT(storage.y, storage.closey);
  frames(20);
  EXPECT_EQ(storage.y, storage.openy);
  EXPECT_EQ(open_panels(), Names{"STORAGE"});
}

TEST_F(Menus, ATapOnTheButtonTrayIsNotATapOnTheEntriesUnderIt) {
  // The button tray covers the strip's right end, the buttons standing above the strip: at rest
  // affordable entries lie hidden under the tray's face below the storage button. A tap there
  // buys none of them, and a tap on the button opens its panel and buys nothing either.
  game::gs().gold = 100000;
  game::gs().foodunlocked = 26;
  game::gs().lastspin = eng::day_of_year(w().now());  // today's daily spin already taken
  frames(1);
  const int plants = w().count<game::oFood>();
  auto& storage = the<oStorage>();
  const double face_y = w().view().y + w().view().h - 20;  // on the tray's face, in the strip
  bool under = false;
  for (auto& e : w().all<game::oBuyFood>()) {
    under = under || e.hit(storage.x, face_y);
    EXPECT_FALSE(e.hit(storage.x, storage.y));
  }
  ASSERT_TRUE(under);
  g.tap_at(storage.x, face_y);
  EXPECT_EQ(open_panels(), Names{});
  tap(storage);
  EXPECT_EQ(open_panels(), Names{"STORAGE"});
  frames(1);
  EXPECT_EQ(w().count<game::oFood>(), plants);
  EXPECT_EQ(game::gs().gold, 100000);
  for (const std::string& s : sounds()) EXPECT_NE(s, "errorbuy");
}

TEST_F(Menus, ButtonsAreHiddenAndDeadWhileBuyingLandOrSellingPlants) {
  // Selling plants needs two of them standing.
  w().create<game::oSoilempty>(704, 192);
  ASSERT_NE(game::create_plant(w(), 1, 704, 192), nullptr);
  frames(1);
  sounds();
  for (double mode : {game::kModeBuyLand, game::kModeSellPlants}) {
    SCOPED_TRACE(mode);
    game::gs().landbuying = mode;
    frames(1);
    for (oButton* b : w().all<oButton>().to_vector()) {
      EXPECT_FALSE(b->visible);
      tap(*b);
      EXPECT_EQ(b->open, 0);
    }
    EXPECT_TRUE(open_panels().empty());
    EXPECT_EQ(shade(), 0);
    for (const std::string& s : sounds())  // the mode's own sounds may play, not a button's
      EXPECT_TRUE(s != "landbuyopen" && s != "plantsellopen" && s != "clickpop1") << s;
    game::gs().landbuying = game::kModeNormal;
    frames(1);
    for (oButton* b : w().all<oButton>().to_vector()) EXPECT_TRUE(b->visible);
  }
}

TEST_F(Menus, TheUnlockPagesClosingOfTheButtonsClosesTheirPanels) {
  tap(the<oShop>());
  frames(25);
  game::close_menus(w());
  game::dim_farm(w(), false);
  frames(1);  // the panel learns of it at this frame's end and slides from the next one
  EXPECT_TRUE(open_panels().empty());
  frames(20);
  EXPECT_NE(the<oMenuShop>().y, the<oMenuShop>().closey);
  frames(1);
  EXPECT_EQ(the<oMenuShop>().y, the<oMenuShop>().closey);
}

TEST_F(Menus, DuringTheTutorialButtonsShowFromStageSixAndOpenOnlyAtTheirStage) {
  auto& t = tutorial(5);
  for (oButton* b : w().all<oButton>().to_vector()) EXPECT_FALSE(b->visible);
  t.stage = 6;
  frames(1);
  for (oButton* b : w().all<oButton>().to_vector()) {
    EXPECT_TRUE(b->visible);
    tap(*b);  // stage 6 opens none
  }
  EXPECT_TRUE(open_panels().empty());

  t.stage = 7;  // only the storage button
  tap(the<oOptions>());
  tap(the<oShop>());
  EXPECT_TRUE(open_panels().empty());
  EXPECT_EQ(t.timer(2), 0);
  tap(the<oStorage>());
  EXPECT_EQ(open_panels(), Names{"STORAGE"});
  EXPECT_EQ(t.timer(2), game::oTutorial::kStorageWait - 1);  // armed in the press's frame
  frames(100);
  // Another press starts the wait again, though the panel is open already and does not open.
  press(the<oStorage>().x, the<oStorage>().y);
  frames(1);
  EXPECT_EQ(t.timer(2), game::oTutorial::kStorageWait);
  release();
  frames(1);
  // Closing the storage panel by a press outside it moves the tutorial on.
  EXPECT_EQ(t.stage, 8);  // the press on the storage button lies outside the panel's picture
  EXPECT_TRUE(open_panels().empty());
  frames(30);

  // Stage 8: only the shop button, and the shop stays open on presses outside it.
  tap(the<oStorage>());
  tap(the<oOptions>());
  EXPECT_TRUE(open_panels().empty());
  auto& shop = the<oShop>();
  tap(shop);
  EXPECT_EQ(open_panels(), Names{"SHOP"});
  EXPECT_EQ(shop.opentut, 0);
  frames(58);  // 59 frames since the press's
  EXPECT_EQ(shop.opentut, 0);
  frames(1);
  EXPECT_EQ(shop.opentut, 1);
  tap_outside();
  EXPECT_EQ(open_panels(), Names{"SHOP"});
  frames(100);
  EXPECT_EQ(shop.opentut, 1);  // it never returns to 0
}

TEST_F(Menus, DuringTheTutorialTheStoragePanelClosesOnAPressOutsideAndTheOthersStayOpen) {
  // The options panel, opened before the tutorial came, ignores presses outside it.
  tap(the<oOptions>());
  frames(25);
  auto& t = tutorial(7);
  tap_outside();
  EXPECT_EQ(open_panels(), Names{"OPTIONS"});
  EXPECT_EQ(t.stage, 7);
  t.destroy();
  frames(1);
  tap_outside();
  EXPECT_TRUE(open_panels().empty());
  frames(25);

  auto& t2 = tutorial(7);
  tap(the<oStorage>());
  frames(25);
  tap_outside();
  EXPECT_TRUE(open_panels().empty());
  EXPECT_EQ(shade(), 0);
  EXPECT_EQ(t2.stage, 8);
  EXPECT_EQ(sounds().back(), "clickpop1");
}

TEST_F(Menus, EachPanelKeepsItsCloseMarkOnItsCorner) {
  struct Case {
    oMenuparent* panel;
    double dx;  // in from the right edge
    bool top;   // on the top edge, else dy from the centre
    double dy;
  };
  tap(the<oStorage>());
  frames(10);  // mid-slide: the mark goes with the panel
  const Case cases[] = {{&the<oMenuOptions>(), 17, true, 0},
                        {&the<oMenuStorage>(), 19, false, -123},
                        {&the<oMenuShop>(), 21, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel->menu_name);
    auto* mark = w().get<game::oClose>(c.panel->close_mark);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->x, c.panel->right_edge() - c.dx);
    EXPECT_EQ(mark->y, c.top ? c.panel->top_edge() : c.panel->y + c.dy);
    EXPECT_LT(mark->depth, c.panel->depth);  // in front of it
  }
  // A panel's close mark goes with it.
  const eng::EntityId mark = the<oMenuStorage>().close_mark;
  the<oMenuStorage>().destroy();
  EXPECT_EQ(w().get(mark), nullptr);
}

}  // namespace
