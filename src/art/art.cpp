/*
 * Fills the caller's asset store in place, passing the same store through the art builders one
 * after another.
 */
#include "art/art.h"

namespace art {

void build_all(eng::Assets& a) {
  build_fonts(a);
  build_scenery(a);
  build_crops(a);
  build_farm(a);
  build_market(a);
  build_sounds(a);
  build_land(a);
  build_shop(a);
  build_card(a);
  build_options(a);
  build_menus(a);
  build_ads(a);
  build_boost(a);
  build_chest(a);
}

}  // namespace art
