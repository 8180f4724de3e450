#pragma once
// The game-wide record and the crop catalogue.
#include <array>
#include <optional>
#include <string>
#include <string_view>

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

struct GameState {
  // ---- saved (the settings file)
  double tomato = 1, wheat = 0, corn = 0, potato = 0, carrot = 0, eggplant = 0, pumpkin = 0,
         cucumber = 0, beetroot = 0, chilli = 0, cabbage = 0, garlic = 0, celery = 0,
         capsicum = 0, kiwi = 0, lemon = 0, watermelon = 0, apple = 0, sugarcane = 0, grapes = 0,
         cherries = 0, banana = 0, strawberry = 0, pineapple = 0, pear = 0, peach = 0;
  double gold = 4, gems = 0;
  double foodunlocked = 1, level = 0, levelneeded = 10, landcost = 150;
  double customers_welcome = 0;
  double cust1 = 1, cust2 = 1, cust3 = 1, cust4 = 1, cust5 = 1;
  double lastchest = 0, lastspin = 0;
  double sound = 1, music = 1;
  double timesaved = 0;

  // ---- not saved
  double secondsoffline = 0, secondssincelastchest = 0;
  double landbuying = kModeNormal;
  eng::EntityId sellplantselected = 0;
  double dragsprite = 0;  // picture of the dragged plant; 0 when none
  double draglevel = 0;
  double dragx = 0, drag_speedx = 0;
  double doubleplant = 0, goldbasket = 0, pause = 0;
  double madesale = 1, dropsound = 0, testing = 0;
  std::string BANNER_ID, REWARD_ID;
  double banner_h = 0, banner_h2 = 0, view_ratio = 1;
  eng::Font font1, font2, fontbig, fontbig2, fontgold, fontmoney;

  // Stock of a crop by its number; nullptr for a number that names no crop.
  double* stock(CropId c);
  // Stock by its field name ("tomato" .. "peach"); nullptr when no such crop.
  double* stock(std::string_view name);
  // Every field by name, for tools and tests.
  void describe(eng::FieldVisitor& v);
};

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
