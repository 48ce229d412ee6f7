#pragma once

#include <cstdint>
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

// x held in an x87 register, for an argument of a library function (sinl, cosl, atanl, logl),
// which goes on the stack. g++ copies a value that lies in memory (a Real6, a spilled
// temporary) to the stack with integer loads, and on some processors those wait until the x87
// store that wrote it has landed; a value in a register is stored for the call directly. Same
// value, no instruction of its own. Never fails.
inline Extended InRegister(Extended x) noexcept {
  __asm__("" : "+t"(x));
  return x;
}

// The x87 control word of the calling thread: the precision and the rounding of every
// Extended operation it makes. Each thread has its own. Never fails.
inline std::uint16_t X87ControlWord() noexcept {
  std::uint16_t controlWord = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

// The precision control of the x87 unit (bits 8-9 of its control word): 0 for 24 bits, 2 for
// 53, 3 for 64. Never fails.
inline int X87PrecisionControl() noexcept { return (X87ControlWord() >> 8) & 3; }

// True while the x87 unit rounds each operation to 64 bits, as the calculations need; every
// x86-64 process starts so and nothing here changes it, but a library loaded into the process
// may. A program checks it at start-up; a false answer means results would silently lose bits.
// Never fails.
inline bool X87PrecisionIs64Bits() noexcept { return X87PrecisionControl() == 3; }

}  // namespace velunor
