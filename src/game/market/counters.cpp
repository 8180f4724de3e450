#include "game/market/counters.h"

#include <algorithm>
#include <cstdio>

#include "game/core/effects.h"
#include "game/core/util.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"
#include "game/rewards/rewards.h"

namespace game {

namespace {

// The counters are hidden until the tutorial has shown the gold counter (its stage 6).
bool hidden_by_tutorial(const eng::World& w) {
  const oTutorial* t = w.first<oTutorial>();
  return t && t->stage < 6;
}

void play_clink(eng::World& w) {
  const Sounds& s = sfx();
  play_sound(w, w.rng().choose({s.scoin1, s.scoin2, s.scoin3, s.scoin4}));
}

void random_frame(eng::Entity& e) {
  e.image_index = double(e.world().rng().irange(0, e.frame_count() - 1));
}

// A rising coin: after `delay` frames it rises `rise` units and fades from 600, so it stays
// opaque (drawn opacity is capped at 1) until the very end.
eng::TweenId start_rise(eng::Entity& e, double rise, int delay) {
  e.tween(e.y, e.y, e.y - rise, 25, eng::Ease::OutQuad, eng::TweenMode::Once, delay);
  return e.tween(e.image_alpha, 600, 0, 25, eng::Ease::InCirc, eng::TweenMode::Once, delay);
}

void draw_capped(eng::Entity& e, double scale) {
  e.world().canvas().sprite_ext(e.sprite, e.image_index, e.x, e.y, e.image_xscale * scale,
                                e.image_yscale * scale, e.image_angle, eng::kWhite,
                                std::clamp(e.image_alpha, 0.0, 1.0));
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
  const eng::ViewRect& v = world().view();
  x = v.x + 16;
  y = v.y + 19;
  visible = !hidden_by_tutorial(world());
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
  const eng::ViewRect& v = w.view();
  x = v.x + 16;
  y = v.y + 37;
  visible = !hidden_by_tutorial(w);
  const bool popup = w.exists<oWatchAdAsk>() || w.exists<oChest>() || w.exists<oSpin>();
  depth = popup ? kDepthOverPopups : kDepth;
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
  // The mode's top bar: its x and the lower edge of its picture.
  const eng::Entity* bar = nullptr;
  double top_y = 0;
  if (gs().landbuying == kModeBuyLand) {
    if (const oBuylandCont* b = w.first<oBuylandCont>()) bar = b, top_y = b->top_y;
  } else if (gs().landbuying == kModeSellPlants) {
    if (const oSellPlantCont* b = w.first<oSellPlantCont>()) bar = b, top_y = b->top_y;
  }
  if (bar) {
    x = bar->x + 20;
    y = top_y + 64;
  } else {
    y = kHiddenY;
  }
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
  oGoldShop::on_step();
}

void oGoldShop::on_step() {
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

// ---------------------------------------------------------------- flying coin

void oGoldCollected::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("targetx", targetx);
  v("targety", targety);
  v("tween", tween);
}

void oGoldCollected::on_create() {
  eng::World& w = world();
  depth = kDepth;
  sprite = pics().sGoldCollected;
  random_frame(*this);
  image_speed = 0.8;
  targetx = x;
  targety = y;
  if (const oGoldhud* hud = w.first<oGoldhud>()) {
    targetx = hud->x + w.rng().range(-5, 5);
    targety = hud->y + w.rng().range(-5, 5);
  }
  Entity::tween(x, x, targetx, kFlight, eng::Ease::Linear);
  Entity::tween(y, y, targety, kFlight, eng::Ease::OutQuad);
  Entity::tween(image_yscale, 0.75, 1.6, 23, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
  tween = Entity::tween(image_xscale, 0.75, 1.6, 23, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
}

void oGoldCollected::on_step() {
  eng::World& w = world();
  if (w.tweens().running(tween)) return;
  if (oGoldhud* hud = w.first<oGoldhud>()) hud->coin_arrived();
  destroy();
}

void oGoldCollected::on_destroy() {
  world().create<oSparkle>(x, y);
  play_clink(world());
}

// ---------------------------------------------------------------- rising coins

void oGoldSprayup::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("tween", tween);
}

void oGoldSprayup::on_create() {
  eng::World& w = world();
  depth = oParticle::kDepth;
  sprite = pics().sGoldSprayup;
  random_frame(*this);
  image_speed = 0.8;
  tween = start_rise(*this, 25, 2 * w.count<oGoldSprayup>());
}

void oGoldSprayup::on_step() {
  if (!world().tweens().running(tween)) destroy();
}

void oGoldSprayup::on_draw() { draw_capped(*this, 1); }

void oGoldSprayup::on_destroy() {
  world().create<oSparkle>(x, y);
  play_clink(world());
}

void oGoldsprayup2::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("tween", tween);
}

void oGoldsprayup2::on_create() {
  eng::World& w = world();
  depth = kDepth;
  sprite = pics().sGoldsprayup2;
  random_frame(*this);
  image_speed = 0.8;
  tween = start_rise(*this, 35, 2 * w.count<oGoldSprayup>());
}

void oGoldsprayup2::on_step() {
  if (!world().tweens().running(tween)) destroy();
}

void oGoldsprayup2::on_draw() { draw_capped(*this, 1.2); }

void oGoldsprayup2::on_destroy() {
  world().create<oSparkle1>(x, y);
  play_clink(world());
}

}  // namespace game
