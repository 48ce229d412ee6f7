#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/real6.h"

namespace velunor {

// One of the ASCII digits 0 to 9: what every text here counts as a digit, whatever the
// locale or the character set says besides.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Texts are UTF-8. An error position is 0 when the whole text is a number, otherwise the
// 1-based character position of the first character that does not fit, or one past the end
// when the text ends too early.
struct IntReading {
  std::int32_t value = 0;
  std::size_t errorPos = 0;
};

struct RealReading {
  Extended value = 0;
  std::size_t errorPos = 0;
};

// Never fails: a text that is not a number gives an error position and the digits read.
IntReading TextToInt(std::string_view text);

// Raises EOverflow for a number whose magnitude is too large for Extended; a text that is not
// a number never fails, whatever its digits. A magnitude too small becomes 0 without an error.
RealReading TextToReal(std::string_view text);

// Fixed form with `decimals` decimals, padded on the left to `width`; the scientific form
// where the fixed form does not fit a nonzero width or the magnitude is 2^120 or more. Never
// fails.
std::string RealToText(Real6 value, std::uint8_t width, std::uint8_t decimals);

// RealToText's text appended to `text`, for a line or a value written in place. Never fails.
void AppendRealText(std::string& text, Real6 value, std::uint8_t width, std::uint8_t decimals);

}  // namespace velunor
