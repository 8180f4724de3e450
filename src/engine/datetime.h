#pragma once
// Date-times are local calendar values as days since 30 December 1899; the fraction is the time
// of day. The game only takes the current one, seconds between two, and the day of the year.
//
// Date-times are kept within the years 1900 to 9999, where every helper below is exact: a
// date-time outside (a damaged file, a clock set wildly) is taken as the nearest end of the range.

namespace eng {

// 00:00 on 1 January 1900, and the last moment of 31 December 9999.
inline constexpr double kEarliestDateTime = 2;
inline constexpr double kLatestDateTime = 2958465 + 86399.0 / 86400;
// The date-time moved into the years 1900 to 9999 (NaN to the earliest).
double clamp_datetime(double dt);
inline bool datetime_in_range(double dt) { return dt >= kEarliestDateTime && dt <= kLatestDateTime; }

// Days since 30 December 1899 for a calendar date and time.
double make_datetime(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
// Seconds from a to b (b - a), as a real number, both taken into the range first.
double seconds_between(double a, double b);
// Day of the year, 1 on 1 January.
int day_of_year(double dt);
struct CivilDate {
  int year, month, day;
};
CivilDate civil_date(double dt);
// The local date-time now, from the system clock and time zone.
double system_now();

}  // namespace eng
