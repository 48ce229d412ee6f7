#pragma once

// Field reading: the texts of a calculation window's input fields turned into the numbers the
// solvers take (solvers.h), and the check of decimal texts that a report makes before it
// changes anything.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/real6.h"
#include "calc/report_run.h"

namespace velunor {

// A masked field's text in degrees: ParseDmsText, HmsToDegrees, times 1/15, stored. Any text
// reads, a piece that is no number as the value its conversion gives; raises nothing.
Real6 ReadMaskedAngle(std::string_view maskedText);

// A plain field's text in degrees: trailing blanks are not part of the number, an empty
// text is 0. Raises EOverflow for a number beyond the Real6 range. Call only on a text that
// DecimalTextsMessage accepted.
Real6 ReadDecimalAngle(std::string_view plainText);

// The check of decimal texts, in reading order, that a report makes before it changes
// anything: none when every text reads as a number (or is empty after its trailing blanks);
// otherwise the message " Chybně zadané číslo: \"<text as typed>\" " for the first that does
// not. Raises nothing.
std::optional<std::string> DecimalTextsMessage(std::span<const std::string_view> plainTexts);

// DecimalTextsMessage for decimal texts; masked texts always read.
inline std::optional<std::string> AngleTextsMessage(AngleNotation notation,
                                                    std::span<const std::string_view> texts) {
  if (notation == AngleNotation::kDms) return std::nullopt;
  return DecimalTextsMessage(texts);
}

// The angles of the texts in their notation, in order. Raises EOverflow as ReadDecimalAngle.
template <std::size_t N>
std::array<Real6, N> ReadAngleTexts(AngleNotation notation,
                                    const std::array<std::string_view, N>& texts) {
  std::array<Real6, N> angles;
  for (std::size_t i = 0; i < N; ++i) {
    angles[i] =
        notation == AngleNotation::kDms ? ReadMaskedAngle(texts[i]) : ReadDecimalAngle(texts[i]);
  }
  return angles;
}

// One angle text in its notation, held to a range of +-`bound` degrees at reading (a report
// whose inputs have ranges rather than bounds): the value, or what is wrong with the text. A
// decimal text reads as ReadDecimalAngle; one too large for any number is out of range. A
// masked text always reads. Raises nothing.
enum class AngleTextProblem : std::uint8_t { kNone, kNotANumber, kOutOfRange };
struct BoundedAngleReading {
  Real6 value;  // kNone only
  AngleTextProblem problem = AngleTextProblem::kNone;
};
BoundedAngleReading ReadBoundedAngle(AngleNotation notation, std::string_view text, int bound);

// A date's three texts as whole numbers (TextToInt); none where a text is not one. Raises
// nothing.
struct DateReading {
  std::optional<std::int32_t> year;
  std::optional<std::int32_t> month;
  std::optional<std::int32_t> day;
};
DateReading ReadDateFields(std::string_view yearText, std::string_view monthText,
                           std::string_view dayText);

}  // namespace velunor
