// The market's pictures: customers, bosses, order and unlock crop pictures, gold and gem
// counters, coins, rays and the unlock card.
#include <string>

#include "art/art.h"
#include "art/market_build.h"
#include "art/paint.h"

namespace art {

namespace {

eng::Picture strip(std::string name, std::vector<Image> frames, int xo, int yo) {
  return make_picture(std::move(name), std::move(frames), xo, yo);
}

// The crop picture strip is stacked under the shop's crop icons (orders, the unlock card's
// raised look), so when the shop's icons are already registered it takes their very frames
// and the layers line up pixel for pixel; otherwise it paints its own.
eng::Picture crop_strip(const eng::Assets& a) {
  constexpr int kCrops = 26;
  if (const eng::Picture* icons = a.picture(a.sprite("sBuyIcons"));
      icons && icons->frame_count() == kCrops) {
    eng::Picture p = *icons;
    p.name = "sUnlockextra";
    p.cache.reset();
    p.precise = false;
    p.bbox_left = 0, p.bbox_top = 0, p.bbox_right = -1, p.bbox_bottom = -1;
    return p;
  }
  return strip("sUnlockextra", market::crop_pictures(), 12, 12);
}

}  // namespace

void build_market(eng::Assets& a) {
  // Origins sit at the middle of the figure (customers and bosses pulse about it); the feet
  // stand 20 units below it, where the shadows fall.
  a.add_picture(strip("sCustomer", market::customer_frames(), 16, 22));
  a.add_picture(strip("sBoss", market::boss_frames(), 24, 34));
  a.add_picture(crop_strip(a));
  market::build_coins(a);
  market::build_pages(a);
}

}  // namespace art
