// The customer row: orders, sales and their gates, coins, the level bar, replacements, and the
// boss, unlock page and tutorial rules.
#include <set>

#include "engine/image.h"
#include "game/core/controller.h"
#include "game/core/effects.h"
#include "game/market/boss.h"
#include "game/market/coins.h"
#include "game/market/unlock.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"
#include "market_fixture.h"

namespace {

using game::oCustomer;
using market_test::Market;

// The second and third rows differ in r alone, which moves both results: 6 becomes 8 and 4 becomes
// 5. The checks compare doubles exactly, so an order must come out as whole numbers, not merely
// close to them.
TEST(CustomerOrder, WorkedValues) {
  struct Case {
    double f, want, r, wantnumber, payment;
  } const cases[] = {
      {1, 1, 1, 4, 4},     {2, 1, 1, 6, 4},    {2, 1, 2, 8, 5},        {2, 2, 2, 8, 11},
      {3, 3, 1, 12, 24},   {10, 1, 10, 96, 64}, {26, 26, 1, 81, 1404},
      // 4 x 9 / 8 = 4.5: the half is rounded up, so q is 5.
      {9, 8, 1, 31, 165},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "f " << c.f << " want " << c.want << " r " << c.r);
    const game::Order o = game::customer_order(c.f, c.want, c.r);
    EXPECT_EQ(o.wantnumber, c.wantnumber);
    EXPECT_EQ(o.payment, c.payment);
  }
}

TEST(Customers, ANewGameSeatsFiveAskingForFourTomatoesAtFour) {
  Market m;
  const auto r = m.row();
  // Stops the test here on a short row, since the loop below indexes five entries. row() sorts by
  // number, so entry i is slot i + 1.
  ASSERT_EQ(r.size(), 5u);
  const eng::ViewRect& v = m.w().view();
  // Measured from the middle of the view, not from a fixed room position: neighbours stand 32
  // apart, and the middle one is half a unit left of centre.
  const double offsets[] = {-64.5, -32.5, -0.5, 31.5, 63.5};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(r[size_t(i)]->number, i + 1);
    EXPECT_EQ(r[size_t(i)]->want, 1);
    EXPECT_EQ(r[size_t(i)]->wantnumber, 4);
    EXPECT_EQ(r[size_t(i)]->payment, 4);
    EXPECT_EQ(r[size_t(i)]->coins, 4);
    EXPECT_EQ(r[size_t(i)]->x, v.x + v.w / 2 + offsets[i]);
    EXPECT_EQ(r[size_t(i)]->y, 82);
    EXPECT_EQ(r[size_t(i)]->image_alpha, 1);
    EXPECT_EQ(r[size_t(i)]->unpayable, 1);  // one tomato in stock
  }
}

TEST(Customers, ArriveStaggeredByTheirSlot) {
  Market m;
  m.gs().foodunlocked = 1;
  // row() hands back a copied list, so destroying customers while walking it does not disturb the
  // loop.
  for (oCustomer* c : m.row()) c->destroy();
  m.frames(1);
  // Created at y 0, each waits 2 x (customers present at its creation) frames before dropping.
  for (oCustomer* c : m.row()) {
    EXPECT_EQ(c->y, 0);
    EXPECT_EQ(c->image_alpha, 0);
  }
  // With five in the row a wait is at most 2 x 5 = 10 frames, which leaves some 30 for the drop
  // itself.
  m.frames(40);
  for (oCustomer* c : m.row()) EXPECT_EQ(c->y, 82);
}

TEST(Customers, ASaleTakesTheWholeStockCreditsGoldAtOnceAndSendsCoins) {
  Market m;
  m.gs().tomato = 4;  // exactly the order
  const double gold = m.gs().gold;
  oCustomer& c = m.slot(2);
  // Kept because the customer is gone before the test ends: looking the id up then gives null,
  // while the reference c would dangle.
  const eng::EntityId id = c.id();
  m.tap(c);
  EXPECT_EQ(m.gs().tomato, 0);
  EXPECT_EQ(m.gs().gold, gold + 4);
  EXPECT_EQ(c.collected, 1);
  EXPECT_EQ(c.paid, 1);
  EXPECT_EQ(m.gs().madesale, 1);
  // Read once into a local so that the three searches below look at the same list.
  const auto started = m.sounds();
  EXPECT_NE(std::find(started.begin(), started.end(), "sale"), started.end());
  // Either jingle may be the one played, so the test accepts both.
  const bool jingle = std::find(started.begin(), started.end(), "purchase2") != started.end() ||
                      std::find(started.begin(), started.end(), "purchase3") != started.end();
  EXPECT_TRUE(jingle);
  // Four coins, one every two frames, then the customer leaves and a new one takes its slot.
  int most = 0;
  // Keeps the peak, since a count taken at the end would miss coins that had already gone. A peak
  // of 4 says that all four were up together and that there was never a fifth.
  for (int i = 0; i < 20; ++i) {
    m.frames(1);
    most = std::max(most, m.w().count<game::oGoldCollected>());
  }
  EXPECT_EQ(most, 4);
  EXPECT_EQ(m.w().get<oCustomer>(id)->leaving, 1);
  m.let_leave();
  EXPECT_EQ(m.w().get<oCustomer>(id), nullptr);
  // slot(2) now finds the replacement, which has sold nothing yet.
  EXPECT_EQ(m.slot(2).collected, 0);
  EXPECT_EQ(m.row().size(), 5u);
  EXPECT_EQ(m.gs().gold, gold + 4);  // the coins were only a display
}

// Starting one short of the target makes the credit visible as an overshoot: with a target of 10,
// level goes from 9 to 14, a gain of 5, the same figure as want. The bar is not cut off at the
// target.
TEST(Customers, TheLevelBarIsCreditedSevenFramesAfterLeaving) {
  Market m;
  m.gs().foodunlocked = 5;
  m.gs().level = m.gs().levelneeded - 1;
  oCustomer& c = m.slot(1);
  c.want = 5;
  c.wantnumber = 3;
  c.payment = 2;
  c.coins = 2;
  // Exactly the 3 that wantnumber asks for, so the tap is a sale.
  m.gs().carrot = 3;
  const eng::EntityId id = c.id();
  m.tap(c);
  while (m.w().get<oCustomer>(id) && m.w().get<oCustomer>(id)->leaving == 0) m.frames(1);
  // It began to leave in the frame just run: the bar moves 7 frames later, not before.
  m.frames(6);
  EXPECT_EQ(m.gs().level, m.gs().levelneeded - 1);
  m.frames(1);
  EXPECT_EQ(m.gs().level, m.gs().levelneeded + 4);
}

TEST(Customers, SalesDuringABossVisitLeaveTheLevelAlone) {
  Market m;
  // Reaching the target is enough; level need not pass it.
  m.gs().level = m.gs().levelneeded;  // the controller calls the boss
  m.gs().tomato = 50;
  m.frames(1);
  ASSERT_TRUE(m.w().exists<game::oBoss>());
  const double gold = m.gs().gold;
  m.tap(m.slot(1));
  m.tap(m.slot(5));
  // Far longer than the 7 frames a credit takes after leaving, so a late change to level would
  // show below.
  m.let_leave();
  EXPECT_EQ(m.gs().gold, gold + 8);
  EXPECT_EQ(m.gs().level, m.gs().levelneeded);
}

TEST(Customers, APaymentAboveTenSendsTenCoins) {
  Market m;
  oCustomer& c = m.slot(3);
  // payment and coins are set apart: gold must rise by the full 171 while the display follows
  // coins. At one coin every two frames, ten need about 20 of the 30 frames watched.
  c.payment = 171;
  c.coins = 10;
  m.gs().tomato = 4;
  const double gold = m.gs().gold;
  m.tap(c);
  EXPECT_EQ(m.gs().gold, gold + 171);
  int most = 0;
  for (int i = 0; i < 30; ++i) {
    m.frames(1);
    most = std::max(most, m.w().count<game::oGoldCollected>());
  }
  EXPECT_EQ(most, 10);
}

TEST(Customers, GatesRefuseTheSale) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, which is what lets them convert to plain function
    // pointers.
    void (*set)(Market&, oCustomer&);
  } const cases[] = {
      {"none (the sale goes through)", [](Market&, oCustomer&) {}},
      {"unlock page", [](Market& m, oCustomer&) { m.w().create<game::oFoodUnlocked>(0, -500); }},
      {"overlay", [](Market& m, oCustomer&) { m.w().first<game::oBlackPixel>()->shade = 1; }},
      {"menu open", [](Market& m, oCustomer&) { m.w().first<game::oMenuShop>()->open = 1; }},
      {"buying land", [](Market& m, oCustomer&) { m.gs().landbuying = 1; }},
      {"selling plants", [](Market& m, oCustomer&) { m.gs().landbuying = 2; }},
      {"stock one short", [](Market& m, oCustomer&) { m.gs().tomato = 3; }},
      {"already sold", [](Market&, oCustomer& c) { c.collected = 1; }},
      {"pointer on the gold counter",
       [](Market& m, oCustomer& c) {
         // Moves the counter onto the customer, so one tap lands on both.
         auto* hud = m.w().first<game::oGoldhud>();
         hud->x = c.x;
         hud->y = c.y;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new farm for each case, so no gate is carried into the next one.
    Market m;
    m.gs().tomato = 4;
    oCustomer& c = m.slot(1);
    k.set(m, c);
    // Read after the case is set up, because "stock one short" lowers tomato to 3 and a refused
    // sale must leave it there.
    const double gold = m.gs().gold, tomato = m.gs().tomato;
    m.tap(c);
    // The expectation hangs on the case's name: the one beginning with "none" is the control that
    // proves the same tap sells when no gate is up.
    const bool sold = std::string(k.name).rfind("none", 0) == 0;
    EXPECT_EQ(m.gs().gold, sold ? gold + 4 : gold);
    EXPECT_EQ(m.gs().tomato, sold ? 0 : tomato);
    EXPECT_EQ(m.count_started("sale"), sold ? 1 : 0);
  }
}

TEST(Customers, NeitherTheBossNorTheTutorialBlocksASale) {
  Market m;
  m.gs().tomato = 4;
  m.w().create<game::oBoss>(0, -500);
  auto& t = m.w().create<game::oTutorial>(0, 0);
  t.stage = 5;
  const double gold = m.gs().gold;
  // No frame may run between creating the tutorial and this tap. After one frame at stage 5 the
  // customers beside the middle one are held at y -50, and the tap would aim there.
  m.tap(m.slot(4));  // a customer beside the boss, during the press of the tap
  EXPECT_EQ(m.gs().gold, gold + 4);
}

TEST(Customers, EveryRemovalBringsAReplacementInTheSameSlot) {
  Market m;
  m.gs().foodunlocked = 4;
  std::set<double> drawn;
  for (int round = 0; round < 40; ++round) {
    for (oCustomer* c : m.row()) c->destroy();
    m.frames(1);
    const auto r = m.row();
    ASSERT_EQ(r.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(r[size_t(i)]->number, i + 1);
      EXPECT_EQ(*game::slot_crop(i + 1), r[size_t(i)]->want);  // the slot's crop is stored
      drawn.insert(r[size_t(i)]->want);
    }
  }
  // Forty rounds of five give 200 draws, enough to expect each crop at least once. The exact set
  // also shows that nothing above foodunlocked was drawn.
  EXPECT_EQ(drawn, (std::set<double>{1, 2, 3, 4}));
  // The order follows from the stored crop two frames after arrival.
  m.frames(2);
  for (oCustomer* c : m.row()) EXPECT_EQ(c->want, *game::slot_crop(c->number));
}

TEST(Customers, ARefreshNeverAsksForTheCropUnlockedLast) {
  Market m;
  m.gs().foodunlocked = 2;
  for (int round = 0; round < 30; ++round) {
    // Set again every round because the customers marked before are gone. The mark is on those
    // leaving, yet it governs what their replacements ask for.
    for (oCustomer* c : m.row()) c->ads = 1;
    for (oCustomer* c : m.row()) c->destroy();
    m.frames(1);
    // With 2 unlocked and the newest left out, crop 1 is the only choice.
    for (oCustomer* c : m.row()) EXPECT_EQ(c->want, 1);
  }
}

TEST(Customers, AnOrderForNoCropSendsTheCustomerAway) {
  Market m;
  m.gs().foodunlocked = 27;
  // 2.5 lies between two valid crops, so a range check alone would let it through.
  for (double bad : {27.0, 0.0, -3.0, 2.5}) {
    SCOPED_TRACE(bad);
    // Fetched anew for each value, since the one before was removed and replaced.
    oCustomer& c = m.slot(2);
    const eng::EntityId id = c.id();
    c.want = bad;
    m.frames(1);
    EXPECT_EQ(m.w().get<oCustomer>(id), nullptr);
    EXPECT_EQ(m.row().size(), 5u);
    EXPECT_EQ(m.slot(2).number, 2);
  }
}

TEST(Customers, TheRowMakesRoomForTheBoss) {
  Market m;
  const auto before = m.row();
  std::vector<double> xs;
  for (auto* c : before) xs.push_back(c->x);
  m.w().create<game::oBoss>(0, -500);
  m.frames(1);
  // The row opens evenly about its middle: slots 2 and 4 go from -32.5 and 31.5 to -40 and 39 from
  // the centre, widening their gap from 64 to 79.
  const double shift[] = {-4, -7.5, 0, 7.5, 4};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    if (i == 2) {
      EXPECT_EQ(before[2]->y, -50);
    } else {
      EXPECT_EQ(before[size_t(i)]->x, xs[size_t(i)] + shift[i]);
      EXPECT_EQ(before[size_t(i)]->y, 82);
    }
  }
  // Held above the view, the middle customer can't be sold to and sends nothing.
  m.gs().tomato = 4;
  // Aims at y 0, below the customer waiting at -50, in the column where it would stand.
  m.tap_at(before[2]->x, 0);
  EXPECT_EQ(before[2]->collected, 0);
}

TEST(Customers, TheUnlockPageFadesTheRowOut) {
  Market m;
  m.w().create<game::oFoodUnlocked>(0, -500);
  m.frames(10);
  // A quarter gone in 10 frames is 0.025 a frame. Repeated steps of that size gather rounding
  // error, hence the tolerance.
  for (oCustomer* c : m.row()) EXPECT_NEAR(c->image_alpha, 0.75, 1e-9);
  EXPECT_EQ(m.slot(3).y, -50);
  m.frames(40);
  // A full fade takes 40 frames and 50 have run, so an exact 0 shows that alpha stops there and
  // does not go on to -0.25.
  for (oCustomer* c : m.row()) EXPECT_EQ(c->image_alpha, 0);
}

TEST(Customers, TheFinishedPageNeitherMovesNorFades) {
  Market m;
  const auto before = m.row();
  m.w().create<game::oFinishedGame>(0, -500);
  m.frames(10);
  for (oCustomer* c : before) {
    EXPECT_EQ(c->y, 82);
    EXPECT_EQ(c->image_alpha, 1);
  }
}

TEST(Customers, DuringTheTutorialOnlyTheMiddleCustomerAtTheSellingStage) {
  struct Case {
    double stage;
    bool middle_stays, others_stay;
  } const cases[] = {{1, false, true}, {5, true, true}, {6, false, false}, {8, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stage);
    Market m;
    const auto before = m.row();
    // Ids, not pointers, because some of these customers are destroyed in the next frame and must
    // then be looked up as null.
    std::vector<eng::EntityId> ids;
    for (auto* c : before) ids.push_back(c->id());
    auto& t = m.w().create<game::oTutorial>(0, 0);
    t.stage = k.stage;
    m.frames(1);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i + 1);
      oCustomer* c = m.w().get<oCustomer>(ids[size_t(i)]);
      const bool stays = i == 2 ? k.middle_stays : k.others_stay;
      EXPECT_EQ(c != nullptr, stays);
      if (c && i != 2) {
        // Those that stay are still out of reach, held above the view.
        EXPECT_EQ(c->y, -50);
      }
    }
    // Removed customers are replaced within the same frame, so the row stays full at every stage.
    EXPECT_EQ(m.row().size(), 5u);
  }
}

// The summed brightness of the view's pixels inside a customer's box.
double brightness(Market& m, const oCustomer& c) {
  // The framebuffer holds the last picture drawn, so it must be redrawn after the state changes.
  m.w().draw();
  const eng::Image& fb = m.w().canvas().framebuffer();
  const eng::ViewRect& v = m.w().view();
  const eng::BBox b = c.bbox();
  double sum = 0;
  for (int y = int(b.top); y <= int(b.bottom); ++y)
    for (int x = int(b.left); x <= int(b.right); ++x) {
      // Room position to pixel: the view's corner is pixel 0, 0. Parts of the box outside the
      // picture are skipped.
      const int px = int(x - v.x), py = int(y - v.y);
      if (px < 0 || py < 0 || px >= fb.w || py >= fb.h) continue;
      const eng::Rgba p = fb.at(px, py);
      sum += p.r + p.g + p.b;
    }
  return sum;
}

TEST(Customers, AnUnpayableCustomerLooksDarkened) {
  Market m;
  oCustomer& c = m.slot(3);
  m.gs().tomato = 0;
  // The customer needs a frame to notice the new stock before it is drawn.
  m.frames(1);
  const double dark = brightness(m, c);
  m.gs().tomato = 4;
  m.frames(1);
  const double lit = brightness(m, c);
  // Both sums cover the same customer, so the stock is the one thing the test changes. The factor
  // asks for a drop of over a tenth, not a stray pixel.
  EXPECT_LT(dark, lit * 0.9);
}

}  // namespace
