#pragma once
// The plant shop along the bottom of the view: the tray, its overlays, the scrolling strip of
// 26 entries (one per crop), and the button tray that anchors the menu buttons.
#include "engine/world.h"
#include "game/core/state.h"
#include "game/farm/food.h"  // crop_cost, the price of a seedling before the overrides

namespace game {

// The tray background: the reference position of the strip and the entries.
class oFoodtray : public eng::Entity {
  ENG_KIND(oFoodtray, eng::Entity)
  double half_height() const;  // half the tray picture's height (32 without art)
  void place();
  void on_create() override;
  void on_end_step() override;
};

// The overlay that follows the tray at the end of every frame.
class oTray_Top : public eng::Entity {
  ENG_KIND(oTray_Top, eng::Entity)
  void on_create() override;
  void on_end_step() override;
};

// A second overlay kind: takes the tray's position and frame at the end of every frame. No rule
// creates one and the farm room places none (oTray_Top already covers the tray).
class oTrayTop : public eng::Entity {
  ENG_KIND(oTrayTop, eng::Entity)
  void on_create() override;
  void on_end_step() override;
};

// The scrolling strip.
class oContFoodScroll : public eng::Entity {
  ENG_KIND(oContFoodScroll, eng::Entity)
  double scroll2 = 0;     // 1 while dragged
  double mx1 = 0;         // chasing anchor of the drag
  double mx2 = 0;         // pointer x while held
  double scroll_spd = 0;  // units per frame, signed
  double ini_f_x = 0;     // rest offset from the tray's x
  double f_x = 0;         // current offset from the tray's x

  static constexpr int kEntries = 26;
  static constexpr double kSpacing = 32;
  // The lowest x of the strip: the last entry 20 units inside the view's right edge.
  double left_stop(double tray_x) const;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void describe(eng::FieldVisitor& v) override;
};

// One shop entry.
class oBuyFood : public eng::Entity {
  ENG_KIND(oBuyFood, eng::Entity)
  double crop = 0;  // CropId this entry sells
  double f_x = 0;   // offset from the strip's x
  double cost = 0;
  double unlocked = 0;
  double clickable = 0;  // 1 for 10 frames after a press
  double xpress =
      1e9;  // x when pressed (none yet: far away, so a release without a press buys nothing)
  double scale = 1.8;
  eng::TweenId tween = 0;

  // Drawing, below the entry's position, which is the tray's top edge and so the top of the drag
  // zone: the icon (on its picture's origin, 5 pixels above its middle), and the middle of the
  // price. Everything drawn lies in the 40 units below that edge.
  static constexpr double kIconDrop = 9;
  static constexpr double kPriceDrop = 34.5;
  static constexpr double kPriceScale = 0.75;

  void setup(CropId c, int k);  // called by the strip right after creation
  void overrides();             // the two price overrides, every frame
  double half_width() const;    // of what it draws
  double edge_fade() const;     // 0 .. 1 near the tray's left end

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_release() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;
};

// The button tray at the view's bottom-right corner, anchor of the menu buttons.
class oButtonsTray2 : public eng::Entity {
  ENG_KIND(oButtonsTray2, eng::Entity)
  void place();
  void on_create() override;
  void on_step() override;
  void on_end_step() override;
};

// The price an entry asks for, with the tomato and wheat overrides for `foodunlocked`.
double entry_cost(CropId c, double foodunlocked);

}  // namespace game
