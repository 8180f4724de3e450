// The menus' and the tutorial's kinds: menu buttons and panels with their close mark, the
// options rows, the storage cells, the shop panel's purchases, and the tutorial.
#include "game/kinds.h"

#include "game/ui/menus.h"
#include "game/ui/options.h"
#include "game/ui/shop_panel.h"
#include "game/ui/storage.h"
#include "game/ui/tutorial.h"

namespace game {

const KindList& ui_kinds() {
  static const KindList kinds =
      kinds_of<oButton, oMenuparent, oMenuOptions, oMenuStorage, oMenuShop, oTutorial, oReset,
               oOptions, oShop, oStorage, oClose, oSave, oSound, oMusic, oStorageFood, oBuyGems30,
               oBuyGems100, oRemoveAds>();
  return kinds;
}

}  // namespace game
