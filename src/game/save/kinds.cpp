// Persistence's kinds: the save/load controller.
#include "game/kinds.h"

#include "game/save/saveload.h"

namespace game {

const KindList& save_kinds() {
  static const KindList kinds = kinds_of<oSaveLoad>();
  return kinds;
}

}  // namespace game
