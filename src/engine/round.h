#pragma once
// std::round (halves away from zero, the sign of a zero kept) without the library call, for the
// rules' hottest paths.
#include <cmath>
#include <cstdint>

namespace eng {

inline double round_away(double v) {
  if (!(std::fabs(v) < 4.5e15)) return v;  // huge values are whole already; NaN stays NaN
  double t = double(int64_t(v));
  const double d = v - t;
  if (d >= 0.5) t += 1;
  else if (d <= -0.5) t -= 1;
  return std::copysign(t, v);
}

}  // namespace eng
