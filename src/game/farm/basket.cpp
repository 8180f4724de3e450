/*
 * Lets the player take a basket from a corner button, carry it with the pointer and have it fly
 * home on release. If the gate and the tutorial allow it, a press creates the oBasket; while held
 * it follows the pointer, and a release sends it back and starts a timer that destroys it. The
 * button watches whether a basket exists to choose its frame and where its sliding piece rests,
 * and it pulses as each flying food icon ends.
 */
#include "game/farm/basket.h"

#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

constexpr double kButtonDepth = -700;  // over the plant tray, whose strip slides beneath it
constexpr double kBasketDepth = -1100;
constexpr double kIconDepth = -1200;
constexpr eng::Color kStrip{0x40, 0x40, 0x40};

eng::SpriteId basket_picture() {
  return gs().goldbasket == 1 ? pics().sCollectorGold : pics().sCollecter;
}

// Without a tutorial there is no limit; with one, the basket can be taken in stage 3 alone.
bool tutorial_allows_basket(const eng::World& w) {
  const oTutorial* t = w.first<oTutorial>();
  return !t || t->stage == 3;
}

}  // namespace

// ---------------------------------------------------------------- the button

double oBasket_button::half_width() const {
  const eng::Picture* p = picture();
  return p ? p->w / 2.0 : 16;
}

double oBasket_button::half_height() const {
  const eng::Picture* p = picture();
  return p ? p->h / 2.0 : 16;
}

void oBasket_button::place() {
  auto& w = world();
  const eng::ViewRect& v = w.view();
  x = v.x + half_width();
  y = v.y + v.h - half_height() - gs().banner_h2;
}

void oBasket_button::pulse() {
  // The member `tween` hides the base's function of that name, hence the qualified call.
  tween = eng::Entity::tween(xscale, 1, 1.1, 6, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
}

void oBasket_button::on_create() {
  image_speed = 0;
  depth = kButtonDepth;
  sprite = basket_picture();
  place();
  ind = 3;
  image_index = ind;
  boxx = world().view().x - 100;
}

void oBasket_button::on_step() {
  auto& w = world();
  sprite = basket_picture();
  // While the tween held here runs, boxx is left alone, since assigning it would undo a slide.
  // Once idle it is set afresh in each step, so it follows the moving view.
  const bool idle = !w.tweens().running(tween);
  if (w.exists<oBasket>()) {
    ind = 0;
    if (idle) boxx = w.view().x + half_width();
  } else {
    ind = 3;
    if (idle) boxx = w.view().x - 100;
  }
  image_index = ind;
  yscale = xscale;
}

// The button stands in the view's bottom-left corner as the view is drawn.
void oBasket_button::on_end_step() {
  place();
}

void oBasket_button::on_press() {
  auto& w = world();
  if (!allowed(w, Action::TakeBasket) || !tutorial_allows_basket(w)) return;
  play_sound(w, sfx().transition3);
  w.create<oBasket>(x, y);
  // Ends the running tween first so that two of them don't pull on boxx at once.
  w.tweens().finish(tween);
  tween = eng::Entity::tween(boxx, boxx, w.view().x + half_width(), 50, eng::Ease::OutElastic);
}

void oBasket_button::on_global_release() {
  auto& w = world();
  bool carried = false;
  for (auto& b : w.all<oBasket>())
    if (b.carried()) carried = true;
  // A release with no basket in hand must not play the sound or move the piece.
  if (!carried) return;
  play_sound(w, sfx().transition1);
  w.tweens().finish(tween);
  // Takes ten frames, the same as the basket's timer: on_step would put the piece back in view if
  // it went idle while the basket still existed.
  tween = eng::Entity::tween(boxx, boxx, w.view().x - 2 * half_width(), 10, eng::Ease::InCubic);
}

void oBasket_button::on_draw() {
  auto& w = world();
  auto& c = w.canvas();
  c.sprite(sprite, ind, x, y);
  c.sprite_ext(sprite, 2, boxx, y, xscale, yscale, 0, eng::kWhite, 1);
  // The strip beneath the bottom controls (where an advert banner sits).
  c.rect(0, y + 32, w.room_width(), w.room_height(), kStrip, 1);
}

void oBasket_button::describe(eng::FieldVisitor& v) {
  eng::Entity::describe(v);
  v("ind", ind);
  v("boxx", boxx);
  v("xscale", xscale);
  v("yscale", yscale);
  v("tween", tween);
}

// ---------------------------------------------------------------- the basket

bool oBasket::touches(double cx, double cy) const {
  // The plant's cell covers cx .. cx + 31 in whole units.
  return x - kTouchHalf <= cx + 31 && cx <= x + kTouchHalf - 1 && y - kTouchHalf <= cy + 31 &&
         cy <= y + kTouchHalf - 1;
}

void oBasket::on_create() {
  sprite = basket_picture();
  image_speed = 0;
  image_index = 1;
  depth = kBasketDepth;
}

void oBasket::on_step() {
  sprite = basket_picture();
}

void oBasket::on_global_hold() {
  auto& w = world();
  // Once the basket flies home the pointer no longer moves it, or it would fight the tweens.
  if (back == 1 || !allowed(w, Action::CarryBasket)) return;
  x = w.mouse_x();
  y = w.mouse_y() - 16;
}

void oBasket::on_global_release() {
  if (back == 1) return;
  back = 1;
  auto& w = world();
  // With no button to return to, the target is the present place, so the basket stays put until
  // the timer.
  double bx = x, by = y;
  if (const oBasket_button* b = w.first<oBasket_button>()) {
    bx = b->x;
    by = b->y;
  }
  tween(x, x, bx, 12, eng::Ease::InOutQuad);
  tween(y, y, by, 12, eng::Ease::InOutQuad);
  // Gone just before it arrives.
  set_timer(0, 10);
}

void oBasket::on_timer(int n) {
  if (n == 0) destroy();
}

void oBasket::describe(eng::FieldVisitor& v) {
  eng::Entity::describe(v);
  v("back", back);
}

// ---------------------------------------------------------------- flying food icons

void oFoodcollected::on_create() {
  auto& w = world();
  image_index = 0;
  image_speed = 0;
  image_xscale = image_yscale = 1.5;
  depth = kIconDepth;
  const eng::ViewRect& v = w.view();
  eng::Entity::tween(x, x, v.x + w.rng().real(20), 45, eng::Ease::OutQuint);
  eng::Entity::tween(y, y, v.h - 65 + w.rng().real(10), 30, eng::Ease::InSine);
  // This fade decides the icon's life: on_step destroys the icon when it ends, before the 45-frame
  // slide in x is done.
  tween = eng::Entity::tween(image_alpha, 1, 0.3, 3, eng::Ease::OutExpo, eng::TweenMode::Once, 28);
}

void oFoodcollected::on_step() {
  if (!world().tweens().running(tween)) destroy();
}

void oFoodcollected::on_destroy() {
  gs().dropsound = 1;
  for (auto& b : world().all<oBasket_button>()) b.pulse();
}

void oFoodcollected::describe(eng::FieldVisitor& v) {
  eng::Entity::describe(v);
  v("tween", tween);
}

}  // namespace game
