// Phone views are narrower than the desktop's 304 units (most give 184 to 190): on every view
// width the game can have, no HUD piece or button may cover a customer's face, order or price,
// since a player who cannot see an order cannot fill it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "game/core/hud.h"
#include "game/core_fixture.h"
#include "game/farm/basket.h"
#include "game/market/boss.h"
#include "game/market/counters.h"
#include "game/market/customer.h"
#include "game/rewards/chest.h"
#include "game/rewards/refresh.h"
#include "game/shop/land.h"
#include "game/shop/tray.h"
#include "game/ui/menus.h"

namespace {

// A box in room units: left and top included, right and bottom not.
struct Box {
  double l, t, r, b;
  std::string what;
  bool meets(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
  bool inside(const eng::ViewRect& v) const {
    return l >= v.x && r <= v.x + v.w && t >= v.y && b <= v.y + v.h;
  }
};

std::string str(const Box& b) {
  std::ostringstream o;
  o << b.what << " [" << b.l << ", " << b.t << " .. " << b.r << ", " << b.b << ")";
  return o.str();
}

Box box_of(const eng::Entity& e, const std::string& what) {
  const eng::BBox b = e.bbox();
  return {b.left, b.top, b.right + 1, b.bottom + 1, what};
}

// A text as the canvas lays it out at (x, y) with the given alignment and scale.
Box text_box(const eng::Font& f, const std::string& s, double x, double y, double scale,
             eng::HAlign h, eng::VAlign v, const std::string& what) {
  const double w = eng::Canvas::text_width(f, s) * scale,
               ht = eng::Canvas::text_height(f, s) * scale;
  const double l = h == eng::HAlign::Center ? x - w / 2 : x;
  const double t = v == eng::VAlign::Middle ? y - ht / 2 : y;
  return {l, t, l + w, t + ht, what};
}

// What a customer shows (the drawing rule of the customer row): the figure, the order above
// it (the crop's icon over its raised copy, the amount beside it) and the price below it.
std::vector<Box> customer_boxes(const game::oCustomer& c) {
  const game::GameState& g = game::gs();
  const std::string n = " " + std::to_string(int(c.number));
  const double ox = c.x - 6, oy = c.y - 31;
  return {box_of(c, "face" + n),
          {ox - 8, oy - 8, ox + 8, oy + 9, "order icon" + n},
          text_box(g.font1, "x" + game::counter_text(c.wantnumber), ox + 8, oy, 0.7,
                   eng::HAlign::Left, eng::VAlign::Middle, "order amount" + n),
          text_box(g.font2, "$" + game::counter_text(c.payment), c.x, c.y + 23, 0.7,
                   eng::HAlign::Center, eng::VAlign::Top, "price" + n)};
}

// Every HUD piece and button that is shown, with the numbers the counters write beside theirs.
std::vector<Box> hud_boxes(eng::World& w) {
  const game::GameState& g = game::gs();
  std::vector<Box> out;
  auto add = [&](const eng::Entity& e, const std::string& what) {
    if (e.visible && !e.bbox().empty()) out.push_back(box_of(e, what));
  };
  for (auto& e : w.all<game::oHud>()) add(e, e.kind().name);
  for (auto& e : w.all<game::oButton>()) add(e, e.kind().name);
  for (auto& e : w.all<game::oButtonsTray2>()) add(e, "button tray");
  for (auto& e : w.all<game::oBasket_button>()) add(e, "basket button");
  for (auto& e : w.all<game::oRefreshCustomers>()) add(e, "refresh button");
  for (auto& e : w.all<game::oChest_notification>()) add(e, "chest notification");
  for (auto& e : w.all<game::oGoldeditmode>()) add(e, "mode gold");
  for (auto& e : w.all<game::oFoodtray>()) add(e, "plant tray");
  for (auto& e : w.all<game::oBuyFood>()) add(e, "tray entry");
  for (auto& e : w.all<game::oGoldhud>())
    if (e.visible)
      out.push_back(text_box(g.font1, game::counter_text(g.gold), e.x + 1, e.y - 7, 1,
                             eng::HAlign::Left, eng::VAlign::Top, "gold number"));
  for (auto& e : w.all<game::oGemsHud>())
    if (e.visible)
      out.push_back(text_box(g.font1, game::counter_text(g.gems), e.x + 2, e.y - 7, 0.9,
                             eng::HAlign::Left, eng::VAlign::Top, "gems number"));
  return out;
}

class NarrowView : public ::testing::Test {
 public:
  // A phone of 1080 x 2332 pixels: a view 188 units wide.
  static sim::SimOptions phone() {
    sim::SimOptions o = testing_game::options();
    o.platform.display_w = 1080;
    o.platform.display_h = 2332;
    o.platform.display_given = true;
    return o;
  }
  NarrowView() : f(phone()) {
    // Everything that may stand over the farm: the refresh button shows from the second crop
    // on, and a chest is due.
    game::gs().foodunlocked = 5;
    w().create<game::oChest_notification>(0, 0);
    f.g.frames(60);  // the customers have dropped in and taken their orders
    // The widest numbers the row and the counters write.
    game::gs().gold = 99999999;
    game::gs().gems = 9999999;
    for (auto& c : w().all<game::oCustomer>()) {
      c.wantnumber = 256;
      c.payment = 1404;
    }
  }
  eng::World& w() { return f.w(); }
  // The view as wide as a phone of that shape gives it, centred on the room as at the start.
  void view_width(double width) {
    eng::ViewRect& v = w().view();
    v.w = width;
    v.x = w().room_width() / 2.0 - width / 2;
    f.g.frames(1);
  }
  void expect_row_clear(const std::string& when) {
    SCOPED_TRACE(when);
    const eng::ViewRect& v = w().view();
    const std::vector<Box> hud = hud_boxes(w());
    ASSERT_GE(hud.size(), 8u);
    int customers = 0;
    for (auto& c : w().all<game::oCustomer>()) {
      if (c.y < v.y) continue;  // held out of sight (the boss's slot)
      ++customers;
      for (const Box& cb : customer_boxes(c))
        for (const Box& hb : hud) EXPECT_FALSE(hb.meets(cb)) << str(hb) << " covers " << str(cb);
    }
    EXPECT_GE(customers, 4);
    // What moves for a narrow view stays whole on the screen.
    for (const Box& hb : hud) {
      if (hb.what == "oGemsHud" || hb.what == "gems number" || hb.what == "oOptions") {
        EXPECT_TRUE(hb.inside(v)) << str(hb);
      }
    }
  }
  core_test::Farm f;
};

TEST_F(NarrowView, NoHudPieceOrButtonCoversACustomerOnAnyViewWidth) {
  expect_row_clear("as the phone starts");
  for (int width = 184; width <= 304; width += 2) {  // views are an even number of units wide
    view_width(width);
    expect_row_clear("width " + std::to_string(width));
  }
}

TEST_F(NarrowView, WithABossTheRowStandsApartAndStaysClearToo) {
  w().create<game::oBoss>(0, 0);
  for (int width = 184; width <= 304; width += 2) {
    view_width(width);
    expect_row_clear("width " + std::to_string(width));
  }
}

TEST_F(NarrowView, TheDesktopViewKeepsTheGivenPlaces) {
  view_width(304);
  const eng::ViewRect& v = w().view();
  const auto* gems = w().first<game::oGemsHud>();
  const auto* options = w().first<game::oOptions>();
  EXPECT_EQ(gems->x, v.x + 16);
  EXPECT_EQ(gems->y, v.y + 37);
  EXPECT_EQ(options->x, v.x + v.w - 20);
  EXPECT_EQ(options->y, v.y + 32);
  // And on a phone the two take their narrow places: the gems under the row's right end, the
  // options button in the strip above the orders, still in the top-right corner.
  view_width(188);
  const eng::BBox row = game::customer_row_box(v);
  EXPECT_GT(gems->bbox().top, row.bottom);
  EXPECT_GT(gems->x, v.x + v.w / 2);
  EXPECT_LT(options->bbox().bottom, row.top);
  EXPECT_EQ(options->x, v.x + v.w - 20);
}

}  // namespace
