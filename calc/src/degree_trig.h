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

// The nearest whole number, in the current rounding (to nearest, which the calculations keep):
// one x87 instruction, where floor would switch the unit's rounding there and back. Finite
// arguments below 2^62 only. It is the instruction glibc's llrintl runs, written in place:
// g++ does not inline llrint for long double, and the call passes the argument through the
// stack, which cost more than the instruction in the solver's inner loops.
inline long long Nearest(Extended x) {
  long long whole = 0;
  __asm__("fistpll %0" : "=m"(whole) : "t"(x) : "st");
  return whole;
}

// The nearest whole number with halves away from zero, as llround gives it, without the
// library's call: a tie that Nearest gave to the even neighbour nearer zero goes to the other.
// The difference from Nearest's answer is exact (the two lie within a factor of two).
inline long long NearestHalfAway(Extended x) {
  const long long whole = Nearest(x);
  const Extended rest = x - static_cast<Extended>(whole);
  if (rest == 0.5L && x > 0) return whole + 1;
  if (rest == -0.5L && x < 0) return whole - 1;
  return whole;
}

// The arc cosine in radians of a cosine within -1 to 1 (a NaN outside): the instructions of
// glibc's acosl, atan2(sqrt((1 - x)(1 + x)), x) by fpatan, written in place for the same
// reason as Nearest. Clobbering two more stack registers keeps room for the temporaries.
inline Extended ArcCos(Extended cosine) {
  Extended angle = 0;
  __asm__(
      "fld %%st(0)\n\t"
      "fld1\n\t"
      "fsubp %%st, %%st(1)\n\t"  // 1 - x: the assembler's spelling of Intel's fsubrp
      "fld1\n\t"
      "fadd %%st(2), %%st\n\t"  // 1 + x
      "fmulp\n\t"
      "fsqrt\n\t"
      "fabs\n\t"
      "fxch %%st(1)\n\t"
      "fpatan"
      : "=t"(angle)
      : "0"(cosine)
      : "st(1)", "st(2)");
  return angle;
}

// -180 to 180 and 0 to 360, by whole turns rather than fmod: several times quicker, and as
// exact for angles below 1e8 degrees, where 360 * turns and the difference are exact.
inline Extended Wrap180(Extended degrees) {
  return degrees - 360.0L * static_cast<Extended>(Nearest(degrees * (1.0L / 360.0L)));
}

inline Extended Wrap360(Extended degrees) {
  const Extended wrapped = Wrap180(degrees);
  return wrapped < 0 ? wrapped + 360.0L : wrapped;
}

struct SinCos {
  Extended sin;
  Extended cos;
};

// The argument as whole quarter turns and the rest in radians, within +-pi/4.
struct Quarters {
  long long quarters;
  Extended rest;
};

inline Quarters ReduceToQuarters(Extended degrees) {
  const long long quarters = Nearest(degrees * (1.0L / 90.0L));
  return {quarters, (degrees - 90.0L * static_cast<Extended>(quarters)) * kRadiansPerDegree};
}

inline SinCos SinCosDeg(Extended degrees) {
  if (!(std::fabs(degrees) < 1e15L)) return {std::nanl(""), std::nanl("")};
  const auto [quarters, rest] = ReduceToQuarters(degrees);
  Extended sin = 0;
  Extended cos = 0;
  ::sincosl(rest, &sin, &cos);
  switch (quarters & 3) {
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

// The sine alone and the cosine alone, the same bits as SinCosDeg's: within +-pi/4 the library's
// sinl and cosl run the same polynomial as its sincosl, and only the one of the two needed.
inline Extended SinDeg(Extended degrees) {
  if (!(std::fabs(degrees) < 1e15L)) return std::nanl("");
  const auto [quarters, rest] = ReduceToQuarters(degrees);
  switch (quarters & 3) {
    case 1:
      return std::cos(rest);
    case 2:
      return -std::sin(rest);
    case 3:
      return -std::cos(rest);
    default:
      return std::sin(rest);
  }
}

inline Extended CosDeg(Extended degrees) {
  if (!(std::fabs(degrees) < 1e15L)) return std::nanl("");
  const auto [quarters, rest] = ReduceToQuarters(degrees);
  switch (quarters & 3) {
    case 1:
      return -std::sin(rest);
    case 2:
      return -std::cos(rest);
    case 3:
      return std::sin(rest);
    default:
      return std::cos(rest);
  }
}

}  // namespace velunor::degree_trig
