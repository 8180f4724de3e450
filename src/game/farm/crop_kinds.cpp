/*
 * Turns a crop number into its plant kind and back through one table of accessor functions, so
 * both directions share the same order.
 */
#include "game/farm/crop_kinds.h"

#include <array>

#include "game/farm/food.h"

namespace game {
namespace {

using KindOf = const eng::KindInfo& (*)();

// By CropId - 1, in the catalogue's order.
constexpr std::array<KindOf, kCrops> kCropKinds = {
    &oTomato::static_kind,    &oWheat::static_kind,      &oCorn::static_kind,
    &oPotato::static_kind,    &oCarrot::static_kind,     &oEggplant::static_kind,
    &oPumpkin::static_kind,   &oCucumber::static_kind,   &oBeetroot::static_kind,
    &oChilli::static_kind,    &oCabbage::static_kind,    &oGarlic::static_kind,
    &oCelery::static_kind,    &oCapsicum::static_kind,   &oKiwi::static_kind,
    &oLemon::static_kind,     &oWatermelon::static_kind, &oApple::static_kind,
    &oSugarcane::static_kind, &oGrapes::static_kind,     &oCherries::static_kind,
    &oBanana::static_kind,    &oStrawberry::static_kind, &oPineapple::static_kind,
    &oPear::static_kind,      &oPeach::static_kind,
};

}  // namespace

const eng::KindInfo* crop_kind(CropId c) {
  // The check guards the index: crop 1 reads slot 0 (oTomato), crop 26 slot 25 (oPeach), and 0
  // would fall outside the table.
  return valid_crop(c) ? &kCropKinds[size_t(c - 1)]() : nullptr;
}

CropId crop_of_kind(const eng::KindInfo& k) {
  // Kinds match by address, so each accessor must return the same object on every call.
  for (CropId c = 1; c <= kCrops; ++c)
    if (&kCropKinds[size_t(c - 1)]() == &k) return c;
  // Crop numbers start at 1, so 0 can't be mistaken for a crop.
  return 0;
}

}  // namespace game
