#pragma once
// What a plant and a plot record keep in the save files. The plots file writes the cell part
// alone; the plants file writes the cell part and the plant's own part. Saving, loading and the
// plant's field listing read these tables, so a member added here is saved, loaded and listed.
// (The files are JSON objects, which write their keys sorted by name whatever the order here.)
#include <array>

#include "engine/entity.h"
#include "game/farm/food.h"

namespace game {

// A number a record keeps: its key in the file and the member it comes from.
template <class K>
struct RecordMember {
  const char* key;
  double K::*member;
};

// Where a field entity stands and which frame of its picture it shows: the whole plot record,
// and the first part of a plant's (the entity lists these among its own fields).
inline constexpr std::array<RecordMember<eng::Entity>, 3> kCellRecord = {{
    {"x", &eng::Entity::x},
    {"y", &eng::Entity::y},
    {"image_index", &eng::Entity::image_index},
}};

// What a plant keeps besides its cell.
inline constexpr std::array<RecordMember<oFood>, 8> kPlantRecord = {{
    {"creation", &oFood::creation},
    {"level", &oFood::level},
    {"levelmax", &oFood::levelmax},
    {"growtime", &oFood::growtime},
    {"foodlimit", &oFood::foodlimit},
    {"foodinside", &oFood::foodinside},
    {"foodcreatetime", &oFood::foodcreatetime},
    {"foodcreateammount", &oFood::foodcreateammount},
}};

}  // namespace game
