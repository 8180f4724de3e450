#include "engine/datetime.h"

#include <sys/time.h>

#include <cmath>
#include <cstdint>
#include <ctime>

namespace eng {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// 1970-01-01 counted from 1899-12-30.
constexpr int64_t kUnixEpochDay = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return CivilDate{int(y + (m <= 2)), int(m), int(d)};
}

int64_t day_number(double dt) {
  return int64_t(std::floor(clamp_datetime(dt)));
}

}  // namespace

double make_datetime(int year, int month, int day, int hour, int minute, double second) {
  // Months outside 1..12 roll into neighbouring years, and days past the month's end into
  // the next months, so callers may add to any part.
  int64_t y = year, m = int64_t(month) - 1;
  y += m >= 0 ? m / 12 : (m - 11) / 12;
  m -= (m >= 0 ? m / 12 : (m - 11) / 12) * 12;
  const int64_t days = days_from_civil(y, m + 1, 1) + (int64_t(day) - 1) + kUnixEpochDay;
  return double(days) + (double(hour) * 3600.0 + double(minute) * 60.0 + second) / kSecondsPerDay;
}

double clamp_datetime(double dt) {
  if (!(dt >= kEarliestDateTime)) return kEarliestDateTime;
  return dt > kLatestDateTime ? kLatestDateTime : dt;
}

double seconds_between(double a, double b) {
  return (clamp_datetime(b) - clamp_datetime(a)) * kSecondsPerDay;
}

// The calendar day of a date-time is the whole part rounded down.
CivilDate civil_date(double dt) {
  return civil_from_days(day_number(dt) - kUnixEpochDay);
}

int day_of_year(double dt) {
  const int64_t day = day_number(dt) - kUnixEpochDay;
  const CivilDate c = civil_from_days(day);
  return int(day - days_from_civil(c.year, 1, 1) + 1);
}

double system_now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  const time_t secs = tv.tv_sec;
  tm local{};
  if (!localtime_r(&secs, &local)) gmtime_r(&secs, &local);
  return make_datetime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, double(local.tm_sec) + double(tv.tv_usec) / 1e6);
}

}  // namespace eng
