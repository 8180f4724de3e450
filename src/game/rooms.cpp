#include "game/rooms.h"

#include <cstdint>

#include "game/core/camera.h"
#include "game/core/controller.h"
#include "game/core/display.h"
#include "game/core/effects.h"
#include "game/core/media.h"
#include "game/farm/basket.h"
#include "game/farm/soil.h"
#include "game/market/counters.h"
#include "game/rewards/rewards.h"
#include "game/save/saveload.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/shop/tray.h"
#include "game/ui/menus.h"
#include "game/ui/options.h"
#include "game/ui/shop_panel.h"
#include "game/ui/tutorial.h"

namespace game {
namespace {

// Clouds drifting over the field (design data): place, shape and drift speed in units a frame.
struct CloudPlace {
  double x, y;
  int frame;
  double speed, scale;
};
constexpr CloudPlace kClouds[] = {
    {120, 150, 0, 0.10, 1.0}, {470, 230, 1, 0.07, 1.2},  {820, 170, 2, 0.12, 0.9},
    {1130, 260, 3, 0.08, 1.1}, {1290, 140, 1, 0.09, 0.8},
};

// The grass tufts are scattered over the field by a fixed rule (design data), so every start
// of the farm room lays them out alike; those that land on a plot give way to it at once.
void place_tufts(eng::World& w) {
  uint32_t h = 0x2545F491u;
  auto next = [&h] {
    h ^= h << 13;
    h ^= h >> 17;
    h ^= h << 5;
    return h;
  };
  for (int i = 0; i < 70; ++i) {
    const double x = 8 + double(next() % uint32_t(kFarmWidth - 16));
    const double y = kGroundTop + 6 + double(next() % 220u);
    w.create<oGrass>(x, y);
  }
}

}  // namespace

void add_rooms(eng::World& world) {
  // The display set-up, and once per run the advert service's start-up after it (it reads the
  // `testing` that the display set-up seeds); a restart comes back here without it.
  world.add_room({"rDisplay", 64, 64, {0, 0, 64, 64}, [](eng::World& w) {
                    w.create<oDisplay>(0, 0);
                    if (!ads_started()) w.create<Ads>(0, 0);
                  }});
  // The splash room is as wide as its backdrop picture.
  int splash_w = kSplashFallbackWidth;
  if (const eng::Picture* p = world.assets().picture(pics().sMenuBg)) splash_w = p->w;
  world.add_room({"rSplash", splash_w, kSplashHeight, {0, 16, 304, 406},
                  [](eng::World& w) { w.create<oSplash>(w.room_width() / 2.0, 0); }});
  world.add_room({"rFarm", kFarmWidth, kFarmHeight, {0, 16, 304, 406}, build_farm_room});
}

// The farm room's placed entities, in this fixed order:
//   oCont (seeds GameState, builds the fonts, creates the standing entities), the dimming
//   overlay oBlackPixel, the menu panels oMenuOptions, oMenuStorage and oMenuShop, the button
//   tray oButtonsTray2 (which makes the three menu buttons), the two starting plots, the cloud
//   shadow drawer oCloudCont, the clouds oClouds, the grass tufts oGrass, the advert loader
//   oAds_Load, the tutorial oTutorial, oSaveLoad, whose creation loads the saved farm over
//   everything above, and last the shop panel's purchase entries oBuyGems30, oBuyGems100 and
//   oRemoveAds.
// The panel makes its other entries itself; the purchase entries are the room's, placed from its
// start so a player finds them on the shop panel like the rest. They keep nothing, so the load
// before them leaves them as they are, and coming last they leave the order of everything else
// as it was.
void build_farm_room(eng::World& w) {
  w.create<oCont>(0, 0);
  w.create<oBlackPixel>(0, 0);
  w.create<oMenuOptions>(0, 0);
  w.create<oMenuStorage>(0, 0);
  w.create<oMenuShop>(0, 0);
  w.create<oButtonsTray2>(0, 0);
  // The starting plots, one above the other, so that the room's centre (687, 223) lies between.
  w.create<oSoilempty>(672, 192);
  w.create<oSoilempty>(672, 224);
  w.create<oCloudCont>(0, 0);
  for (const CloudPlace& c : kClouds) {
    auto& cloud = w.create<oClouds>(c.x, c.y);
    cloud.image_index = c.frame;
    cloud.hspeed = c.speed;
    cloud.image_xscale = cloud.image_yscale = c.scale;
  }
  place_tufts(w);
  w.create<oAds_Load>(0, 0);
  w.create<oTutorial>(0, 0);
  w.create<oSaveLoad>(0, 0);
  w.create<oBuyGems30>(0, 0);
  w.create<oBuyGems100>(0, 0);
  w.create<oRemoveAds>(0, 0);
}

void create_standing_entities(eng::World& w, double x, double y) {
  w.create<oRefreshCustomers>(x, y);
  w.create<oReset>(x, y);
  w.create<oBuylandCont>(x, y);
  w.create<oSellPlantCont>(x, y);
  w.create<oGemsHud>(x, y);
  w.create<oIntro>(0, 0);
  w.create<oCamera>(w.room_width() / 2.0 - w.view().w / 2.0, 0);
  w.create<oBasket_button>(x, y);
  w.create<oGoldhud>(0, 0);
  w.create<oFoodtray>(0, 0);
  w.create<oGrassCont>(0, 0);
}

}  // namespace game
