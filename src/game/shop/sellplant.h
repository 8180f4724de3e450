#pragma once
// Selling plants: the SELL PLANTS button on the shop panel, the mode's panel with its two
// banners, and the sell button in the bottom banner. The plants choose themselves for sale
// (farm/food.cpp); the panel sells the chosen one.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The SELL PLANTS button on the shop panel.
class oSellPlant_button : public eng::Entity {
  ENG_KIND(oSellPlant_button, eng::Entity)
 public:
  static constexpr double kDx = 37, kDy = -90;  // from the shop panel's position

  void on_create() override;
  void on_end_step() override;
  void on_timer(int n) override;
  void on_animation_end() override;
  void on_press() override;
  void on_draw() override;
};

// The plant-selling panel: banners, title, sell button and close mark. The mode's gold counter
// belongs to the land panel and follows this one while plants are sold.
class oSellPlantCont : public eng::Entity {
  ENG_KIND(oSellPlantCont, eng::Entity)
 public:
  double top_y = 0;               // current y of the top banner (its top edge)
  double bottom_y = 0;            // current y of the bottom banner (its bottom edge)
  eng::EntityId close_mark = 0;   // its oClose (listed as `close`)
  eng::EntityId sell_button = 0;  // its oSellButton (listed as `sellbutton`)
  // The sell button rides this far above the bottom banner's lower edge.
  static constexpr double kButtonUp = 45;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_global_press() override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;

 private:
  void sell(eng::World& w);
};

// The button that sells the chosen plant, in plant-selling mode: only the area a tap must hit
// (the panel draws its picture while a plant is chosen).
class oSellButton : public eng::Entity {
  ENG_KIND(oSellButton, eng::Entity)
 public:
  void on_create() override;
  void on_draw() override {}
};

}  // namespace game
