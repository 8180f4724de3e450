#pragma once
// The plant kind of every crop: the typed side of the crop catalogue, so plants are made and
// told apart by kind, never by the kind's name.
#include "engine/entity.h"
#include "game/core/state.h"

namespace game {

// The kind of crop c's plants (oTomato .. oPeach); nullptr for a number that names no crop.
const eng::KindInfo* crop_kind(CropId c);
// The crop whose plants are of kind k; 0 for a kind that is no crop's (oFood itself).
CropId crop_of_kind(const eng::KindInfo& k);

}  // namespace game
