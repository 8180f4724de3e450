// The unlock page and the finished page: names, lifetimes, what they reset as they appear and
// what their removal sets going.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/progression_fixture.h"

namespace {

using progression_test::Farm;

TEST(UnlockPage, NamesEachCropAsSpelledOnThePage) {
  const char* names[] = {"TOMATO",    "WHEAT",    "CORN",     "POTATO", "CARROT",     "EGGPLANT",
                         "PUMPKIN",   "CUCUMBER", "BEETROOT", "CHILLI", "CABBAGE",    "GARLIC",
                         "CELERY",    "CAPSICUM", "KIWI",     "LEMON",  "WATERMELON", "APPLE",
                         "SUGERCANE", "GRAPES",   "CHERRIES", "BANANA", "STRAWBERRY", "PINEAPPLE",
                         "PEAR",      "PEACH"};
  for (int frame = 0; frame < 26; ++frame) EXPECT_EQ(game::unlock_page_name(frame), names[frame]);
  // After the last crop's boss there is no new crop: the page celebrates them all.
  EXPECT_EQ(game::unlock_page_name(26), game::kAllCropsName);

  // The live page takes its frame from foodunlocked, which counts from 1, so 19 must show frame
  // 18.
  Farm f;
  f.st().foodunlocked = 19;
  auto& page = f.w().create<game::oFoodUnlocked>(f.w().view().x + 150, 219);
  f.g.frames(1);
  EXPECT_EQ(page.image_index, 18);
  EXPECT_EQ(page.name, "SUGERCANE");
}

// Collects ids because a count alone could not tell five new customers from the five that were
// there before.
std::set<eng::EntityId> customer_ids(Farm& f) {
  std::set<eng::EntityId> ids;
  for (auto& c : f.w().all<game::oCustomer>()) ids.insert(c.id());
  return ids;
}

// Runs both kinds of page through the same life: shown, tapped, gone by themselves, and then a
// fresh row of customers. The kinds differ in how long they stay and in whether their removal
// shows an advert.
TEST(Pages, LiveTheirSpanThenReplaceTheCustomers) {
  struct Case {
    const char* kind;
    int lifetime;
    int interstitials;  // with an advert loaded
  };
  for (const Case& c : {Case{"oFoodUnlocked", 130, 1}, Case{"oFinishedGame", 230, 0}}) {
    SCOPED_TRACE(c.kind);
    Farm f;
    f.g.run("ad ready\nframes 5");
    const std::set<eng::EntityId> before = customer_ids(f);
    ASSERT_EQ(before.size(), 5u);
    const eng::ViewRect& v = f.w().view();
    eng::Entity* page = f.w().create(*eng::find_kind(c.kind), v.x + v.w / 2, v.y + v.h / 2);
    ASSERT_NE(page, nullptr);
    // The page is followed by id because the pointer must not be used once the page has been
    // removed, whereas looking up the id then gives null.
    const eng::EntityId id = page->id();

    // A tap on the page does not close it sooner.
    f.g.frames(50);
    f.tap_at(page->x, page->y);
    // Counts the 50 frames above and the 2 that the tap takes. The limit of 400 in the loop makes
    // a page that never leaves fail the check instead of hanging the test.
    int lived = 52;
    while (f.w().get(id) && lived < 400) {
      f.g.frames(1);
      ++lived;
    }
    EXPECT_EQ(lived, c.lifetime);
    // The new customers are looked for one frame after the page has gone, not in the frame of its
    // removal.
    f.g.frames(1);
    const std::set<eng::EntityId> after = customer_ids(f);
    EXPECT_EQ(after.size(), 5u);
    for (eng::EntityId old : before)
      EXPECT_EQ(after.count(old), 0u) << "customer " << old << " stayed";
    EXPECT_EQ(f.g.simulator().platform().ads().interstitials_shown(), c.interstitials);
  }
}

TEST(UnlockPage, AsksForNoAdvertWhileNoneIsLoaded) {
  Farm f;
  f.g.run("ad notready");
  auto& page = f.w().create<game::oFoodUnlocked>(0, 0);
  page.destroy();
  EXPECT_EQ(f.g.simulator().platform().ads().interstitials_shown(), 0);
}

// Tries each page from both non-zero values of landbuying, with the shade on beforehand so that
// finding 0 afterwards shows a real change.
TEST(Pages, PutThePlayerBackToPlainPlayAsTheyAppear) {
  struct Case {
    const char* kind;
    double mode;
  };
  for (const Case& c : {Case{"oFoodUnlocked", 1}, Case{"oFoodUnlocked", 2},
                        Case{"oFinishedGame", 1}, Case{"oFinishedGame", 2}}) {
    SCOPED_TRACE(std::string(c.kind) + " in mode " + std::to_string(int(c.mode)));
    Farm f;
    f.st().landbuying = c.mode;
    f.w().first<game::oBlackPixel>()->shade = 1;
    // No frame runs between this call and the checks, so the reset has to happen during creation
    // itself.
    f.w().create(*eng::find_kind(c.kind), 0, 0);
    EXPECT_EQ(f.st().landbuying, 0);
    EXPECT_EQ(f.shade(), 0);
  }
}

// Follows one page through its 130 frames: settled by 40, still opaque at 99, closing from 100,
// alive at 129 and gone at 130. This is the same span that the lifetime table in the test of both
// pages expects, so a change of timing has to be made in both.
TEST(UnlockPage, ClosesItselfInOrder) {
  Farm f;
  // The y passed in is where the page comes to rest, not where it starts: it begins at 50 and has
  // reached 219 by frame 40.
  auto& page = f.w().create<game::oFoodUnlocked>(687, 219);
  EXPECT_EQ(page.y, 50);  // drops in from the top
  f.g.frames(40);
  EXPECT_EQ(page.y, 219);
  EXPECT_DOUBLE_EQ(page.image_alpha, 1);
  EXPECT_GE(page.image_xscale, 3);
  EXPECT_LE(page.image_xscale, 4);
  f.g.frames(59);
  EXPECT_DOUBLE_EQ(page.image_alpha, 1);
  f.g.frames(1);  // frame 100: closing begins, and takes 30 frames
  EXPECT_EQ(page.rays, 50);
  // Taken while the page is alive, since the last check needs it after the reference has become
  // invalid.
  const eng::EntityId id = page.id();
  f.g.frames(29);
  ASSERT_NE(f.w().get(id), nullptr);
  EXPECT_LT(page.image_alpha, 0.1);  // nearly gone
  // Closing also moves the page up: by frame 129 it must be above 194, more than 25 units over its
  // resting place.
  EXPECT_LT(page.y, 219 - 25);
  f.g.frames(1);
  EXPECT_EQ(f.w().get(id), nullptr);
}

}  // namespace
