#pragma once
// Land buying: the BUY LAND button on the shop panel, the mode's panel with its two banners, and
// the markers that plots put on free cells next to them. Placeholders until land buying's rules
// come: they stand and do nothing.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The BUY LAND button on the shop panel.
class oBuyLand_button : public eng::Entity {
  ENG_KIND(oBuyLand_button, eng::Entity)
 public:
  double goldscale = 0.7;  // scale of its price text; it pulses when the price can't be paid
  void describe(eng::FieldVisitor& v) override;
};

// The land-buying panel: banners, title, price and close mark.
class oBuylandCont : public eng::Entity {
  ENG_KIND(oBuylandCont, eng::Entity)
 public:
  double top_y = 0;     // lower edge of the mode's top bar
  double bottom_y = 0;  // current y of the bottom banner
  void describe(eng::FieldVisitor& v) override;
};

// A land marker on a free cell next to a plot, in land-buying mode.
class oBuyland : public eng::Entity {
  ENG_KIND(oBuyland, eng::Entity)
 public:
  double selected = 0;  // 1 for a few frames after a press on the marker
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
