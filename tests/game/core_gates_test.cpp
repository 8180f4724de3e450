// The modal gates against the actions they refuse: each gate raised alone in a running farm,
// every action asked, and the answers compared with the game's rules.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core_fixture.h"
#include "game/farm/basket.h"
#include "game/market/boss.h"
#include "game/market/counters.h"
#include "game/market/unlock.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace {

using core_test::Farm;
using game::Action;
using game::Gate;

// This list is kept by hand, and the tests know only the gates in it. Unlike the rules, its length
// is not checked against the game, so a new Gate must be added here as well as to gate_name and
// raise.
constexpr Gate kAllGates[] = {Gate::UnlockPage, Gate::Overlay, Gate::MenuOpen,  Gate::Tutorial,
                              Gate::Boss,       Gate::BasketOut, Gate::PointerOnHud, Gate::Mode};

const char* gate_name(Gate g) {
  // There is no default case, so a compiler that warns about unhandled enum values can point out a
  // missing gate. The text is used only in failure messages.
  switch (g) {
    case Gate::UnlockPage: return "unlock page";
    case Gate::Overlay: return "overlay";
    case Gate::MenuOpen: return "menu open";
    case Gate::Tutorial: return "tutorial";
    case Gate::Boss: return "boss";
    case Gate::BasketOut: return "basket out";
    case Gate::PointerOnHud: return "pointer on HUD";
    case Gate::Mode: return "mode";
  }
  return "?";
}

// The rules: which gates refuse each action (gates not named do not stop it).
struct Rule {
  Action action;
  // An initializer_list does not own its elements. It works here because the rules are built in
  // place in a namespace-scope array, and the lists' storage then lives as long as that array. A
  // list assigned to a Rule later would be left dangling.
  std::initializer_list<Gate> refused_by;
};
// Each row claims both ways: Pan names six gates, so Boss and Mode must let it through. There must
// be one row per action; a repeated row would keep the count right while leaving another action
// untested.
const Rule kRules[] = {
    {Action::Pan, {Gate::UnlockPage, Gate::Overlay, Gate::MenuOpen, Gate::Tutorial, Gate::BasketOut,
                   Gate::PointerOnHud}},
    {Action::PickUpPlant, {Gate::UnlockPage, Gate::Overlay, Gate::PointerOnHud, Gate::Mode}},
    {Action::PressTrayEntry, {Gate::UnlockPage, Gate::Overlay, Gate::PointerOnHud, Gate::Mode}},
    {Action::BuyFromTray, {Gate::UnlockPage, Gate::Overlay, Gate::PointerOnHud, Gate::Mode}},
    {Action::ScrollTray, {Gate::Overlay, Gate::Tutorial}},
    {Action::OpenPanel, {Gate::UnlockPage, Gate::Overlay, Gate::Mode}},
    {Action::ServeCustomer,
     {Gate::UnlockPage, Gate::Overlay, Gate::MenuOpen, Gate::PointerOnHud, Gate::Mode}},
    {Action::ServeBoss,
     {Gate::UnlockPage, Gate::Overlay, Gate::MenuOpen, Gate::PointerOnHud, Gate::Mode}},
    {Action::TakeBasket, {Gate::UnlockPage, Gate::Overlay, Gate::Mode}},
    {Action::CarryBasket, {Gate::UnlockPage, Gate::Mode}},
    {Action::BuyPlot, {Gate::UnlockPage, Gate::PointerOnHud}},
    {Action::CloseLandPanel, {Gate::Tutorial}},
    {Action::BuyLand, {Gate::Mode}},
    {Action::SellPlants, {Gate::Tutorial, Gate::Mode}},
    {Action::RefreshCustomers, {Gate::UnlockPage, Gate::Overlay}},
    {Action::OpenChest, {Gate::UnlockPage, Gate::Overlay, Gate::PointerOnHud, Gate::Mode}},
    {Action::GrantBooster, {Gate::UnlockPage, Gate::Tutorial}},
    {Action::BuyGems, {Gate::UnlockPage, Gate::Tutorial}},
    {Action::OfferSpin, {Gate::UnlockPage, Gate::Overlay}},
    {Action::CallBoss, {Gate::Boss}},
    {Action::DrawLevelBar, {Gate::UnlockPage, Gate::Boss}},
    {Action::WriteSaves, {Gate::Tutorial}},
    {Action::ShowSparkle, {Gate::Mode}},
    {Action::ShowButtonTray, {Gate::Tutorial, Gate::Mode}},
    {Action::PushView, {Gate::Tutorial}},
};

bool in(std::initializer_list<Gate> gates, Gate g) {
  for (Gate x : gates)
    if (x == g) return true;
  return false;
}

// Raises one gate in a running farm, the way the game raises it.
void raise(Farm& f, Gate g) {
  eng::World& w = f.w();
  switch (g) {
    case Gate::UnlockPage:
      w.create<game::oFoodUnlocked>(-900, -900);
      break;
    case Gate::Overlay:
      // Setting shade is enough: the test asks the gate before another frame runs, so it must
      // answer to shade and not to how far the fade has come.
      w.first<game::oBlackPixel>()->shade = 1;
      break;
    case Gate::MenuOpen:
      w.first<game::oMenuShop>()->open = 1;
      break;
    case Gate::Tutorial:
      w.create<game::oTutorial>(0, 0);  // it stays until its next frame
      break;
    case Gate::Boss:
      w.create<game::oBoss>(0, 0);
      break;
    case Gate::BasketOut:
      w.create<game::oBasket>(0, 0);
      break;
    // The braces give hud its own scope; without them the jump to the next case would cross its
    // initialisation, which C++ forbids.
    case Gate::PointerOnHud: {
      const game::oGoldhud* hud = w.first<game::oGoldhud>();
      // The pointer goes to the HUD's own position, and one frame runs so that the move takes
      // effect. The other gates here are raised without running a frame.
      f.g.run("move " + testing_game::num(hud->x) + " " + testing_game::num(hud->y) + "\nframes 1");
      break;
    }
    case Gate::Mode:
      game::gs().landbuying = game::kModeBuyLand;
      break;
  }
}

TEST(Gates, NoGateHoldsInPlainPlayAndEveryActionIsAllowed) {
  Farm f;
  // The baseline for the next test: as nothing holds or refuses in a fresh farm, a refusal there
  // comes from the gate that was raised.
  for (Gate g : kAllGates) EXPECT_FALSE(game::holds(f.w(), g)) << gate_name(g);
  for (const Rule& r : kRules)
    EXPECT_TRUE(game::allowed(f.w(), r.action)) << game::action_name(r.action);
}

TEST(Gates, EachGateRefusesExactlyTheActionsOfTheRules) {
  // Stops the test when an action has been added to the game without a row here, before any
  // answers are compared.
  ASSERT_EQ(std::size(kRules), size_t(game::kActions));
  for (Gate g : kAllGates) {
    SCOPED_TRACE(gate_name(g));
    // A raised gate is never lowered, so each one gets a new farm.
    Farm f;
    // No frame may run between this and the checks, because the tutorial raised here would leave
    // on its next frame.
    raise(f, g);
    // The gate holds, and it alone.
    for (Gate other : kAllGates)
      ASSERT_EQ(game::holds(f.w(), other), other == g) << gate_name(other);
    // With 25 rules and 8 gates this compares 200 answers, so a gate that refuses too much fails
    // just as one that refuses too little.
    for (const Rule& r : kRules)
      EXPECT_EQ(game::allowed(f.w(), r.action), !in(r.refused_by, g))
          << game::action_name(r.action);
  }
}

TEST(Gates, TheModeGateHoldsInBothModes) {
  Farm f;
  // raise sets only the land-buying mode, so selling is covered here, with PickUpPlant standing
  // for the actions the mode refuses.
  for (double mode : {game::kModeBuyLand, game::kModeSellPlants}) {
    game::gs().landbuying = mode;
    EXPECT_TRUE(game::holds(f.w(), Gate::Mode)) << mode;
    EXPECT_FALSE(game::allowed(f.w(), Action::PickUpPlant)) << mode;
  }
  // Going back to normal must lift the refusal at once, with no frame in between.
  game::gs().landbuying = game::kModeNormal;
  EXPECT_TRUE(game::allowed(f.w(), Action::PickUpPlant));
}

}  // namespace
