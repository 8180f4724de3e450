#include "game/core/gates.h"

#include <array>

#include "game/core/effects.h"
#include "game/core/hud.h"
#include "game/core/state.h"
#include "game/farm/basket.h"
#include "game/market/boss.h"
#include "game/market/unlock.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {

bool gate_unlock_page(const eng::World& w) { return w.exists<oFoodUnlocked>(); }

bool gate_overlay(const eng::World& w) {
  const oBlackPixel* b = w.first<oBlackPixel>();
  return b && b->shade == 1;
}

bool gate_menu_open(const eng::World& w) {
  for (auto& m : w.all<oMenuparent>())
    if (m.open == 1) return true;
  return false;
}

bool gate_tutorial(const eng::World& w) { return w.exists<oTutorial>(); }
bool gate_boss(const eng::World& w) { return w.exists<oBoss>(); }
bool gate_basket_out(const eng::World& w) { return w.exists<oBasket>(); }

bool gate_pointer_on_hud(const eng::World& w) {
  return w.at_exact<oHud>(w.mouse_x(), w.mouse_y()) != nullptr;
}

bool gate_mode() { return gs().landbuying != kModeNormal; }

bool holds(const eng::World& w, Gate g) {
  switch (g) {
    case Gate::UnlockPage: return gate_unlock_page(w);
    case Gate::Overlay: return gate_overlay(w);
    case Gate::MenuOpen: return gate_menu_open(w);
    case Gate::Tutorial: return gate_tutorial(w);
    case Gate::Boss: return gate_boss(w);
    case Gate::BasketOut: return gate_basket_out(w);
    case Gate::PointerOnHud: return gate_pointer_on_hud(w);
    case Gate::Mode: return gate_mode();
  }
  return false;
}

namespace {

struct Row {
  Action action;
  const char* name;
  std::array<bool, kGates> refused_by;  // by Gate, in the order of the enum
};

constexpr bool X = true, _ = false;

// Which gates refuse which action. The conditions of one handler alone, tested beside its call:
//   pan the camera      not on a menu button, nor at room y <= 110, nor in the band of the tray
//                       (the view's bottom edge - 40 - banner_h2); a press on a plant pans exactly
//                       while a mode holds, whatever the other gates say
//   pick up a plant     never a seedling; in mode 2 the press chooses the plant for sale instead
//   press a tray entry  during the tutorial only at its stage 1
//   buy from the tray   not on the basket button
//   open a menu panel   during the tutorial only storage at stage 7 and shop at stage 8
//   take the basket out during the tutorial only at its stage 3
//   offer the daily spin from the third crop on, on a new day
//   call the boss       once the level bar is full
// clang-format off
constexpr Row kTable[] = {
  //                                                    unlock     menu     boss      hud
  //                                                           overlay  tutorial basket   mode
  {Action::Pan,             "pan the camera",          {X,     X,  X,   X,  _,   X,   X,  _}},
  {Action::PickUpPlant,     "pick up a plant",         {X,     X,  _,   _,  _,   _,   X,  X}},
  {Action::PressTrayEntry,  "press a tray entry",      {X,     X,  _,   _,  _,   _,   X,  X}},
  {Action::BuyFromTray,     "buy from the tray",       {X,     X,  _,   _,  _,   _,   X,  X}},
  {Action::ScrollTray,      "scroll the tray",         {_,     X,  _,   X,  _,   _,   _,  _}},
  {Action::OpenPanel,       "open a menu panel",       {X,     X,  _,   _,  _,   _,   _,  X}},
  {Action::ServeCustomer,   "serve a customer",        {X,     X,  X,   _,  _,   _,   X,  X}},
  {Action::ServeBoss,       "serve the boss",          {X,     X,  X,   _,  _,   _,   X,  X}},
  {Action::TakeBasket,      "take the basket out",     {X,     X,  _,   _,  _,   _,   _,  X}},
  {Action::CarryBasket,     "carry the basket",        {X,     _,  _,   _,  _,   _,   _,  X}},
  {Action::BuyPlot,         "buy a marked plot",       {X,     _,  _,   _,  _,   _,   X,  _}},
  {Action::CloseLandPanel,  "close the land panel",    {_,     _,  _,   X,  _,   _,   _,  _}},
  {Action::BuyLand,         "BUY LAND",                {_,     _,  _,   _,  _,   _,   _,  X}},
  {Action::SellPlants,      "SELL PLANTS",             {_,     _,  _,   X,  _,   _,   _,  X}},
  {Action::RefreshCustomers,"refresh the customers",   {X,     X,  _,   _,  _,   _,   _,  _}},
  {Action::OpenChest,       "open the chest",          {X,     X,  _,   _,  _,   _,   X,  X}},
  {Action::GrantBooster,    "grant a booster",         {X,     _,  _,   X,  _,   _,   _,  _}},
  {Action::BuyGems,         "gem packs and REMOVE ADS",{X,     _,  _,   X,  _,   _,   _,  _}},
  {Action::OfferSpin,       "offer the daily spin",    {X,     X,  _,   _,  _,   _,   _,  _}},
  {Action::CallBoss,        "call the boss",           {_,     _,  _,   _,  X,   _,   _,  _}},
  {Action::DrawLevelBar,    "draw the level bar",      {X,     _,  _,   _,  X,   _,   _,  _}},
  {Action::WriteSaves,      "write the save files",    {_,     _,  _,   X,  _,   _,   _,  _}},
  {Action::ShowSparkle,     "show a sparkle hint",     {_,     _,  _,   _,  _,   _,   _,  X}},
  {Action::ShowButtonTray,  "show the button tray",    {_,     _,  _,   X,  _,   _,   _,  X}},
  {Action::PushView,        "push the view",           {_,     _,  _,   X,  _,   _,   _,  _}},
};
// clang-format on

static_assert(sizeof kTable / sizeof kTable[0] == kActions, "one row per action");

constexpr bool in_order() {
  for (int i = 0; i < kActions; ++i)
    if (int(kTable[i].action) != i) return false;
  return true;
}
static_assert(in_order(), "the rows follow the order of Action");

const Row& row(Action a) { return kTable[int(a)]; }

}  // namespace

bool refuses(Gate g, Action a) { return row(a).refused_by[size_t(g)]; }

bool allowed(const eng::World& w, Action a) {
  const Row& r = row(a);
  for (int g = 0; g < kGates; ++g)
    if (r.refused_by[size_t(g)] && holds(w, Gate(g))) return false;
  return true;
}

const char* action_name(Action a) { return row(a).name; }

}  // namespace game
