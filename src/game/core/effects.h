#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The dimming overlay: darkens the field behind a panel or pop-up while `shade` is 1. Its
// opacity (image_alpha) rests at 0 or 0.7; a fade starts only from a resting value.
class oBlackPixel : public eng::Entity {
  ENG_KIND(oBlackPixel, eng::Entity)
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;
  double shade = 0;

  static constexpr double kDark = 0.7;
  static constexpr int kFadeFrames = 20;
  // In front of the field and the counters; panels and pop-ups that dim the field draw at
  // smaller depths than this.
  static constexpr double kDepth = -10000;
};

// Short-lived effects: each plays its strip once and removes itself.
class oParticle : public eng::Entity {
  ENG_KIND(oParticle, eng::Entity)
 public:
  void on_create() override;
  void on_step() override;
  void on_animation_end() override;
  // In front of the plants (a dragged one too), behind the tray, the basket and the counters.
  // Creators may set another depth right after creating an effect.
  static constexpr double kDepth = -520;
};

// Creation puff of a plant: just in front of its plot, behind the plants.
class oCreateparticle : public oParticle {
  ENG_KIND(oCreateparticle, oParticle)
 public:
  void on_create() override;
  void on_step() override;
};

class o_merge_particle : public oParticle {
  ENG_KIND(o_merge_particle, oParticle)
 public:
  void on_create() override;
};

class oDust : public oParticle {
  ENG_KIND(oDust, oParticle)
 public:
  void on_create() override;
};

class oPoof : public oParticle {
  ENG_KIND(oPoof, oParticle)
 public:
  void on_create() override;
};

class oSparkle : public oParticle {
  ENG_KIND(oSparkle, oParticle)
 public:
  void on_create() override;
};

// The sparkle of the chest, the gem packs and the spin prizes: in front of their pop-ups.
class oSparkle2 : public oParticle {
  ENG_KIND(oSparkle2, oParticle)
 public:
  void on_create() override;
  static constexpr double kDepth = -10030;
};

// The chest coins' sparkle plays once and goes like the other sparkles.
class oSparkle1 : public oParticle {
  ENG_KIND(oSparkle1, oParticle)
 public:
  void on_create() override;
};

// A leaf from a harvested plant: turns, drifts and fades, gone once invisible.
class oLeafparticle : public eng::Entity {
  ENG_KIND(oLeafparticle, eng::Entity)
 public:
  void on_create() override;
  void on_step() override;
};

// The grass border row along the top edge of the room.
class oGrassCont : public eng::Entity {
  ENG_KIND(oGrassCont, eng::Entity)
 public:
  void on_create() override;
  void on_draw() override;
};

// Draws the clouds' shadows: the clouds merged in a room-sized layer, then laid over the room
// in black at 15%, so overlapping clouds darken no more than one.
class oCloudCont : public eng::Entity {
  ENG_KIND(oCloudCont, eng::Entity)
 public:
  ~oCloudCont() override;
  void on_create() override;
  void on_draw() override;
  eng::LayerId layer = 0;
  static constexpr double kShadowAlpha = 0.15;
};

// A cloud high over the field. Only its shadow shows (the sky of the backdrop has clouds of its
// own); it drifts to the right by `hspeed` a frame and comes round again past the room's edge.
class oClouds : public eng::Entity {
  ENG_KIND(oClouds, eng::Entity)
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void describe(eng::FieldVisitor& v) override;
  double hspeed = 0.08;
};

// A grass tuft on the field; it gives way to a plot or a plant that comes to overlap it.
class oGrass : public eng::Entity {
  ENG_KIND(oGrass, eng::Entity)
 public:
  void on_create() override;
  void on_collision(eng::Entity& other) override;
};

// The spin wheel's overlay picture; the wheel moves and removes it.
class oOntop : public eng::Entity {
  ENG_KIND(oOntop, eng::Entity)
 public:
  void on_create() override;
};

}  // namespace game
