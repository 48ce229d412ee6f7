// Real6::Store on any extended value the processor can produce (any sign, exponent and
// fraction, with the integer bit as the format requires), against the store rule that the
// reference works out from the value itself with frexp rather than the bits.
//
// An input of up to 10 bytes is the value's bytes; a longer one builds the value from parts:
// a significand next to the rounding boundaries and an exponent next to the ends of the
// ranges.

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
#include "reference/number_parts.h"
#include "reference/numeric_reference.h"

namespace {

constexpr std::size_t kValueBytes = 10;

// Bytes 0-7: the significand, least significant first; bytes 8-9: sign and exponent. The
// integer bit is set exactly for the normal numbers, as arithmetic leaves it.
long double ValueOfBytes(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, kValueBytes> bytes{};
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
  return x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzcheck::Require;
  using fuzzcheck::Show;
  namespace reference = velunor::reference;
  long double x = 0;
  if (size <= kValueBytes) {
    x = ValueOfBytes(data, size);
  } else {
    reference::PartPicker pick(data, size);
    x = reference::BuildExtended(pick);
  }

  const reference::Stored expected = reference::Store(x);
  reference::Failure failure = reference::Failure::kNone;
  velunor::Real6 stored;
  try {
    stored = velunor::Real6::Store(x);
  } catch (const velunor::EOverflow&) {
    failure = reference::Failure::kOverflow;
  } catch (const velunor::EInvalidOp&) {
    failure = reference::Failure::kInvalidOp;
  }
  const std::string context = " storing " + Show(x);
  Require(failure == expected.failure, std::string(reference::NameOf(failure)) + ", expected " +
                                           reference::NameOf(expected.failure) + context);
  if (failure != reference::Failure::kNone) return 0;
  Require(stored.Value() == expected.value &&
              std::signbit(stored.Value()) == std::signbit(expected.value),
          "stored " + Show(stored.Value()) + ", expected " + Show(expected.value) + context);
  Require(velunor::Real6::FromBytes(stored.ToBytes()) == stored,
          "the stored value does not survive its bytes" + context);
  return 0;
}
