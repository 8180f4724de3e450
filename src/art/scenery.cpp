/*
 * Passes one asset store through the splash, backdrop and effects builders in turn.
 */
#include "art/art.h"
#include "art/scenery_parts.h"

namespace art {

void build_scenery(eng::Assets& a) {
  build_splash(a);
  build_backdrop(a);
  build_effects(a);
}

}  // namespace art
