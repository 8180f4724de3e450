#pragma once
// The pictures and sounds the game's rules use, looked up by name once when the game is set up
// (game::setup) and then reached by handle, so no draw or step builds or looks up a name. A
// name the art lacks resolves to 0, which draws or plays nothing.
#include <array>

#include "engine/assets.h"
#include "game/core/state.h"

namespace game {

// Every picture the rules draw or wear, by its own name (the crop pictures come from the crop
// catalogue).
#define PA_PICTURES(X)                                                                          \
  X(bg1) X(sBackground) X(sBlackPixel) X(sBoss) X(sBossBack) X(sBossShadow) X(sButtonsTray2)   \
  X(sBuyFood) X(sBuyFoodMask) X(sBuyIcons) X(sBuyIcons2_shadow) X(sClouds) X(sCollecter) X(sCollectorGold)     \
  X(sCreateparticle) X(sCustomer) X(sCustomerShadow) X(sDust) X(sFence) X(sFont1) X(sFont2)    \
  X(sFontBig) X(sFontBig2) X(sFontGold) X(sFontMoney) X(sFoodtray) X(sGems) X(sGoldCollected)  \
  X(sGoldSprayup) X(sGoldhud) X(sGoldsprayup2) X(sGrass) X(sGround) X(sLeafparticle)           \
  X(sMenuBg) X(sOntop) X(sPlanter) X(sPoof) X(sRadialSpin) X(sSoil) X(sSoilBack) X(sSoil_extra) \
  X(sSoilempty) X(sSparkle) X(sSparkle1) X(sSparkle2) X(sSplash) X(sSplash2) X(sTray_Top)      \
  X(sUnlockedPage) X(sUnlockextra) X(s_effect_unlock) X(s_levelBar) X(s_merge_particle)       \
  /* land buying and plant selling */                                                         \
  X(sBuyLandButton) X(sSellPlantButton) X(sBuyLandTop) X(sBuyLandBottom) X(sBuyland)          \
  X(sLongButton)                                                                              \
  /* the shop panel */                                                                          \
  X(sMenuShop) X(sShopIcons) X(sShopIcons1) X(sShopIcons2) X(sRadialSmall) X(sGemPouch)         \
  X(sGemChest) X(sRemoveAds)                                                                  \
  /* options */ X(sOptionIcons) X(sOptionRowMask)                                             \
  /* the menus: buttons, panels, close mark, storage cells */                                  \
  X(sButtonOptions) X(sButtonShop) X(sButtonStorage) X(sMenuOptions) X(sMenuStorage) X(sClose) \
  X(sStorageFood)                                                                               \
  /* the rewards: the offer panel and its buttons (ads) */                                     \
  X(sWatchAdAsk) X(sPlayAd) X(sPlayAdx2) X(sSpendGem) X(sAccept)                               \
  /* the boosters and the customer refresh (boost) */                                          \
  X(sBoostSeeds) X(sBoostBasket) X(sGoldBasket1) X(sRefreshCustomers) X(sRefreshCustomerAd)     \
  X(sAdCustomers)                                                                             \
  /* the rewards: the chest and the daily spin (chest) */                                     \
  X(sChest) X(sChest_notification) X(sNotification_back) X(sChestPanel) X(sSpinPanel)         \
  X(sSpinWheel) X(iSpinGold) X(iSpinGems)

// Every sound the rules play.
#define PA_SOUNDS(X)                                                                            \
  X(ambience) X(bgm) X(music1) X(music2) X(box1) X(box2) X(bosssound2) X(errorbuy)             \
  X(foodunlock) X(merge3) X(pickup) X(plantplant) X(purchase2) X(purchase3) X(sale) X(scoin1)  \
  X(scoin2) X(scoin3) X(scoin4) X(transition1) X(transition3)                                 \
  /* land buying and plant selling */                                                         \
  X(clickpop1) X(landbuyopen) X(menuclose1) X(buyland2) X(Poof)                               \
  /* the menus: the other menu-opening sound */                                               \
  X(plantsellopen)                                                                            \
  /* the rewards: the chest and the daily spin (chest) */                                     \
  X(chestsound) X(chestunlock) X(chestopen) X(SpinTick) X(SpinStart) X(prize1) X(prize2)

#define PA_PICTURE_HANDLE(name) eng::SpriteId name = 0;
#define PA_SOUND_HANDLE(name) eng::SoundId name = 0;

struct Pictures {
  PA_PICTURES(PA_PICTURE_HANDLE)
  std::array<eng::SpriteId, kCrops> crops{};  // sTomato .. sPeach, crop n at n - 1
  // The plant picture of a crop; 0 for a number that names no crop.
  eng::SpriteId crop(CropId c) const { return valid_crop(c) ? crops[size_t(c - 1)] : 0; }
};

struct Sounds {
  PA_SOUNDS(PA_SOUND_HANDLE)
};

#undef PA_PICTURE_HANDLE
#undef PA_SOUND_HANDLE

// Looks every handle up in the art; called once per game set-up, before any room starts.
void resolve_media(const eng::Assets& assets);
const Pictures& pics();
const Sounds& sfx();

}  // namespace game
