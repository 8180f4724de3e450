#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// A menu button.
class oButton : public eng::Entity {
  ENG_KIND(oButton, eng::Entity)
 public:
  double open = 0;  // 1 while this button's panel is meant to be open
};

// The three menu buttons: options, shop and storage.
class oOptions : public oButton {
  ENG_KIND(oOptions, oButton)
};
class oShop : public oButton {
  ENG_KIND(oShop, oButton)
};
class oStorage : public oButton {
  ENG_KIND(oStorage, oButton)
};

// A sliding menu panel. Placeholder until the panels' rules come: they stand closed (`open` 0).
class oMenuparent : public eng::Entity {
  ENG_KIND(oMenuparent, eng::Entity)
  void describe(eng::FieldVisitor& v) override;
  double open = 0;
};

class oMenuOptions : public oMenuparent {
  ENG_KIND(oMenuOptions, oMenuparent)
};

class oMenuStorage : public oMenuparent {
  ENG_KIND(oMenuStorage, oMenuparent)
};

class oMenuShop : public oMenuparent {
  ENG_KIND(oMenuShop, oMenuparent)
};

}  // namespace game
