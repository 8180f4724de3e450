#pragma once
// Date-times are local calendar values as days since 30 December 1899; the fraction is the time
// of day. The game only takes the current one, seconds between two, and the day of the year.

namespace eng {

// Days since 30 December 1899 for a calendar date and time.
double make_datetime(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
// Seconds from a to b (b - a), as a real number.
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
