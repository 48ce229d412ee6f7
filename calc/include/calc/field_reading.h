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

// A decimal text read once, for both the check and the value: what DecimalTextsMessage and
// ReadDecimalAngle make of it. Raises nothing.
class DecimalAngleText {
 public:
  DecimalAngleText() = default;  // the empty text: 0
  explicit DecimalAngleText(std::string_view plainText);

  bool readsAsNumber() const { return readsAsNumber_; }
  // ReadDecimalAngle of the text: raises EOverflow as it does. Call only when readsAsNumber().
  Real6 Stored() const;

 private:
  bool readsAsNumber_ = true;
  bool overflows_ = false;  // a number beyond the extended range
  Extended value_ = 0;
};

// A report's angle texts, each read once: first the check (Message), then the values (Angles),
// the order in which a report needs them. Raises nothing.
template <std::size_t N>
class AngleTextsReading {
 public:
  AngleTextsReading(AngleNotation notation, const std::array<std::string_view, N>& texts)
      : notation_(notation), texts_(texts) {
    if (notation == AngleNotation::kDms) return;
    for (std::size_t i = 0; i < N; ++i) {
      decimals_[i] = DecimalAngleText(texts[i]);
      if (!decimals_[i].readsAsNumber()) {
        badText_ = i;
        return;
      }
    }
  }

  // AngleTextsMessage of the texts.
  std::optional<std::string> Message() const {
    if (badText_ == N) return std::nullopt;
    return DecimalTextsMessage(std::span(&texts_[badText_], 1));
  }

  // ReadAngleTexts of the texts: raises EOverflow as it does. Call only when Message() is none.
  std::array<Real6, N> Angles() const {
    std::array<Real6, N> angles;
    for (std::size_t i = 0; i < N; ++i) angles[i] = Angle(i);
    return angles;
  }

  // Angles()[i], for a caller that reads the angles into place one by one, in order (the first
  // text that overflows raises, as in Angles()).
  Real6 Angle(std::size_t i) const {
    return notation_ == AngleNotation::kDms ? ReadMaskedAngle(texts_[i]) : decimals_[i].Stored();
  }

 private:
  AngleNotation notation_;
  std::array<std::string_view, N> texts_;
  std::array<DecimalAngleText, N> decimals_{};
  std::size_t badText_ = N;
};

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
