#pragma once

#include <bit>
#include <cstdint>

#include "calc/extended.h"

namespace velunor {

// The fields of the x87 extended format: a 64-bit significand with an explicit integer bit,
// then the sign and a 15-bit exponent biased by 16383, in the low ten of its sixteen bytes.
// The hot paths read values through them instead of calling the library's frexp.
struct ExtendedFields {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedSignBit = 0x8000;
inline constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;
inline constexpr std::uint64_t kExtendedIntegerBit = std::uint64_t{1} << 63;

// The six padding bytes of both types lie at the same place, so only the fields are read.
constexpr ExtendedFields FieldsOf(Extended x) { return std::bit_cast<ExtendedFields>(x); }

// The layout read above, checked where the compiler knows it: the significand in bytes 0-7
// with the integer bit on top, sign and exponent in bytes 8-9.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(ExtendedFields) == sizeof(Extended));
static_assert(FieldsOf(1.0L).significand == kExtendedIntegerBit &&
              FieldsOf(1.0L).signAndExponent == kExtendedBias);
static_assert(FieldsOf(-1.5L).significand == (kExtendedIntegerBit | kExtendedIntegerBit >> 1) &&
              FieldsOf(-1.5L).signAndExponent == (kExtendedSignBit | kExtendedBias));
static_assert(FieldsOf(0x1p-16382L).signAndExponent == 1 &&
              FieldsOf(0x1p-16383L).signAndExponent == 0 &&
              FieldsOf(0x1p-16383L).significand == kExtendedIntegerBit >> 1);

}  // namespace velunor
