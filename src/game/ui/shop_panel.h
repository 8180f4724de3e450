#pragma once
// The shop panel's own entries: two gem packs and the removal of adverts. They are mock
// purchases: a press only shows a message (and a gem pack adds its gems); nothing is paid.
// The panel itself (oMenuShop) is declared with the other panels in menus.h; its shop rules
// live in shop_panel.cpp.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Where the entries sit, from the shop panel's centre.
struct ShopOffset {
  double dx, dy;
};
inline constexpr ShopOffset kShopBuyLand{-37, -90}, kShopSellPlants{37, -90},
    kShopDoublePlant{-37, -6}, kShopGoldBasket{37, -6}, kShopGems30{-37, 80}, kShopGems100{37, 80},
    kShopRemoveAds{0, 137};

// Puts an entry at its offset from the shop panel, just in front of it. Without a panel the
// entry stays where it is. The entries call it at the end of the frame, after the panel has
// taken its place from the view as drawn.
void follow_shop_panel(eng::Entity& e, ShopOffset at);

// What the two gem packs share (not a kind of its own: the packs are kinds of Entity). The
// pack's picture is its icon, which plays, rests on its last frame a while and plays again; the
// plate under it is the press area.
class GemPack : public eng::Entity {
 public:
  static constexpr double kIconSpeed = 0.4;
  static constexpr int kIconRest = 60;      // frames on the last frame before playing again
  static constexpr double kRaysTurn = 1.2;  // degrees a frame
  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int n) override;
  void on_animation_end() override;
  void on_press() override;
  void on_draw() override;

 protected:
  struct Pack {
    ShopOffset at;
    eng::SpriteId icon;
    const char* label;
    const char* price;
    const char* message;
    double gems;
  };
  virtual Pack pack() const = 0;

 private:
  void arm_sparkle();
  double rays_ = 0;  // angle of the small rays behind the icon (looks only)
};

// 30 GEMS for "99c".
class oBuyGems30 : public GemPack {
  ENG_KIND(oBuyGems30, GemPack)
 protected:
  Pack pack() const override;
};

// 100 GEMS for "$2.99".
class oBuyGems100 : public GemPack {
  ENG_KIND(oBuyGems100, GemPack)
 protected:
  Pack pack() const override;
};

// REMOVE ADS for "$5": says so, and the adverts go on as before.
class oRemoveAds : public eng::Entity {
  ENG_KIND(oRemoveAds, eng::Entity)
 public:
  void on_create() override;
  void on_end_step() override;
  void on_press() override;
  void on_draw() override;
};

}  // namespace game
