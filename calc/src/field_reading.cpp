#include "calc/field_reading.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/extended.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"

namespace velunor {

namespace {

// A user who types "12.5 " means 12.5; the number reader would stop at the blank and
// return the digits before it (125), so the blanks go before the text is read.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

Real6 ReadMaskedAngle(std::string_view maskedText) {
  return DmsToDegrees(ParseDmsText(maskedText));
}

DecimalAngleText::DecimalAngleText(std::string_view plainText) {
  const std::string_view number = WithoutTrailingBlanks(plainText);
  if (number.empty()) return;
  try {
    const RealReading reading = TextToReal(number);
    readsAsNumber_ = reading.errorPos == 0;
    value_ = reading.value;
  } catch (const EOverflow&) {
    // Too large, but a number: storing it fails later, in its own step, with the overflow
    // the user should see rather than a complaint about how it was typed.
    overflows_ = true;
  }
}

Real6 DecimalAngleText::Stored() const {
  if (overflows_) throw EOverflow();
  return Real6::Store(value_);
}

Real6 ReadDecimalAngle(std::string_view plainText) { return DecimalAngleText(plainText).Stored(); }

std::optional<std::string> DecimalTextsMessage(std::span<const std::string_view> plainTexts) {
  for (const std::string_view text : plainTexts) {
    if (!DecimalAngleText(text).readsAsNumber()) {
      return " Chybně zadané číslo: \"" + std::string(text) + "\" ";
    }
  }
  return std::nullopt;
}

BoundedAngleReading ReadBoundedAngle(AngleNotation notation, std::string_view text, int bound) {
  if (notation == AngleNotation::kDms) {
    const Real6 value = ReadMaskedAngle(text);
    if (std::fabs(value.Value()) > bound) return {{}, AngleTextProblem::kOutOfRange};
    return {value, AngleTextProblem::kNone};
  }
  const std::string_view number = WithoutTrailingBlanks(text);
  if (number.empty()) return {Real6(), AngleTextProblem::kNone};
  try {
    const RealReading reading = TextToReal(number);
    if (reading.errorPos != 0) return {{}, AngleTextProblem::kNotANumber};
    if (!(std::fabs(reading.value) <= bound)) return {{}, AngleTextProblem::kOutOfRange};
    return {Real6::Store(reading.value), AngleTextProblem::kNone};
  } catch (const FloatingPointError&) {
    // A number too large for any value lies outside every range.
    return {{}, AngleTextProblem::kOutOfRange};
  }
}

DateReading ReadDateFields(std::string_view yearText, std::string_view monthText,
                           std::string_view dayText) {
  const auto whole = [](std::string_view text) -> std::optional<std::int32_t> {
    const IntReading reading = TextToInt(text);
    if (reading.errorPos != 0) return std::nullopt;
    return reading.value;
  };
  return {whole(yearText), whole(monthText), whole(dayText)};
}

}  // namespace velunor
