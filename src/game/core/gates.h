#pragma once
// The modal gates and the one table of what each of them refuses.
//
// A gate is a plain test of whether something else holds the player's attention; none of them
// is stored apart from the field or entity it tests. Every handler that the gates concern asks
// `allowed(w, action)` for its action, in the same handler and at the same point of the frame as
// always; conditions that belong to one handler alone (a press on a menu button, a band of the
// view, a tutorial stage) stay beside the call. A new mode, panel or tutorial stage that refuses
// input is one more gate here, and its effect on every action is a column of the table in
// gates.cpp.
#include "engine/world.h"

namespace game {

enum class Gate {
  UnlockPage,    // an unlock page exists
  Overlay,       // the dimming overlay's shade is 1
  MenuOpen,      // a menu panel is open
  Tutorial,      // the tutorial runs
  Boss,          // a boss is here
  BasketOut,     // the basket is out
  PointerOnHud,  // the pointer lies on a HUD piece (exact picture)
  Mode,          // buying land or selling plants
};
inline constexpr int kGates = 8;

// Whether a gate holds now.
bool holds(const eng::World& w, Gate g);

// The player's actions (and the game's offers) that gates refuse. The panels, the land and sell
// modes and the rewards are still placeholders: their rows (open a panel, buy a plot, BUY LAND,
// SELL PLANTS, refresh, chest, boosters, gems) are the rules their handlers are to ask.
enum class Action {
  Pan,               // a press starts panning the camera
  PickUpPlant,       // a press picks a plant up
  PressTrayEntry,    // a press on a plant tray entry
  BuyFromTray,       // the release of a tray entry buys a seedling
  ScrollTray,        // the finger scrolls the plant tray
  OpenPanel,         // a menu button opens its panel
  ServeCustomer,     // a press serves a customer
  ServeBoss,         // a press serves the boss
  TakeBasket,        // the basket button gives out the basket
  CarryBasket,       // the basket follows the held finger
  BuyPlot,           // a press on a land marker buys its plot
  CloseLandPanel,    // the land panel's close mark
  BuyLand,           // BUY LAND on the shop panel
  SellPlants,        // SELL PLANTS on the shop panel
  RefreshCustomers,  // the refresh-customers button
  OpenChest,         // the chest notification opens the chest
  GrantBooster,      // a booster is granted after its video
  BuyGems,           // the gem packs and REMOVE ADS
  OfferSpin,         // the daily spin is offered
  CallBoss,          // a full level bar calls the boss
  DrawLevelBar,      // the level bar is drawn
  WriteSaves,        // the save files are written
  ShowSparkle,       // a plant shows its sparkle hint
  ShowButtonTray,    // the button tray is shown
  PushView,          // a dragged plant pushes the view at the screen's edge
};
inline constexpr int kActions = 25;

// No gate that refuses the action holds.
bool allowed(const eng::World& w, Action a);
// Whether the gate refuses the action (the table itself).
bool refuses(Gate g, Action a);
// The action as the table names it, for messages.
const char* action_name(Action a);

// One test per gate, as `holds` makes them.
bool gate_unlock_page(const eng::World& w);
bool gate_overlay(const eng::World& w);
bool gate_menu_open(const eng::World& w);
bool gate_tutorial(const eng::World& w);
bool gate_boss(const eng::World& w);
bool gate_basket_out(const eng::World& w);
bool gate_pointer_on_hud(const eng::World& w);
bool gate_mode();

}  // namespace game
