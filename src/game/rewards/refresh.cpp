#include "game/rewards/refresh.h"

#include "game/rewards/panel_look.h"

#include "game/core/gates.h"
#include "game/core/media.h"
#include "game/core/util.h"
#include "game/market/customer.h"

namespace game {
namespace {

constexpr double kButtonShadowDrop = 2, kButtonShadowAlpha = 0.4;
constexpr double kQuestionCopyDrop = 5, kQuestionCopyAlpha = 0.3;
constexpr double kFaceShadowDrop = 2, kFaceShadowAlpha = 0.3;
// The faces stand 18 apart about the view's middle: -36, -18, 0, +18, +36 for places 1 to 5.
constexpr double kFacesFrom = -54, kFacesApart = 18;
constexpr int kFaces = 5;

}  // namespace

void refresh_customers(eng::World& w) {
  // All are marked before any goes: each removal brings its replacement at once.
  const std::vector<oCustomer*> all = w.all<oCustomer>().to_vector();
  for (oCustomer* c : all) c->ads = 1;
  for (oCustomer* c : all)
    if (c->alive()) c->destroy();
}

// ---------------------------------------------------------------- the button

void oRefreshCustomers::on_create() {
  sprite = pics().sRefreshCustomers;
  image_speed = 0;
  depth = kDepth;
  eng::Entity::tween(scale, 1, kPulse, kPulseFrames, eng::Ease::InOutSine, eng::TweenMode::Forever);
  place();
}

// On a narrow view the last customer's order reaches this place, as it does the options
// button's beside it; the button then rises with it into the strip above the orders, where the
// row never comes. The desktop's place is kept wherever the row leaves room.
void oRefreshCustomers::place() {
  const eng::ViewRect& v = world().view();
  x = v.x + v.w - kFromRight;
  y = v.y + kBelowTop;
  if (meets_customer_row(*this)) y += customer_row_box(v).top - 1 - bbox().bottom;
}

void oRefreshCustomers::on_step() {
  place();
  // The land and sell modes' banner covers the corner: a press there is the banner's, not a
  // hidden button's.
  visible = gs().foodunlocked > 1 && gs().landbuying == kModeNormal;
}

void oRefreshCustomers::on_press() {
  eng::World& w = world();
  if (!visible || !w.exists<oCustomer>() || !allowed(w, Action::RefreshCustomers)) return;
  // One offer at a time: the last one's closing slide leaves the farm undimmed before it is
  // gone, and a second offer would find the first one's faces still standing.
  if (w.exists<oRefreshCustomerAd>()) return;
  play_sound(w, sfx().clickpop1);
  play_sound(w, sfx().transition3);
  w.create<oRefreshCustomerAd>(x, y);
}

void oRefreshCustomers::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  // The pulse calls for attention while nothing was sold for a while.
  const double s = gs().madesale == 0 ? scale : 1;
  c.sprite_silhouette(sprite, 0, x, y + kButtonShadowDrop, s, s, 0, eng::kBlack,
                      kButtonShadowAlpha);
  c.sprite_ext(sprite, 0, x, y, s, s, 0, eng::kWhite, image_alpha);
}

void oRefreshCustomers::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("scale", scale);
}

// ---------------------------------------------------------------- the offer

void oRefreshCustomerAd::on_create() {
  eng::World& w = world();
  sprite = pics().sRefreshCustomerAd;
  oWatchAdAsk::on_create();
  message2 = "GET NEW CUSTOMERS?";
  if (auto* play = w.get<oPlayAddButton>(PlayButton)) play->sprite = pics().sPlayAd;
  auto& gem = w.create<oPlayAddButton>(x - kButtonsApart, y + kButtonsBelow);
  gem.sprite = pics().sSpendGem;
  gem.depth = kButtonDepth;
  GemButton = gem.id();
  for (int i = 0; i < kFaces; ++i) w.create<oAdCustomers>(x, y).depth = kButtonDepth;
  selected = 0;
}

void oRefreshCustomerAd::on_step() {
  oWatchAdAsk::on_step();
  if (!alive()) return;  // its closing slide has ended
  eng::World& w = world();
  for (auto& f : w.all<oAdCustomers>()) f.y = y;
  if (auto* b = w.get<oPlayAddButton>(PlayButton)) {
    b->x = x + kButtonsApart;
    b->y = y + kButtonsBelow;
  }
  if (auto* b = w.get<oPlayAddButton>(GemButton)) {
    b->x = x - kButtonsApart;
    b->y = y + kButtonsBelow;
  }
}

// Its two buttons stand closer than their pictures are wide: they show at the chest's and the
// spin's size, so neither covers the other.
void oRefreshCustomerAd::on_end_step() {
  fit_button(world(), PlayButton);
  fit_button(world(), GemButton);
}

void oRefreshCustomerAd::on_global_press() {
  const bool was_sliding = sliding();
  oWatchAdAsk::on_global_press();
  if (!was_sliding && sliding()) leaving_ = true;  // pressed off the panel: it goes
  if (leaving_) return;
  if (pointer_on(PlayButton)) {
    ask_for_video();  // nothing while no video is ready; the panel stays
  } else if (pointer_on(GemButton) && gs().gems >= 1) {
    refresh_and_close();
    gs().gems -= 1;
  }
}

void oRefreshCustomerAd::grant() {
  refresh_and_close();
}

void oRefreshCustomerAd::refresh_and_close() {
  eng::World& w = world();
  refresh_customers(w);
  notice_sale(w);  // a refresh stops the button's pulse as a sale does
  dim_farm(w, false);
  if (leaving_) return;  // already on its way out: the refresh is all that was still owed
  leaving_ = true;
  play_sound(w, sfx().transition3);
  w.tweens().cancel(tween);
  tween = eng::Entity::tween(y, middle_y(), gone_y(), kSlideFrames, eng::Ease::OutBack);
}

void oRefreshCustomerAd::on_destroy() {
  oWatchAdAsk::on_destroy();
  eng::World& w = world();
  if (auto* b = w.get(GemButton)) b->destroy();
  for (auto& f : w.all<oAdCustomers>()) f.destroy();
}

void oRefreshCustomerAd::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  draw_self();
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.wrap_width = int(kQuestionWrap);
  st.line_sep = int(kQuestionLines);
  st.color = eng::kBlack;
  st.alpha = kQuestionCopyAlpha;
  const eng::Font& f = gs().fontbig2;
  c.text(f, x, y - kQuestionAbove + kQuestionCopyDrop, message2, st);
  st.color = eng::kWhite;
  st.alpha = 1;
  c.text(f, x, y - kQuestionAbove, message2, st);
}

void oRefreshCustomerAd::describe(eng::FieldVisitor& v) {
  oWatchAdAsk::describe(v);
  v("GemButton", GemButton);
}

// ---------------------------------------------------------------- the faces

void oAdCustomers::on_create() {
  eng::World& w = world();
  sprite = pics().sAdCustomers;
  image_speed = 0;
  image_xscale = image_yscale = kScale;
  number = w.count<oAdCustomers>();
  new_face();
  set_timer(0, 1 + 8 * int(number));
}

void oAdCustomers::new_face() {
  image_index = double(world().rng().irange(0, frame_count() - 1));
}

void oAdCustomers::on_step() {
  eng::World& w = world();
  const eng::ViewRect& v = w.view();
  x = v.x + v.w / 2 + kFacesFrom + kFacesApart * number;
  if (const auto* panel = w.first<oRefreshCustomerAd>()) y = panel->y;
}

void oAdCustomers::on_timer(int n) {
  if (n != 0) return;
  eng::Entity::tween(image_xscale, kScale, kNod, kNodFrames, eng::Ease::InOutSine,
                     eng::TweenMode::ThereAndBack);
  eng::Entity::tween(image_yscale, kScale, kNod, kNodFrames, eng::Ease::InOutSine,
                     eng::TweenMode::ThereAndBack);
  new_face();
  set_timer(0, kNodEvery);
}

void oAdCustomers::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  c.sprite_silhouette(sprite, image_index, x, y + kFaceShadowDrop, image_xscale, image_yscale, 0,
                      eng::kBlack, kFaceShadowAlpha);
  draw_self();
}

void oAdCustomers::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("number", number);
}

}  // namespace game
