#pragma once
// The game-wide record and the crop catalogue.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/assets.h"
#include "engine/entity.h"
#include "engine/fields.h"
#include "engine/render/font.h"

namespace game {

// A crop is named by its number, 1 (tomato) to 26 (peach); anything else names no crop.
using CropId = int;
inline constexpr int kCrops = 26;
inline bool valid_crop(CropId c) { return c >= 1 && c <= kCrops; }

// Interaction modes (`landbuying`).
inline constexpr double kModeNormal = 0, kModeBuyLand = 1, kModeSellPlants = 2;

// The game-wide record. Its values are listed once, in the table below (state_record()), which
// gives each its name, its seed and how the settings file keeps it; the members carry no
// initialisers, so a value has its seed in one place only. GameState{} is all zeros and empty
// texts; reset_state() seeds it.
struct GameState {
  // ---- saved (the settings file)
  double tomato, wheat, corn, potato, carrot, eggplant, pumpkin, cucumber, beetroot, chilli,
      cabbage, garlic, celery, capsicum, kiwi, lemon, watermelon, apple, sugarcane, grapes,
      cherries, banana, strawberry, pineapple, pear, peach;
  double gold, gems;
  double foodunlocked, level, levelneeded, landcost;
  double customers_welcome;
  double cust1, cust2, cust3, cust4, cust5;
  double lastchest, lastspin;
  double sound, music;
  double timesaved;

  // ---- not saved
  double secondsoffline, secondssincelastchest;
  double landbuying;  // the interaction mode
  eng::EntityId sellplantselected;
  double dragsprite;  // picture of the dragged plant; 0 when none
  double draglevel;
  double dragx, drag_speedx;
  double doubleplant, goldbasket, pause;
  double madesale, dropsound, testing;
  std::string BANNER_ID, REWARD_ID;
  double banner_h, banner_h2, view_ratio;

  // The fonts are built from the art when the farm starts; they are runtime resources, not
  // values of the record, so they have no row (a fresh start sets them back to no font).
  eng::Font font1, font2, fontbig, fontbig2, fontgold, fontmoney;

  // Stock of a crop by its number; nullptr for a number that names no crop.
  double* stock(CropId c);
  // Stock by its field name ("tomato" .. "peach"); nullptr when no such crop.
  double* stock(std::string_view name);
  // Every value of the record by name, in the table's order, for tools and tests.
  void describe(eng::FieldVisitor& v);
};

// ---- the record's table

// What loading gives a saved value the settings file lacks, or holds no usable number for: a
// number, or a rule on the moment of loading.
struct LoadDefault {
  enum class Rule { value, now, day_before_today };
  constexpr LoadDefault(double v) : value(v) {}  // implicit: a plain number in the table
  constexpr explicit LoadDefault(Rule r) : rule(r) {}
  // The default when the farm loads at `now`.
  double at(double now) const;

  Rule rule = Rule::value;
  double value = 0;
};
inline constexpr LoadDefault kLoadNow{LoadDefault::Rule::now};
// The day of the year before today's, so that today's daily spin is still to come.
inline constexpr LoadDefault kLoadDayBeforeToday{LoadDefault::Rule::day_before_today};

// The values a saved number may take: a loaded value is clamped into lo .. hi, and a whole one
// (a switch, a crop number, a day) is rounded down.
struct Range {
  double lo, hi;
  bool whole = false;
  double clamp(double v) const;
};

// A member of the record and its seed (the value of a fresh start and of a restart), by value
// type. Only numbers are saved; a name for the advert units and the id of a selected entity are
// runtime values with a row of their own type, so tools list them and a restart seeds them.
template <class T, class Seed = T>
struct StateMember {
  T GameState::*member;
  Seed seed;
};
using StateNumber = StateMember<double>;
using StateId = StateMember<eng::EntityId>;
using StateText = StateMember<std::string, const char*>;

struct StateRow {
  const char* name;  // for tools, and the settings key of a saved value
  std::variant<StateNumber, StateId, StateText> value;
  bool saved = false;
  LoadDefault load = 0;  // saved values only
  Range range = {0, 0};  // saved values only: what loading accepts

  // The member of a number row; nullptr for the other types.
  double GameState::*number() const;
};

// A value kept in the settings file under its name. A new saved value is its member above and one
// such row, placed after the last saved row so that the keys already written keep their order.
constexpr StateRow saved(const char* key, double GameState::*m, double seed, LoadDefault load,
                         Range range) {
  return StateRow{key, StateNumber{m, seed}, true, load, range};
}
// A value only the running game keeps.
constexpr StateRow runtime(const char* name, double GameState::*m, double seed) {
  return StateRow{name, StateNumber{m, seed}};
}
constexpr StateRow runtime(const char* name, eng::EntityId GameState::*m, eng::EntityId seed) {
  return StateRow{name, StateId{m, seed}};
}
constexpr StateRow runtime(const char* name, std::string GameState::*m, const char* seed) {
  return StateRow{name, StateText{m, seed}};
}

// Every row: the saved values in the settings file's order, then the runtime values.
std::span<const StateRow> state_record();

// The one record of the running game.
GameState& gs();
// Back to the seeds of a fresh start of the game (the display fields included).
void reset_state();

struct CropInfo {
  CropId id;
  const char* stock;    // field in GameState, and key in the settings file
  const char* kind;     // plant kind, oTomato .. oPeach
  const char* picture;  // plant picture, sTomato .. sPeach
  const char* name;     // shown on the unlock and finished pages
};

// The catalogue; lookups return nullptr for a number that names no crop.
const CropInfo* crop(CropId c);
const std::array<CropInfo, kCrops>& crops();
std::optional<CropId> crop_by_picture(std::string_view picture);
std::optional<CropId> crop_by_stock(std::string_view stock);
std::optional<CropId> crop_by_kind(std::string_view kind);
// The frame of a per-crop strip (crop n in frame n - 1); -1 for no crop.
inline int crop_frame(CropId c) { return valid_crop(c) ? c - 1 : -1; }
const char* crop_name(CropId c);  // nullptr for no crop

}  // namespace game
