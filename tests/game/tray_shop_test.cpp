// The plant shop tray: prices, buying with its refusals, the scrolling strip and its stops,
// and the button tray.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/datetime.h"
#include "engine/render/canvas.h"
#include "farm_fixture.h"
#include "game/core/util.h"
#include "game/rewards/ads.h"
#include "game/ui/menus.h"
#include "game/ui/options.h"

namespace {

using farm_test::Farm;
using game::oBuyFood;
using game::oContFoodScroll;
using game::oFoodtray;

oBuyFood& entry(Farm& f, game::CropId c) {
  for (auto& e : f.w().all<oBuyFood>())
    if (e.crop == c) return e;
  ADD_FAILURE() << "no entry for crop " << c;
  return *f.w().first<oBuyFood>();
}

oContFoodScroll& strip(Farm& f) {
  return *f.w().first<oContFoodScroll>();
}
oFoodtray& tray(Farm& f) {
  return *f.w().first<oFoodtray>();
}

// A tap on the entry's icon, where it is drawn: press, one frame, release, one frame.
void tap_entry(Farm& f, game::CropId c) {
  const oBuyFood& e = entry(f, c);
  f.run("tap " + testing_game::num(e.x) + " " + testing_game::num(e.y + oBuyFood::kIconDrop + 9));
}

void fill_plots(Farm& f) {
  for (auto* p : f.w().all<game::oSoilempty>().to_vector()) f.plant(1, p->x, p->y, 1, 0);
}

// The prices the tray shows: 3 x crop x ceil(crop / 1.5), except tomatoes (3 gold until the third
// crop is unlocked, then 6) and wheat (10 while it is the newest crop).
TEST(TrayPrices, EveryCropAndTheTwoOverrides) {
  const double prices[26] = {3,   12,  18,  36,  60,  72,  105, 144, 162, 210,  264,  288,  351,
                             420, 450, 528, 612, 648, 741, 840, 882, 990, 1104, 1152, 1275, 1404};
  struct Case {
    double unlocked, tomato, wheat;
  } cases[] = {{1, 3, 12}, {2, 3, 10}, {3, 6, 12}, {26, 6, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    Farm f;
    f.gs().foodunlocked = c.unlocked;
    f.frames(1);
    EXPECT_EQ(entry(f, 1).cost, c.tomato);
    EXPECT_EQ(entry(f, 2).cost, c.wheat);
    for (int crop = 3; crop <= 26; ++crop) EXPECT_EQ(entry(f, crop).cost, prices[crop - 1]) << crop;
    EXPECT_EQ(entry(f, 2).unlocked, c.unlocked >= 2 ? 1 : 0);
    EXPECT_EQ(entry(f, 26).unlocked, c.unlocked >= 26 ? 1 : 0);
  }
}

TEST(Tray, EntriesStandInCropOrderOnTheTray) {
  Farm f;
  const eng::ViewRect v = f.w().view();
  EXPECT_EQ(tray(f).x, v.x + 60);
  EXPECT_EQ(f.w().count<oBuyFood>(), 26);
  for (int c = 1; c <= 26; ++c) {
    const oBuyFood& e = entry(f, c);
    EXPECT_EQ(e.x, tray(f).x + 32 * c);
    EXPECT_EQ(e.y, tray(f).y);
    EXPECT_EQ(e.image_index, c - 1);
    EXPECT_EQ(e.image_xscale, 1.8);
  }
  EXPECT_EQ(f.w().first<game::oTray_Top>()->x, tray(f).x);
}

TEST(Tray, EntriesFadeOutAtTheTraysLeftEnd) {
  Farm f;
  // The tomato's icon reaches 8 x 1.8 = 14.4 units to either side of its x: it is gone by when
  // its left edge reaches the tray's x.
  struct Case {
    double offset, fade;
  } cases[] = {{32, 1}, {30.4, 1}, {22.4, 0.5}, {14.4, 0}, {0, 0}, {-20, 0}};
  for (const Case& c : cases) {
    strip(f).f_x = c.offset - 32;  // the tomato entry `offset` units right of the tray's x
    f.frames(1);
    EXPECT_NEAR(entry(f, 1).edge_fade(), c.fade, 1e-9) << c.offset;
  }
}

TEST(TrayBuying, TwoTomatoesFromEightGoldThenNotEnough) {
  Farm f;
  ASSERT_EQ(f.gs().gold, 8);
  f.sounds();
  tap_entry(f, 1);
  EXPECT_EQ(f.count_plants(), 1);
  // Onto the empty plot nearest a point just below the view's centre: the lower one.
  const game::oFood* first = f.w().first<game::oFood>();
  EXPECT_EQ(first->x, 672);
  EXPECT_EQ(first->y, 224);
  EXPECT_EQ(first->level, 0);
  EXPECT_TRUE(f.w().tweens().field_running(&entry(f, 1).scale));
  f.frames(5);
  tap_entry(f, 1);
  EXPECT_EQ(f.count_plants(), 2);
  EXPECT_EQ(f.gs().gold, 2);
  EXPECT_FALSE(f.played("errorbuy"));
  f.frames(5);
  tap_entry(f, 1);
  EXPECT_TRUE(f.played("errorbuy"));
  EXPECT_EQ(f.count_plants(), 2);
  EXPECT_EQ(f.gs().gold, 2);
}

TEST(TrayBuying, NoEmptyPlotTakesNothing) {
  Farm f;
  fill_plots(f);
  const int plants = f.count_plants();
  // The SOUND row sets errorbuy's volume back every frame; without it the tray's 0.7 stays.
  for (auto& s : f.w().all<game::oSound>()) s.destroy();
  f.sounds();
  tap_entry(f, 1);
  EXPECT_TRUE(f.played("errorbuy"));
  EXPECT_EQ(f.gs().gold, 8);
  EXPECT_EQ(f.count_plants(), plants);
  EXPECT_NEAR(f.w().audio().volume(f.w().assets().sound("errorbuy")), 0.7, 1e-9);
}

TEST(TrayBuying, LockedEntries) {
  for (double gold : {8.0, 100.0}) {
    SCOPED_TRACE(gold);
    Farm f;
    f.gs().gold = gold;
    f.sounds();
    tap_entry(f, 3);  // corn, 18 gold, not unlocked
    EXPECT_EQ(f.played("errorbuy"), gold < 18);
    EXPECT_EQ(f.count_plants(), 0);
    EXPECT_EQ(f.gs().gold, gold);
  }
}

TEST(TrayBuying, TapsThatAreNotTaps) {
  struct Case {
    const char* why;
    int hold_frames;
    double strip_shift;
  } cases[] = {{"held past 10 frames", 11, 0}, {"strip moved", 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Farm f;
    const oBuyFood& e = entry(f, 1);
    f.sounds();
    f.press(e.x, e.y + oBuyFood::kIconDrop + 9);
    f.frames(c.hold_frames);
    strip(f).x -= c.strip_shift;  // dragged: the strip's x leads and its offset follows
    strip(f).f_x -= c.strip_shift;
    f.frames(1);
    f.release();
    f.frames(1);
    EXPECT_EQ(f.count_plants(), 0);
    EXPECT_EQ(f.gs().gold, 8);
    EXPECT_FALSE(f.played("errorbuy"));
  }
}

TEST(TrayBuying, NothingLeftOfTheTray) {
  Farm f;
  strip(f).f_x = -36;  // the tomato entry 4 units left of the tray's x
  f.frames(1);
  ASSERT_EQ(entry(f, 1).x, tray(f).x - 4);
  tap_entry(f, 1);
  EXPECT_EQ(f.count_plants(), 0);
  EXPECT_EQ(f.gs().gold, 8);
}

TEST(TrayBuying, LevelTwoSeedsBooster) {
  Farm f;
  f.gs().doubleplant = 1;
  tap_entry(f, 1);
  game::oFood* p = f.w().first<game::oFood>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->upgrade, 1);
  const auto id = p->id();
  f.frames(120);
  EXPECT_EQ(f.food(id)->level, 2);
}

TEST(TrayBuying, TutorialOnlyAtStageOne) {
  for (double stage : {1.0, 2.0}) {
    SCOPED_TRACE(stage);
    Farm f;
    f.w().create<game::oTutorial>(0, 0).stage = stage;
    tap_entry(f, 1);
    EXPECT_EQ(f.count_plants(), stage == 1 ? 1 : 0);
  }
}

// Swipes the strip from one view x to another along its drag zone and lets go.
void swipe(Farm& f, double from_vx, double to_vx, bool tutorial = false) {
  const eng::ViewRect v = f.w().view();
  const double y = v.y + v.h - 20;
  auto frame = [&] {
    if (tutorial && !f.w().exists<game::oTutorial>()) f.w().create<game::oTutorial>(0, 0);
    f.frames(1);
  };
  f.press(v.x + from_vx, y);
  frame();
  f.move(v.x + to_vx, y);
  frame();
  f.release();
  for (int k = 0; k < 80; ++k) frame();
}

TEST(TrayScroll, AFlingStopsExactlyAtEachEnd) {
  Farm f;
  for (int k = 0; k < 4; ++k) swipe(f, 290, 70);
  oContFoodScroll& s = strip(f);
  EXPECT_EQ(s.x, s.left_stop(tray(f).x));
  EXPECT_EQ(s.scroll_spd, 0);
  // The peach 20 units inside the button tray's left edge, clear of it, so it can be tapped.
  const game::oButtonsTray2* bt = f.w().first<game::oButtonsTray2>();
  ASSERT_NE(bt, nullptr);
  EXPECT_EQ(entry(f, 26).x, bt->bbox().left - 20);
  EXPECT_LT(entry(f, 26).bbox().right, bt->bbox().left);
  for (int k = 0; k < 4; ++k) swipe(f, 70, 290);
  EXPECT_EQ(s.x, tray(f).x);
  EXPECT_EQ(entry(f, 1).x, tray(f).x + 32);
  EXPECT_EQ(s.scroll2, 0);
}

TEST(TrayScroll, GlidesAfterAFlickButNotAfterASettledDrag) {
  Farm f;
  const eng::ViewRect v = f.w().view();
  const double y = v.y + v.h - 20;
  // A flick: let go while the strip still chases the finger.
  f.press(v.x + 250, y);
  f.frames(1);
  f.move(v.x + 200, y);
  f.frames(2);
  f.release();
  f.frames(1);
  const double at_release = strip(f).x;
  f.frames(5);
  EXPECT_LT(strip(f).x, at_release);
  EXPECT_EQ(strip(f).scroll2, 1);
  // A slow drag held until the strip has caught up: no glide.
  f.press(v.x + 250, y);
  f.frames(1);
  f.move(v.x + 240, y);
  f.frames(120);
  f.release();
  f.frames(1);
  EXPECT_EQ(strip(f).scroll2, 0);
  const double settled = strip(f).x;
  f.frames(10);
  EXPECT_EQ(strip(f).x, settled);
  EXPECT_EQ(strip(f).x, tray(f).x + strip(f).f_x);
}

TEST(TrayScroll, StillDuringTheTutorial) {
  Farm f;
  const double x0 = strip(f).x;
  swipe(f, 290, 70, true);
  EXPECT_EQ(strip(f).x, x0);
}

TEST(ButtonTray, SitsBottomRightAndHidesInModesAndTheTutorial) {
  Farm f;
  auto* b = f.w().first<game::oButtonsTray2>();
  ASSERT_NE(b, nullptr);
  const eng::ViewRect v = f.w().view();
  EXPECT_EQ(b->x, v.x + v.w);
  EXPECT_EQ(b->y, v.y + v.h - 40);
  EXPECT_TRUE(b->visible);
  f.gs().landbuying = 1;
  f.frames(1);
  EXPECT_FALSE(b->visible);
  f.gs().landbuying = 0;
  f.w().create<game::oTutorial>(0, 0).set_timer(0, 0);  // stays over the plants
  f.frames(1);
  EXPECT_FALSE(b->visible);
}

}  // namespace

// ---------------------------------------------------------------- the drag zone

// Where the entries show on the screen: the pixels that change when they are hidden, in view
// units (each pixel's top-left corner and the size of one).
struct Shown {
  double x, y, size;
};

std::vector<Shown> entry_pixels(eng::World& w) {
  w.draw();
  const eng::Image with = w.canvas().framebuffer();
  std::vector<oBuyFood*> entries = w.all<oBuyFood>().to_vector();
  for (oBuyFood* e : entries) e->visible = false;
  w.draw();
  for (oBuyFood* e : entries) e->visible = true;
  const eng::Image& without = w.canvas().framebuffer();
  const double s = w.render_scale();
  std::vector<Shown> out;
  for (int r = 0; r < with.h; ++r)
    for (int c = 0; c < with.w; ++c)
      if (!(with.at(c, r) == without.at(c, r))) out.push_back({c / s, r / s, 1 / s});
  return out;
}

// The drag zone in view units: right of x 60, below the bottom edge - 40 - the banner.
bool in_drag_zone(const Shown& p, const eng::ViewRect& v) {
  return p.x >= 60 && p.y >= v.h - 40 - game::gs().banner_h2;
}

// The strip at rest at an offset from the tray (0: the first entry 32 inside the tray's x).
void hold_strip_at(Farm& f, double f_x) {
  oContFoodScroll& s = strip(f);
  s.scroll2 = 0;
  s.scroll_spd = 0;
  s.mx1 = s.mx2;
  s.f_x = f_x;
  f.frames(1);
}

// A view as wide as a phone gives it, centred on the room as at the start.
void view_width(Farm& f, double width) {
  eng::ViewRect& v = f.w().view();
  v.w = width;
  v.x = f.w().room_width() / 2.0 - width / 2;
  f.frames(1);
}

// Everything an entry draws (shadow, icon, its darker copy, the dimmed copy, the locked
// silhouette, the price, the swell of a purchase, the fade at the tray's left end) lies in the
// drag zone, at every view width and banner height, wherever the strip stands, with the button
// tray shown or hidden (as in the modes): so a swipe that starts on anything an entry shows
// scrolls the strip and never pans the field.
TEST(TrayZone, EveryVisiblePartOfAnEntryLiesInTheDragZone) {
  Farm f;
  eng::World& w = f.w();
  f.gs().foodunlocked = 13;  // locked entries too
  f.gs().gold = 100;         // and some too dear, dimmed
  f.gs().lastspin = eng::day_of_year(w.now());  // today's spin taken: no wheel over the tray
  for (int width = 184; width <= 304; width += 2) {
    view_width(f, width);
    const double tray_x = tray(f).x;
    const double strips[] = {0, -27.3, strip(f).left_stop(tray_x) - tray_x};
    for (double banner : {0.0, 26.0, 50.0})
      for (double at : strips)
        for (int look = 0; look < 3; ++look) {
          // look 0: at rest; 1: every entry swollen by a purchase, at render scale 2; 2: the
          // button tray hidden. On every tenth width also the other looks, the tallest banner
          // and the strip stopped between two places.
          if ((look != 0 || banner > 26 || at == strips[1]) && width % 20 != 4) continue;
          SCOPED_TRACE(testing::Message() << "width " << width << ", banner " << banner
                                          << ", strip at " << at << ", look " << look);
          f.gs().banner_h2 = banner;
          hold_strip_at(f, at);
          w.set_render_scale(look == 1 ? 2 : 1);
          for (auto& e : w.all<oBuyFood>()) e.scale = look == 1 ? 2.5 : 1.8;
          for (auto* b : w.all<game::oButtonsTray2>().to_vector()) b->visible = look != 2;
          for (auto* b : w.all<game::oButton>().to_vector()) b->visible = look != 2;
          const std::vector<Shown> shown = entry_pixels(w);
          ASSERT_GT(shown.size(), 100u);
          int outside = 0;
          for (const Shown& p : shown)
            if (!in_drag_zone(p, w.view()) && outside++ == 0)
              ADD_FAILURE() << "an entry shows at view (" << p.x << ", " << p.y << ")";
          EXPECT_EQ(outside, 0);
        }
  }
}

// A swipe that starts on any visible part of any entry's icon (its top row, its leftmost
// column, its middle) scrolls the strip, leaves the view where it is and buys nothing.
TEST(TrayZone, ASwipeFromAnyEntrysVisibleIconScrollsTheStripAndLeavesTheViewStill) {
  for (double width : {304.0, 188.0})
    for (double banner : {0.0, 26.0})
      for (double at : {0.0, -27.3}) {
        SCOPED_TRACE(testing::Message()
                     << "width " << width << ", banner " << banner << ", strip at " << at);
        Farm f;
        eng::World& w = f.w();
        f.gs().gold = 1000;
        f.gs().foodunlocked = 26;
        f.gs().lastspin = eng::day_of_year(w.now());  // no daily spin over the tray
        f.gs().banner_h2 = banner;
        // The advert loader would place the stand-in's banner (none, headless) over this one.
        for (auto& a : w.all<game::oAds_Load>()) a.set_timer(11, 0);
        view_width(f, width);
        hold_strip_at(f, at);
        const eng::ViewRect& v = w.view();
        const std::vector<Shown> shown = entry_pixels(w);
        int swiped = 0;
        for (oBuyFood* e : w.all<oBuyFood>().to_vector()) {
          // The entry's own pixels: its icon is 28.8 wide, its neighbours 32 apart.
          std::vector<Shown> mine;
          for (const Shown& p : shown)
            if (std::abs(p.x + p.size / 2 - (e->x - v.x)) < 15) mine.push_back(p);
          if (mine.empty()) continue;  // under the button tray or faded out
          Shown top = mine.front(), left = mine.front();
          for (const Shown& p : mine) {
            if (p.y < top.y) top = p;
            if (p.x < left.x) left = p;
          }
          const Shown middle = mine[mine.size() / 2];
          for (const Shown& p : {top, left, middle}) {
            hold_strip_at(f, at);
            const double strip_x = strip(f).x, view_x = v.x;
            const double px = p.x + p.size / 2, py = p.y + p.size / 2;
            f.run("vpress " + testing_game::num(px) + " " + testing_game::num(py) + "\nframes 1");
            for (int k = 1; k <= 4; ++k)
              f.run("vmove " + testing_game::num(px - 10 * k) + " " + testing_game::num(py) +
                    "\nframes 1");
            f.run("release\nframes 1");
            EXPECT_LT(strip(f).x, strip_x - 10) << "crop " << e->crop << " at " << px << ", " << py;
            EXPECT_EQ(v.x, view_x) << "crop " << e->crop << " at " << px << ", " << py;
            ++swiped;
          }
        }
        EXPECT_GE(swiped, width == 304 ? 18 : 6);
        EXPECT_EQ(f.count_plants(), 0);
      }
}
