#pragma once
// The menu buttons and the sliding menu panels they open. Placeholders until the menus' rules
// come: they stand closed and do nothing.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// A menu button. Its `open` is the wish that its panel be open; the panel follows it at the end
// of every frame, so whoever closes a panel clears its button's `open` too.
class oButton : public eng::Entity {
  ENG_KIND(oButton, eng::Entity)
 public:
  double open = 0;
  double opentut = 0;  // the shop button's tutorial marker; never returns to 0
  double scale = 0.61;
  void describe(eng::FieldVisitor& v) override;
};

// The three menu buttons: options, shop and storage. Each draws at full scale.
class oOptions : public oButton {
  ENG_KIND(oOptions, oButton)
  oOptions() { scale = 1; }
};
class oShop : public oButton {
  ENG_KIND(oShop, oButton)
  oShop() { scale = 1; }
};
class oStorage : public oButton {
  ENG_KIND(oStorage, oButton)
  oStorage() { scale = 1; }
};

// A sliding menu panel. Its `open` is the gate the rest of the game reads.
class oMenuparent : public eng::Entity {
  ENG_KIND(oMenuparent, eng::Entity)
 public:
  double open = 0;  // 1 while open or opening
  std::string menu_name;
  double openy = 0, closey = 0;  // resting heights, open and closed
  eng::EntityId close_mark = 0;  // its close mark oClose (listed as `close`)
  // Lets the panel slide shut. Its button's `open` is the closer's to clear.
  void close() { open = 0; }
  void describe(eng::FieldVisitor& v) override;
};

class oMenuOptions : public oMenuparent {
  ENG_KIND(oMenuOptions, oMenuparent)
  oMenuOptions() { menu_name = "OPTIONS"; }
  void on_create() override;  // makes the save, sound and music rows (options.cpp)
};

class oMenuStorage : public oMenuparent {
  ENG_KIND(oMenuStorage, oMenuparent)
  oMenuStorage() { menu_name = "STORAGE"; }
};

class oMenuShop : public oMenuparent {
  ENG_KIND(oMenuShop, oMenuparent)
 public:
  oMenuShop() { menu_name = "SHOP"; }
  double spiral = 0;  // 1 while open: the turning rays behind it are drawn
  double rot = 0;     // angle of the rays, degrees
  void describe(eng::FieldVisitor& v) override;
  // The shop's own rules (shop_panel.cpp), added to the panels' common ones.
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The close mark of a menu panel, an offer panel or a mode's panel: only a picture; a press on
// it closes its panel through the panel's own rules.
class oClose : public eng::Entity {
  ENG_KIND(oClose, eng::Entity)
};

}  // namespace game
