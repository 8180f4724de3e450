// The pictures and sounds the rules use are found in the art by the names they are listed
// under, so a misspelt name (which would silently draw or play nothing) is caught here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game_app.h"
#include "game/core/media.h"

namespace {

// Pictures the rules are ready for that the art does not paint (yet): they draw nothing.
const std::set<std::string> kNotPainted = {};

TEST(Media, EveryPictureAndSoundTheRulesUseIsInTheArt) {
  game::resolve_media(*app::shared_assets());
  const game::Pictures& p = game::pics();
  const game::Sounds& s = game::sfx();
#define PA_CHECK_PICTURE(name) EXPECT_TRUE(p.name != 0 || kNotPainted.count(#name)) << #name;
  PA_PICTURES(PA_CHECK_PICTURE)
#undef PA_CHECK_PICTURE
#define PA_CHECK_SOUND(name) EXPECT_NE(s.name, 0) << #name;
  PA_SOUNDS(PA_CHECK_SOUND)
#undef PA_CHECK_SOUND
  for (game::CropId c = 1; c <= game::kCrops; ++c)
    EXPECT_EQ(p.crop(c), app::shared_assets()->sprite(game::crop(c)->picture)) << c;
  EXPECT_EQ(p.crop(0), 0);
  EXPECT_EQ(p.crop(game::kCrops + 1), 0);
}

}  // namespace
