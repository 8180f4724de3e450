#include "game/market/counters.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/core/media.h"
#include "game/market/customer.h"
#include "game/rewards/rewards.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// The counters are hidden until the tutorial has shown the gold counter (its stage 6).
bool hidden_by_tutorial(const eng::World& w) {
  const oTutorial* t = w.first<oTutorial>();
  return t && t->stage < 6;
}

// The number beside a counter, over a black copy at half opacity `drop` units lower.
void counter_number(eng::Canvas& c, const eng::Font& f, double x, double y, const std::string& s,
                    double scale, double drop) {
  eng::TextStyle st;
  st.xscale = st.yscale = scale;
  if (drop != 0) {
    st.color = eng::kBlack;
    st.alpha = 0.5;
    c.text(f, x, y + drop, s, st);
  }
  st.color = eng::kWhite;
  st.alpha = 1;
  c.text(f, x, y, s, st);
}

}  // namespace

std::string counter_text(double v) {
  // Whole numbers (every counter, nearly always) are written out directly: the panels and
  // prices draw several each frame. "%.0f" writes them the same way.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char digits[24];
    int n = 0;
    uint64_t u = uint64_t(std::fabs(v));
    do {
      digits[n++] = char('0' + u % 10);
      u /= 10;
    } while (u != 0);
    std::string s;
    if (v < 0) s.push_back('-');
    while (n > 0) s.push_back(digits[--n]);
    return s;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f", v + 0.0);
  std::string s = buf;
  return s == "-0" ? "0" : s;
}

// ---------------------------------------------------------------- gold counter

void oGoldhud::on_create() {
  depth = kDepth;
  sprite = pics().sGoldhud;
  image_index = 0;
  image_speed = 0.3;
}

void oGoldhud::on_step() {
  visible = !hidden_by_tutorial(world());
}

void oGoldhud::on_end_step() {
  const eng::ViewRect& v = world().view();
  x = v.x + 16;
  y = v.y + 19;
}

void oGoldhud::on_animation_end() {
  image_speed = 0;
  image_index = 0;
}

void oGoldhud::coin_arrived() {
  auto& t = world().tweens();
  image_index = 0;
  image_speed = 0.5;
  t.cancel_field(&image_xscale);
  t.cancel_field(&image_yscale);
  tween(image_xscale, 1, 1.3, 6, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
  tween(image_yscale, 1, 1.3, 6, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
}

void oGoldhud::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  c.sprite_silhouette(sprite, image_index, x, y + 2, image_xscale, image_yscale, 0, eng::kBlack, 1);
  draw_self();
  counter_number(c, gs().font1, x + 1, y - 7, counter_text(gs().gold), 1, 2);
}

// ---------------------------------------------------------------- gem counter

void oGemsHud::on_create() {
  depth = kDepth;
  sprite = pics().sGems;
  image_index = 0;
  image_speed = 0.3;
}

void oGemsHud::on_step() {
  eng::World& w = world();
  visible = !hidden_by_tutorial(w);
  const bool popup = w.exists<oWatchAdAsk>() || w.exists<oChest>() || w.exists<oSpin>();
  depth = popup ? kDepthOverPopups : kDepth;
}

void oGemsHud::on_end_step() {
  const eng::ViewRect& v = world().view();
  x = v.x + 16;
  y = v.y + 37;
  // On a narrow view the first customer's order reaches this place, under the gold counter.
  // The counter then stands at the view's right edge just below the row, where nothing else
  // is (the top-left corner under the row is the chest notification's).
  if (meets_customer_row(*this)) {
    x = v.x + v.w - 33;
    y += customer_row_box(v).bottom + 1 - bbox().top;
  }
}

void oGemsHud::on_animation_end() {
  image_speed = 0;
  image_index = 0;
}

void oGemsHud::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  c.sprite_silhouette(sprite, image_index, x, y + 4, image_xscale, image_yscale, 0, eng::kBlack, 0.4);
  draw_self();
  counter_number(c, gs().font1, x + 2, y - 7, counter_text(gs().gems), 0.9, 0);
}

// ---------------------------------------------------------------- mode gold counter

void oGoldeditmode::on_create() {
  depth = kDepth;
  sprite = pics().sGoldhud;  // the gold counter's coin plate
  image_index = 0;
  image_speed = 0.3;
  y = kHiddenY;
}

void oGoldeditmode::on_end_step() {
  eng::World& w = world();
  // The mode's top bar: the height of its upper edge. Across, the counter goes by the view's left
  // edge, where the bar's controller stands, taken from the view itself: the plant-selling
  // controller comes after this counter in the frame's order.
  const eng::Entity* bar = nullptr;
  double top_y = 0;
  if (gs().landbuying == kModeBuyLand) {
    if (const oBuylandCont* b = w.first<oBuylandCont>()) bar = b, top_y = b->top_y;
  } else if (gs().landbuying == kModeSellPlants) {
    if (const oSellPlantCont* b = w.first<oSellPlantCont>()) bar = b, top_y = b->top_y;
  }
  x = w.view().x + 20;
  y = bar ? top_y + 64 : kHiddenY;
}

void oGoldeditmode::on_animation_end() {
  image_speed = 0;
  image_index = 0;
}

void oGoldeditmode::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  draw_self();
  counter_number(c, gs().font1, x, y - 7, counter_text(gs().gold), 1, 0);
}

// ---------------------------------------------------------------- shop gold

void oGoldShop::on_create() {
  sprite = 0;
  oGoldShop::on_end_step();
}

void oGoldShop::on_end_step() {
  eng::World& w = world();
  oMenuShop* panel = w.first<oMenuShop>();
  if (!panel) return;
  // The panel's top edge is that of its picture; a panel without one counts from its position.
  const eng::BBox b = panel->bbox();
  const double top = b.empty() ? panel->y : b.top;
  x = panel->x;
  y = top + 21;
  depth = panel->depth - 1;
}

void oGoldShop::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  c.text(gs().font1, x, y - 6, std::string(1, ',').append(counter_text(gs().gold)), st);
}

}  // namespace game
