/*
 * Pins down what the engine's seeded generator returns: exact 64-bit sequences for fixed seeds,
 * then the bounds and the even spread of the numbers built on them. Several tests run two
 * generators from one seed in step, so they also catch a call that uses up a different number of
 * draws. The seeds are constants, so each run sees the same numbers and the tolerances cannot fail
 * by chance from one run to the next.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Takes r by reference and moves it on by n draws, so a second call carries on where the first
// stopped.
std::vector<uint64_t> draws(eng::Random& r, int n) {
  std::vector<uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.next_u64());
  return out;
}

TEST(Random, KnownSequencesForSeeds) {
  // Worked out by an independent implementation: a changed algorithm changes every replay.
  struct Case {
    uint64_t seed;
    std::vector<uint64_t> first;
  };
  const Case cases[] = {
      {0, {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL}},
      {1, {0xb3f2af6d0fc710c5ULL, 0x853b559647364ceaULL, 0x92f89756082a4514ULL}},
      {12345, {0xbe6a36374160d49bULL, 0x214aaa0637a688c6ULL, 0xf69d16de9954d388ULL}},
  };
  for (const Case& c : cases) {
    eng::Random r(c.seed);
    EXPECT_EQ(draws(r, 3), c.first) << "seed " << c.seed;
  }
}

TEST(Random, ReseedReplays) {
  eng::Random a(77), b(78);
  const std::vector<uint64_t> first = draws(a, 50);
  EXPECT_NE(first, draws(b, 50));
  // By now a is 50 draws into its sequence, so the match below needs reseed to put back the whole
  // state.
  a.reseed(77);
  EXPECT_EQ(draws(a, 50), first);
}

TEST(Random, RealUsesTheTop53Bits) {
  eng::Random a(5), b(5);
  for (int i = 0; i < 1000; ++i) {
    // Dropping 11 of 64 bits leaves 53, which a double holds exactly, and the divisor is 2^53, so
    // exact equality can be asked for.
    const double expect = double(b.next_u64() >> 11) / 9007199254740992.0;
    const double got = a.real();
    ASSERT_EQ(got, expect);
    ASSERT_GE(got, 0.0);
    ASSERT_LT(got, 1.0);
  }
}

TEST(Random, RangesStayInBounds) {
  eng::Random r(9);
  struct Case {
    int64_t lo, hi;
  };
  const Case cases[] = {
      {0, 0},
      {3, 3},
      {0, 1},
      {-5, 5},
      {1, 6},
      {-1000000, -999990},
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
      {std::numeric_limits<int64_t>::max() - 2, std::numeric_limits<int64_t>::max()},
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min() + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
      const int64_t v = r.irange(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      low |= v == c.lo;
      high |= v == c.hi;
    }
    // Both ends are reachable whenever the range is small enough to hit them by chance.
    if (uint64_t(c.hi) - uint64_t(c.lo) < 100) {
      // The range -5..5 has 11 values, so 2000 draws miss a given end with a chance of
      // (10/11)^2000, practically zero.
      EXPECT_TRUE(low);
      EXPECT_TRUE(high);
    }
  }
  for (int i = 0; i < 1000; ++i) {
    const double v = r.range(-2.5, 4.0);
    ASSERT_GE(v, -2.5);
    ASSERT_LT(v, 4.0);
    const double w = r.real(3.0);
    ASSERT_GE(w, 0.0);
    ASSERT_LT(w, 3.0);
  }
}

TEST(Random, SwappedBoundsGiveTheSameRange) {
  eng::Random a(3), b(3);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(a.irange(10, 2), b.irange(2, 10));
}

TEST(Random, RoughlyUniform) {
  eng::Random r(2024);
  const int n = 120000, k = 6;
  int buckets[k] = {};
  for (int i = 0; i < n; ++i) ++buckets[r.irange(1, k) - 1];
  // 20000 are expected in a bucket, and 1000 either way is allowed.
  for (int b : buckets) EXPECT_NEAR(b, n / k, n / k * 0.05);

  int tenths[10] = {};
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const double v = r.real();
    sum += v;
    // real() stays below 1, so the index is at most 9.
    ++tenths[int(v * 10)];
  }
  EXPECT_NEAR(sum / n, 0.5, 0.01);
  for (int t : tenths) EXPECT_NEAR(t, n / 10, n / 10 * 0.05);

  int picks[3] = {};
  for (int i = 0; i < 30000; ++i) ++picks[r.choose({0, 1, 2})];
  for (int p : picks) EXPECT_NEAR(p, 10000, 500);
}

}  // namespace
