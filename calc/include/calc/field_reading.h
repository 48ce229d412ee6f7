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
#include "calc/report.h"

namespace velunor {

// The angle fields of a report, in reading order: as masked texts (MaskEdit1, 2, ...) and as
// plain texts (Edit1, 2, ...). Only those of the window's input kind are read.
template <std::size_t N>
struct AngleFields {
  std::array<std::string, N> masked;
  std::array<std::string, N> plain;
};

// A masked field's text in degrees: ParseDmsText, HmsToDegrees, times 1/15, stored. Any text
// reads, a piece that is no number as the value its conversion gives; raises nothing.
Real6 ReadMaskedAngle(std::string_view maskedText);

// A plain field's text in degrees: trailing blanks are not part of the number, an empty
// text is 0. Raises EOverflow for a number beyond the Real6 range. Call only on a text that
// CheckDecimalTexts accepted.
Real6 ReadDecimalAngle(std::string_view plainText);

// Checks the plain texts in reading order before a report changes anything. Returns true
// when every text reads as a number (or is empty after its trailing blanks); otherwise shows
// " Chybně zadané číslo: \"<text as typed>\" " for the first that does not, and returns false.
bool CheckDecimalTexts(std::span<const std::string> plainTexts,
                       const ShowPlainMessage& showPlainMessage);

// CheckDecimalTexts on the plain texts when the input kind is decimal; masked texts always read.
template <std::size_t N>
bool CheckAngleFields(InputKind kind, const AngleFields<N>& fields,
                      const ShowPlainMessage& showPlainMessage) {
  return kind == InputKind::ikMinSec || CheckDecimalTexts(fields.plain, showPlainMessage);
}

// The angles of the input kind's texts, in field order. Raises EOverflow as ReadDecimalAngle.
template <std::size_t N>
std::array<Real6, N> ReadAngleFields(InputKind kind, const AngleFields<N>& fields) {
  std::array<Real6, N> angles;
  for (std::size_t i = 0; i < N; ++i) {
    angles[i] = kind == InputKind::ikMinSec ? ReadMaskedAngle(fields.masked[i])
                                            : ReadDecimalAngle(fields.plain[i]);
  }
  return angles;
}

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
