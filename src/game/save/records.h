#pragma once
// What a plant and a plot record keep in the save files. The plots file writes the cell part
// alone; the plants file writes the cell part and the plant's own part. Saving, loading and the
// plant's field listing read these tables, so a member added here is saved, loaded and listed.
// (The files are JSON objects, which write their keys sorted by name whatever the order here.)
#include <array>

#include "engine/entity.h"
#include "game/core/state.h"
#include "game/farm/food.h"
#include "game/rooms.h"

namespace game {

// A number a record keeps: its key in the file, the member it comes from, the range a loaded
// value is clamped into, and what the file gets for a value that is not finite when it is saved
// (the member's value on a new entity).
template <class K>
struct RecordMember {
  const char* key;
  double K::*member;
  Range range;
  double fallback;
};

// Where a field entity stands and which frame of its picture it shows: the whole plot record,
// and the first part of a plant's (the entity lists these among its own fields). Positions lie
// in the farm room (the developer's middle press may put a plot anywhere in it); the frames are a
// plant's 0 to 8 (a plot has 4, and its picture wraps past them).
inline constexpr std::array<RecordMember<eng::Entity>, 3> kCellRecord = {{
    //  key            member                      range                   fallback
    {"x",              &eng::Entity::x,            {0, kFarmWidth},        0},
    {"y",              &eng::Entity::y,            {0, kFarmHeight},       0},
    {"image_index",    &eng::Entity::image_index,  {0, 8, true},           0},
}};

// What a plant keeps besides its cell. Levels run 0 (a seedling) to 10; the intervals and limits
// stay within what the production table gives (30 to 600 frames, up to 40 units, one more
// inside tolerated), the seedling stage within the longest interval.
inline constexpr std::array<RecordMember<oFood>, 8> kPlantRecord = {{
    //  key                 member                       range          fallback
    {"creation",            &oFood::creation,            {0, 1, true},  0},
    {"level",               &oFood::level,               {0, 10, true}, 0},
    {"levelmax",            &oFood::levelmax,            {0, 10, true}, 9},
    {"growtime",            &oFood::growtime,            {0, 600},      120},
    {"foodlimit",           &oFood::foodlimit,           {0, 40},       1},
    {"foodinside",          &oFood::foodinside,          {0, 41},       1},
    {"foodcreatetime",      &oFood::foodcreatetime,      {30, 600},     600},
    {"foodcreateammount",   &oFood::foodcreateammount,   {0, 40},       1},
}};

}  // namespace game
