// TextToReal on any bytes, or on a text built from number parts, against the reference
// reading: the grammar, and the C library's correctly rounded value of the same digits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "check.h"
#include "reference/numeric_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzzcheck;
  namespace reference = velunor::reference;
  const std::string text = TextOf(data, size, reference::BuildRealText);
  const reference::RealReading expect = reference::ReadReal(text);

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
    Require(reading.errorPos >= 1 && reading.errorPos <= reference::CharacterCount(text) + 1,
            "error position outside 1..length+1" + context);
    Require(reading.errorPos == expect.errorPos,
            "wrong error position, expected " + std::to_string(expect.errorPos) + context);
    // The whole number of the mantissa digits read before the fault, correctly rounded, or
    // the largest finite value for a digit string beyond the extended range.
    Require(reading.value == expect.value,
            "wrong value of a text that is not a number, expected " + Show(expect.value) + context);
    return 0;
  }
  if (expect.overflow) {
    Require(overflow, "a number beyond the extended range did not overflow" + context);
    return 0;
  }
  Require(!overflow, "a number within the extended range overflowed, expected " +
                         Show(expect.value) + context);
  Require(reading.errorPos == 0, "a number by the grammar was refused" + context);
  Require(
      reading.value == expect.value && std::signbit(reading.value) == std::signbit(expect.value),
      "wrong value, expected " + Show(expect.value) + context);
  return 0;
}
