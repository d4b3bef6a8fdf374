#pragma once

#include <cmath>

// The nearest whole number, a value exactly half way going to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0),
// whatever the floating-point rounding mode is set to.
inline double RoundHalfToEven(double value) {
  const double down = std::floor(value);
  const double fraction = value - down;
  if (fraction < 0.5) return down;
  if (fraction > 0.5) return down + 1.0;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}
