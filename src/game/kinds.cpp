// Every kind of the game, declared once so it can be found by name (save files, farmsim).
#include "game/core/hud.h"
#include "game/core/display.h"
#include "game/core/controller.h"
#include "game/core/camera.h"
#include "game/core/effects.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/farm/basket.h"
#include "game/market/customer.h"
#include "game/market/counters.h"
#include "game/market/coins.h"
#include "game/market/boss.h"
#include "game/market/cutscene.h"
#include "game/market/unlock.h"
#include "game/shop/tray.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/save/saveload.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"
#include "game/ui/options.h"
#include "game/rewards/rewards.h"
#include "game/kinds.h"

namespace game {

// Each call is made for its side effect: static_kind() declares the class to the engine, and the
// returned reference is dropped, hence the cast to void. setup() runs this before add_rooms(), so
// names can be looked up by the time a room is filled. A class that must be found by name before
// other code has used it needs its own line here. Base kinds stand ahead of those derived from
// them, as oSoil does before oSoilempty, and the stretch from oFood to oFoodcollected keeps the
// order of farm_kinds(), with the crops in catalogue order.
void register_kinds() {
  (void)oHud::static_kind();
  (void)oDisplay::static_kind();
  (void)oSplash::static_kind();
  (void)oIntro::static_kind();
  (void)oCont::static_kind();
  (void)oCamera::static_kind();
  (void)oBlackPixel::static_kind();
  (void)oParticle::static_kind();
  (void)oCreateparticle::static_kind();
  (void)o_merge_particle::static_kind();
  (void)oDust::static_kind();
  (void)oPoof::static_kind();
  (void)oSparkle::static_kind();
  (void)oSparkle2::static_kind();
  (void)oSparkle1::static_kind();
  (void)oLeafparticle::static_kind();
  (void)oGrassCont::static_kind();
  (void)oCloudCont::static_kind();
  (void)oClouds::static_kind();
  (void)oGrass::static_kind();
  (void)oOntop::static_kind();
  (void)oFood::static_kind();
  (void)oTomato::static_kind();
  (void)oWheat::static_kind();
  (void)oCorn::static_kind();
  (void)oPotato::static_kind();
  (void)oCarrot::static_kind();
  (void)oEggplant::static_kind();
  (void)oPumpkin::static_kind();
  (void)oCucumber::static_kind();
  (void)oBeetroot::static_kind();
  (void)oChilli::static_kind();
  (void)oCabbage::static_kind();
  (void)oGarlic::static_kind();
  (void)oCelery::static_kind();
  (void)oCapsicum::static_kind();
  (void)oKiwi::static_kind();
  (void)oLemon::static_kind();
  (void)oWatermelon::static_kind();
  (void)oApple::static_kind();
  (void)oSugarcane::static_kind();
  (void)oGrapes::static_kind();
  (void)oCherries::static_kind();
  (void)oBanana::static_kind();
  (void)oStrawberry::static_kind();
  (void)oPineapple::static_kind();
  (void)oPear::static_kind();
  (void)oPeach::static_kind();
  (void)oSoil::static_kind();
  (void)oSoilempty::static_kind();
  (void)oSoilBack::static_kind();
  (void)oBasket_button::static_kind();
  (void)oBasket::static_kind();
  (void)oFoodcollected::static_kind();
  (void)oCustomer::static_kind();
  (void)oGoldhud::static_kind();
  (void)oGemsHud::static_kind();
  (void)oGoldeditmode::static_kind();
  (void)oGoldShop::static_kind();
  (void)oGoldCollected::static_kind();
  (void)oGoldSprayup::static_kind();
  (void)oGoldsprayup2::static_kind();
  (void)oBoss::static_kind();
  (void)oCutscene::static_kind();
  (void)oFoodUnlocked::static_kind();
  (void)oFinishedGame::static_kind();
  (void)oFoodtray::static_kind();
  (void)oTray_Top::static_kind();
  (void)oTrayTop::static_kind();
  (void)oContFoodScroll::static_kind();
  (void)oBuyFood::static_kind();
  (void)oButtonsTray2::static_kind();
  (void)oBuylandCont::static_kind();
  (void)oSellPlantCont::static_kind();
  (void)oSaveLoad::static_kind();
  (void)oButton::static_kind();
  (void)oMenuparent::static_kind();
  (void)oMenuOptions::static_kind();
  (void)oMenuStorage::static_kind();
  (void)oMenuShop::static_kind();
  (void)oTutorial::static_kind();
  (void)oReset::static_kind();
  (void)oRefreshCustomers::static_kind();
  (void)oChest_notification::static_kind();
  (void)oSpin::static_kind();
  (void)oAds_Load::static_kind();
}

}  // namespace game
