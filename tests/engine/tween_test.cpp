/*
 * Checks the easing curves and the animations that move a double along them. Each curve is
 * compared with a separately written formula, and its ends are compared exactly. A started tween
 * holds a pointer to its field and an owner; advance() is called once per frame, asks whether the
 * owner is alive and writes the next value, which run() records. Handles serve to query, cancel or
 * finish a tween. The field must live as long as its owner is reported alive.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using eng::Ease;
using eng::TweenMode;
using eng::Tweens;

// Reference curves in Penner's original (t, b, c, d) form, with b = 0, c = 1, d = 1.
constexpr double kPi = 3.14159265358979323846;

// Four arcs of one parabola. 7.5625 is 2.75 squared, so the first arc reaches 1 at t = 1 / 2.75;
// the later arcs are centred on their shift and lifted so that they touch 1 at both borders, such
// as 0.25 + 0.75 for the second.
double ref_out_bounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + .75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + .9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + .984375;
}

// ref holds only from 0 to 1: some circular ones would take the root of a negative number beyond
// that. Tests outside the range compare with the end values instead.
struct Curve {
  const char* name;
  Ease ease;
  std::function<double(double)> ref;
};

std::vector<Curve> curves() {
  return {
      {"Linear", Ease::Linear, [](double t) { return t; }},
      {"InQuad", Ease::InQuad, [](double t) { return t * t; }},
      {"OutQuad", Ease::OutQuad, [](double t) { return -t * (t - 2); }},
      {"InOutQuad", Ease::InOutQuad,
       [](double t) {
         // Doubling makes each half a full leg of its own: t = 0.25 becomes 0.5 and gives 0.5 *
         // 0.25 = 0.125.
         t *= 2;
         if (t < 1) return 0.5 * t * t;
         t -= 1;
         return -0.5 * (t * (t - 2) - 1);
       }},
      {"InCubic", Ease::InCubic, [](double t) { return t * t * t; }},
      {"OutCubic", Ease::OutCubic,
       [](double t) {
         t -= 1;
         return t * t * t + 1;
       }},
      {"InOutCubic", Ease::InOutCubic,
       [](double t) {
         t *= 2;
         if (t < 1) return 0.5 * t * t * t;
         // Shifts the second half to the range -1 to 0, so the cube climbs to 0 at the end: t =
         // 0.75 becomes -0.5 and gives 0.5 * (-0.125 + 2) = 0.9375.
         t -= 2;
         return 0.5 * (t * t * t + 2);
       }},
      {"InQuart", Ease::InQuart, [](double t) { return t * t * t * t; }},
      {"OutQuart", Ease::OutQuart,
       [](double t) {
         t -= 1;
         return -(t * t * t * t - 1);
       }},
      {"InOutQuart", Ease::InOutQuart,
       [](double t) {
         t *= 2;
         if (t < 1) return 0.5 * t * t * t * t;
         t -= 2;
         return -0.5 * (t * t * t * t - 2);
       }},
      {"InQuint", Ease::InQuint, [](double t) { return t * t * t * t * t; }},
      {"OutQuint", Ease::OutQuint,
       [](double t) {
         t -= 1;
         return t * t * t * t * t + 1;
       }},
      {"InOutQuint", Ease::InOutQuint,
       [](double t) {
         t *= 2;
         if (t < 1) return 0.5 * t * t * t * t * t;
         t -= 2;
         return 0.5 * (t * t * t * t * t + 2);
       }},
      {"InSine", Ease::InSine, [](double t) { return -std::cos(t * (kPi / 2)) + 1; }},
      {"OutSine", Ease::OutSine, [](double t) { return std::sin(t * (kPi / 2)); }},
      {"InOutSine", Ease::InOutSine, [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }},
      {"InCirc", Ease::InCirc, [](double t) { return -(std::sqrt(1 - t * t) - 1); }},
      {"OutCirc", Ease::OutCirc,
       [](double t) {
         t -= 1;
         return std::sqrt(1 - t * t);
       }},
      {"InOutCirc", Ease::InOutCirc,
       [](double t) {
         t *= 2;
         if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
         t -= 2;
         return 0.5 * (std::sqrt(1 - t * t) + 1);
       }},
      {"InExpo", Ease::InExpo, [](double t) { return t == 0 ? 0.0 : std::pow(2, 10 * (t - 1)); }},
      {"OutExpo", Ease::OutExpo, [](double t) { return t == 1 ? 1.0 : -std::pow(2, -10 * t) + 1; }},
      {"InOutExpo", Ease::InOutExpo,
       [](double t) {
         // The exponential does not reach its ends by itself, a small remainder being left at
         // both, so they are set by hand.
         if (t == 0) return 0.0;
         if (t == 1) return 1.0;
         t *= 2;
         if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
         t -= 1;
         return 0.5 * (-std::pow(2, -10 * t) + 2);
       }},
      {"InElastic", Ease::InElastic,
       [](double t) {
         if (t == 0) return 0.0;
         if (t == 1) return 1.0;
         // p is the length of one swing and s a quarter of it, as asin(1) is pi / 2: 0.3 gives
         // 0.075.
         const double p = 0.3, s = p / (2 * kPi) * std::asin(1.0);
         t -= 1;
         return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
       }},
      {"OutElastic", Ease::OutElastic,
       [](double t) {
         if (t == 0) return 0.0;
         if (t == 1) return 1.0;
         const double p = 0.3, s = p / (2 * kPi) * std::asin(1.0);
         return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
       }},
      {"InOutElastic", Ease::InOutElastic,
       [](double t) {
         if (t == 0) return 0.0;
         if (t == 1) return 1.0;
         t *= 2;
         const double p = 0.3 * 1.5, s = p / (2 * kPi) * std::asin(1.0);
         if (t < 1) {
           t -= 1;
           return -0.5 * (std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
         }
         t -= 1;
         return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5 + 1;
       }},
      {"InBack", Ease::InBack,
       [](double t) {
         // s sets the overshoot: the value stays below 0 until t passes s / (s + 1), about 0.63.
         const double s = 1.70158;
         return t * t * ((s + 1) * t - s);
       }},
      {"OutBack", Ease::OutBack,
       [](double t) {
         const double s = 1.70158;
         t -= 1;
         return t * t * ((s + 1) * t + s) + 1;
       }},
      {"InOutBack", Ease::InOutBack,
       [](double t) {
         const double s = 1.70158 * 1.525;
         t *= 2;
         if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
         t -= 2;
         return 0.5 * (t * t * ((s + 1) * t + s) + 2);
       }},
      {"InBounce", Ease::InBounce, [](double t) { return 1 - ref_out_bounce(1 - t); }},
      {"OutBounce", Ease::OutBounce, [](double t) { return ref_out_bounce(t); }},
      {"InOutBounce", Ease::InOutBounce,
       [](double t) {
         // The first half is the bounce mirrored in time and value and squeezed to half size, the
         // second the plain one raised by 0.5; both meet at 0.5.
         if (t < 0.5) return (1 - ref_out_bounce(1 - 2 * t)) * 0.5;
         return ref_out_bounce(2 * t - 1) * 0.5 + 0.5;
       }},
  };
}

TEST(Ease, EveryCurveMatchesItsReference) {
  const std::vector<Curve> all = curves();
  // One entry per curve of the enumeration, so a new curve cannot go untested.
  std::set<int> seen;
  for (const Curve& c : all) seen.insert(int(c.ease));
  // Counts on the enumeration running from 0 without gaps, with InOutBounce last.
  EXPECT_EQ(seen.size(), size_t(int(Ease::InOutBounce) + 1));

  const double points[] = {0.05, 0.1, 0.2, 0.25, 1 / 3.0, 0.4, 0.5, 0.6, 0.7, 0.75, 0.9, 0.99};
  for (const Curve& c : all) {
    SCOPED_TRACE(c.name);
    // The ends must match exactly, while points between may differ by rounding.
    EXPECT_EQ(eng::ease(c.ease, 0.0), 0.0);
    EXPECT_EQ(eng::ease(c.ease, 1.0), 1.0);
    for (double t : points) EXPECT_NEAR(eng::ease(c.ease, t), c.ref(t), 1e-12) << "t=" << t;
  }
}

TEST(Ease, HoldsTheEndsOutsideTheUnitRange) {
  for (const Curve& c : curves()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::ease(c.ease, -0.5), 0.0);
    EXPECT_EQ(eng::ease(c.ease, 1.5), 1.0);
  }
}

TEST(Ease, OvershootingCurvesLeaveTheUnitRange) {
  EXPECT_LT(eng::ease(Ease::InBack, 0.2), 0.0);
  EXPECT_GT(eng::ease(Ease::OutBack, 0.8), 1.0);
  // At 0.1 the decay is 2 to the -1 and the sine of 30 degrees is 0.5, so the curve stands at 1 +
  // 0.25.
  EXPECT_GT(eng::ease(Ease::OutElastic, 0.1), 1.0);
  EXPECT_LT(eng::ease(Ease::InElastic, 0.9), 0.0);
}

// Runs `frames` advances with every owner alive and records the field after each.
std::vector<double> run(Tweens& tw, const double& field, int frames) {
  std::vector<double> out;
  for (int i = 0; i < frames; ++i) {
    tw.advance([](eng::EntityId) { return true; });
    // field is a reference to the animated variable, so this reads what the tween has just written
    // through its pointer.
    out.push_back(field);
  }
  return out;
}

TEST(Tweens, ModesRunFrameByFrame) {
  struct Case {
    const char* name;
    TweenMode mode;
    int frames;
    std::vector<double> expect;
    bool running_after;
  };
  const Case cases[] = {
      {"once", TweenMode::Once, 6, {2, 4, 6, 8, 8, 8}, false},
      {"there and back", TweenMode::ThereAndBack, 10, {2, 4, 6, 8, 6, 4, 2, 0, 0, 0}, false},
      {"forever", TweenMode::Forever, 12, {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tweens tw;
    // A value outside the tween's range, so the write made by start() shows.
    double x = 99;
    const eng::TweenId id = tw.start(1, &x, 0, 8, 4, Ease::Linear, c.mode);
    EXPECT_EQ(x, 0) << "the field takes `from` at once";
    EXPECT_TRUE(tw.running(id));
    // From 0 to 8 in 4 frames is 2 per advance. Going back takes another 4, so Forever is at 0
    // after 8 frames and starts again.
    EXPECT_EQ(run(tw, x, c.frames), c.expect);
    EXPECT_EQ(tw.running(id), c.running_after);
  }
}

TEST(Tweens, ReturnLegRunsTheCurveBackwards) {
  Tweens tw;
  double x = 0;
  tw.start(1, &x, 10, 20, 4, Ease::InQuad, TweenMode::ThereAndBack);
  const std::vector<double> got = run(tw, x, 8);
  const double q[] = {0.0625, 0.25, 0.5625};
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(got[k], 10 + 10 * q[k]);
    // got[3] is the turning point, so the values at 2, 1, 0 are met again at 4, 5, 6.
    EXPECT_DOUBLE_EQ(got[6 - k], got[k]) << "back frame mirrors the way out";
  }
  EXPECT_EQ(got[3], 20);
  EXPECT_EQ(got[7], 10);
}

TEST(Tweens, LegsEndExactlyOnTheirValues) {
  // 0.1 + (0.3 - 0.1) * 1 is not 0.3 in binary; the end must still be exact.
  Tweens tw;
  double x = 0;
  tw.start(1, &x, 0.1, 0.3, 3, Ease::OutElastic, TweenMode::ThereAndBack);
  const std::vector<double> got = run(tw, x, 6);
  // A leg of 3 frames ends at index 2, the way back at index 5.
  EXPECT_EQ(got[2], 0.3);
  EXPECT_EQ(got[5], 0.1);
}

TEST(Tweens, EveryCurveLandsExactlyOnItsEndValues) {
  // A value computed along a curve misses its end by a rounding step (0.1 + 0.2 is not 0.3);
  // an animation's last frame must not, on every curve, every mode and awkward ends alike.
  struct Ends {
    double from, to;
    int frames;
  } ends[] = {{0, 15, 20}, {0.1, 0.3, 7}, {3, 15, 11}, {-0.7, 1e6 / 3, 45}};
  for (const Curve& c : curves())
    for (const Ends& e : ends)
      for (TweenMode mode : {TweenMode::Once, TweenMode::ThereAndBack, TweenMode::Forever}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(e.to) + " " +
                     std::to_string(int(mode)));
        Tweens tw;
        double x = 0;
        tw.start(1, &x, e.from, e.to, e.frames, c.ease, mode);
        // Twice the frames is one whole cycle: Once has long stopped on its end value, the other
        // two are back on their start.
        const std::vector<double> got = run(tw, x, 2 * e.frames);
        EXPECT_EQ(got[size_t(e.frames - 1)], e.to);
        EXPECT_EQ(got.back(), mode == TweenMode::Once ? e.to : e.from);
      }
}

TEST(Reached, AGlidedValueReachesItsTargetWithinAHairOnly) {
  // The wheel's case: 15 computed rather than set.
  const double computed = 0.1 * 150 + 4 * 1e-15;
  // Guards the test itself: if the sum rounded to 15, the first case would prove nothing.
  ASSERT_NE(computed, 15.0);
  // The default tolerance lies between 5e-7, which passes, and 2e-6, which does not. Values are
  // compared as plain numbers, so 360 does not reach 0 as an angle would.
  struct Case {
    double value, target;
    bool reached;
  } cases[] = {
      {computed, 15, true},     {15, 15, true},      {15 - 5e-7, 15, true}, {15 + 2e-6, 15, false},
      {14.99, 15, false},       {-0.0, 0, true},     {1e-7, 0, true},       {-1e-5, 0, false},
      {0.1 + 0.2, 0.3, true},   {360, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::reached(c.value, c.target), c.reached) << c.value << " " << c.target;
  EXPECT_TRUE(eng::reached(14.9, 15, 0.2));  // a rule may give its own tolerance
  // Also holds reached() to being usable in constant expressions.
  static_assert(eng::reached(1.0, 1.0 + 1e-9));
}

TEST(Tweens, DelayHoldsTheStartValue) {
  Tweens tw;
  double x = 99;
  const eng::TweenId id = tw.start(1, &x, 5, 9, 2, Ease::Linear, TweenMode::Once, 3);
  EXPECT_EQ(x, 5);
  x = 42;  // a stray write during the delay is overruled
  // Three advances of delay write 5 again, then two frames of 2 each lead to 9.
  EXPECT_EQ(run(tw, x, 5), (std::vector<double>{5, 5, 5, 7, 9}));
  EXPECT_FALSE(tw.running(id));
}

TEST(Tweens, NoFramesJumpsToTheEnd) {
  for (int frames : {0, -3}) {
    Tweens tw;
    double x = 1;
    // With no frames to run, start() writes the end value itself and keeps no tween, yet returns a
    // handle that can be asked.
    const eng::TweenId id = tw.start(1, &x, 2, 7, frames, Ease::OutBack);
    EXPECT_EQ(x, 7);
    EXPECT_FALSE(tw.running(id));
    EXPECT_EQ(tw.size(), 0u);
  }
}

TEST(Tweens, CancelKeepsTheCurrentValue) {
  Tweens tw;
  double x = 0;
  const eng::TweenId id = tw.start(1, &x, 0, 8, 4, Ease::Linear);
  run(tw, x, 2);
  tw.cancel(id);
  EXPECT_FALSE(tw.running(id));
  EXPECT_EQ(run(tw, x, 3), (std::vector<double>{4, 4, 4}));
  tw.cancel(id);  // cancelling twice, or an unknown handle, does nothing
  tw.cancel(0);
  tw.cancel(12345);
  EXPECT_FALSE(tw.running(0));
}

TEST(Tweens, FinishJumpsToTheEndOfTheMode) {
  struct Case {
    TweenMode mode;
    double end;
  };
  // Once ends on `to`; the back-and-forth modes end where a whole cycle does, on `from`.
  for (const Case c :
       {Case{TweenMode::Once, 8}, Case{TweenMode::ThereAndBack, 0}, Case{TweenMode::Forever, 0}}) {
    SCOPED_TRACE(int(c.mode));
    Tweens tw;
    double x = 0;
    const eng::TweenId id = tw.start(1, &x, 0, 8, 4, Ease::Linear, c.mode);
    // After 5 frames Once is over already, so its finish() changes nothing, while the other two
    // stand at 6 on the way back and are taken to 0.
    run(tw, x, 5);
    tw.finish(id);
    EXPECT_EQ(x, c.end);
    EXPECT_FALSE(tw.running(id));
    EXPECT_EQ(run(tw, x, 2), (std::vector<double>{c.end, c.end}));
  }
}

TEST(Tweens, FinishDuringTheDelay) {
  Tweens tw;
  double x = 0;
  // The delay of 10 is skipped along with the frames.
  const eng::TweenId id = tw.start(1, &x, 1, 3, 4, Ease::Linear, TweenMode::Once, 10);
  tw.finish(id);
  EXPECT_EQ(x, 3);
}

TEST(Tweens, AnimationsDieWithTheirOwner) {
  Tweens tw;
  double a = 0, b = 0;
  const eng::TweenId ta = tw.start(1, &a, 0, 10, 10, Ease::Linear);
  const eng::TweenId tb = tw.start(2, &b, 0, 10, 10, Ease::Linear);
  tw.advance([](eng::EntityId) { return true; });
  // Owner 1 is gone: its field is not touched again (it may be freed memory by now).
  a = -1;
  // The owner check must come before the write. b has had 1 + 3 advances at 1 each, hence 4.
  for (int i = 0; i < 3; ++i) tw.advance([](eng::EntityId id) { return id != 1; });
  EXPECT_EQ(a, -1);
  EXPECT_FALSE(tw.running(ta));
  EXPECT_TRUE(tw.running(tb));
  EXPECT_EQ(b, 4);
  EXPECT_EQ(tw.size(), 1u);
}

TEST(Tweens, FieldsAndOwnersAreTrackedTogether) {
  Tweens tw;
  double x = 0, y = 0, z = 0;
  const eng::TweenId first = tw.start(1, &x, 0, 10, 10, Ease::Linear);
  // A second animation of the same field leaves the first running; the later one writes last.
  const eng::TweenId second = tw.start(1, &x, 100, 200, 10, Ease::Linear);
  tw.start(1, &y, 0, 1, 10, Ease::Linear);
  tw.start(2, &z, 0, 1, 10, Ease::Linear);
  EXPECT_TRUE(tw.running(first));
  EXPECT_TRUE(tw.running(second));
  run(tw, x, 1);
  // Both tweens write on this advance, 1 and then 110, in the order they were started.
  EXPECT_EQ(x, 110);

  // x is listed once although two tweens run on it.
  EXPECT_EQ(tw.fields_of(1), (std::vector<const double*>{&x, &y}));
  EXPECT_EQ(tw.fields_of(2), (std::vector<const double*>{&z}));
  EXPECT_TRUE(tw.fields_of(3).empty());

  EXPECT_TRUE(tw.field_running(&x));
  // Works by field and not by handle, so both tweens on x end together.
  tw.cancel_field(&x);
  EXPECT_FALSE(tw.field_running(&x));
  EXPECT_FALSE(tw.running(first));
  EXPECT_FALSE(tw.running(second));
  EXPECT_TRUE(tw.field_running(&y));

  tw.cancel_owner(1);
  EXPECT_FALSE(tw.field_running(&y));
  EXPECT_TRUE(tw.field_running(&z));
  EXPECT_EQ(tw.size(), 1u);
}

TEST(Tweens, HandlesAreNeverReused) {
  Tweens tw;
  double x = 0;
  const eng::TweenId a = tw.start(1, &x, 0, 1, 1, Ease::Linear);
  // Ends the first tween before the second starts. If its handle were given out again, code still
  // holding the old one would act on the new tween.
  run(tw, x, 1);
  const eng::TweenId b = tw.start(1, &x, 0, 1, 5, Ease::Linear);
  EXPECT_NE(a, b);
  EXPECT_NE(a, 0u);
  EXPECT_FALSE(tw.running(a));
  EXPECT_TRUE(tw.running(b));
}

}  // namespace
