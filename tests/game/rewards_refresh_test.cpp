// The customer refresh: the button at the top right (shown from the second crop on, pulsing
// after a while without a sale, kept clear of the customers and of the options button), the
// offer it opens, its two payments (a video, a gem: the last one too), what a refresh gives,
// and the offer's going.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ad_standin.h"
#include "game/core/controller.h"
#include "game/core/effects.h"
#include "game/market/boss.h"
#include "game/market/unlock.h"
#include "game/rewards/refresh.h"
#include "game/ui/menus.h"
#include "market_fixture.h"

namespace {

using game::oAdCustomers;
using game::oRefreshCustomerAd;
using game::oRefreshCustomers;
using market_test::Market;

// The market with the second crop unlocked, so the refresh button shows.
class Refresh : public Market {
 public:
  Refresh() {
    // The button's visibility follows foodunlocked from frame to frame, so one frame must run
    // before a test can tap it.
    gs().foodunlocked = 2;
    frames(1);
  }
  eng::AdStandin& ads() { return g.simulator().platform().ads(); }
  oRefreshCustomers& button() { return *w().first<oRefreshCustomers>(); }
  oRefreshCustomerAd* offer() { return w().first<oRefreshCustomerAd>(); }
  game::oPlayAddButton* button_of(eng::EntityId id) { return w().get<game::oPlayAddButton>(id); }
  // Opens the offer with a tap on the button and lets it rise.
  oRefreshCustomerAd& open() {
    tap(button());
    frames(20);
    // An EXPECT and not an ASSERT below, since gtest's fatal assertions need a function that
    // returns void and this one returns the offer.
    oRefreshCustomerAd* o = offer();
    EXPECT_NE(o, nullptr);
    return *o;
  }
  void tap_button(eng::EntityId id) {
    const game::oPlayAddButton* b = button_of(id);
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_NE(b, nullptr);
    tap(*b);
  }
  // Ids and not pointers: a refresh destroys the customers, and an id can still be looked up
  // afterwards, giving null once its entity is gone.
  std::vector<eng::EntityId> customer_ids() {
    std::vector<eng::EntityId> ids;
    for (auto* c : row()) ids.push_back(c->id());
    return ids;
  }
  double shade() { return w().first<game::oBlackPixel>()->shade; }
};

TEST(RefreshButton, ShownFromTheSecondCropOnAndOnlyThenPressable) {
  Refresh f;
  // The fixture has already unlocked the second crop, so the test steps back to one and lets a
  // frame hide the button.
  f.gs().foodunlocked = 1;
  f.frames(1);
  EXPECT_FALSE(f.button().visible);
  // A hidden button still stands at its place, so this tap lands on it and shows that the press
  // itself is refused.
  f.tap(f.button());
  EXPECT_EQ(f.offer(), nullptr);
  f.gs().foodunlocked = 2;
  f.frames(1);
  EXPECT_TRUE(f.button().visible);
  // Drops the sounds heard so far, so that the list read after the tap holds the tap's own.
  f.sounds();
  f.tap(f.button());
  ASSERT_NE(f.offer(), nullptr);
  const std::vector<std::string> s = f.sounds();
  EXPECT_NE(std::find(s.begin(), s.end(), "clickpop1"), s.end());
  EXPECT_NE(std::find(s.begin(), s.end(), "transition3"), s.end());
  EXPECT_EQ(f.shade(), 1);
}

TEST(RefreshButton, UnderTheLandAndSellModesBannerItIsHiddenAndTakesNoPress) {
  for (double mode : {game::kModeBuyLand, game::kModeSellPlants}) {
    SCOPED_TRACE(mode);
    Refresh f;
    f.gs().landbuying = mode;
    f.frames(1);
    EXPECT_FALSE(f.button().visible);
    f.tap(f.button());
    EXPECT_EQ(f.offer(), nullptr);
  }
}

TEST(RefreshButton, ThePressIsRefusedWhileSomethingElseHoldsTheFarm) {
  struct Case {
    const char* what;
    std::function<void(Refresh&)> raise;
  } cases[] = {
      {"the farm dimmed", [](Refresh& f) { f.w().first<game::oBlackPixel>()->shade = 1; }},
      {"an unlock page", [](Refresh& f) { f.w().create<game::oFoodUnlocked>(-900, -900); }},
  };
  // The first case sets the shade by hand with no panel behind it, so the dimming alone has to
  // refuse the press. The second creates its page far from the button.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Refresh f;
    c.raise(f);
    const int offers = f.w().count<oRefreshCustomerAd>();
    f.tap(f.button());
    EXPECT_EQ(f.w().count<oRefreshCustomerAd>(), offers);
  }
}

TEST(RefreshButton, NoSecondOfferWhileTheLastOneSlidesAway) {
  Refresh f;
  f.gs().gems = 1;
  auto& o = f.open();
  f.tap_button(o.GemButton);  // paid: the farm is bright again while the offer slides away
  // Must hold before the next tap: on a dimmed farm the press would be refused for that reason,
  // and the test would say nothing about the sliding offer.
  ASSERT_EQ(f.shade(), 0);
  f.tap(f.button());
  EXPECT_EQ(f.w().count<oRefreshCustomerAd>(), 1);
  f.frames(25);
  ASSERT_EQ(f.offer(), nullptr);
  f.tap(f.button());
  EXPECT_EQ(f.w().count<oRefreshCustomerAd>(), 1);
  // Five faces and not ten: those of the first offer went with it.
  EXPECT_EQ(f.w().count<oAdCustomers>(), 5);
}

TEST(RefreshButton, ItStandsBesideTheOptionsButtonClearOfItOnEveryViewWidth) {
  Refresh f;
  // A reference, so the widths written in the loop change the world's own view.
  eng::ViewRect& v = f.w().view();
  for (int width = 184; width <= 304; width += 2) {
    SCOPED_TRACE(width);
    v.w = width;
    // Keeps the view centred in the room as it widens. The button, 42 units in from the right
    // edge, so moves from 50 units right of the room's middle at width 184 (92 - 42) to 110 at
    // width 304 (152 - 42).
    v.x = f.w().room_width() / 2.0 - width / 2.0;
    f.frames(1);
    const eng::BBox b = f.button().bbox(), o = f.w().first<game::oOptions>()->bbox();
    EXPECT_EQ(f.button().x, v.x + v.w - 42);
    EXPECT_FALSE(b.overlaps(o));
    EXPECT_GE(b.top, v.y);
    if (width == 304) {
      EXPECT_EQ(f.button().y, v.y + 32);  // the desktop's place
    }
  }
}

TEST(RefreshButton, ItPulsesAfterAWhileWithoutASaleUntilASaleOrARefresh) {
  Refresh f;
  game::oCont& cont = *f.w().first<game::oCont>();
  // Timer 3 clears madesale when it runs out; set to 1, it does so in the next frame.
  cont.set_timer(3, 1);  // 1200 frames without a sale have gone by
  f.frames(1);
  EXPECT_EQ(f.gs().madesale, 0);
  // A sale stops it.
  auto& c = f.slot(1);
  *f.gs().stock(c.wanted()) += c.wantnumber;
  // The stock has just been raised by the number this customer wants, so the tap makes a sale.
  f.tap(c);
  EXPECT_EQ(f.gs().madesale, 1);
  // So does a refresh, which restarts the count of 1200 frames too.
  cont.set_timer(3, 1);
  f.frames(1);
  // The flag has to be down again here, or the 1 expected after the refresh could be left over
  // from the sale.
  ASSERT_EQ(f.gs().madesale, 0);
  f.gs().gems = 1;
  auto& o = f.open();
  f.tap_button(o.GemButton);
  EXPECT_EQ(f.gs().madesale, 1);
  // The refresh sets the timer to its full count, and one frame has counted it down by the time
  // the tap returns.
  EXPECT_EQ(cont.timer(3), game::oCont::kSaleMemory - 1);
}

TEST(RefreshButton, OnlyWhileNoSaleWasMadeIsItDrawnAtItsPulse) {
  sim::SimOptions o = testing_game::options();
  o.scale = 4;
  farm_test::Farm f(o);
  f.gs().foodunlocked = 2;
  f.frames(1);
  oRefreshCustomers& b = *f.w().first<oRefreshCustomers>();
  // The pulse's tween writes scale too; it is cancelled so that the 1.2 set next stays.
  f.w().tweens().cancel_field(&b.scale);
  b.scale = 1.2;
  // Just outside the button's own box, inside the pulse's.
  auto beside = [&] {
    f.w().draw();
    const eng::ViewRect& v = f.w().view();
    // At scale 4 a room unit is four framebuffer pixels, hence the factor. The point 10.8 units
    // left of the button's x is covered at 1.2 times its size if its edge lies more than 9 units
    // out (9 x 1.2 = 10.8), and is clear of it at normal size if the edge lies less than 10.8 out.
    const eng::Rgba p =
        f.w().canvas().framebuffer().at(int((b.x - 10.8 - v.x) * 4), int((b.y - v.y) * 4));
    return std::vector<int>{p.r, p.g, p.b};
  };
  f.gs().madesale = 1;
  const std::vector<int> still = beside();
  // No frame runs between the two drawings, so the flag is the one thing that changed and a
  // different pixel must come from it.
  f.gs().madesale = 0;
  EXPECT_NE(beside(), still);
}

TEST(RefreshOffer, ItHoldsItsButtonsAndFacesInTheirPlaces) {
  Refresh f;
  auto& o = f.open();
  EXPECT_EQ(o.message2, "GET NEW CUSTOMERS?");
  EXPECT_EQ(o.selected, 0);
  const auto* play = f.button_of(o.PlayButton);
  const auto* gem = f.button_of(o.GemButton);
  ASSERT_NE(play, nullptr);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(play->sprite, game::pics().sPlayAd);
  EXPECT_EQ(gem->sprite, game::pics().sSpendGem);
  EXPECT_EQ(play->x, o.x + 23);
  EXPECT_EQ(gem->x, o.x - 23);
  EXPECT_EQ(play->y, o.y + 40);
  EXPECT_EQ(gem->y, o.y + 40);
  const eng::ViewRect& v = f.w().view();
  std::set<double> places;
  for (auto& face : f.w().all<oAdCustomers>()) {
    places.insert(face.number);
    // Places are 18 units apart around the view's middle: number 1 stands at -36, number 3 at 0
    // and number 5 at +36.
    EXPECT_EQ(face.x, v.x + v.w / 2 - 54 + 18 * face.number);
    EXPECT_EQ(face.y, o.y);
  }
  EXPECT_EQ(places, (std::set<double>{1, 2, 3, 4, 5}));
}

TEST(RefreshOffer, TheFacesNodInTurnAsSomeoneNewEachTime) {
  Refresh f;
  // Tapped directly and not through open(), whose 20 extra frames would use up the first faces'
  // timers before they are read.
  f.tap(f.button());
  std::vector<oAdCustomers*> faces = f.w().all<oAdCustomers>().to_vector();
  ASSERT_EQ(faces.size(), 5u);
  for (auto* face : faces) {
    SCOPED_TRACE(face->number);
    // Made in the tap's release frame: its first nod is 1 + 8 x its place frames from then.
    EXPECT_EQ(face->timer(0), 8 * int(face->number));
    EXPECT_EQ(face->image_xscale, 0.7);
  }
  oAdCustomers& first = *faces[0];
  // For place 1 these are 8 frames: the timer runs out in the last of them, starts the nod and is
  // set to 60 for the next one. The nod then takes 7 frames up to 0.9 and 7 back to 0.7.
  f.frames(int(8 * first.number));
  EXPECT_EQ(first.timer(0), 60);
  f.frames(7);
  EXPECT_DOUBLE_EQ(first.image_xscale, 0.9);
  EXPECT_DOUBLE_EQ(first.image_yscale, 0.9);
  f.frames(7);
  EXPECT_DOUBLE_EQ(first.image_xscale, 0.7);
}

TEST(RefreshOffer, AWatchedVideoRefreshesTheCustomersAndTheOfferGoes) {
  Refresh f;
  auto& o = f.open();
  f.ads().set_ready(true);
  f.tap_button(o.PlayButton);
  EXPECT_EQ(o.selected, 1);
  EXPECT_TRUE(f.ads().video_showing());
  const std::vector<eng::EntityId> before = f.customer_ids();
  f.run("ad watch");
  f.frames(1);  // the events' frame: timer 3 is armed
  // The video's end does not pay by itself: the events' frame leaves the old customers standing,
  // and the refresh comes when the timer fires a frame later.
  EXPECT_EQ(f.customer_ids(), before);
  f.frames(1);  // and pays
  for (eng::EntityId id : before) EXPECT_EQ(f.w().get(id), nullptr);
  EXPECT_EQ(f.w().count<game::oCustomer>(), 5);
  EXPECT_EQ(o.selected, 0);
  EXPECT_EQ(f.shade(), 0);
  EXPECT_TRUE(o.leaving());
  // Copied while the offer still exists; after its slide out it is destroyed and its fields can no
  // longer be read.
  const eng::EntityId close = o.close_mark, play = o.PlayButton, gem = o.GemButton;
  f.frames(21);  // its slide out, then its going
  EXPECT_EQ(f.offer(), nullptr);
  for (eng::EntityId id : {close, play, gem}) EXPECT_EQ(f.w().get(id), nullptr);
  EXPECT_FALSE(f.w().exists<oAdCustomers>());
}

TEST(RefreshOffer, WithoutAWatchedVideoNothingIsPaidAndTheOfferStays) {
  struct Case {
    const char* what;
    bool ready;
    const char* end;  // how the video ends, if one showed
  } cases[] = {
      {"no video ready", false, nullptr},
      {"a video closed early", true, "ad close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Refresh f;
    auto& o = f.open();
    f.ads().set_ready(c.ready);
    const std::vector<eng::EntityId> before = f.customer_ids();
    f.tap_button(o.PlayButton);
    if (c.end) f.run(c.end);
    // Far more than the two frames in which a watched video pays, so a late payment would show up
    // too.
    f.frames(30);
    EXPECT_EQ(f.customer_ids(), before);
    // The same offer and not a new one in its place; it also has to be alive for the reads of o
    // that follow.
    ASSERT_EQ(f.offer(), &o);
    EXPECT_FALSE(o.leaving());
    EXPECT_EQ(f.shade(), 1);
  }
}

TEST(RefreshOffer, AGemPaysAtOnceTheLastOneToo) {
  struct Case {
    double gems;
    bool pays;
  } cases[] = {{0, false}, {1, true}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gems);
    Refresh f;
    f.gs().gems = c.gems;
    auto& o = f.open();
    const std::vector<eng::EntityId> before = f.customer_ids();
    // No frames are added after the tap: a gem pays within it, while a video needs the events'
    // frame and the timer's. One gem is the edge case, going from 1 to 0 and still paying.
    f.tap_button(o.GemButton);
    if (c.pays) {
      EXPECT_EQ(f.gs().gems, c.gems - 1);
      for (eng::EntityId id : before) EXPECT_EQ(f.w().get(id), nullptr);
      EXPECT_TRUE(o.leaving());
      EXPECT_EQ(f.shade(), 0);
    } else {
      EXPECT_EQ(f.gs().gems, 0);
      EXPECT_EQ(f.customer_ids(), before);
      EXPECT_FALSE(o.leaving());
    }
  }
}

TEST(RefreshOffer, OneOfferNeverPaysTwice) {
  // A second tap on the gem button while the offer slides away takes nothing more.
  Refresh f;
  // Three gems leave two after the first payment, so the second tap cannot fail for want of a gem.
  f.gs().gems = 3;
  auto& o = f.open();
  f.tap_button(o.GemButton);
  ASSERT_EQ(f.gs().gems, 2);
  // Taken after the first refresh, since it is the new customers that must stay.
  const std::vector<eng::EntityId> after = f.customer_ids();
  f.tap_button(o.GemButton);
  EXPECT_EQ(f.gs().gems, 2);
  EXPECT_EQ(f.customer_ids(), after);
}

TEST(RefreshOffer, APressOffItClosesItWithoutARefresh) {
  Refresh f;
  // With a gem in hand, the later tap on the gem button can be refused only because the offer is
  // leaving.
  f.gs().gems = 1;
  auto& o = f.open();
  const std::vector<eng::EntityId> before = f.customer_ids();
  f.tap_at(o.x, o.y + 110);  // below the panel
  EXPECT_TRUE(o.leaving());
  EXPECT_EQ(f.shade(), 0);
  f.tap_button(o.GemButton);  // its buttons take no more presses
  EXPECT_EQ(f.gs().gems, 1);
  f.frames(25);
  EXPECT_EQ(f.offer(), nullptr);
  EXPECT_EQ(f.customer_ids(), before);
}

TEST(Refresh, NewCustomersNeverAskForTheCropUnlockedLast) {
  struct Case {
    double foodunlocked;
    std::set<double> allowed;
  } cases[] = {{2, {1}}, {3, {1, 2}}, {5, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foodunlocked);
    Refresh f;
    f.gs().foodunlocked = c.foodunlocked;
    // One row could miss the forbidden crop by luck; six rounds of five customers give 30 wants
    // for each case.
    for (int round = 0; round < 6; ++round) {
      game::refresh_customers(f.w());
      f.frames(3);
      ASSERT_EQ(f.row().size(), 5u);
      for (auto* cust : f.row()) {
        EXPECT_EQ(c.allowed.count(cust->want), 1u) << cust->want;
        // The game state keeps the crop wanted in each slot as well, and it must agree with the
        // customer standing there.
        EXPECT_EQ(*game::slot_crop(cust->number), cust->want);
      }
    }
  }
}

TEST(Refresh, WithTwoCropsEveryRefreshedCustomerAsksForTomatoes) {
  Refresh f;
  f.gs().gems = 1;
  auto& o = f.open();
  f.tap_button(o.GemButton);
  f.frames(5);
  for (auto* c : f.row()) EXPECT_EQ(c->want, 1);
  // The five slots in the game state must have been rewritten along with the customers.
  for (double cust : {f.gs().cust1, f.gs().cust2, f.gs().cust3, f.gs().cust4, f.gs().cust5})
    EXPECT_EQ(cust, 1);
}

TEST(Refresh, DuringABossVisitTheNewMiddleCustomerStaysHeldAboveTheView) {
  Refresh f;
  f.w().create<game::oBoss>(0, 0);
  f.frames(5);
  game::refresh_customers(f.w());
  f.frames(40);
  // The held customer counts as one of the five: a visit delays the middle one's coming and does
  // not leave its slot empty.
  EXPECT_EQ(f.row().size(), 5u);
  EXPECT_EQ(f.slot(3).y, game::oCustomer::kHeldY);
}

}  // namespace
