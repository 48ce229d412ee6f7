#include "reference/numeric_reference.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace velunor::reference {

const char* NameOf(Failure failure) {
  switch (failure) {
    case Failure::kNone:
      return "no failure";
    case Failure::kOverflow:
      return "EOverflow";
    case Failure::kInvalidOp:
      return "EInvalidOp";
  }
  return "?";
}

Stored Store(long double x) {
  if (std::isnan(x)) return {Failure::kInvalidOp};
  if (std::isinf(x)) return {Failure::kOverflow};
  if (x == 0) return {};
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(x), &exponent);  // [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  // Keep the top 40 bits; a dropped half or more adds one at the lowest kept bit.
  std::uint64_t kept = significand >> 24;
  if ((significand >> 23) & 1) ++kept;
  const long double magnitude = std::ldexp(static_cast<long double>(kept), exponent - 40);
  if (magnitude < std::ldexp(1.0L, -128)) return {};
  if (magnitude >= std::ldexp(1.0L, 127)) return {Failure::kOverflow};
  return {Failure::kNone, x < 0 ? -magnitude : magnitude};
}

// ---- Reading ----------------------------------------------------------------------------

namespace {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 1;
  }
  if (at + length > text.size()) return 1;
  if (byte(at + 1) < low || byte(at + 1) > high) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 1;
  }
  return length;
}

std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

// Characters `first` to `last` (1-based, inclusive); shorter or empty past the end.
std::string CharacterRange(const std::vector<std::string_view>& characters, std::size_t first,
                           std::size_t last) {
  std::string piece;
  for (std::size_t i = first; i <= last && i <= characters.size(); ++i) {
    piece += characters[i - 1];
  }
  return piece;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The position of the character at 0-based byte index i, which follows ASCII only, or one
// past the end.
std::size_t PositionAt(std::string_view text, std::size_t i) {
  return i < text.size() ? i + 1 : text.size() + 1;
}

// The correctly rounded value of decimal digits times 10^scale; +-inf beyond the extended
// range.
long double ScaledDigits(bool negative, const std::string& digits, std::int64_t scale) {
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return negative ? -0.0L : 0.0L;
  // Past these bounds the value is 0 or infinite for any mantissa a test can hold.
  scale = std::clamp<std::int64_t>(scale, -100'000'000, 100'000'000);
  // Built by appending: g++ 12 at -O3 reports a false -Wrestrict inside `"-" + std::string`
  // (the inlined insert at the front), so texts here never put a literal before a string.
  std::string normalised = negative ? "-" : "";
  normalised.append(digits, firstNonZero);
  normalised += 'e';
  normalised += std::to_string(scale);
  const int savedErrno = errno;
  const long double value = std::strtold(normalised.c_str(), nullptr);
  errno = savedErrno;
  return value;
}

}  // namespace

std::size_t CharacterCount(std::string_view text) { return Utf8Characters(text).size(); }

IntReading ReadInt(std::string_view text) {
  IntReading reading;
  const std::size_t n = text.size();
  const auto stopAt = [&](std::size_t i) {
    reading.errorPos = PositionAt(text, i);
    return reading;
  };
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i < n && text[i] == '$') {
    ++i;
    std::uint64_t pattern = 0;
    std::size_t digits = 0;
    for (; i < n && HexDigitValue(text[i]) >= 0; ++i, ++digits) {
      pattern = pattern * 16 + static_cast<std::uint64_t>(HexDigitValue(text[i]));
      if (pattern > 0xFFFFFFFFu) {
        reading.outOfRange = true;
        pattern = 0xFFFFFFFFu + 1;  // keeps the product small
      }
    }
    if (!reading.outOfRange) {
      reading.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    }
    if (digits == 0 || i < n || reading.outOfRange) return stopAt(i);
    reading.number = true;
    return reading;
  }
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t magnitude = 0;
  std::size_t digits = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > INT32_MAX) {
      reading.outOfRange = true;
      magnitude = std::int64_t{INT32_MAX} + 1;
    }
  }
  if (!reading.outOfRange) reading.value = static_cast<std::int32_t>(magnitude);
  if (digits == 0 || i < n || reading.outOfRange) return stopAt(i);
  reading.number = true;
  if (negative) reading.value = -reading.value;
  return reading;
}

RealReading ReadReal(std::string_view text) {
  RealReading reading;
  const std::size_t n = text.size();
  std::string mantissa;  // every mantissa digit read, the point left out
  const auto stopAt = [&](std::size_t i) {
    reading.errorPos = PositionAt(text, i);
    reading.value = ScaledDigits(false, mantissa, 0);
    if (std::isinf(reading.value)) reading.value = LDBL_MAX;
    return reading;
  };
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == n) return stopAt(i);  // a sign, blanks or nothing at all
  std::int64_t fractionDigits = 0;
  while (i < n && IsDigit(text[i])) mantissa += text[i++];
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigit(text[i]); ++i, ++fractionDigits) mantissa += text[i];
  }
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    std::size_t digits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) {
      // Far past any extended magnitude whatever the mantissa's length: saturate.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (digits == 0) return stopAt(i);
    if (negativeExponent) exponent = -exponent;
  }
  if (i < n) return stopAt(i);
  reading.number = true;
  reading.value = ScaledDigits(negative, mantissa, exponent - fractionDigits);
  reading.overflow = std::isinf(reading.value);
  return reading;
}

// ---- Writing ----------------------------------------------------------------------------

Digits First18Digits(long double magnitude) {
  Digits d;
  if (magnitude == 0) return d;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
  // The radix character follows the process locale: only the digits and the exponent count.
  const char* c = buffer;
  for (; *c != 'e'; ++c) {
    if (IsDigit(*c)) d.digits += *c;
  }
  d.exponent = std::atoi(c + 1);
  return d;
}

namespace {

// The first `keep` digits as a decimal whole number without leading zeros, one added when the
// next digit is 5 or more (the places past the 18th being zeros, that is a half or more).
std::string RoundedDigits(const Digits& d, int keep) {
  if (d.digits.empty() || keep < 0) return "0";
  std::string kept = d.digits.substr(0, std::min<std::size_t>(keep, d.digits.size()));
  kept.append(keep > 18 ? keep - 18 : 0, '0');
  if (keep < 18 && d.digits[keep] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
    }
  }
  const std::size_t first = kept.find_first_not_of('0');
  return first == std::string::npos ? "0" : kept.substr(first);
}

std::string PaddedTo(int width, const std::string& text) {
  return std::string(std::max<int>(width - static_cast<int>(text.size()), 0), ' ') + text;
}

}  // namespace

std::string RealToText(long double value, int width, int decimals) {
  const long double magnitude = std::fabs(value);
  const Digits d = First18Digits(magnitude);
  if (magnitude < std::ldexp(1.0L, 120)) {
    std::string units = RoundedDigits(d, d.exponent + decimals + 1);
    if (units.size() < static_cast<std::size_t>(decimals) + 1) {
      units.insert(0, decimals + 1 - units.size(), '0');
    }
    std::string text = value < 0 ? "-" : "";
    text += units.substr(0, units.size() - decimals);
    if (decimals > 0) {
      text += '.';
      text.append(units, units.size() - decimals);
    }
    if (width == 0 || text.size() <= static_cast<std::size_t>(width)) return PaddedTo(width, text);
  }
  const int significant = std::clamp(width - 8, 2, 18);
  std::string mantissa = RoundedDigits(d, significant);
  int exponent = d.exponent;
  if (mantissa.size() > static_cast<std::size_t>(significant)) {  // 9.99 -> 10.0
    mantissa.pop_back();
    ++exponent;
  }
  mantissa.append(significant - std::min<std::size_t>(mantissa.size(), significant), '0');
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return PaddedTo(
      width, std::string(value < 0 ? "-" : " ") + mantissa[0] + "." + mantissa.substr(1) + tail);
}

// ---- Angles -----------------------------------------------------------------------------

Split DegreesToHms(long double x) {
  const long double quotient = x * (1.0L / 15);
  const long double hours = std::trunc(quotient);
  if (!(hours >= INT32_MIN && hours <= INT32_MAX)) return {Failure::kInvalidOp, {}};
  Split split;
  split.parts.degrees = static_cast<std::int32_t>(hours);
  const long double minutes = Store((quotient - hours) * 60).value;
  split.parts.minutes = static_cast<std::int32_t>(std::trunc(minutes));
  split.parts.seconds = Store((minutes - std::trunc(minutes)) * 60).value;
  return split;
}

Stored HmsToDegrees(const Dms& v) {
  const long double sign = v.degrees < 0 ? -1 : 1;
  const long double sum =
      (std::fabs(static_cast<long double>(v.degrees)) + v.minutes * (1.0L / 60)) +
      v.seconds * (1.0L / 3600);
  return Store(sum * (15 * sign));
}

Dms ParseDmsText(std::string_view text) {
  const std::vector<std::string_view> characters = Utf8Characters(text);
  Dms v;
  // Five characters at most: never out of range, so the value is always defined.
  v.degrees = ReadInt(CharacterRange(characters, 1, 5)).value;
  v.minutes = ReadInt(CharacterRange(characters, 7, 9)).value;
  long double seconds = ReadReal(CharacterRange(characters, 11, 13)).value;
  if (v.degrees == 0 && characters.size() >= 2 && characters[1] == "-") {
    v.minutes = -v.minutes;
    seconds = -seconds;
  }
  v.seconds = Store(seconds).value;
  return v;
}

}  // namespace velunor::reference
