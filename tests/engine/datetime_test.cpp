/*
 * Checks the conversions between calendar dates and a date-time held as a double, whose whole part
 * counts days and whose fraction is the time of day. Fixed day numbers pin the scale first, then a
 * sweep over 301 years compares the conversions with a calendar worked out in the test itself. The
 * remaining tests cover parts that roll over, values outside the supported range, differences in
 * seconds and the system clock. The tests share no state, so they can run in any order.
 */
#include "engine/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

TEST(DateTime, DaysSinceTheEpochDay) {
  struct Case {
    int y, m, d;
    double days;
  };
  // Day 2 is 1 January 1900, and 1900 has no 29 February, so 1 March is 2 + 31 + 28 = 61.
  const Case cases[] = {
      {1900, 1, 1, 2},
      {1900, 3, 1, 61},     {1970, 1, 1, 25569}, {2000, 1, 1, 36526},
      {2024, 2, 29, 45351}, {2100, 3, 1, 73110}, {2200, 12, 31, 109939},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    EXPECT_EQ(eng::make_datetime(c.y, c.m, c.d), c.days);
    const eng::CivilDate back = eng::civil_date(c.days);
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
  }
}

TEST(DateTime, TimeOfDayIsTheFraction) {
  EXPECT_EQ(eng::make_datetime(2024, 1, 1, 12), 45292.5);
  EXPECT_EQ(eng::make_datetime(2024, 1, 1, 6, 0, 0), 45292.25);
  // 90 / 86400 has no exact binary form, unlike the halves and quarters above, so this comparison
  // allows for rounding.
  EXPECT_DOUBLE_EQ(eng::make_datetime(2024, 1, 1, 0, 1, 30), 45292 + 90 / 86400.0);
  // The last moment of a day still belongs to it.
  const double late = eng::make_datetime(2023, 12, 31, 23, 59, 59.9);
  EXPECT_EQ(eng::civil_date(late).day, 31);
  EXPECT_EQ(eng::day_of_year(late), 365);
}

TEST(DateTime, DayOfYear) {
  struct Case {
    int y, m, d, doy;
  };
  const Case cases[] = {
      {2023, 1, 1, 1},     {2023, 3, 1, 60},    {2023, 12, 31, 365}, {2024, 2, 29, 60},
      {2024, 3, 1, 61},    {2024, 12, 31, 366}, {1900, 3, 1, 60},    {1900, 12, 31, 365},
      {2000, 12, 31, 366}, {2100, 12, 31, 365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    // The 15:30 must not change the result: only the whole day counts.
    EXPECT_EQ(eng::day_of_year(eng::make_datetime(c.y, c.m, c.d, 15, 30)), c.doy);
  }
}

TEST(DateTime, EveryDayRoundTripsFrom1900To2200) {
  // The day before the sweep starts, so that the first pass also has a predecessor to be one more
  // than.
  double prev = eng::make_datetime(1899, 12, 31);
  for (int y = 1900; y <= 2200; ++y) {
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int len[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int doy = 0;
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= len[m - 1]; ++d) {
        const double dt = eng::make_datetime(y, m, d, 8);
        // The 8:00 fraction is floored away, leaving consecutive day numbers. An ASSERT stops at
        // the first bad date, as one slip would otherwise be reported for thousands of later days.
        ASSERT_EQ(std::floor(dt), std::floor(prev) + 1) << y << "-" << m << "-" << d;
        const eng::CivilDate c = eng::civil_date(dt);
        ASSERT_TRUE(c.year == y && c.month == m && c.day == d) << y << "-" << m << "-" << d;
        ASSERT_EQ(eng::day_of_year(dt), ++doy);
        prev = dt;
      }
    }
  }
}

TEST(DateTime, OutOfRangePartsRollOver) {
  EXPECT_EQ(eng::make_datetime(2023, 13, 1), eng::make_datetime(2024, 1, 1));
  EXPECT_EQ(eng::make_datetime(2024, 0, 1), eng::make_datetime(2023, 12, 1));
  // Day 0 is the day before the 1st, which is 29 February in a leap year.
  EXPECT_EQ(eng::make_datetime(2024, 3, 0), eng::make_datetime(2024, 2, 29));
  EXPECT_EQ(eng::make_datetime(2024, 1, 1, 24), eng::make_datetime(2024, 1, 2));
}

TEST(DateTime, TheEpochDayItselfIsCountedFrom) {
  // Making a date-time does not clamp: these two days give 0 and 1, though reading them back gives
  // 1 January 1900.
  EXPECT_EQ(eng::make_datetime(1899, 12, 30), 0);
  EXPECT_EQ(eng::make_datetime(1899, 12, 31), 1);
}

// Outside the years 1900 to 9999 a date-time counts as the nearest end of the range, so no
// value, however wild, overflows the day arithmetic.
TEST(DateTime, DateTimesOutsideTheRangeTakeItsNearestEnd) {
  const double last = eng::make_datetime(9999, 12, 31, 23, 59, 59);
  EXPECT_EQ(eng::kLatestDateTime, last);
  EXPECT_EQ(eng::kEarliestDateTime, eng::make_datetime(1900, 1, 1));
  struct Case {
    double dt;
    int year, month, day, doy;
  } const cases[] = {
      {-0.25, 1900, 1, 1, 1},
      {0, 1900, 1, 1, 1},
      {-1e300, 1900, 1, 1, 1},
      {std::nan(""), 1900, 1, 1, 1},
      {-INFINITY, 1900, 1, 1, 1},
      {1e19, 9999, 12, 31, 365},
      {1e300, 9999, 12, 31, 365},
      {INFINITY, 9999, 12, 31, 365},
      {last, 9999, 12, 31, 365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    const eng::CivilDate d = eng::civil_date(c.dt);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(eng::day_of_year(c.dt), c.doy);
    EXPECT_TRUE(std::isfinite(eng::seconds_between(c.dt, 45000)));
  }
  // Both arguments are clamped before subtracting, and the earliest date-time is 2, hence the - 2.
  // The result is positive when the second argument is the later.
  EXPECT_EQ(eng::seconds_between(-1e300, 1e300), (eng::kLatestDateTime - 2) * 86400);
  EXPECT_TRUE(eng::datetime_in_range(45000));
  EXPECT_FALSE(eng::datetime_in_range(1.5));
  // 2958466 is midnight just after 31 December 9999, the first whole day past the range.
  EXPECT_FALSE(eng::datetime_in_range(2958466));
}

TEST(DateTime, SecondsBetween) {
  const double a = eng::make_datetime(2024, 2, 28, 23, 0);
  EXPECT_NEAR(eng::seconds_between(a, eng::make_datetime(2024, 2, 29, 0, 30)), 5400, 1e-4);
  // Two days, not one, because 2024 has a 29 February.
  EXPECT_NEAR(eng::seconds_between(a, eng::make_datetime(2024, 3, 1, 23, 0)), 2 * 86400, 1e-4);
  EXPECT_NEAR(eng::seconds_between(eng::make_datetime(2024, 3, 1, 23, 0), a), -2 * 86400, 1e-4);
  EXPECT_EQ(eng::seconds_between(a, a), 0);
  // One second stays visible in a date-time a few centuries out.
  const double far = eng::make_datetime(2199, 6, 1, 10, 0, 0);
  // Near day 109000 neighbouring doubles are about a microsecond apart, well inside the tolerance.
  EXPECT_NEAR(eng::seconds_between(far, eng::make_datetime(2199, 6, 1, 10, 0, 1)), 1, 1e-4);
}

TEST(DateTime, SystemNowIsTheLocalDate) {
  const time_t before = std::time(nullptr);
  const double now = eng::system_now();
  const time_t after = std::time(nullptr);
  tm a{}, b{};
  // Each call fills its own tm; the shared buffer of plain localtime would let the second result
  // overwrite the first.
  localtime_r(&before, &a);
  localtime_r(&after, &b);
  const double lo =
      eng::make_datetime(a.tm_year + 1900, a.tm_mon + 1, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec);
  // std::time drops the fraction of a second, so the upper bound is one second later. A tm_sec of
  // 59 becomes 60, which make_datetime carries into the next minute.
  const double hi = eng::make_datetime(b.tm_year + 1900, b.tm_mon + 1, b.tm_mday, b.tm_hour,
                                       b.tm_min, b.tm_sec + 1);
  // A millisecond of slack for rounding in day units (a day is 86400 seconds).
  EXPECT_GE(now, lo - 1e-3 / 86400);
  EXPECT_LE(now, hi + 1e-3 / 86400);
}

}  // namespace
