// ParseDmsText on arbitrary bytes: its three pieces by character positions, each read as the
// grammar says, with the sign rule of the leading-sign form; then HmsToDegrees of the result.

#include <cmath>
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

  // And read as hours, minutes and seconds: 15 times the signed angle, in the order the
  // masked fields are read.
  const long double sign = parsed.Degrees < 0 ? -1 : 1;
  const long double sum =
      (std::fabs(static_cast<long double>(parsed.Degrees)) + parsed.Minutes * (1.0L / 60)) +
      parsed.Seconds.Value() * (1.0L / 3600);
  const velunor::Real6 degrees = velunor::Real6::Store(sum * (15 * sign));
  Require(velunor::HmsToDegrees(parsed) == degrees,
          "HmsToDegrees of " + Printable(text) + " gave " + Show(velunor::HmsToDegrees(parsed)) +
              ", expected " + Show(degrees));
  return 0;
}
