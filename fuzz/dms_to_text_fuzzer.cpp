// DmsToText on any whole degrees and minutes and any Real6 seconds, and DegreesToHms on any
// Real6: the text is made of its three parts, the seconds read back to within their rounding,
// and the split is the one the reference works out step by step.
//
// An input of up to 14 bytes is degrees and minutes (little-endian int32) and the seconds'
// Real6 bytes; a longer one builds them from parts: whole numbers at the ends of their range
// and of an angle's parts, and seconds near the values where the writing and the split turn.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/angles.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "calc/real6.h"
#include "check.h"
#include "reference/number_parts.h"
#include "reference/numeric_reference.h"

namespace {

using fuzzcheck::Printable;
using fuzzcheck::Require;
using fuzzcheck::Show;

void CheckDmsText(const velunor::DmsValue& v) {
  const std::string text = velunor::DmsToText(v);
  const long double seconds = v.Seconds.Value();
  const std::string context = " for {" + std::to_string(v.Degrees) + ", " +
                              std::to_string(v.Minutes) + ", " + Show(seconds) +
                              "}: " + Printable(text);
  const std::string head = std::to_string(v.Degrees) + "* " + std::to_string(v.Minutes) + "' ";
  Require(text.starts_with(head) && text.ends_with("\" ") && text.size() > head.size() + 2,
          "not degrees, minutes and seconds" + context);
  const std::string secondsText = text.substr(head.size(), text.size() - head.size() - 2);

  long double tolerance = 0;
  if (std::fabs(seconds) >= std::ldexp(1.0L, 120)) {
    // Beyond the fixed form: two significant digits with a sign position.
    Require(secondsText.size() == 10 && secondsText[0] == (seconds < 0 ? '-' : ' ') &&
                secondsText[4] == 'E',
            "seconds from 2^120 on not in the scientific form" + context);
    const int exponent = std::stoi(secondsText.substr(5));
    tolerance = 0.5L * std::pow(10.0L, exponent - 1) + 0.505L * std::pow(10.0L, exponent - 17);
  } else {
    fuzzcheck::Cursor cursor(secondsText);
    Require(cursor.Fixed(1) && cursor.AtEnd(), "seconds not written with one decimal" + context);
    Require((secondsText[0] == '-') == (seconds < 0), "the seconds' sign is wrong" + context);
    tolerance = fuzzcheck::FixedFormTolerance(seconds, 1);
  }
  const velunor::RealReading reading = velunor::TextToReal(secondsText);
  Require(reading.errorPos == 0 && std::fabs(reading.value - seconds) <= tolerance,
          "the seconds read back as " + Show(reading.value) + context);
}

void CheckSplit(velunor::Real6 x) {
  namespace reference = velunor::reference;
  const long double value = x.Value();
  const std::string context = " for " + Show(value);
  const reference::Split expected = reference::DegreesToHms(value);
  velunor::DmsValue split;
  try {
    split = velunor::DegreesToHms(x);
  } catch (const velunor::EInvalidOp&) {
    Require(expected.failure == reference::Failure::kInvalidOp,
            "an hour count within 32 bits raised EInvalidOp" + context);
    return;
  }
  Require(expected.failure == reference::Failure::kNone,
          "an hour count beyond 32 bits gave no error" + context);
  const long double seconds = split.Seconds.Value();
  const std::string parts = ": {" + std::to_string(split.Degrees) + ", " +
                            std::to_string(split.Minutes) + ", " + Show(seconds) + "}";
  // The split worked out again: whole hours truncated toward zero, the rest times 60 stored,
  // its whole minutes truncated, and what remains times 60 stored.
  Require(split.Degrees == expected.parts.degrees && split.Minutes == expected.parts.minutes &&
              seconds == expected.parts.seconds,
          "expected {" + std::to_string(expected.parts.degrees) + ", " +
              std::to_string(expected.parts.minutes) + ", " + Show(expected.parts.seconds) + "}" +
              context + parts);
  // Every part that is not zero has the sign of the value.
  const auto sameSign = [&](long double part) { return part == 0 || (part < 0) == (value < 0); };
  Require(sameSign(split.Degrees) && sameSign(split.Minutes) && sameSign(seconds),
          "a part with the wrong sign" + context + parts);
  CheckDmsText(split);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kInputBytes = 14;
  velunor::DmsValue v;
  if (size <= kInputBytes) {
    std::array<std::uint8_t, kInputBytes> input{};
    std::copy_n(data, size, input.begin());
    std::memcpy(&v.Degrees, input.data(), 4);
    std::memcpy(&v.Minutes, input.data() + 4, 4);
    velunor::Real6::Bytes bytes;
    std::copy_n(input.begin() + 8, 6, bytes.begin());
    v.Seconds = velunor::Real6::FromBytes(bytes);
  } else {
    velunor::reference::PartPicker pick(data, size);
    v.Degrees = velunor::reference::BuildWhole(pick);
    v.Minutes = velunor::reference::BuildWhole(pick);
    v.Seconds = velunor::Real6::Store(velunor::reference::BuildReal6Value(pick));
  }

  CheckDmsText(v);
  CheckSplit(v.Seconds);
  return 0;
}
