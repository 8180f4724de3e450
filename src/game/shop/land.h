#pragma once
// Land buying: the BUY LAND button on the shop panel, the mode's panel with its two banners, and
// the markers that plots put on free cells next to them (farm/soil.cpp).
#include <string>

#include "engine/world.h"
#include "game/core/state.h"
#include "game/shop/mode_button.h"

namespace game {

// The BUY LAND button on the shop panel.
class oBuyLand_button : public ModeButton {
  ENG_KIND(oBuyLand_button, ModeButton)
 public:
  double goldscale = 0.7;  // scale of its price text; it pulses when the price can't be paid

  void on_press() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

 protected:
  eng::SpriteId picture_id() const override;
  ShopOffset offset() const override { return kShopBuyLand; }
};

// The land-buying panel: banners, title, price and close mark. It also owns the mode's gold
// counter, which serves the sell panel too.
class oBuylandCont : public eng::Entity {
  ENG_KIND(oBuylandCont, eng::Entity)
 public:
  double top_y = 0;                // current y of the top banner (its top edge)
  double bottom_y = 0;             // current y of the bottom banner (its bottom edge)
  eng::EntityId close_mark = 0;    // its oClose (listed as `close`)
  eng::EntityId gold_display = 0;  // the mode gold counter oGoldeditmode (listed as `golddisplay`)

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

// A land marker on a free cell next to a plot, in land-buying mode. A tap on it (press, then a
// release within 10 frames) buys the cell. It lives only while the mode lasts, and gives way at
// once to a plot that lands on its cell by other means (the developer's middle press), as a
// grass tuft does, so a cell is never bought twice.
class oBuyland : public eng::Entity {
  ENG_KIND(oBuyland, eng::Entity)
 public:
  double selected = 0;  // 1 for 10 frames after a press on the marker
  static constexpr int kTapFrames = 10;
  // In front of the plots and their fences, behind every plant (plants reach into the cell
  // above theirs).
  static constexpr double kDepth = -50;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_press() override;
  void on_release() override;
  void on_collision(eng::Entity& other) override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

 private:
  void update_visibility();
};

// The price of the plot after the one just bought: `landcost` grows by 90 + 2 x the number of
// plots, the new one included.
double next_landcost(double landcost, int plots);

// ---- what the land and sell panels share: two banners sliding in from the view's top and
// bottom edges, and a close mark on the top banner.

struct BannerRests {
  double top_closed, top_open, bottom_closed, bottom_open;
};
// The banners' resting places for the current view.
BannerRests banner_rests(eng::World& w);
// In front of the dimming overlay; the mode gold counter (-10040) is in front of them.
inline constexpr double kModePanelDepth = -10035;
// A banner resting at one end slides to the other over 30 frames, toward open while `open`:
// a slide starts only from rest.
void slide_banners(eng::Entity& panel, double& top_y, double& bottom_y, bool open);
void draw_banners(eng::World& w, double top_y, double bottom_y);
// The close mark sits on the top banner's right end, at the panel's opacity.
void place_close_mark(eng::World& w, eng::EntityId mark, double top_y, double alpha, bool shown);
// A mode panel as it starts: transparent at the view's top-left corner, its banners at rest out
// of sight, and its close mark made just in front of it; returns the mark's id.
eng::EntityId start_mode_panel(eng::Entity& panel, double& top_y, double& bottom_y);
// A press in this frame on the entity.
bool pressed_on(const eng::World& w, eng::EntityId id);
// A gold amount as every price is written: "," then the amount.
std::string gold_price(double v);
// Text centred across a point, its top at the point, as the mode panels and buttons write it.
eng::TextStyle centred_text(double scale, eng::Color color, double alpha);
// Closes the shop panel and lets the farm brighten, as the mode buttons do when they start
// their mode.
void leave_shop_for_mode(eng::World& w);

}  // namespace game
