#pragma once

// Angles in degrees for the Sun's calculations: wrapping, and sine and cosine with the
// argument reduced in degrees. The library's long double sine and cosine reduce any argument
// beyond pi/4 by the multi-precision method, which costs more than the rest of a solar
// position; reduced here to at most 45 degrees by whole quarter turns (exact in degrees), they
// take the library's quick path and lose nothing.

#include <cmath>

#include "calc/extended.h"

namespace velunor::degree_trig {

inline constexpr Extended kRadiansPerDegree = kPi / 180.0L;

// 0 to 360 and -180 to 180, by floor rather than fmod: several times quicker, and as exact for
// angles below 1e8 degrees, where 360 * turns and the difference are exact.
inline Extended Wrap360(Extended degrees) {
  return degrees - 360.0L * std::floor(degrees * (1.0L / 360.0L));
}

inline Extended Wrap180(Extended degrees) {
  return degrees - 360.0L * std::floor(degrees * (1.0L / 360.0L) + 0.5L);
}

struct SinCos {
  Extended sin;
  Extended cos;
};

inline SinCos SinCosDeg(Extended degrees) {
  if (!std::isfinite(degrees)) return {std::nanl(""), std::nanl("")};
  const Extended quarters = std::floor(degrees * (1.0L / 90.0L) + 0.5L);
  const Extended rest = (degrees - 90.0L * quarters) * kRadiansPerDegree;  // within +-pi/4
  Extended sin = 0;
  Extended cos = 0;
  ::sincosl(rest, &sin, &cos);
  switch (static_cast<long long>(quarters - 4.0L * std::floor(quarters * 0.25L))) {
    case 1:
      return {cos, -sin};
    case 2:
      return {-sin, -cos};
    case 3:
      return {-cos, sin};
    default:
      return {sin, cos};
  }
}

}  // namespace velunor::degree_trig
