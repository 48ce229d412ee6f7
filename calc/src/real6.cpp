#include "calc/real6.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "calc/fp_errors.h"
#include "extended_fields.h"

namespace velunor {

namespace {

constexpr int kKeptBits = 40;
constexpr int kDroppedBits = 64 - kKeptBits;
constexpr int kExponentBias = 129;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kKeptBits - 1);
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;

// 2^(e - 39), the value of the last kept bit, for each exponent e of a Real6 magnitude.
constexpr auto kUnitsOfTheLastBit = [] {
  std::array<Extended, 255> units{};
  Extended unit = 1;
  for (int i = 0; i < 128 + kKeptBits - 1; ++i) unit /= 2;  // 2^-167, for e = -128
  for (Extended& u : units) {
    u = unit;
    unit *= 2;
  }
  return units;
}();

}  // namespace

// The whole rule on the fields of x; Store keeps to it in its quick range.
Real6 Real6::StoreByFields(Extended x) {
  const ExtendedFields f = FieldsOf(x);
  const int biasedExponent = f.signAndExponent & kExtendedExponentMask;
  // A NaN, and the unnormal patterns the processor rejects as operands, are invalid.
  if (biasedExponent == kExtendedExponentMask) {
    if (f.significand == kExtendedIntegerBit) throw EOverflow();  // an infinity
    throw EInvalidOp();
  }
  // Zero, and every denormal: all lie far below 2^-128.
  if (biasedExponent == 0) return Real6();
  if ((f.significand & kExtendedIntegerBit) == 0) throw EInvalidOp();

  // |x| lies in [2^e, 2^(e+1)).
  int e = biasedExponent - kExtendedBias;
  std::uint64_t kept = f.significand >> kDroppedBits;
  if (f.significand & (std::uint64_t{1} << (kDroppedBits - 1))) ++kept;  // half goes away
  if (kept == std::uint64_t{1} << kKeptBits) {
    kept >>= 1;
    ++e;
  }

  // The rounded magnitude now lies in [2^e, 2^(e+1)).
  if (e < 1 - kExponentBias) return Real6();
  if (e > 255 - kExponentBias) throw EOverflow();

  // Built by arithmetic rather than from the fields: the processor cannot forward two
  // integer stores to one extended load, and would wait for them.
  const Extended magnitude = static_cast<Extended>(static_cast<std::int64_t>(kept)) *
                             kUnitsOfTheLastBit[e - (1 - kExponentBias)];
  return Real6((f.signAndExponent & kExtendedSignBit) != 0 ? -magnitude : magnitude);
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

void RaiseFloatingPointError(FloatingPointFailure failure) {
  switch (failure) {
    case FloatingPointFailure::kOverflow:
      throw EOverflow();
    case FloatingPointFailure::kInvalidOp:
      throw EInvalidOp();
    case FloatingPointFailure::kZeroDivide:
      break;
  }
  throw EZeroDivide();
}

void RaiseDivisionFailure(Extended numerator, Extended denominator) {
  if (denominator == 0) {
    if (numerator == 0 || std::isnan(numerator)) throw EInvalidOp();
    throw EZeroDivide();
  }
  if (std::isnan(numerator / denominator)) throw EInvalidOp();
  throw EOverflow();
}

}  // namespace velunor
