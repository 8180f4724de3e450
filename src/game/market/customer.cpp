#include "game/market/customer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/market/coins.h"
#include "game/market/counters.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// A draw from 1 to hi, each equally likely; a range that holds nothing stands for 1.
double draw_crop(eng::World& w, double hi) {
  const int64_t top = std::max<int64_t>(1, int64_t(std::floor(std::min(hi, 1e6))));
  return double(w.rng().irange(1, top));
}

}  // namespace

Order customer_order(double foodunlocked, double want, double r) {
  const double f = foodunlocked;
  Order o{};
  if (f < 3) {
    o.wantnumber = 2 * (f + r);
  } else {
    // 4 f / want can end in exactly .5 (f 9 with want 8): we round such a half up, as
    // std::round does for positive numbers, so the dearer of the two amounts is asked.
    const double q = want > 0 ? std::round(4 * f / want) : 0;
    o.wantnumber = 3 * (f + r) + q - 4;
  }
  if (f == 1) {
    o.payment = 4;
  } else {
    // want / 1.5 x amount, worked in whole numbers: 2 want amount / 3 never ends in a half,
    // and whole arithmetic keeps 64.0000001 from turning into a different price.
    const double twice = 2 * want * o.wantnumber;
    o.payment = std::floor((twice + 1) / 3);
  }
  return o;
}

void sale_bounce(eng::Entity& e, double& flashalpha) {
  eng::World& w = e.world();
  e.tween(e.image_xscale, 1, 1.5, 8, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
  e.tween(e.image_yscale, 1, 1.5, 8, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
  e.tween(flashalpha, 1, 0, 20, eng::Ease::OutSine);
  play_sound(w, w.rng().choose({sfx().purchase2, sfx().purchase3}));
  play_sound(w, sfx().sale);
}

eng::TweenId rise_away(eng::Entity& e, double alpha_from) {
  eng::Tweens& t = e.world().tweens();
  t.cancel_field(&e.y);
  t.cancel_field(&e.image_alpha);
  e.tween(e.y, e.y, e.y - 30, 40, eng::Ease::OutExpo);
  return e.tween(e.image_alpha, alpha_from, 0, 40, eng::Ease::OutExpo);
}

double* slot_crop(double number) {
  GameState& g = gs();
  if (number == 1) return &g.cust1;
  if (number == 2) return &g.cust2;
  if (number == 3) return &g.cust3;
  if (number == 4) return &g.cust4;
  if (number == 5) return &g.cust5;
  return nullptr;
}

void oCustomer::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("number", number);
  describe_sale(v, *this);
  v("destroy", leaving);
  v("ads", ads);
  v("flashalpha", flashalpha);
  v("fade", fade);
}

CropId oCustomer::wanted() const {
  return want >= 1 && want <= kCrops && want == std::floor(want) ? CropId(want) : 0;
}

bool oCustomer::payable() const {
  const double* s = gs().stock(wanted());
  return s && *s >= wantnumber;
}

void oCustomer::on_create() {
  eng::World& w = world();
  depth = kDepth;
  image_alpha = 0;
  flashalpha = collected = paid = unpayable = leaving = ads = 0;
  // The order is worked out two frames from now; until then it holds placeholders. `coins`
  // holds one too, so the first coin round (one frame from now) does not take an unsold
  // customer for one that has sent all its coins.
  want = wantnumber = payment = coins = 1;
  number = w.count<oCustomer>();
  ystart = kRestY;
  sprite = pics().sCustomer;
  image_speed = 0;
  image_index = double(w.rng().irange(0, frame_count() - 1));
  const int delay = int(2 * number);
  tween(y, 0, kRestY, 30, eng::Ease::OutBounce, eng::TweenMode::Once, delay);
  tween(image_alpha, 0, 1, 20, eng::Ease::InOutExpo, eng::TweenMode::Once, delay);
  set_timer(5, 2);
  set_timer(0, 1);
  request_save(w);
}

void oCustomer::take_order() {
  eng::World& w = world();
  if (const double* slot = slot_crop(number)) want = *slot;
  const double f = gs().foodunlocked;
  const double r = draw_crop(w, f);
  const Order o = customer_order(f, want, r);
  wantnumber = o.wantnumber;
  payment = o.payment;
  coins = std::min<double>(payment, kMaxCoins);
  collected = 0;
}

void oCustomer::send_coins() {
  eng::World& w = world();
  if (coins > 0) {
    if (collected == 1 && y > 0) {
      const double cx = x + w.rng().range(-6, 6);
      const double cy = y - w.rng().range(8, 16);
      w.create<oGoldCollected>(cx, cy);
      coins -= 1;
    }
  } else if (leaving == 0) {
    begin_leaving();
  }
}

void oCustomer::begin_leaving() {
  leaving = 1;
  set_timer(4, 7);
  fade = rise_away(*this, 1);
}

void oCustomer::on_timer(int n) {
  GameState& g = gs();
  switch (n) {
    case 0:
      send_coins();
      set_timer(0, 2);
      break;
    case 4:
      if (y > 0 && collected == 1 && paid == 1 && g.level < g.levelneeded) g.level += want;
      break;
    case 5:
      take_order();
      break;
    default:
      break;
  }
}

eng::BBox customer_row_box(const eng::ViewRect& v) {
  // Slots 1 and 5 stand 64.5 and 63.5 from the view's centre, 4 further out while a boss is
  // here; a figure reaches 14.5 to either side of its x, as does the order's icon to the left
  // and its amount (up to three digits) to the right. The order's icon rises 39 above the
  // resting height and the price ends 31 below it. One unit to spare on each side.
  const double c = v.x + v.w / 2;
  eng::BBox b;
  b.left = c - 64.5 - 4 - 14.5 - 1;
  b.right = c + 63.5 + 4 + 14.5 + 1;
  b.top = oCustomer::kRestY - 39 - 1;
  b.bottom = oCustomer::kRestY + 30 + 1;
  return b;
}

bool meets_customer_row(const eng::Entity& e) {
  return e.bbox().overlaps(customer_row_box(e.world().view()));
}

void oCustomer::on_step() {
  eng::World& w = world();
  const eng::ViewRect& v = w.view();

  // Placement: the row follows the camera.
  x = v.x + v.w / 2 - 96.5 + 32 * number;

  // Payable test; an order for no crop sends the customer away (its replacement comes at once).
  if (!valid_crop(wanted())) {
    destroy();
    return;
  }
  unpayable = payable() ? 0 : 1;

  // The row makes room for the boss (or the unlock page) in the middle.
  if (gate_boss(w) || gate_unlock_page(w)) {
    if (number == 3) y = kHeldY;
    if (number == 1) x -= 4;
    if (number == 2) x -= 7.5;
    if (number == 4) x += 7.5;
    if (number == 5) x += 4;
  }
  if (gate_unlock_page(w)) image_alpha = std::max(0.0, image_alpha - 0.025);

  // During the tutorial only the middle customer is seen, at the selling stage.
  if (const oTutorial* t = w.first<oTutorial>()) {
    if (number == 3) {
      if (t->stage != 5) {
        destroy();
        return;
      }
    } else if (t->stage < 6) {
      y = kHeldY;
    } else {
      destroy();
      return;
    }
  }

  // Gone once the departure fade has ended.
  if (leaving == 1 && !w.tweens().running(fade)) destroy();
}

void oCustomer::on_press() {
  eng::World& w = world();
  GameState& g = gs();
  if (!allowed(w, Action::ServeCustomer) || collected != 0) return;
  double* s = g.stock(wanted());
  if (!s || *s < wantnumber) return;

  *s -= wantnumber;
  collected = 1;
  g.gold += payment;
  if (paid == 0) {
    paid = 1;
    notice_sale(w);
    w.tweens().cancel_field(&image_xscale);
    w.tweens().cancel_field(&image_yscale);
    sale_bounce(*this, flashalpha);
  }
}

void oCustomer::on_destroy() {
  eng::World& w = world();
  const double hi = gs().foodunlocked - (ads == 1 ? 1 : 0);
  auto& next = w.create<oCustomer>(x, 0);
  next.number = number;
  next.want = draw_crop(w, hi);
  if (double* slot = slot_crop(number)) *slot = next.want;
}

void oCustomer::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  const GameState& g = gs();
  const double a = image_alpha;
  const bool dark = unpayable == 1 && collected == 0;

  if (a - 0.5 > 0)
    c.sprite_silhouette(pics().sCustomerShadow, 0, x, y, 0.85 * image_xscale,
                        0.85 * image_yscale, 0, eng::kBlack, a - 0.5);
  c.sprite_ext(sprite, image_index, x, y, image_xscale, image_yscale, 0, eng::kWhite, a);
  if (dark) c.sprite_silhouette(sprite, image_index, x, y, image_xscale, image_yscale, 0, eng::kBlack, a / 2);

  // The price below the feet.
  eng::TextStyle price;
  price.halign = eng::HAlign::Center;
  price.xscale = price.yscale = 0.7;
  price.alpha = a;
  const std::string p = std::string(1, '$').append(counter_text(payment));
  c.text(g.font2, x, y + 23, p, price);
  if (unpayable == 1) {
    price.color = eng::kBlack;
    price.alpha = a / 2;
    c.text(g.font2, x, y + 23, p, price);
  }

  // The order above the head: the crop's icon and the amount beside it.
  if (valid_crop(wanted())) {
    const int frame = crop_frame(wanted());
    const double ox = x - 6, oy = y - 31;
    c.sprite_ext(pics().sUnlockextra, frame, ox, oy + 1, 1, 1, 0, eng::kWhite, a);
    c.sprite_ext(pics().sBuyIcons, frame, ox, oy, 1, 1, 0, eng::kWhite, a);
    eng::TextStyle amount;
    amount.valign = eng::VAlign::Middle;
    amount.xscale = amount.yscale = 0.7;
    amount.alpha = a;
    c.text(g.font1, ox + 8, oy, std::string(1, 'x').append(counter_text(wantnumber)), amount);
  }

  if (collected == 1 && flashalpha > 0)
    c.sprite_silhouette(sprite, image_index, x, y, image_xscale, image_yscale, 0, eng::kWhite, flashalpha);
}

}  // namespace game
