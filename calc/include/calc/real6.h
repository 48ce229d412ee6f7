#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "calc/extended.h"

namespace velunor {

// The six-byte real in which every value of the calculations is stored: 40 significant
// bits and an 8-bit exponent biased by 129, no infinity, NaN or negative zero.
//
// Byte 0 is the exponent (0 means zero); bytes 1-5 hold the 39-bit fraction, least
// significant byte first, and bit 7 of byte 5 is the sign.
//
// Arithmetic never runs on a Real6: read it into Extended (exact), compute, and store the
// result back with Real6::Store, which rounds by the store rule.
class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real6() = default;  // zero

  // The store rule: keep the top 40 significand bits, rounding a dropped half away from
  // zero; a magnitude below 2^-128 becomes zero. Raises EOverflow for a rounded magnitude of
  // 2^127 or more and for an infinity; raises EInvalidOp for a NaN (and for the unnormal
  // patterns the processor refuses as operands).
  static Real6 Store(Extended x);

  // Any six bytes decode to a value; an exponent byte of 0 is zero whatever follows. Never
  // fails, nor does ToBytes.
  static Real6 FromBytes(const Bytes& bytes);
  Bytes ToBytes() const;

  constexpr Extended Value() const { return value_; }
  constexpr operator Extended() const { return value_; }  // reading is exact

  friend constexpr bool operator==(Real6 a, Real6 b) { return a.value_ == b.value_; }

 private:
  explicit constexpr Real6(Extended exact) : value_(exact) {}

  // The store rule worked out on the fields of the value: every value outside Store's
  // quick range (zero, the smallest and largest magnitudes, infinities, NaN, unnormals).
  static Real6 StoreByFields(Extended x);

  Extended value_ = 0;  // always exactly representable as a Real6, never -0
};

// Inline and in the x87 registers: the value never leaves them, since an extended value stored
// to memory and read back into integer registers (as the fields are) waits for the store on
// some processors, which made each store cost several times its arithmetic. The kept bits are
// found by Veltkamp's splitting, which rounds a 64-bit significand to nearest 40 bits with no
// rounding mode changed (only the choice between the two neighbours of a tie is not certain);
// a tie is then taken away from zero. The splitting works on the signed value (rounding to
// nearest is symmetric), so the sign takes no branch: a batch's values come with either sign at
// random, and a mispredicted branch cost more than the arithmetic. Needs the x87 precision
// control at 64 bits (X87PrecisionIs64Bits), as every calculation does.
inline Real6 Real6::Store(Extended x) {
  // Below 2^-128 less half a unit of its last kept bit a magnitude stores as zero; from 2^127
  // less half a unit on it overflows. A NaN or an unnormal compares false with both.
  constexpr Extended kSmallestKept = 0x1p-128L - 0x1p-169L;
  constexpr Extended kOverflowing = 0x1p127L - 0x1p86L;
  const Extended magnitude = std::fabs(x);
  if (!(magnitude >= kSmallestKept && magnitude < kOverflowing)) [[unlikely]] {
    return StoreByFields(x);
  }

  // hi: a nearest 40-bit value; lo = x - hi exactly.
  const Extended split = x * 0x1.000001p24L;  // 2^24 + 1
  const Extended hi = split - (split - x);
  const Extended lo = x - hi;
  // A tie only when x has 41 significant bits (lo is then half a unit, or 0 with 40 bits or
  // fewer); rounded toward zero when lo has the sign of x, and then it goes to hi + 2 lo, the
  // next 40-bit value away from zero (exact).
  const Extended split41 = x * 0x1.000002p23L;  // 2^23 + 1
  if (split41 - (split41 - x) == x) [[unlikely]] {
    if (lo > 0 ? x > 0 : lo < 0 && x < 0) return Real6(x + lo);
  }
  return Real6(hi);
}

}  // namespace velunor
