// Real6::Store on any extended value the processor can produce (any sign, exponent and
// fraction, with the integer bit as the format requires): the store rule worked out again from
// the value itself, with frexp rather than the bits.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/fp_errors.h"
#include "calc/real6.h"
#include "check.h"

namespace {

using fuzzcheck::Require;
using fuzzcheck::Show;

enum class Stored { kValue, kOverflow, kInvalidOp };

struct Expected {
  Stored outcome = Stored::kValue;
  long double value = 0;
};

Expected StoreRule(long double x) {
  if (std::isnan(x)) return {Stored::kInvalidOp};
  if (std::isinf(x)) return {Stored::kOverflow};
  if (x == 0) return {};
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(x), &exponent);  // [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  // Keep the top 40 bits; a dropped half or more adds one at the lowest kept bit.
  std::uint64_t kept = significand >> 24;
  if ((significand >> 23) & 1) ++kept;
  const long double magnitude = std::ldexp(static_cast<long double>(kept), exponent - 40);
  if (magnitude < std::ldexp(1.0L, -128)) return {};
  if (magnitude >= std::ldexp(1.0L, 127)) return {Stored::kOverflow};
  return {Stored::kValue, x < 0 ? -magnitude : magnitude};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bytes 0-7: the significand, least significant first; bytes 8-9: sign and exponent. The
  // integer bit is set exactly for the normal numbers, as arithmetic leaves it.
  std::array<std::uint8_t, 10> bytes{};
  std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
  std::uint64_t significand = 0;
  std::memcpy(&significand, bytes.data(), 8);
  const std::uint16_t signAndExponent = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
  const std::uint64_t integerBit = std::uint64_t{1} << 63;
  significand =
      (signAndExponent & 0x7FFF) != 0 ? significand | integerBit : significand & ~integerBit;
  long double x = 0;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &signAndExponent, 2);

  const Expected expected = StoreRule(x);
  Stored outcome = Stored::kValue;
  velunor::Real6 stored;
  try {
    stored = velunor::Real6::Store(x);
  } catch (const velunor::EOverflow&) {
    outcome = Stored::kOverflow;
  } catch (const velunor::EInvalidOp&) {
    outcome = Stored::kInvalidOp;
  }
  const std::string context = " storing " + Show(x);
  Require(outcome == expected.outcome, "the wrong outcome" + context);
  if (outcome != Stored::kValue) return 0;
  Require(
      stored.Value() == expected.value && !std::signbit(stored.Value()) == !(expected.value < 0),
      "stored " + Show(stored.Value()) + ", expected " + Show(expected.value) + context);
  Require(velunor::Real6::FromBytes(stored.ToBytes()) == stored,
          "the stored value does not survive its bytes" + context);
  return 0;
}
