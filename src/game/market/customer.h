#pragma once
// The customer row: five customers above the field, each asking for an amount of one crop.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// An order as the customers work it out: amount asked for and gold paid.
struct Order {
  double wantnumber;
  double payment;
};
// The order for crop `want` with `foodunlocked` crops unlocked and the draw r (1 .. f).
Order customer_order(double foodunlocked, double want, double r);

// The fields of a sale that a customer and the boss both keep, listed under the same names so
// scripts read either the same way.
template <class Buyer>
void describe_sale(eng::FieldVisitor& v, Buyer& b) {
  v("want", b.want);
  v("wantnumber", b.wantnumber);
  v("payment", b.payment);
  v("coins", b.coins);
  v("collected", b.collected);
  v("paid", b.paid);
  v("unpayable", b.unpayable);
}

// What a served customer or boss does: it bounces, flashes white and rings the sale.
void sale_bounce(eng::Entity& e, double& flashalpha);
// How a figure of the row leaves, and a page closes: from whatever bounce or fade it had, it
// rises 30 units and fades out from `alpha_from` over 40 frames. Returns the fade.
eng::TweenId rise_away(eng::Entity& e, double alpha_from);

// The slot fields cust1 .. cust5 by slot number; nullptr for any other number.
double* slot_crop(double number);

// The band of the screen the customer row takes: from the top of the orders to the bottom of
// the prices, across the five slots as they stand apart for a boss. A player must see every
// order to fill it, so no HUD piece or button may lie in it; on the desktop's view they all stand
// clear of it, and on a narrow phone view the few that would meet it take a narrow place.
eng::BBox customer_row_box(const eng::ViewRect& v);
// Whether the entity, where it stands now, meets that band.
bool meets_customer_row(const eng::Entity& e);

class oCustomer : public eng::Entity {
  ENG_KIND(oCustomer, eng::Entity)
 public:
  double number = 0;      // slot, 1 to 5 from left to right
  double want = 1;        // CropId asked for
  double wantnumber = 1;  // amount asked for
  double payment = 1;     // gold paid for the order
  double coins = 1;       // coins still to send after the sale (at most 10)
  double collected = 0;   // 1 once sold
  double paid = 0;        // 1 once the sale's sound and flash have played
  double unpayable = 0;   // 1 while the stock is short of the order
  double leaving = 0;     // 1 once it has begun to leave (saved as the field `destroy`)
  double ads = 0;         // 1: removed by a customer refresh
  double flashalpha = 0;  // white flash after the sale
  eng::TweenId fade = 0;  // the departure fade

  static constexpr double kRestY = 82;
  static constexpr double kHeldY = -50;  // out of sight above the view
  static constexpr int kMaxCoins = 10;
  // Behind the plants (a dragged plant passes in front), in front of the ground.
  static constexpr double kDepth = -90;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_destroy() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // The crop asked for; 0 when `want` names none.
  CropId wanted() const;
  // Whether the stock covers the order.
  bool payable() const;

 private:
  void take_order();
  void send_coins();
  void begin_leaving();
};

}  // namespace game
