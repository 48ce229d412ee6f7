// TextToInt on arbitrary bytes against the independent reading of the grammar.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "check.h"
#include "grammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzzcheck;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const velunor::IntReading reading = velunor::TextToInt(text);
  const IntExpectation expect = ExpectInt(text);
  const std::string context = " for " + Printable(text) + ": errorPos " +
                              std::to_string(reading.errorPos) + ", value " +
                              std::to_string(reading.value);

  if (expect.number) {
    Require(reading.errorPos == 0, "a number by the grammar was refused" + context);
    Require(reading.value == expect.value,
            "wrong value, expected " + std::to_string(expect.value) + context);
    return 0;
  }
  Require(reading.errorPos >= 1 && reading.errorPos <= CharacterCount(text) + 1,
          "error position outside 1..length+1" + context);
  if (!expect.outOfRange) {
    Require(reading.errorPos == expect.errorPos,
            "wrong error position, expected " + std::to_string(expect.errorPos) + context);
    Require(reading.value == expect.value, "wrong value of a text that is not a number, expected " +
                                               std::to_string(expect.value) + context);
  }
  return 0;
}
