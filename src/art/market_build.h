#pragma once
// The pieces build_market puts together; each file paints one family of pictures.
#include <vector>

#include "art/paint.h"
#include "engine/assets.h"

namespace art::market {

std::vector<Image> customer_frames();  // market_people.cpp
std::vector<Image> boss_frames();      // boss_art.cpp
std::vector<Image> crop_pictures();    // market_crops.cpp: 26, crop n in frame n - 1
void build_coins(eng::Assets& a);      // market_coins.cpp: counters and coin strips
void build_pages(eng::Assets& a);      // market_pages.cpp: rays, glows, the unlock card

}  // namespace art::market
