// RealToText on every Real6 the six bytes can hold, with any width and number of decimals:
// the text is the one the reference works out on decimal strings, has the fixed or the
// scientific form where each belongs, and reads back through TextToReal to within the rounding
// that the form allows.
//
// An input of up to 8 bytes is the Real6's bytes, the width and the decimals; a longer one
// builds them from parts: a value near a power of ten or two, a decimal half or an end of a
// form, a few units either side, and the widths and decimals where the forms change.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "calc/real6.h"
#include "check.h"
#include "reference/number_parts.h"
#include "reference/numeric_reference.h"

namespace {

using fuzzcheck::Printable;
using fuzzcheck::Require;
using fuzzcheck::Show;

// The value of the six bytes by their layout: exponent biased by 129, 39-bit fraction least
// significant byte first, sign in bit 7 of byte 5.
long double DecodeBytes(const velunor::Real6::Bytes& bytes) {
  if (bytes[0] == 0) return 0;
  std::uint64_t fraction = bytes[5] & 0x7Fu;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const long double magnitude =
      std::ldexp(1.0L + std::ldexp(static_cast<long double>(fraction), -39), bytes[0] - 129);
  return (bytes[5] & 0x80u) ? -magnitude : magnitude;
}

void CheckBytes(const velunor::Real6::Bytes& bytes, velunor::Real6 real) {
  const std::string context =
      " for the bytes " +
      Printable(std::string_view(reinterpret_cast<const char*>(bytes.data()), 6));
  Require(real.Value() == DecodeBytes(bytes), "FromBytes decoded " + Show(real.Value()) +
                                                  ", expected " + Show(DecodeBytes(bytes)) +
                                                  context);
  Require(!std::signbit(real.Value()) || real.Value() != 0, "a zero came out negative" + context);
  velunor::Real6::Bytes expected = bytes;
  if (bytes[0] == 0) expected.fill(0);
  Require(real.ToBytes() == expected, "ToBytes does not give the bytes back" + context);
  Require(velunor::Real6::Store(real.Value()) == real,
          "storing a Real6 again changed it" + context);
}

void CheckText(long double value, const std::string& text, int width, int decimals) {
  const std::string context = " for " + Show(value) + ", width " + std::to_string(width) +
                              ", decimals " + std::to_string(decimals) + ": " + Printable(text);
  const long double magnitude = std::fabs(value);
  const std::string expected = velunor::reference::RealToText(value, width, decimals);
  Require(text == expected, "expected " + Printable(expected) + context);

  // Independently of how the digits are worked out: blanks on the left up to the width, never cut.
  const std::size_t blanks = text.find_first_not_of(' ');
  Require(blanks != std::string::npos, "a text of blanks only" + context);
  std::string_view core = std::string_view(text).substr(blanks);

  // The scientific form keeps a sign position: a blank there is part of the form.
  const bool scientific = core.find('E') != std::string_view::npos;
  std::size_t coreLength = core.size();
  if (scientific && blanks > 0 && value >= 0) ++coreLength;
  Require(text.size() == std::max<std::size_t>(width, coreLength),
          "padded to the wrong length" + context);
  Require((core[0] == '-') == (value < 0), "the sign does not match the value" + context);

  long double tolerance = 0;
  if (scientific) {
    Require(value < 0 || blanks > 0, "no sign position in the scientific form" + context);
    const int digits = std::clamp(width - 8, 2, 18);
    fuzzcheck::Cursor cursor(core);
    if (value < 0) cursor.Literal("-");
    long long leading = 0;
    const bool shape = cursor.WholeNumber(&leading) && leading < 10 && cursor.Literal(".");
    std::string_view rest = cursor.Rest();
    Require(
        shape && rest.size() == static_cast<std::size_t>(digits - 1 + 6) &&
            std::all_of(rest.begin(), rest.begin() + digits - 1,
                        [](char c) { return c >= '0' && c <= '9'; }) &&
            rest[digits - 1] == 'E' && (rest[digits] == '+' || rest[digits] == '-') &&
            std::all_of(rest.end() - 4, rest.end(), [](char c) { return c >= '0' && c <= '9'; }),
        "not the scientific form with " + std::to_string(digits) + " digits" + context);
    Require(leading != 0 || value == 0, "a scientific form that starts with 0" + context);
    // The fixed form is given up only for magnitudes from 2^120 on, or when it would not fit
    // a width that is not 0 (its integer part may gain a digit by rounding).
    const long double integerDigits = magnitude < 1 ? 1 : std::floor(std::log10(magnitude)) + 2;
    const long double fixedLength = (value < 0) + integerDigits + (decimals ? decimals + 1 : 0);
    Require(magnitude >= std::ldexp(1.0L, 120) || (width != 0 && fixedLength > width),
            "the scientific form where the fixed form fits" + context);
    const int exponent = std::stoi(std::string(rest.substr(digits)));
    const long double unitExponent = std::max<long double>(
        exponent, magnitude == 0 ? exponent : std::floor(std::log10(magnitude)));
    tolerance = 0.5L * std::pow(10.0L, exponent - digits + 1) +
                0.505L * std::pow(10.0L, unitExponent - 17) + std::ldexp(magnitude, -62);
  } else {
    Require(magnitude < std::ldexp(1.0L, 120), "the fixed form for 2^120 or more" + context);
    Require(width == 0 || core.size() <= static_cast<std::size_t>(width),
            "a fixed form longer than the width" + context);
    fuzzcheck::Cursor cursor(core);
    Require(cursor.Fixed(decimals) && cursor.AtEnd(),
            "not the fixed form with " + std::to_string(decimals) + " decimals" + context);
    // Digits beyond the 18th significant one are written as 0.
    std::string digits;
    for (const char c : core) {
      if (c >= '0' && c <= '9') digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos && digits.size() > first + 18) {
      Require(digits.find_first_not_of('0', first + 18) == std::string::npos,
              "a nonzero digit beyond the 18th significant one" + context);
    }
    tolerance = fuzzcheck::FixedFormTolerance(value, decimals);
  }

  const velunor::RealReading reading = velunor::TextToReal(text);
  Require(reading.errorPos == 0, "the text does not read back as a number" + context);
  Require(
      std::fabs(reading.value - value) <= tolerance,
      "reads back as " + Show(reading.value) + ", off by more than " + Show(tolerance) + context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kInputBytes = 8;
  std::array<std::uint8_t, kInputBytes> input{};
  if (size <= kInputBytes) {
    std::copy_n(data, size, input.begin());
  } else {
    velunor::reference::PartPicker pick(data, size);
    const velunor::Real6::Bytes bytes =
        velunor::Real6::Store(velunor::reference::BuildReal6Value(pick)).ToBytes();
    std::copy(bytes.begin(), bytes.end(), input.begin());
    const std::uint8_t widths[] = {0, 0, 0, 1, 9, 10, 12, 25, 26, 27, 255};
    const std::uint8_t decimals[] = {0, 1, 2, 3, 4, 9, 17, 18, 19, 20, 40, 255};
    input[6] = pick.From(widths);
    input[7] = pick.From(decimals);
  }
  velunor::Real6::Bytes bytes;
  std::copy_n(input.begin(), 6, bytes.begin());
  const std::uint8_t width = input[6];
  const std::uint8_t decimals = input[7];

  const velunor::Real6 real = velunor::Real6::FromBytes(bytes);
  CheckBytes(bytes, real);
  const std::string text = velunor::RealToText(real, width, decimals);
  CheckText(real.Value(), text, width, decimals);
  // Written in place, the same text after what a line already holds.
  std::string appended = "x";
  velunor::AppendRealText(appended, real, width, decimals);
  fuzzcheck::Require(appended == "x" + text, "AppendRealText appends " +
                                                 fuzzcheck::Printable(appended) + " for " +
                                                 fuzzcheck::Printable(text));
  return 0;
}
