// TextToReal on arbitrary bytes against the independent reading of the grammar; the value of
// a number against the C library's correctly rounded reading of the same digits.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "check.h"
#include "grammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzzcheck;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RealExpectation expect = ExpectReal(text);

  velunor::RealReading reading;
  bool overflow = false;
  try {
    reading = velunor::TextToReal(text);
  } catch (const velunor::EOverflow&) {
    overflow = true;
  }
  const std::string context = " for " + Printable(text) + ": " +
                              (overflow ? std::string("EOverflow")
                                        : "errorPos " + std::to_string(reading.errorPos) +
                                              ", value " + Show(reading.value));

  if (!expect.number) {
    Require(!overflow, "a text that is not a number raised an error" + context);
    Require(reading.errorPos >= 1 && reading.errorPos <= CharacterCount(text) + 1,
            "error position outside 1..length+1" + context);
    Require(reading.errorPos == expect.errorPos,
            "wrong error position, expected " + std::to_string(expect.errorPos) + context);
    // The whole number of the mantissa digits read before the fault: exact while it fits the
    // 64-bit significand, correctly rounded or saturated beyond.
    const long double digits = DigitsValue(expect.mantissaDigits);
    if (expect.mantissaDigits.size() <= 19) {
      Require(reading.value == digits,
              "wrong value of a text that is not a number, expected " + Show(digits) + context);
    } else if (std::isinf(digits)) {
      Require(reading.value >= LDBL_MAX, "a giant digit string gave " + context);
    } else {
      Require(std::fabs(reading.value - digits) <= std::ldexp(digits, -60),
              "wrong value of a long digit string, expected " + Show(digits) + context);
    }
    return 0;
  }

  const long double value = NumberValue(expect);
  if (std::isinf(value)) {
    Require(overflow, "a number beyond the extended range did not overflow" + context);
    return 0;
  }
  // A value that rounds to the largest extended number may be taken either way.
  Require(!overflow || std::fabs(value) == LDBL_MAX,
          "a number within the extended range overflowed, expected " + Show(value) + context);
  if (overflow) return 0;
  Require(reading.errorPos == 0, "a number by the grammar was refused" + context);
  // Underflow passes silently: below the normal range a result of 0 is as good as a subnormal.
  const bool underflow = std::fabs(value) < LDBL_MIN && std::fabs(reading.value) <= LDBL_MIN;
  Require(reading.value == value || underflow, "wrong value, expected " + Show(value) + context);
  return 0;
}
