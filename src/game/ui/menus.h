#pragma once
// The menu buttons and the sliding menu panels they open.
//
// A button's `open` is the wish that its panel be open; the panel takes it over at the end of
// every frame (the button's end-of-frame rule), so whoever closes a panel clears its button's
// `open` too (close_menus). Only one panel is open at a time: opening needs the dimming
// overlay's `shade` at 0 and sets it to 1.
//
// The panels' shared rules are oMenuparent's handlers; a panel kind with rules of its own (the
// options rows, the shop's entries and rays) overrides them and calls oMenuparent's handler
// first. A panel that wears a picture of its own kind sets `sprite` in its creation rule: the
// closed height follows the picture it wears, frame by frame, so it may do so before or after
// oMenuparent::on_create.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oMenuparent;

// A menu button.
class oButton : public eng::Entity {
  ENG_KIND(oButton, eng::Entity)
 public:
  double open = 0;
  double opentut = 0;  // the shop button's tutorial marker; never returns to 0
  double scale = 0.61;

  // Under the dimming overlay, over the button tray.
  static constexpr double kDepth = -650;
  // The shop button's tutorial marker comes this many frames after the shop opened at stage 8.
  static constexpr int kOpentutFrames = 60;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

  // Opens the panel as a press on the button does when the gates let it; false when they don't.
  bool try_open();

 protected:
  // The kind of panel this button opens (nullptr: none, the base kind itself).
  virtual const eng::KindInfo* panel_kind() const { return nullptr; }
  // The tutorial stage at which this button opens while the tutorial runs (0: never).
  virtual double tutorial_stage() const { return 0; }
  // Where the button stands this frame.
  virtual void place() {}
  // The button's picture (two frames: closed, open).
  virtual eng::SpriteId picture_of() const { return 0; }
};

// The three menu buttons: options in the view's top-right corner, shop and storage on the
// button tray. Each draws at full scale.
class oOptions : public oButton {
  ENG_KIND(oOptions, oButton)
  oOptions() { scale = 1; }

 protected:
  const eng::KindInfo* panel_kind() const override;
  void place() override;
  eng::SpriteId picture_of() const override;
};
class oShop : public oButton {
  ENG_KIND(oShop, oButton)
  oShop() { scale = 1; }

 protected:
  const eng::KindInfo* panel_kind() const override;
  double tutorial_stage() const override { return 8; }
  void place() override;
  eng::SpriteId picture_of() const override;
};
class oStorage : public oButton {
  ENG_KIND(oStorage, oButton)
  oStorage() { scale = 1; }
  void on_press() override;

 protected:
  const eng::KindInfo* panel_kind() const override;
  double tutorial_stage() const override { return 7; }
  void place() override;
  eng::SpriteId picture_of() const override;
};

// A sliding menu panel. Its `open` is the gate the rest of the game reads.
class oMenuparent : public eng::Entity {
  ENG_KIND(oMenuparent, eng::Entity)
 public:
  double open = 0;  // 1 while open or opening
  std::string menu_name;
  double openy = 0, closey = 0;  // resting heights, open and closed
  eng::EntityId close_mark = 0;  // its close mark oClose (listed as `close`)

  // In front of the dimming overlay and of the tutorial's dark layer at its storage stage, behind
  // it from its land stage on. What a panel carries draws in front of it, down to kFrontDepth.
  static constexpr double kDepth = -10014;
  static constexpr double kFrontDepth = -10015.9;
  static constexpr int kSlideFrames = 20;

  // Lets the panel slide shut. Its button's `open` is the closer's to clear.
  void close() { open = 0; }
  // Half the height of the picture it wears (0 without one).
  double half_height() const;
  // Its top and right edges where it stands now.
  double top_edge() const;
  double right_edge() const;
  // Where every panel stands across: the view's middle. It takes that place at the end of the
  // frame, from the view as drawn; what rides on a panel and may come before it in the frame's
  // order reads the place here.
  static double middle_x(eng::World& w);

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_global_press() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;

 private:
  void set_resting_heights();
};

class oMenuOptions : public oMenuparent {
  ENG_KIND(oMenuOptions, oMenuparent)
  oMenuOptions() { menu_name = "OPTIONS"; }
  void on_create() override;  // makes the save, sound and music rows (options.cpp)
};

class oMenuStorage : public oMenuparent {
  ENG_KIND(oMenuStorage, oMenuparent)
  oMenuStorage() { menu_name = "STORAGE"; }
  void on_create() override;
  void on_destroy() override;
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
// it closes its panel through the panel's own rules. Its owner places it.
class oClose : public eng::Entity {
  ENG_KIND(oClose, eng::Entity)
  void on_create() override;
  void on_draw() override;
};

}  // namespace game
