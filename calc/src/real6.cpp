#include "calc/real6.h"

#include <cmath>
#include <cstdint>

#include "calc/fp_errors.h"

namespace velunor {

namespace {

constexpr int kKeptBits = 40;
constexpr int kDroppedBits = 64 - kKeptBits;
constexpr int kExponentBias = 129;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kKeptBits - 1);
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;

}  // namespace

Real6 Real6::Store(Extended x) {
  if (std::isnan(x)) throw EInvalidOp();
  if (std::isinf(x)) throw EOverflow();
  if (x == 0) return Real6();  // also turns -0 into +0

  // |x| = m * 2^e with m in [0.5, 1); m * 2^64 is the 64-bit significand, exact even for
  // denormals because frexp normalises them.
  int e = 0;
  const Extended m = std::frexp(std::fabs(x), &e);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));

  std::uint64_t kept = significand >> kDroppedBits;
  if (significand & (std::uint64_t{1} << (kDroppedBits - 1))) ++kept;  // half goes away
  if (kept == std::uint64_t{1} << kKeptBits) {
    kept >>= 1;
    ++e;
  }

  // The rounded magnitude now lies in [2^(e-1), 2^e).
  if (e - 1 < 1 - kExponentBias) return Real6();
  if (e - 1 > 255 - kExponentBias) throw EOverflow();

  const Extended magnitude = std::ldexp(static_cast<Extended>(kept), e - kKeptBits);
  return Real6(x < 0 ? -magnitude : magnitude);
}

Real6 Real6::FromBytes(const Bytes& bytes) {
  const int biasedExponent = bytes[0];
  if (biasedExponent == 0) return Real6();

  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const bool negative = (fraction & (std::uint64_t{1} << 39)) != 0;
  fraction &= kFractionMask;

  const Extended magnitude = std::ldexp(static_cast<Extended>(kHiddenBit | fraction),
                                        biasedExponent - kExponentBias - (kKeptBits - 1));
  return Real6(negative ? -magnitude : magnitude);
}

Real6::Bytes Real6::ToBytes() const {
  Bytes bytes{};
  if (value_ == 0) return bytes;

  int e = 0;
  const Extended m = std::frexp(std::fabs(value_), &e);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, kKeptBits));
  std::uint64_t pattern = significand & kFractionMask;
  if (value_ < 0) pattern |= std::uint64_t{1} << 39;

  bytes[0] = static_cast<std::uint8_t>(e - 1 + kExponentBias);
  for (int i = 1; i <= 5; ++i) {
    bytes[i] = static_cast<std::uint8_t>(pattern & 0xFF);
    pattern >>= 8;
  }
  return bytes;
}

Extended CheckedDivide(Extended numerator, Extended denominator) {
  if (denominator == 0) {
    if (numerator == 0 || std::isnan(numerator)) throw EInvalidOp();
    throw EZeroDivide();
  }
  const Extended quotient = numerator / denominator;
  if (std::isnan(quotient)) throw EInvalidOp();
  if (std::isinf(quotient) && std::isfinite(numerator)) throw EOverflow();
  return quotient;
}

}  // namespace velunor
