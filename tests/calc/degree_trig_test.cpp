// The Sun's calculations take a sine or a cosine alone where they need only one, and round to
// a whole number and take the arc cosine by x87 instructions written in place. Each must give
// exactly the bits of the way it replaced (the pair from sincosl, the library's llrint, llround
// and acosl): the printed times are rounded from them, and a last bit of difference can move a
// time across half a second.

#include "degree_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace velunor::degree_trig {
namespace {

// Equal to the last bit, the sign of a zero included; two NaNs count as equal.
bool SameBits(Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// Arguments where a short cut would go wrong: the quarter turns and the eighth turns (where
// the reduced argument reaches +-pi/4) and their neighbours, zeros, the range's ends, and
// random angles of the sizes the solar theory meets (up to some 1e7 degrees for the Moon's
// mean longitude over two centuries).
std::vector<Extended> Arguments() {
  std::vector<Extended> arguments = {0.0L,
                                     -0.0L,
                                     1e15L,
                                     -1e15L,
                                     9.9e14L,
                                     std::numeric_limits<Extended>::infinity(),
                                     std::numeric_limits<Extended>::quiet_NaN()};
  for (int eighth = -80; eighth <= 80; ++eighth) {
    const Extended at = 45.0L * eighth;
    arguments.insert(arguments.end(), {at, std::nextafter(at, 1e16L), std::nextafter(at, -1e16L)});
  }
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (const Extended scale : {1.0L, 90.0L, 400.0L, 1e5L, 2e7L}) {
    for (int i = 0; i < 20000; ++i) {
      arguments.push_back(scale * static_cast<Extended>(unit(random)) +
                          static_cast<Extended>(unit(random)) * 1e-12L);
    }
  }
  return arguments;
}

TEST(DegreeTrig, SineAloneAndCosineAloneAreThoseOfThePair) {
  for (const Extended degrees : Arguments()) {
    const SinCos pair = SinCosDeg(degrees);
    EXPECT_TRUE(SameBits(SinDeg(degrees), pair.sin)) << static_cast<double>(degrees);
    EXPECT_TRUE(SameBits(CosDeg(degrees), pair.cos)) << static_cast<double>(degrees);
  }
}

TEST(DegreeTrig, ArcCosIsTheLibrarysAcos) {
  std::vector<Extended> cosines = {-1.0L,
                                   1.0L,
                                   0.0L,
                                   -0.0L,
                                   0.5L,
                                   -0.5L,
                                   std::nextafter(1.0L, 0.0L),
                                   std::nextafter(-1.0L, 0.0L),
                                   std::numeric_limits<Extended>::denorm_min(),
                                   1e-4000L};
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 100000; ++i) {
    const Extended near = static_cast<Extended>(unit(random));
    // Near the ends too, where the root of (1 - x)(1 + x) takes the last bits.
    cosines.insert(cosines.end(), {near, near + static_cast<Extended>(unit(random)) * 1e-12L,
                                   1 - std::fabs(near) * 1e-9L, -1 + std::fabs(near) * 1e-15L});
  }
  for (const Extended cosine : cosines) {
    EXPECT_TRUE(SameBits(ArcCos(cosine), std::acos(cosine))) << static_cast<double>(cosine);
  }
}

TEST(DegreeTrig, NearestIsTheLibrarysLlrint) {
  std::vector<Extended> values = {0.0L,
                                  -0.0L,
                                  0.5L,
                                  1.5L,
                                  2.5L,
                                  -0.5L,
                                  -1.5L,
                                  -2.5L,
                                  0.49999999999999999995L,
                                  4611686018427387903.0L,
                                  -4611686018427387904.0L};
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 100000; ++i) {
    const Extended value = static_cast<Extended>(unit(random)) * 1e6L;
    values.insert(values.end(), {value, std::floor(value) + 0.5L});
  }
  for (const Extended value : values) {
    EXPECT_EQ(Nearest(value), std::llrint(value)) << static_cast<double>(value);
    EXPECT_EQ(NearestHalfAway(value), std::llround(value)) << static_cast<double>(value);
    // Seconds since 1970 over the Sun's years, the values the times are rounded from.
    const Extended seconds = value * 7000.0L + 0.5L;
    EXPECT_EQ(NearestHalfAway(seconds), std::llround(seconds)) << static_cast<double>(seconds);
  }
}

}  // namespace
}  // namespace velunor::degree_trig
