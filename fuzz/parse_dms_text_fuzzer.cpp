// ParseDmsText on any bytes, or on a masked text built from parts: the three pieces taken by
// character positions and read by the grammar, with the sign rule of the leading-sign form, as
// the reference works them out; then HmsToDegrees of the result.

#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/angles.h"
#include "calc/real6.h"
#include "check.h"
#include "reference/numeric_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzzcheck;
  namespace reference = velunor::reference;
  const std::string text = TextOf(data, size, reference::BuildMaskedText);
  const velunor::DmsValue parsed = velunor::ParseDmsText(text);
  const reference::Dms expected = reference::ParseDmsText(text);
  Require(parsed.Degrees == expected.degrees && parsed.Minutes == expected.minutes &&
              parsed.Seconds.Value() == expected.seconds,
          "parsed " + Printable(text) + " as {" + std::to_string(parsed.Degrees) + ", " +
              std::to_string(parsed.Minutes) + ", " + Show(parsed.Seconds) + "}, expected {" +
              std::to_string(expected.degrees) + ", " + std::to_string(expected.minutes) + ", " +
              Show(expected.seconds) + "}");

  // And read as hours, minutes and seconds: 15 times the signed angle.
  const long double degrees = reference::HmsToDegrees(expected).value;
  Require(velunor::HmsToDegrees(parsed).Value() == degrees,
          "HmsToDegrees of " + Printable(text) + " gave " + Show(velunor::HmsToDegrees(parsed)) +
              ", expected " + Show(degrees));
  return 0;
}
