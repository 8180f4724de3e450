#include "game/core/state.h"

namespace game {
namespace {

GameState g_state;

using Stock = double GameState::*;
constexpr std::array<Stock, kCrops> kStocks = {
    &GameState::tomato,     &GameState::wheat,     &GameState::corn,     &GameState::potato,
    &GameState::carrot,     &GameState::eggplant,  &GameState::pumpkin,  &GameState::cucumber,
    &GameState::beetroot,   &GameState::chilli,    &GameState::cabbage,  &GameState::garlic,
    &GameState::celery,     &GameState::capsicum,  &GameState::kiwi,     &GameState::lemon,
    &GameState::watermelon, &GameState::apple,     &GameState::sugarcane, &GameState::grapes,
    &GameState::cherries,   &GameState::banana,    &GameState::strawberry, &GameState::pineapple,
    &GameState::pear,       &GameState::peach};

const std::array<CropInfo, kCrops> kCatalogue = {{
    {1, "tomato", "oTomato", "sTomato", "TOMATO"},
    {2, "wheat", "oWheat", "sWheat", "WHEAT"},
    {3, "corn", "oCorn", "sCorn", "CORN"},
    {4, "potato", "oPotato", "sPotato", "POTATO"},
    {5, "carrot", "oCarrot", "sCarrot", "CARROT"},
    {6, "eggplant", "oEggplant", "sEggplant", "EGGPLANT"},
    {7, "pumpkin", "oPumpkin", "sPumpkin", "PUMPKIN"},
    {8, "cucumber", "oCucumber", "sCucumber", "CUCUMBER"},
    {9, "beetroot", "oBeetroot", "sBeetroot", "BEETROOT"},
    {10, "chilli", "oChilli", "sChilli", "CHILLI"},
    {11, "cabbage", "oCabbage", "sCabbage", "CABBAGE"},
    {12, "garlic", "oGarlic", "sGarlic", "GARLIC"},
    {13, "celery", "oCelery", "sCelery", "CELERY"},
    {14, "capsicum", "oCapsicum", "sCapsicum", "CAPSICUM"},
    {15, "kiwi", "oKiwi", "sKiwi", "KIWI"},
    {16, "lemon", "oLemon", "sLemon", "LEMON"},
    {17, "watermelon", "oWatermelon", "sWatermelon", "WATERMELON"},
    {18, "apple", "oApple", "sApple", "APPLE"},
    {19, "sugarcane", "oSugarcane", "sSugarcane", "SUGERCANE"},  // the game's own spelling
    {20, "grapes", "oGrapes", "sGrapes", "GRAPES"},
    {21, "cherries", "oCherries", "sCherries", "CHERRIES"},
    {22, "banana", "oBanana", "sBanana", "BANANA"},
    {23, "strawberry", "oStrawberry", "sStrawberry", "STRAWBERRY"},
    {24, "pineapple", "oPineapple", "sPineapple", "PINEAPPLE"},
    {25, "pear", "oPear", "sPear", "PEAR"},
    {26, "peach", "oPeach", "sPeach", "PEACH"},
}};

template <class F>
std::optional<CropId> find_crop(F&& match) {
  for (const CropInfo& c : kCatalogue)
    if (match(c)) return c.id;
  return std::nullopt;
}

}  // namespace

GameState& gs() { return g_state; }
void reset_state() { g_state = GameState{}; }

double* GameState::stock(CropId c) { return valid_crop(c) ? &(this->*kStocks[size_t(c - 1)]) : nullptr; }

double* GameState::stock(std::string_view name) {
  auto c = crop_by_stock(name);
  return c ? stock(*c) : nullptr;
}

void GameState::describe(eng::FieldVisitor& v) {
  for (const CropInfo& c : kCatalogue) v(c.stock, *stock(c.id));
  v("gold", gold);
  v("gems", gems);
  v("foodunlocked", foodunlocked);
  v("level", level);
  v("levelneeded", levelneeded);
  v("landcost", landcost);
  v("customers_welcome", customers_welcome);
  v("cust1", cust1);
  v("cust2", cust2);
  v("cust3", cust3);
  v("cust4", cust4);
  v("cust5", cust5);
  v("lastchest", lastchest);
  v("lastspin", lastspin);
  v("sound", sound);
  v("music", music);
  v("timesaved", timesaved);
  v("secondsoffline", secondsoffline);
  v("secondssincelastchest", secondssincelastchest);
  v("landbuying", landbuying);
  v("sellplantselected", sellplantselected);
  v("dragsprite", dragsprite);
  v("draglevel", draglevel);
  v("dragx", dragx);
  v("drag_speedx", drag_speedx);
  v("doubleplant", doubleplant);
  v("goldbasket", goldbasket);
  v("pause", pause);
  v("madesale", madesale);
  v("dropsound", dropsound);
  v("testing", testing);
  v("BANNER_ID", BANNER_ID);
  v("REWARD_ID", REWARD_ID);
  v("banner_h", banner_h);
  v("banner_h2", banner_h2);
  v("view_ratio", view_ratio);
}

const CropInfo* crop(CropId c) { return valid_crop(c) ? &kCatalogue[size_t(c - 1)] : nullptr; }
const std::array<CropInfo, kCrops>& crops() { return kCatalogue; }
std::optional<CropId> crop_by_picture(std::string_view p) {
  return find_crop([&](const CropInfo& c) { return p == c.picture; });
}
std::optional<CropId> crop_by_stock(std::string_view s) {
  return find_crop([&](const CropInfo& c) { return s == c.stock; });
}
std::optional<CropId> crop_by_kind(std::string_view k) {
  return find_crop([&](const CropInfo& c) { return k == c.kind; });
}
const char* crop_name(CropId c) { return valid_crop(c) ? kCatalogue[size_t(c - 1)].name : nullptr; }

}  // namespace game
