/*
 * Keeps the running game's one GameState and the table that tells what each value starts at and
 * how it loads. seeded() builds a record by walking the table, both at program start and in
 * reset_state(), and describe() walks the same rows to list the live values. A crop's stock is
 * reached by joining the catalogue to the table on the stock name, so the two must agree in
 * spelling. Load defaults and ranges are worked out by at() and clamp(); seeding applies neither.
 */
#include "game/core/state.h"

#include <cmath>
#include <cstring>

#include "engine/datetime.h"

namespace game {
namespace {

using G = GameState;

// What the saved values may hold. Gold, gems and the level's counts are unbounded in play but not
// in a farm: 1e15 keeps every whole number exact. The land's price grows by 90 + 2 x plots with
// every plot, and no farm has more plots than the room's 602 cells (the price after the last is 417,150).
constexpr Range kStock{0, 999};
constexpr Range kAmount{0, 1e15};
// The third value asks for rounding down before the bounds apply: 0.7 loads as 0 and 5 as 1.
constexpr Range kSwitch{0, 1, true};
constexpr Range kSlotCrop{1, 26, true};          // the crop a customer slot asks for
// The top value 27 is one past the catalogue, so crop(27) is null and code that looks up this
// number must expect that.
constexpr Range kUnlocked{1, 27, true};          // crops 1 to 26, and 27 after the last boss
constexpr Range kLevel{0, 1e15};
// The lower bound keeps the level bar's divisor above zero after a load.
constexpr Range kLevelNeeded{10, 1e15};
constexpr Range kLandCost{150, 1e6};
constexpr Range kDateTime{eng::kEarliestDateTime, eng::kLatestDateTime};
constexpr Range kDayOfYear{0, 366, true};        // 0: the spin of 1 January is still to come

// The record. Saved rows come first, in the order the settings file writes its keys; the seed is
// what a fresh start holds (the farm's controller sets some values again as the farm begins), the
// load default what a farm without that key gets. They differ on purpose: a new game has 8 gold.
// A loaded value is clamped into its range.
constexpr StateRow kRecord[] = {
    //     key                  member                  seed  load default  range
    saved("cust1",              &G::cust1,              1,    1,            kSlotCrop),
    saved("cust2",              &G::cust2,              1,    1,            kSlotCrop),
    saved("cust3",              &G::cust3,              1,    1,            kSlotCrop),
    saved("cust4",              &G::cust4,              1,    1,            kSlotCrop),
    saved("cust5",              &G::cust5,              1,    1,            kSlotCrop),
    saved("timesaved",          &G::timesaved,          0,    kLoadNow,     kDateTime),
    saved("lastchest",          &G::lastchest,          0,    kLoadNow,     kDateTime),
    saved("lastspin",           &G::lastspin,           0,    kLoadDayBeforeToday, kDayOfYear),
    saved("sound",              &G::sound,              1,    1,            kSwitch),
    saved("music",              &G::music,              1,    1,            kSwitch),
    saved("gems",               &G::gems,               0,    0,            kAmount),
    saved("gold",               &G::gold,               4,    8,            kAmount),
    saved("level",              &G::level,              0,    0,            kLevel),
    saved("levelneeded",        &G::levelneeded,        10,   10,           kLevelNeeded),
    saved("foodunlocked",       &G::foodunlocked,       1,    1,            kUnlocked),
    saved("customers_welcome",  &G::customers_welcome,  0,    0,            kSwitch),
    saved("landcost",           &G::landcost,           150,  150,          kLandCost),
    // The stocks, in crop order; each key is the crop's `stock` name in the catalogue.
    saved("tomato",             &G::tomato,             1,    1,            kStock),
    saved("wheat",              &G::wheat,              0,    0,            kStock),
    saved("corn",               &G::corn,               0,    0,            kStock),
    saved("potato",             &G::potato,             0,    0,            kStock),
    saved("carrot",             &G::carrot,             0,    0,            kStock),
    saved("eggplant",           &G::eggplant,           0,    0,            kStock),
    saved("pumpkin",            &G::pumpkin,            0,    0,            kStock),
    saved("cucumber",           &G::cucumber,           0,    0,            kStock),
    saved("beetroot",           &G::beetroot,           0,    0,            kStock),
    saved("chilli",             &G::chilli,             0,    0,            kStock),
    saved("cabbage",            &G::cabbage,            0,    0,            kStock),
    saved("garlic",             &G::garlic,             0,    0,            kStock),
    saved("celery",             &G::celery,             0,    0,            kStock),
    saved("capsicum",           &G::capsicum,           0,    0,            kStock),
    saved("kiwi",               &G::kiwi,               0,    0,            kStock),
    saved("lemon",              &G::lemon,              0,    0,            kStock),
    saved("watermelon",         &G::watermelon,         0,    0,            kStock),
    saved("apple",              &G::apple,              0,    0,            kStock),
    saved("sugarcane",          &G::sugarcane,          0,    0,            kStock),
    saved("grapes",             &G::grapes,             0,    0,            kStock),
    saved("cherries",           &G::cherries,           0,    0,            kStock),
    saved("banana",             &G::banana,             0,    0,            kStock),
    saved("strawberry",         &G::strawberry,         0,    0,            kStock),
    saved("pineapple",          &G::pineapple,          0,    0,            kStock),
    saved("pear",               &G::pear,               0,    0,            kStock),
    saved("peach",              &G::peach,              0,    0,            kStock),
    //       name                     member                      seed
    runtime("secondsoffline",         &G::secondsoffline,         0),
    runtime("secondssincelastchest",  &G::secondssincelastchest,  0),
    runtime("landbuying",             &G::landbuying,             kModeNormal),
    runtime("sellplantselected",      &G::sellplantselected,      0),
    runtime("dragsprite",             &G::dragsprite,             0),
    runtime("draglevel",              &G::draglevel,              0),
    runtime("dragx",                  &G::dragx,                  0),
    runtime("drag_speedx",            &G::drag_speedx,            0),
    runtime("doubleplant",            &G::doubleplant,            0),
    runtime("goldbasket",             &G::goldbasket,             0),
    runtime("pause",                  &G::pause,                  0),
    runtime("madesale",               &G::madesale,               1),
    runtime("dropsound",              &G::dropsound,              0),
    runtime("testing",                &G::testing,                0),
    runtime("BANNER_ID",              &G::BANNER_ID,              ""),
    runtime("REWARD_ID",              &G::REWARD_ID,              ""),
    runtime("banner_h",               &G::banner_h,               0),
    runtime("banner_h2",              &G::banner_h2,              0),
    runtime("view_ratio",             &G::view_ratio,             1),
};

// The record starts zeroed, then each row writes its seed through its member pointer; std::visit
// picks the right type for numbers, ids and texts. A member without a row keeps its empty value,
// so a new number left out of the table starts at 0.
GameState seeded() {
  GameState g{};
  for (const StateRow& r : kRecord)
    std::visit([&g](const auto& v) { g.*v.member = v.seed; }, r.value);
  return g;
}

// Filled by running code during start-up. The table is constexpr and so is ready first, but
// initialisers of globals in other source files can't count on this record yet.
GameState g_state = seeded();

// Row order matters: lookups by number go straight to index id - 1, so crop n must stand in place
// n. The stock text must equal a saved row's key letter for letter, or that crop has no stock.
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

// Each crop's stock member, found once by the crop's stock name among the saved rows.
using Stock = double GameState::*;
// The join by text runs on the first call and its result is kept, so later stock lookups by number
// compare no names. For wheat, number 2, the row named "wheat" puts its member pointer at index 1.
const std::array<Stock, kCrops>& stock_members() {
  static const std::array<Stock, kCrops> members = [] {
    // Starts as null pointers, which is what a crop without a matching saved row keeps; stock()
    // tests for it.
    std::array<Stock, kCrops> m{};
    for (const CropInfo& c : kCatalogue)
      for (const StateRow& r : kRecord)
        if (r.saved && std::strcmp(r.name, c.stock) == 0) m[size_t(c.id - 1)] = r.number();
    return m;
  }();
  return members;
}

}  // namespace

// With `now` on day 60 of the year, day_before_today gives 59; on 1 January it gives 0, which the
// day range accepts. The result is not clamped here.
double LoadDefault::at(double now) const {
  switch (rule) {
    case Rule::now:
      return now;
    case Rule::day_before_today:
      return eng::day_of_year(now) - 1;
    case Rule::value:
      break;
  }
  return value;
}

// Rounding comes first, so a whole range turns 26.9 into 26 and -0.5 into -1, which the lower
// bound then lifts. A range that isn't whole keeps fractions: a stock of 2.5 stays 2.5. Infinities
// end at the nearer bound.
double Range::clamp(double v) const {
  if (whole) v = std::floor(v);
  // Written as a negated test because an ordered comparison with NaN is false; testing `v < lo`
  // would let NaN through.
  if (!(v >= lo)) return lo;  // NaN too
  return v > hi ? hi : v;
}

// Rows made by saved() hold a number, so this is null just for runtime ids and texts. A runtime
// number gives its member too, so the result doesn't tell whether a row is saved.
double GameState::*StateRow::number() const {
  const StateNumber* n = std::get_if<StateNumber>(&value);
  return n ? n->member : nullptr;
}

std::span<const StateRow> state_record() { return kRecord; }

GameState& gs() { return g_state; }
// Assigns into the same object: references from gs() and pointers from stock() stay valid and read
// the seeds afterwards. The fonts are emptied as well and must be built again before they can draw
// text.
void reset_state() { g_state = seeded(); }

// The pointer leads into this record, so a write through it takes effect at once and isn't held to
// the 0 to 999 that loading applies.
double* GameState::stock(CropId c) {
  if (!valid_crop(c)) return nullptr;
  const Stock m = stock_members()[size_t(c - 1)];
  return m ? &(this->*m) : nullptr;
}

// Goes by way of the catalogue, so only crop stock names work: "gold" is a saved key but gives
// nullptr.
double* GameState::stock(std::string_view name) {
  auto c = crop_by_stock(name);
  return c ? stock(*c) : nullptr;
}

// The lambda is compiled for each type in the variant, so a new value type needs a matching call
// on the visitor.
void GameState::describe(eng::FieldVisitor& v) {
  for (const StateRow& r : kRecord)
    std::visit([&](const auto& m) { v(r.name, this->*m.member); }, r.value);
}

const CropInfo* crop(CropId c) { return valid_crop(c) ? &kCatalogue[size_t(c - 1)] : nullptr; }
const std::array<CropInfo, kCrops>& crops() { return kCatalogue; }
// Compares the text itself and minds case: "sTomato" gives 1, while "tomato" finds nothing here
// but works in crop_by_stock().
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
