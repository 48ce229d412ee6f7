#pragma once

// Doubles as the route's texts print them: fixed decimals, correctly rounded (std::to_chars),
// and never "-0.000" for a value that rounds to zero.

#include <charconv>
#include <cmath>
#include <string>

namespace velunor {

inline void AppendFixed(std::string& out, double value, int decimals) {
  char digits[400];
  const std::to_chars_result end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  const char* begin = digits;
  if (*begin == '-') {
    // A negative value that rounds to zero prints without its sign.
    bool zero = true;
    for (const char* c = begin + 1; c != end.ptr; ++c) zero = zero && (*c == '0' || *c == '.');
    if (zero) ++begin;
  }
  out.append(begin, static_cast<const char*>(end.ptr));
}

inline std::string FixedText(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals);
  return text;
}

}  // namespace velunor
