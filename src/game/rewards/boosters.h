#pragma once
// The two boosters of the shop panel, each bought with one rewarded video and lasting a while:
// LVL2 SEEDS and 2X BASKET; and the developer's switch for the gold basket. Placeholders until
// the boosters' rules come: the boosters only ride on the shop panel and show their names.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"
#include "game/ui/shop_panel.h"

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
  // Until the boosters' rules come, each only rides on the shop panel at its place and shows
  // its plate, icon and name.
  void on_create() override;
  void on_end_step() override;
  void on_draw() override;

 protected:
  struct Look {
    ShopOffset at;
    int icon;  // frame of sShopIcons
    const char* label;
  };
  virtual Look look() const = 0;
};

// LVL2 SEEDS: bought plants grow into level 2 while it runs (`doubleplant`).
class oDoublePlant : public BoosterBase {
  ENG_KIND(oDoublePlant, BoosterBase)
 protected:
  Look look() const override;
};

// 2X BASKET: the basket collects twice the food while it runs (`goldbasket`).
class oGoldBasket : public BoosterBase {
  ENG_KIND(oGoldBasket, BoosterBase)
 protected:
  Look look() const override;
};

// The developer's switch of the gold basket; nothing creates it.
class oGoldBasket1 : public eng::Entity {
  ENG_KIND(oGoldBasket1, eng::Entity)
};

}  // namespace game
