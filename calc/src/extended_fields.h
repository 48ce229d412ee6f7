#pragma once

#include <cstdint>
#include <cstring>

#include "calc/extended.h"

namespace velunor {

// The fields of the x87 extended format: a 64-bit significand with an explicit integer bit,
// then the sign and a 15-bit exponent biased by 16383. The hot paths read values through them
// instead of calling the library's frexp.
struct ExtendedFields {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedSignBit = 0x8000;
inline constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;
inline constexpr std::uint64_t kExtendedIntegerBit = std::uint64_t{1} << 63;

inline ExtendedFields FieldsOf(Extended x) {
  ExtendedFields f;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&x);
  std::memcpy(&f.significand, bytes, sizeof f.significand);
  std::memcpy(&f.signAndExponent, bytes + sizeof f.significand, sizeof f.signAndExponent);
  return f;
}

}  // namespace velunor
