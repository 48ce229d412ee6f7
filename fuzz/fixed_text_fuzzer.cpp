// RealToText's fixed form of the values the reports write, the short cut's domain and its
// edges: a Real6 built from parts (a number of 1 to 17 digits with 0 to 11 decimals, an exact
// half of the last decimal, a value a few 2^-t from such a half just past the 18th digit, a
// few units of the last place either side) with the widths the reports pad to. The text must
// be the one the reference works out on decimal strings, and read back through TextToReal
// within half a unit of its last decimal; AppendRealText, which writes it in place, must append
// the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/number_text.h"
#include "calc/real6.h"
#include "check.h"
#include "reference/number_parts.h"
#include "reference/numeric_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velunor::reference::PartPicker pick(data, size);
  const int decimals = static_cast<int>(pick.Choice(12));
  const std::uint8_t widths[] = {0, 0, 0, 1, 5, 9, 12, 20};
  const std::uint8_t width = pick.From(widths);
  const velunor::Real6 value =
      velunor::Real6::Store(velunor::reference::BuildFixedFormValue(pick, decimals));

  const std::string text = velunor::RealToText(value, width, static_cast<std::uint8_t>(decimals));
  const std::string expected = velunor::reference::RealToText(value.Value(), width, decimals);
  const std::string context = " for " + fuzzcheck::Show(value.Value()) + ", width " +
                              std::to_string(width) + ", decimals " + std::to_string(decimals) +
                              ": " + fuzzcheck::Printable(text);
  fuzzcheck::Require(text == expected, "expected " + fuzzcheck::Printable(expected) + context);
  std::string appended = "x";
  velunor::AppendRealText(appended, value, width, static_cast<std::uint8_t>(decimals));
  fuzzcheck::Require(appended == "x" + text,
                     "AppendRealText appends " + fuzzcheck::Printable(appended) + context);
  if (text.find('E') == std::string::npos) {
    const velunor::RealReading reading = velunor::TextToReal(text);
    fuzzcheck::Require(reading.errorPos == 0, "the text does not read back" + context);
    fuzzcheck::Require(std::fabs(reading.value - value.Value()) <=
                           fuzzcheck::FixedFormTolerance(value.Value(), decimals),
                       "reads back as " + fuzzcheck::Show(reading.value) + context);
  }
  return 0;
}
