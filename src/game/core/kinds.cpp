// The game core's kinds: display set-up and splash, the farm controller and camera, the HUD
// base, the backdrop and the effects.
#include "game/kinds.h"

#include "game/core/camera.h"
#include "game/core/controller.h"
#include "game/core/display.h"
#include "game/core/effects.h"
#include "game/core/hud.h"

namespace game {

const KindList& core_kinds() {
  static const KindList kinds =
      kinds_of<oHud, oDisplay, oSplash, oIntro, oCont, oCamera, oBlackPixel, oParticle,
               oCreateparticle, o_merge_particle, oDust, oPoof, oSparkle, oSparkle2, oSparkle1,
               oLeafparticle, oGrassCont, oCloudCont, oClouds, oGrass, oOntop>();
  return kinds;
}

}  // namespace game
