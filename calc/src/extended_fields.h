#pragma once

#include <cstdint>
#include <cstring>

#include "calc/extended.h"

namespace velunor {

// The fields of the x87 extended format: a 64-bit significand with an explicit integer bit,
// then the sign and a 15-bit exponent biased by 16383. The hot paths read and build values
// through them instead of calling the library's frexp and ldexp.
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

inline Extended FromFields(const ExtendedFields& f) {
  Extended x = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&x);
  std::memcpy(bytes, &f.significand, sizeof f.significand);
  std::memcpy(bytes + sizeof f.significand, &f.signAndExponent, sizeof f.signAndExponent);
  return x;
}

}  // namespace velunor
