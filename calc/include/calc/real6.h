#pragma once

#include <array>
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

  Extended value_ = 0;  // always exactly representable as a Real6, never -0
};

}  // namespace velunor
