#pragma once
// The two boosters of the shop panel, each bought with one rewarded video and lasting a while:
// LVL2 SEEDS and 2X BASKET; and the developer's switch for the gold basket. Placeholders until
// the boosters' rules come: they stand and do nothing.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// What the two boosters share (not a kind of its own: the boosters are kinds of Entity).
class BoosterBase : public eng::Entity {
 public:
  // Frames of the booster left; 0 when it is not running. (It hides Entity::timer(n): the
  // countdown timers are `timers[n]` in a booster.)
  double timer = 0;
  double minutes = 0, seconds = 0;
  std::string time_string;  // the time left as text, "m:s"
  double selected = 0;      // 1 while this booster waits for its video
  void describe(eng::FieldVisitor& v) override;
};

// LVL2 SEEDS: bought plants grow into level 2 while it runs (`doubleplant`).
class oDoublePlant : public BoosterBase {
  ENG_KIND(oDoublePlant, BoosterBase)
};

// 2X BASKET: the basket collects twice the food while it runs (`goldbasket`).
class oGoldBasket : public BoosterBase {
  ENG_KIND(oGoldBasket, BoosterBase)
};

// The developer's switch of the gold basket; nothing creates it.
class oGoldBasket1 : public eng::Entity {
  ENG_KIND(oGoldBasket1, eng::Entity)
};

}  // namespace game
