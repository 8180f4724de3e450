#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The dimming overlay.
class oBlackPixel : public eng::Entity {
  ENG_KIND(oBlackPixel, eng::Entity)
  void describe(eng::FieldVisitor& v) override;
  double shade = 0;
};

class oParticle : public eng::Entity {
  ENG_KIND(oParticle, eng::Entity)
};

class oCreateparticle : public oParticle {
  ENG_KIND(oCreateparticle, oParticle)
};

class o_merge_particle : public oParticle {
  ENG_KIND(o_merge_particle, oParticle)
};

class oDust : public oParticle {
  ENG_KIND(oDust, oParticle)
};

class oPoof : public oParticle {
  ENG_KIND(oPoof, oParticle)
};

class oSparkle : public oParticle {
  ENG_KIND(oSparkle, oParticle)
};

class oSparkle2 : public oParticle {
  ENG_KIND(oSparkle2, oParticle)
};

class oSparkle1 : public eng::Entity {
  ENG_KIND(oSparkle1, eng::Entity)
};

class oLeafparticle : public eng::Entity {
  ENG_KIND(oLeafparticle, eng::Entity)
};

class oGrassCont : public eng::Entity {
  ENG_KIND(oGrassCont, eng::Entity)
};

class oCloudCont : public eng::Entity {
  ENG_KIND(oCloudCont, eng::Entity)
};

class oClouds : public eng::Entity {
  ENG_KIND(oClouds, eng::Entity)
};

class oGrass : public eng::Entity {
  ENG_KIND(oGrass, eng::Entity)
};

class oOntop : public eng::Entity {
  ENG_KIND(oOntop, eng::Entity)
};

}  // namespace game
