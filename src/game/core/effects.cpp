#include "game/core/effects.h"

#include <cmath>

#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"

namespace game {

// ---------------------------------------------------------------- dimming overlay

void oBlackPixel::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("shade", shade);
}

void oBlackPixel::on_create() {
  depth = kDepth;
  image_speed = 0;
  image_alpha = 0;
  shade = 0;
}

void oBlackPixel::on_step() {
  eng::World& w = world();
  if (gate_tutorial(w)) {
    // The tutorial darkens the screen itself.
    w.tweens().cancel_field(&image_alpha);
    image_alpha = 0;
    return;
  }
  if (w.tweens().field_running(&image_alpha)) return;
  // A fade starts only from a resting value, so a change of `shade` during a fade is answered
  // once that fade has ended.
  if (shade == 0 && image_alpha == kDark)
    tween(image_alpha, kDark, 0, kFadeFrames, eng::Ease::OutExpo);
  else if (shade == 1 && image_alpha == 0)
    tween(image_alpha, 0, kDark, kFadeFrames, eng::Ease::OutExpo);
}

void oBlackPixel::on_draw() {
  eng::World& w = world();
  w.canvas().sprite_stretched(pics().sBlackPixel, 0, 0, 0, w.room_width(), w.room_height(),
                              eng::kBlack, image_alpha);
}

// ---------------------------------------------------------------- particles

void oParticle::on_create() {
  depth = kDepth;
  image_speed = 0.4;
  image_index = 0;
}

void oParticle::on_step() {
  // Without its picture an effect has nothing to play and would never end.
  if (!picture()) destroy();
}

void oParticle::on_animation_end() { destroy(); }

namespace {

double mirror(eng::World& w) { return w.rng().choose({1.0, -1.0}); }

}  // namespace

void oCreateparticle::on_create() {
  oParticle::on_create();
  sprite = pics().sCreateparticle;
  image_speed = 0.5;
  image_xscale = mirror(world());
  image_alpha = 0.3;
  depth = 9 - y;
}

void oCreateparticle::on_step() {
  oParticle::on_step();
  depth = 9 - y;  // just in front of the plot at its height, behind the plants
}

void o_merge_particle::on_create() {
  oParticle::on_create();
  sprite = pics().s_merge_particle;
  image_speed = 0.4;
}

void oDust::on_create() {
  oParticle::on_create();
  sprite = pics().sDust;
  image_speed = 0.5;
  image_xscale = mirror(world());
  image_alpha = 0.75;
}

void oPoof::on_create() {
  oParticle::on_create();
  sprite = pics().sPoof;
  image_speed = 0.5;
  image_xscale = 0.75 * mirror(world());
  image_yscale = 0.75;
  image_alpha = 0.8;
}

void oSparkle::on_create() {
  oParticle::on_create();
  sprite = pics().sSparkle;
  image_speed = 0.4;
  x += world().rng().range(-8, 8);
  y += world().rng().range(-8, 8);
}

void oSparkle2::on_create() {
  oParticle::on_create();
  sprite = pics().sSparkle2;
  image_speed = 0.5;
  depth = kDepth;
}

void oSparkle1::on_create() {
  oParticle::on_create();
  sprite = pics().sSparkle1;
  image_speed = 0.5;
}

void oLeafparticle::on_create() {
  eng::World& w = world();
  depth = oParticle::kDepth;
  sprite = pics().sLeafparticle;
  image_speed = 0;
  image_index = double(w.rng().irange(0, frame_count() - 1));
  image_angle = w.rng().range(0, 360);
  tween(image_alpha, 0.7, 0, 30, eng::Ease::InQuad);
  tween(x, x, x + w.rng().range(-20, 20), 60, eng::Ease::OutExpo);
  tween(y, y, y + w.rng().range(-20, 20), 60, eng::Ease::OutExpo);
}

void oLeafparticle::on_step() {
  if (image_alpha <= 0) destroy();
}

// ---------------------------------------------------------------- grass row

void oGrassCont::on_create() {
  sprite = pics().bg1;
  image_speed = 0;
  depth = 1000;  // over the backdrop, under everything on the field
}

void oGrassCont::on_draw() {
  eng::World& w = world();
  const eng::Picture* p = picture();
  if (!p || p->w <= 0) return;
  for (int i = 0; i <= w.room_width(); i += p->w) w.canvas().sprite_ext(sprite, 7, x + i, -10, 1, 1, 0, eng::kWhite, 1);
}

// ---------------------------------------------------------------- clouds

oCloudCont::~oCloudCont() {
  // A room's end frees its entities without their removal rules; the layer goes with us.
  if (layer) world().canvas().layer_free(layer);
}

void oCloudCont::on_create() {
  depth = -450;  // over the resting plants; under a dragged plant, the tray and the counters
}

void oCloudCont::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  // The platform may have dropped the layer (in the background): make it anew. It stands for
  // the whole room but keeps only what the view shows, as it is redrawn every frame.
  if (!c.layer_exists(layer)) layer = c.layer_create(w.room_width(), w.room_height());
  c.set_target(layer);
  c.clear_target(eng::kBlack, 0);
  for (auto& cl : w.all<oClouds>())
    c.sprite_ext(cl.sprite, cl.image_index, cl.x, cl.y, cl.image_xscale, cl.image_yscale,
                 cl.image_angle, cl.image_blend, cl.image_alpha);
  c.set_target(0);
  c.draw_layer(layer, 0, 0, eng::kBlack, kShadowAlpha);
}

void oClouds::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("hspeed", hspeed);
}

void oClouds::on_create() {
  sprite = pics().sClouds;
  image_speed = 0;
}

void oClouds::on_step() {
  x += hspeed;
  const eng::Picture* p = picture();
  const double span = p ? p->w * std::abs(image_xscale) : 64;
  if (x - span > world().room_width()) x = -span;
}

// ---------------------------------------------------------------- grass tufts

void oGrass::on_create() {
  eng::World& w = world();
  sprite = pics().sGrass;
  image_speed = 0;
  image_index = double(w.rng().irange(0, frame_count() - 1));
  image_xscale = w.rng().choose({1.0, -1.0});
  depth = 1050;  // on the ground, under the plots, their soil and the grass row
  // A plot (so a bought plot clears its cell) or a plant removes the tuft.
  collide_with(oSoil::static_kind());
  collide_with(oFood::static_kind());
}

void oGrass::on_collision(eng::Entity&) { destroy(); }

// ---------------------------------------------------------------- spin wheel overlay

void oOntop::on_create() {
  sprite = pics().sOntop;
  image_speed = 0;
  image_index = 0;
}

}  // namespace game
