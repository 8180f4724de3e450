// The shop panel's own rules, beside the panels' common ones in menus.cpp, and its purchase
// entries.
#include "game/ui/shop_panel.h"

#include <algorithm>
#include <cmath>

#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/media.h"
#include "game/market/counters.h"
#include "game/rewards/boosters.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The turning rays behind the open panel: above its middle, large and faint.
constexpr double kPanelRaysAbove = 68, kPanelRaysScale = 1.2, kPanelRaysAlpha = 0.075,
                 kPanelRaysTurn = -0.3;

// The tutorial's shop step ends once the shop button has marked it.
constexpr double kTutorialShopStage = 8, kTutorialNextStage = 9;

// Entry texts: labels in fontbig2, prices in fontmoney, each over a faint black copy.
constexpr double kLabelScale = 0.6, kPriceScale = 0.7, kCopyAlpha = 0.3, kCopyDrop = 3;
// Under a gem pack's icon, on its plate.
constexpr double kPackLabelY = 15, kPackPriceY = 23;
constexpr double kIconShadowDrop = 6, kIconShadowAlpha = 0.3;
constexpr double kSmallRaysScale = 0.6, kSmallRaysAlpha = 0.4;
// Sparkles round the icon: how far out, and every how many frames (both ends included).
constexpr double kSparkleRadius = 20, kSparkleSpeed = 0.3;
constexpr int kSparkleMin = 10, kSparkleMax = 25;
// REMOVE ADS reads as one line over its bar: text starts left of the centre, the price right.
constexpr double kAdsTextX = -20, kAdsPriceX = 40, kAdsTextY = -14, kAdsPriceY = -13;

enum Timer { kSparkleTimer = 0, kIconTimer = 1 };

// A text in white over its black copy a little lower; the copy may use another font.
void shadowed(eng::Canvas& c, const eng::Font& f, const eng::Font& copy, double x, double y,
              const std::string& s, double scale, eng::HAlign h, double alpha) {
  eng::TextStyle st;
  st.halign = h;
  st.xscale = st.yscale = scale;
  st.color = eng::kBlack;
  st.alpha = kCopyAlpha * alpha;
  c.text(copy, x, y + kCopyDrop, s, st);
  st.color = eng::kWhite;
  st.alpha = alpha;
  c.text(f, x, y, s, st);
}

// A purchase shows its message through the platform's message box.
void show_message(eng::World& w, const char* text) {
  if (eng::Dialogs* d = w.platform().dialogs) d->message(text);
}

}  // namespace

void follow_shop_panel(eng::Entity& e, ShopOffset at) {
  const oMenuShop* panel = e.world().first<oMenuShop>();
  if (!panel) return;
  e.x = panel->x + at.dx;
  e.y = panel->y + at.dy;
  e.depth = panel->depth - 1;
}

// ---------------------------------------------------------------- the panel

void oMenuShop::on_create() {
  oMenuparent::on_create();
  eng::World& w = world();
  sprite = pics().sMenuShop;
  image_index = 0;
  image_speed = 0;
  const eng::ViewRect& v = w.view();
  const eng::Picture* p = picture();
  const double half = p ? p->h / 2.0 : 0;
  openy = v.y + v.h / 2 + 64;
  closey = v.y + v.h + half + 10;
  x = v.x + v.w / 2;
  y = closey;
  spiral = 0;

  // The entries it carries for the whole stay in the farm room. Each follows the panel itself;
  // they start at their places.
  w.create<oGoldShop>(x, y);
  w.create<oBuyLand_button>(x + kShopBuyLand.dx, y + kShopBuyLand.dy);
  w.create<oSellPlant_button>(x + kShopSellPlants.dx, y + kShopSellPlants.dy);
  w.create<oDoublePlant>(x + kShopDoublePlant.dx, y + kShopDoublePlant.dy);
  w.create<oGoldBasket>(x + kShopGoldBasket.dx, y + kShopGoldBasket.dy);
}

void oMenuShop::on_step() {
  oMenuparent::on_step();
  eng::World& w = world();
  spiral = open == 1 ? 1 : 0;
  rot += kPanelRaysTurn;

  const oShop* button = w.first<oShop>();
  oTutorial* t = w.first<oTutorial>();
  if (button && button->opentut == 1 && t && t->stage == kTutorialShopStage)
    t->stage = kTutorialNextStage;
}

void oMenuShop::on_draw() {
  // The rays lie under the panel, so they come before the panels' common drawing.
  eng::Canvas& c = world().canvas();
  if (spiral == 1 && !c.discarding())
    c.sprite_ext(pics().sRadialSpin, 0, x, y - kPanelRaysAbove, kPanelRaysScale, kPanelRaysScale,
                 rot, eng::kWhite, kPanelRaysAlpha);
  oMenuparent::on_draw();
}

// ---------------------------------------------------------------- gem packs

oBuyGems30::Pack oBuyGems30::pack() const {
  return {kShopGems30, pics().sGemPouch, "30 GEMS", "99c", "99c Spent", 30};
}

oBuyGems100::Pack oBuyGems100::pack() const {
  return {kShopGems100, pics().sGemChest, "100 GEMS", "$2.99", "$2.99 Spent", 100};
}

void GemPack::on_create() {
  sprite = pack().icon;
  mask = pics().sShopIcons2;  // the whole plate takes the press
  image_index = 0;
  image_speed = kIconSpeed;
  follow_shop_panel(*this, pack().at);
  arm_sparkle();
}

void GemPack::on_step() {
  rays_ = std::fmod(rays_ + kRaysTurn, 360.0);
}

void GemPack::on_end_step() {
  follow_shop_panel(*this, pack().at);
}

void GemPack::arm_sparkle() {
  set_timer(kSparkleTimer, int(world().rng().irange(kSparkleMin, kSparkleMax)));
}

void GemPack::on_timer(int n) {
  eng::World& w = world();
  if (n == kSparkleTimer) {
    const double a = w.rng().real(2 * kPi);
    auto& s =
        w.create<oSparkle2>(x + kSparkleRadius * std::cos(a), y + kSparkleRadius * std::sin(a));
    s.image_speed = kSparkleSpeed;
    s.depth = std::min(s.depth, depth - 1);
    arm_sparkle();
  } else if (n == kIconTimer) {
    image_index = 0;
    image_speed = kIconSpeed;
  }
}

void GemPack::on_animation_end() {
  // The icon rests on its last frame before it plays again.
  image_index = frame_count() - 1;
  image_speed = 0;
  set_timer(kIconTimer, kIconRest);
}

void GemPack::on_press() {
  eng::World& w = world();
  if (!allowed(w, Action::BuyGems)) return;
  const Pack p = pack();
  show_message(w, p.message);
  gs().gems += p.gems;
}

void GemPack::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  const Pack p = pack();
  const GameState& g = gs();
  c.sprite_ext(pics().sShopIcons2, 0, x, y, 1, 1, 0, eng::kWhite, image_alpha);
  c.sprite_ext(pics().sRadialSmall, 0, x, y, kSmallRaysScale, kSmallRaysScale, rays_, eng::kWhite,
               kSmallRaysAlpha * image_alpha);
  c.sprite_silhouette(sprite, image_index, x, y + kIconShadowDrop, 1, 1, 0, eng::kBlack,
                      kIconShadowAlpha * image_alpha);
  c.sprite_ext(sprite, image_index, x, y, 1, 1, 0, eng::kWhite, image_alpha);
  shadowed(c, g.fontbig2, g.fontbig2, x, y + kPackLabelY, p.label, kLabelScale, eng::HAlign::Center,
           image_alpha);
  shadowed(c, g.fontmoney, g.font1, x, y + kPackPriceY, p.price, kPriceScale, eng::HAlign::Center,
           image_alpha);
}

// ---------------------------------------------------------------- REMOVE ADS

void oRemoveAds::on_create() {
  sprite = pics().sRemoveAds;
  image_index = 0;
  image_speed = 0;
  follow_shop_panel(*this, kShopRemoveAds);
}

void oRemoveAds::on_end_step() {
  follow_shop_panel(*this, kShopRemoveAds);
}

void oRemoveAds::on_press() {
  eng::World& w = world();
  // Only the message: banners, interstitials and rewarded videos go on as they were.
  if (allowed(w, Action::BuyGems)) show_message(w, "Ads removed, $5 paid");
}

void oRemoveAds::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  const GameState& g = gs();
  draw_self();
  shadowed(c, g.fontbig2, g.fontbig2, x + kAdsTextX, y + kAdsTextY, "REMOVE ADS", kLabelScale,
           eng::HAlign::Left, image_alpha);
  shadowed(c, g.fontmoney, g.fontmoney, x + kAdsPriceX, y + kAdsPriceY, "$5", kPriceScale,
           eng::HAlign::Left, image_alpha);
}

}  // namespace game
