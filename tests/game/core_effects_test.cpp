// The dimming overlay, the effects, the grass tufts and the cloud shadows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/core/display.h"
#include "game/core/effects.h"
#include "game/core/util.h"
#include "game/core_fixture.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/ui/tutorial.h"

namespace {

using core_test::Farm;

// The overlay test needs a tutorial that exists for as long as it chooses, so this kind derives
// from oTutorial but drops what would let it end by itself. It goes only when the test destroys
// it.
class StayingTutorial : public game::oTutorial {
  ENG_KIND(StayingTutorial, game::oTutorial)
 public:
  // Laid over a loaded farm: it must not leave for the plants it finds there.
  void on_create() override {
    // The base runs first so that the call on timer 0 below has the last word over whatever
    // oTutorial sets there.
    oTutorial::on_create();
    set_timer(0, 0);
  }
  // Being empty, this replaces the base step, so none of oTutorial's per-frame logic runs for this
  // object.
  void on_step() override {}
};

// The result of first() is dereferenced unchecked, so the farm must already hold an oBlackPixel.
// The reference must not outlive the Farm.
game::oBlackPixel& overlay(Farm& f) { return *f.w().first<game::oBlackPixel>(); }

TEST(Overlay, AFadeRunsToItsEndBeforeAnsweringAChange) {
  Farm f;
  game::oBlackPixel& o = overlay(f);
  EXPECT_EQ(o.image_alpha, 0);
  o.shade = 1;
  f.g.frames(5);
  EXPECT_GT(o.image_alpha, 0);
  o.shade = 0;  // turned off again well within the fade
  // The highest alpha is kept because the overlay may already be on its way back when the loop
  // ends. With the 5 frames above, the 16 here make 21 since shade was set, the same span the
  // tutorial test allows for reaching kDark.
  double peak = 0;
  for (int i = 0; i < 16; ++i) {
    f.g.frames(1);
    peak = std::max(peak, o.image_alpha);
  }
  EXPECT_EQ(peak, game::oBlackPixel::kDark);  // it went all the way in first
  f.g.frames(25);
  EXPECT_EQ(o.image_alpha, 0);
  f.g.frames(5);
  EXPECT_EQ(o.image_alpha, 0);  // and rests there
}

TEST(Overlay, TheTutorialHoldsItClearUntilItEnds) {
  Farm f;
  game::oBlackPixel& o = overlay(f);
  auto& t = f.w().create<StayingTutorial>(0, 0);
  o.shade = 1;
  // Longer than the 21 frames a full fade is given below, so an alpha of 0 means the overlay is
  // held back and not merely slow.
  f.g.frames(30);
  EXPECT_EQ(o.image_alpha, 0);
  // The shade has stayed 1 all along, so the fade must start from the tutorial's going alone,
  // without shade being set again.
  t.destroy();
  f.g.frames(21);
  EXPECT_EQ(o.image_alpha, game::oBlackPixel::kDark);
}

TEST(Effects, EachPlaysItsStripOnceWithItsLooks) {
  struct Case {
    const char* kind;
    double speed, alpha, xscale, yscale;
    // When true, the horizontal scale may have either sign and only its size is checked; when
    // false, it must also be positive.
    bool mirrored;
  } cases[] = {
      {"oCreateparticle", 0.5, 0.3, 1, 1, true},
      {"o_merge_particle", 0.4, 1, 1, 1, false},
      {"oDust", 0.5, 0.75, 1, 1, true},
      {"oPoof", 0.5, 0.8, 0.75, 0.75, true},
      {"oSparkle", 0.4, 1, 1, 1, false},
      {"oSparkle2", 0.5, 1, 1, 1, false},
      {"oSparkle1", 0.5, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    Farm f;
    eng::Entity* e = f.w().create(*eng::find_kind(c.kind), 400, 200);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->kind().is_a(game::oParticle::static_kind())) << c.kind;
    // The id is taken while the entity lives, because e must not be followed once the effect has
    // gone; looking the id up then gives null.
    const eng::EntityId id = e->id();
    EXPECT_EQ(e->image_speed, c.speed) << c.kind;
    EXPECT_EQ(e->image_alpha, c.alpha) << c.kind;
    EXPECT_EQ(std::abs(e->image_xscale), c.xscale) << c.kind;
    if (!c.mirrored) {
      EXPECT_GT(e->image_xscale, 0) << c.kind;
    }
    EXPECT_EQ(e->image_yscale, c.yscale) << c.kind;
    ASSERT_NE(e->picture(), nullptr) << c.kind;
    // The strip advances by speed each frame, so 5 pictures at 0.4 last ceil(12.5) = 13 frames.
    // The small subtraction keeps a quotient that rounding left just above a whole number from
    // being raised to the next one.
    const int lifetime = int(std::ceil(e->frame_count() / c.speed - 1e-9));
    f.g.frames(lifetime - 1);
    EXPECT_NE(f.w().get(id), nullptr) << c.kind;
    // This reaches lifetime + 1, which leaves one frame of slack for the removal after the strip
    // ends.
    f.g.frames(2);
    EXPECT_EQ(f.w().get(id), nullptr) << c.kind;
  }
}

TEST(Effects, MirroringIsRandomAndTheSparkleScatters) {
  Farm f;
  int left = 0;
  // A fixed direction would count 0 or 40 here. The limits below accept 6 to 34, wide enough that
  // a fair random choice practically never falls outside them.
  for (int i = 0; i < 40; ++i) {
    left += f.w().create<game::oDust>(100, 100).image_xscale < 0;
    auto& s = f.w().create<game::oSparkle>(300, 200);
    // No frame has run since the creation, so the scatter of up to 8 units each way must already
    // be applied when create returns.
    EXPECT_LE(std::abs(s.x - 300), 8);
    EXPECT_LE(std::abs(s.y - 200), 8);
  }
  EXPECT_GT(left, 5);
  EXPECT_LT(left, 35);
}

TEST(Effects, CreationPuffLiesJustInFrontOfThePlotAtItsHeight) {
  Farm f;
  auto& p = f.w().create<game::oCreateparticle>(672, 192);
  // The depth is 9 minus y: -183 here, and -215 once y is 224. The second check, a frame after the
  // move, shows that it follows y and is not fixed at creation.
  EXPECT_EQ(p.depth, 9 - 192);
  p.y = 224;
  const eng::EntityId id = p.id();
  f.g.frames(1);
  ASSERT_NE(f.w().get(id), nullptr);  // its strip lasts longer than a frame
  EXPECT_EQ(p.depth, 9 - 224);
}

TEST(Effects, LeafTurnsDriftsAndGoesThirtyFramesLater) {
  Farm f;
  for (int i = 0; i < 5; ++i) {
    auto& l = f.w().create<game::oLeafparticle>(400, 200);
    EXPECT_EQ(l.image_speed, 0);
    EXPECT_EQ(l.image_alpha, 0.7);
    EXPECT_GE(l.image_angle, 0);
    EXPECT_LT(l.image_angle, 360);
  }
  f.g.frames(29);
  // The leaves are read as farmsim lists them, so no reference from the creation loop is kept past
  // a leaf's life.
  auto leaves = f.g.entities("oLeafparticle");
  ASSERT_EQ(leaves.size(), 5u);
  for (auto& l : leaves) {
    EXPECT_GT(l["image_alpha"].get<double>(), 0);
    EXPECT_LE(std::abs(l["x"].get<double>() - 400), 20);
    EXPECT_LE(std::abs(l["y"].get<double>() - 200), 20);
  }
  f.g.frames(1);
  EXPECT_TRUE(f.g.entities("oLeafparticle").empty());
}

TEST(Grass, TuftsGiveWayToPlotsAndPlantsOnly) {
  struct Case {
    const char* kind;
    bool removes;
  } cases[] = {{"oSoilempty", true}, {"oSoil", true}, {"oTomato", true}, {"oDust", false}};
  for (const Case& c : cases) {
    Farm f;
    auto& tuft = f.w().create<game::oGrass>(100, 300);
    EXPECT_EQ(tuft.image_speed, 0);
    EXPECT_TRUE(tuft.image_xscale == 1 || tuft.image_xscale == -1);
    const eng::EntityId id = tuft.id();
    // An empty box could touch nothing, and the oDust case would then pass without testing
    // anything. The newcomer's box is checked for the same reason.
    ASSERT_FALSE(tuft.bbox().empty());
    f.g.frames(2);
    ASSERT_NE(f.w().get(id), nullptr) << "nothing touches it yet";
    eng::Entity* other = f.w().create(*eng::find_kind(c.kind), 96, 290);
    ASSERT_FALSE(other->bbox().empty()) << c.kind;
    // Stopping the animation keeps the newcomer, the short-lived dust above all, from playing on
    // during the frame in which the tuft decides.
    other->image_speed = 0;
    f.g.frames(1);
    EXPECT_EQ(f.w().get(id) == nullptr, c.removes) << c.kind;
  }
}

TEST(Grass, FieldTuftsAreLaidOutTheSameEachTimeAndAvoidThePlots) {
  Farm a, b;
  auto ta = a.g.entities("oGrass"), tb = b.g.entities("oGrass");
  ASSERT_FALSE(ta.empty());
  ASSERT_EQ(ta.size(), tb.size());
  // Tufts are compared index by index, so the order of creation must repeat as well as the places.
  for (size_t i = 0; i < ta.size(); ++i) {
    EXPECT_EQ(ta[i]["x"], tb[i]["x"]);
    EXPECT_EQ(ta[i]["y"], tb[i]["y"]);
    EXPECT_GE(ta[i]["y"].get<double>(), 128);  // on the field
  }
  for (auto& p : a.w().all<game::oSoil>())
    for (auto& t : a.w().all<game::oGrass>()) EXPECT_FALSE(p.bbox().overlaps(t.bbox()));
}

TEST(Clouds, DriftAndComeRoundAgain) {
  Farm f;
  auto* c = f.w().first<game::oClouds>();
  ASSERT_NE(c, nullptr);
  const double x0 = c->x;
  f.g.frames(10);
  EXPECT_NEAR(c->x, x0 + 10 * c->hspeed, 1e-9);
  c->x = f.w().room_width() + 1000;
  f.g.frames(1);
  EXPECT_LT(c->x, 0);
}

// Pixels of the current frame.
const eng::Image& draw(Farm& f) {
  f.w().draw();
  return f.w().canvas().framebuffer();
}

TEST(Clouds, ShadowIsAnEvenDarkeningEvenWhereCloudsOverlapAndSurvivesALostLayer) {
  Farm f;
  eng::World& w = f.w();
  auto clouds = w.all<game::oClouds>().to_vector();
  ASSERT_GE(clouds.size(), 2u);
  ASSERT_NE(clouds[0]->picture(), nullptr);
  // The intro covers the farm while it fades, which would hide or distort the shadow in the pixels
  // compared below.
  for (auto& i : w.all<game::oIntro>()) i.destroy();
  f.g.frames(1);
  for (auto* c : clouds) {
    c->hspeed = 0;
    c->x = -5000;  // out of the way
  }
  const eng::ViewRect v = w.view();
  // This copies the frame, since draw returns a reference into the canvas, which is drawn again
  // below. No game frame runs between the two draws, so the clouds account for the pixels that
  // differ.
  const eng::Image before = draw(f);
  // Two clouds over the same spot.
  for (int i = 0; i < 2; ++i) {
    clouds[size_t(i)]->x = v.x + v.w / 2;
    clouds[size_t(i)]->y = v.y + 250;
    clouds[size_t(i)]->image_angle = 0;
  }
  w.canvas().lose_layers();  // as in the background
  const eng::Image one_layer_lost = draw(f);
  int darker = 0;
  for (size_t i = 0; i < before.px.size(); ++i) {
    const eng::Rgba a = before.px[i], b = one_layer_lost.px[i];
    if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
    ++darker;
    // 15 % darker, whether one cloud or two lie over the pixel.
    EXPECT_NEAR(b.g, a.g * 0.85, 2.5) << i;
  }
  // Unchanged pixels are skipped above, so without this a shadow that was not drawn at all would
  // pass.
  EXPECT_GT(darker, 50);
}

}  // namespace
