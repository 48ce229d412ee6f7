// ParseDmsText on arbitrary bytes: its three pieces by character positions, each read as the
// grammar says, with the sign rule of the leading-sign form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/angles.h"
#include "calc/real6.h"
#include "check.h"
#include "grammar.h"

namespace {

std::int32_t WholePiece(const std::string& piece) {
  // Five characters at most: never beyond the range, so the value is always defined.
  return fuzzcheck::ExpectInt(piece).value;
}

long double RealPiece(const std::string& piece) {
  const fuzzcheck::RealExpectation expect = fuzzcheck::ExpectReal(piece);
  return expect.number ? fuzzcheck::NumberValue(expect)
                       : fuzzcheck::DigitsValue(expect.mantissaDigits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzzcheck;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const velunor::DmsValue parsed = velunor::ParseDmsText(text);

  const std::vector<std::string_view> characters = Utf8Characters(text);
  velunor::DmsValue expected;
  expected.Degrees = WholePiece(CharacterRange(characters, 1, 5));
  expected.Minutes = WholePiece(CharacterRange(characters, 7, 9));
  long double seconds = RealPiece(CharacterRange(characters, 11, 13));
  if (expected.Degrees == 0 && characters.size() >= 2 && characters[1] == "-") {
    expected.Minutes = -expected.Minutes;
    seconds = -seconds;
  }
  expected.Seconds = velunor::Real6::Store(seconds);

  Require(parsed == expected,
          "parsed " + Printable(text) + " as {" + std::to_string(parsed.Degrees) + ", " +
              std::to_string(parsed.Minutes) + ", " + Show(parsed.Seconds) + "}, expected {" +
              std::to_string(expected.Degrees) + ", " + std::to_string(expected.Minutes) + ", " +
              Show(expected.Seconds) + "}");
  return 0;
}
