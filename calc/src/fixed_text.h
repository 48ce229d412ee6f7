#pragma once

// Doubles as the route's texts print them: fixed decimals, correctly rounded, and never
// "-0.000" for a value that rounds to zero.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

namespace fixed_text_detail {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `value` in front of `at`, two digits at a time, and returns where it begins.
inline char* PutWhole(char* at, std::uint64_t value) {
  while (value >= 100) {
    at -= 2;
    std::memcpy(at, kDigitPairs + value % 100 * 2, 2);
    value /= 100;
  }
  if (value >= 10) {
    at -= 2;
    std::memcpy(at, kDigitPairs + value * 2, 2);
  } else {
    *--at = static_cast<char>('0' + value);
  }
  return at;
}

// Writes `units` / 10^Decimals with its point in front of `at`, and returns where it begins.
// The number of decimals is a constant here, so that every division is a multiplication.
template <int Decimals>
char* PutUnits(char* at, std::uint64_t units) {
  constexpr std::uint64_t kScale = [] {
    std::uint64_t scale = 1;
    for (int i = 0; i < Decimals; ++i) scale *= 10;
    return scale;
  }();
  if constexpr (Decimals > 0) {
    std::uint64_t fraction = units % kScale;
    for (int i = 0; i < Decimals / 2; ++i) {
      at -= 2;
      std::memcpy(at, kDigitPairs + fraction % 100 * 2, 2);
      fraction /= 100;
    }
    if constexpr (Decimals % 2 != 0) *--at = static_cast<char>('0' + fraction);
    *--at = '.';
  }
  return PutWhole(at, units / kScale);
}

}  // namespace fixed_text_detail

// The same, by rounding value x 10^Decimals to a whole number where that product is far
// enough from a half for its own rounding error not to matter (every value a route prints);
// otherwise the general way. A batch prints eleven such values a leg, and to_chars with a
// precision costs several times the rest of the writing; with the decimals a constant, every
// division by a power of ten is a multiplication.
template <int Decimals>
void AppendFixed(std::string& out, double value) {
  static_assert(Decimals >= 0 && Decimals <= 6);
  constexpr double kScale = [] {
    double scale = 1;
    for (int i = 0; i < Decimals; ++i) scale *= 10;
    return scale;
  }();
  const double scaled = std::fabs(value) * kScale;
  if (!(scaled < 1e15)) return AppendFixedByCharconv(out, value, Decimals);
  // Below 1e15 the truncation is the floor (scaled is not negative) and exact, and so is the
  // fraction.
  const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));
  const double fraction = scaled - static_cast<double>(whole);
  // The product is within |scaled| x 2^-53 of the exact one; 1e-15 of it and a little more
  // keeps clear of every half the exact product could round to.
  if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-12) {
    return AppendFixedByCharconv(out, value, Decimals);
  }
  const std::uint64_t units = whole + (fraction > 0.5 ? 1 : 0);
  char digits[32];
  char* const end = digits + sizeof digits;
  char* at = fixed_text_detail::PutUnits<Decimals>(end, units);
  if (value < 0 && units != 0) *--at = '-';
  out.append(at, static_cast<std::size_t>(end - at));
}

// The same with the number of decimals given at run time: 0 to 6 as above, any other the
// general way.
inline void AppendFixed(std::string& out, double value, int decimals) {
  switch (decimals) {
    case 0:
      return AppendFixed<0>(out, value);
    case 1:
      return AppendFixed<1>(out, value);
    case 2:
      return AppendFixed<2>(out, value);
    case 3:
      return AppendFixed<3>(out, value);
    case 4:
      return AppendFixed<4>(out, value);
    case 5:
      return AppendFixed<5>(out, value);
    case 6:
      return AppendFixed<6>(out, value);
    default:
      return AppendFixedByCharconv(out, value, decimals);
  }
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
