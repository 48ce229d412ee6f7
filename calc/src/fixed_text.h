#pragma once

// Doubles as the route's texts print them: fixed decimals, correctly rounded, and never
// "-0.000" for a value that rounds to zero.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace velunor {

// The general way: std::to_chars, correctly rounded for any double.
inline void AppendFixedByCharconv(std::string& out, double value, int decimals) {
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

// The same, by rounding value x 10^decimals to a whole number where that product is far
// enough from a half for its own rounding error not to matter (every value a route prints);
// otherwise the general way. A batch prints eleven such values a leg, and to_chars with a
// precision costs several times the rest of the writing.
inline void AppendFixed(std::string& out, double value, int decimals) {
  static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  if (decimals < 0 || decimals > 6) return AppendFixedByCharconv(out, value, decimals);
  const double scaled = std::fabs(value) * kScales[decimals];
  // The product is within |scaled| x 2^-53 of the exact one; 1e-15 of it and a little more
  // keeps clear of every half the exact product could round to.
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (!(scaled < 1e15) || std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-12) {
    return AppendFixedByCharconv(out, value, decimals);
  }
  const auto units = static_cast<std::uint64_t>(fraction > 0.5 ? whole + 1 : whole);
  char digits[32];
  char* end = digits + sizeof digits;
  char* at = end;
  std::uint64_t rest = units;
  for (int i = 0; i < decimals; ++i) {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  if (decimals > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0 && units != 0) *--at = '-';
  out.append(at, end);
}

// A whole number of at least `width` digits, zeros in front ("07"): a route writes a few of
// these in each of thousands of waypoint lines, where snprintf would cost more than the rest.
inline void AppendDigits(std::string& out, std::uint64_t value, int width) {
  char digits[24];
  char* at = digits + sizeof digits;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
    --width;
  } while (value != 0 || width > 0);
  out.append(at, digits + sizeof digits);
}

inline std::string FixedText(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals);
  return text;
}

}  // namespace velunor
