#pragma once

#include <limits>

namespace velunor {

// Every calculation step runs in x87 extended precision: a 64-bit significand, each
// operation rounded to nearest with ties to even.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the calculations need the x87 80-bit long double of x86-64");
static_assert(std::numeric_limits<Extended>::radix == 2);

// Constants at the extended value nearest to them.
inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;

}  // namespace velunor
