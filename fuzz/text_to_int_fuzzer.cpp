// TextToInt on any bytes, or on a text built from whole-number parts, against the reference
// reading of the grammar.

#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/number_text.h"
#include "check.h"
#include "reference/numeric_reference.h"

// Reads one text with both TextToInt and the reference, then compares whether it counts as a
// number, and after that the position and value. The context is built first because every failure
// message ends with it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzzcheck;
  namespace reference = velunor::reference;
  const std::string text = TextOf(data, size, reference::BuildIntText);
  const velunor::IntReading reading = velunor::TextToInt(text);
  const reference::IntReading expect = reference::ReadInt(text);
  const std::string context = " for " + Printable(text) + ": errorPos " +
                              std::to_string(reading.errorPos) + ", value " +
                              std::to_string(reading.value);

  if (expect.number) {
    Require(reading.errorPos == 0, "a number by the grammar was refused" + context);
    Require(reading.value == expect.value,
            "wrong value, expected " + std::to_string(expect.value) + context);
    return 0;
  }
  // Position 0 is what an accepted number returns, so a refusal must give at least 1. One past the
  // last character is allowed too, which leaves 1 as the only valid position for an empty text.
  Require(reading.errorPos >= 1 && reading.errorPos <= reference::CharacterCount(text) + 1,
          "error position outside 1..length+1" + context);
  // When the reference marks the text out of range, only the bounds above apply; the exact
  // position and the value go uncompared.
  if (!expect.outOfRange) {
    Require(reading.errorPos == expect.errorPos,
            "wrong error position, expected " + std::to_string(expect.errorPos) + context);
    Require(reading.value == expect.value, "wrong value of a text that is not a number, expected " +
                                               std::to_string(expect.value) + context);
  }
  return 0;
}
