// Each crop's plants are of its own kind, and a plant knows its crop and picture from its kind.
#include <gtest/gtest.h>

#include "game/farm/crop_kinds.h"
#include "game/farm/food.h"
#include "farm_fixture.h"

namespace {

using farm_test::Farm;

TEST(CropKinds, EveryCropHasTheKindTheCatalogueNamesAndItsPlantsKnowTheirCrop) {
  Farm f;
  for (const game::CropInfo& c : game::crops()) {
    SCOPED_TRACE(c.kind);
    const eng::KindInfo* k = game::crop_kind(c.id);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->name, c.kind);
    EXPECT_TRUE(k->is_a(game::oFood::static_kind()));
    EXPECT_EQ(game::crop_of_kind(*k), c.id);
    // A plant made for the crop is of that kind, sells as that crop and wears its picture.
    game::oFood* p = game::create_plant(f.w(), c.id, 96, 288);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(&p->kind(), k);
    EXPECT_EQ(p->i, c.id);
    EXPECT_EQ(p->sprite, f.w().assets().sprite(c.picture));
    p->destroy();
  }
}

TEST(CropKinds, NumbersThatNameNoCropAndTheBarePlantHaveNone) {
  Farm f;
  for (game::CropId c : {0, -1, game::kCrops + 1}) {
    EXPECT_EQ(game::crop_kind(c), nullptr) << c;
    EXPECT_EQ(game::create_plant(f.w(), c, 96, 288), nullptr) << c;
  }
  EXPECT_EQ(game::crop_of_kind(game::oFood::static_kind()), 0);
  const auto& bare = f.w().create<game::oFood>(96, 288);
  EXPECT_EQ(bare.i, 0);
  EXPECT_EQ(bare.sprite, 0);
}

}  // namespace
