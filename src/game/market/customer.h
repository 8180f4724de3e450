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

// The slot fields cust1 .. cust5 by slot number; nullptr for any other number.
double* slot_crop(double number);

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
