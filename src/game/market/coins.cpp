/*
 * Coins animate themselves with tweens started on creation, and each keeps the id of one tween as
 * its clock. The step handler polls that id and destroys the coin once the tween has stopped, and
 * destruction leaves a sparkle and a clink. The flying coin also makes the gold counter bounce on
 * arrival, while the rising ones touch nothing else.
 */
#include "game/market/coins.h"

#include <algorithm>

#include "game/core/effects.h"
#include "game/core/util.h"
#include "game/market/counters.h"

namespace game {

namespace {

void play_clink(eng::World& w) {
  const Sounds& s = sfx();
  play_sound(w, w.rng().choose({s.scoin1, s.scoin2, s.scoin3, s.scoin4}));
}

// Needs the sprite set first, since the frame count comes from it. irange includes both ends,
// hence the minus one: 8 frames give 0 to 7.
void random_frame(eng::Entity& e) {
  e.image_index = double(e.world().rng().irange(0, e.frame_count() - 1));
}

// A rising coin: after `delay` frames it rises `rise` units and fades from 600, so it stays
// opaque (drawn opacity is capped at 1) until the very end.
eng::TweenId start_rise(eng::Entity& e, double rise, int delay) {
  e.tween(e.y, e.y, e.y - rise, 25, eng::Ease::OutQuad, eng::TweenMode::Once, delay);
  // With InCirc the value is 600 * sqrt(1 - t * t), so at frame 24 of 25 it is still 168 and the
  // coin vanishes within the last frame. Both tweens share length and delay, so this id also marks
  // the end of the rise.
  return e.tween(e.image_alpha, 600, 0, 25, eng::Ease::InCirc, eng::TweenMode::Once, delay);
}

void draw_capped(eng::Entity& e, double scale) {
  e.world().canvas().sprite_ext(e.sprite, e.image_index, e.x, e.y, e.image_xscale * scale,
                                e.image_yscale * scale, e.image_angle, eng::kWhite,
                                std::clamp(e.image_alpha, 0.0, 1.0));
}

}  // namespace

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
  // Without a gold counter the coin pulses in place and still ends normally.
  targetx = x;
  targety = y;
  if (const oGoldhud* hud = w.first<oGoldhud>()) {
    targetx = hud->x + w.rng().range(-5, 5);
    targety = hud->y + w.rng().range(-5, 5);
  }
  // The member named tween hides the inherited function, so the calls here must be qualified.
  // Linear x against eased y bends the path.
  Entity::tween(x, x, targetx, kFlight, eng::Ease::Linear);
  Entity::tween(y, y, targety, kFlight, eng::Ease::OutQuad);
  Entity::tween(image_yscale, 0.75, 1.6, 23, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
  tween = Entity::tween(image_xscale, 0.75, 1.6, 23, eng::Ease::InOutQuad, eng::TweenMode::ThereAndBack);
}

void oGoldCollected::on_step() {
  eng::World& w = world();
  if (w.tweens().running(tween)) return;
  // The counter is looked up again because it may have gone during the flight. Bumping it here,
  // not in on_destroy, ties the bounce to a finished flight.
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
  // Two frames of delay for each plant-sale coin present make a batch rise one after another: a
  // count of 3 waits 6 frames.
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
  // Chest coins do not delay each other: with no plant-sale coins present, they all start at once.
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
