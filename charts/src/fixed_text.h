#pragma once

#include <charconv>
#include <string>

namespace velunor::charts::detail {

// `value` with six decimals and a decimal point, as std::to_string writes it under the C
// locale. std::to_string follows the process's locale, and a Qt program takes the desktop's:
// under cs_CZ.UTF-8 it would write a decimal comma.
inline std::string SixDecimals(double value) {
  char text[400];  // the longest double, 309 digits, a sign, a point and six decimals
  return std::string(
      text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr);
}

}  // namespace velunor::charts::detail
