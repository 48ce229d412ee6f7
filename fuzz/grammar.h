#pragma once

// The number grammar of the input fields, written again from its rules and on purpose without
// calling the calculation library, so that the fuzz targets compare two independent readings.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzcheck {

// UTF-8 characters of a text. A byte that does not start a well-formed sequence counts as one
// character of its own, and so does every byte of a broken sequence.
inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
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

inline std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

inline std::size_t CharacterCount(std::string_view text) { return Utf8Characters(text).size(); }

// Characters `first` to `last` (1-based, inclusive) of a text; shorter or empty past its end.
inline std::string CharacterRange(const std::vector<std::string_view>& characters,
                                  std::size_t first, std::size_t last) {
  std::string piece;
  for (std::size_t i = first; i <= last && i <= characters.size(); ++i) {
    piece += characters[i - 1];
  }
  return piece;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What a whole-number text must read as.
struct IntExpectation {
  bool number = false;
  // The digits went beyond the range: the text is not a number, but where the reading stops
  // and the value it gives are of no use.
  bool outOfRange = false;
  std::size_t errorPos = 0;  // when not a number and in range
  std::int32_t value = 0;    // when in range
};

inline IntExpectation ExpectInt(std::string_view text) {
  IntExpectation expect;
  const std::size_t n = text.size();
  const auto stopAt = [&](std::size_t i) {  // 0-based index of the first unfit character
    expect.errorPos = i < n ? i + 1 : n + 1;
    return expect;
  };
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i < n && text[i] == '$') {
    ++i;
    std::uint64_t pattern = 0;
    std::size_t digits = 0;
    while (i < n && HexDigitValue(text[i]) >= 0) {
      pattern = pattern * 16 + static_cast<std::uint64_t>(HexDigitValue(text[i]));
      if (pattern > 0xFFFFFFFFu) {
        expect.outOfRange = true;
        pattern = 0xFFFFFFFFu + 1;  // keeps the product small
      }
      ++digits;
      ++i;
    }
    if (!expect.outOfRange) {
      expect.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    }
    if (digits == 0 || i < n || expect.outOfRange) return stopAt(i);
    expect.number = true;
    return expect;
  }
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::int64_t magnitude = 0;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > INT32_MAX) {
      expect.outOfRange = true;
      magnitude = std::int64_t{INT32_MAX} + 1;
    }
    ++digits;
    ++i;
  }
  if (!expect.outOfRange) expect.value = static_cast<std::int32_t>(magnitude);
  if (digits == 0 || i < n || expect.outOfRange) return stopAt(i);
  expect.number = true;
  if (negative) expect.value = -expect.value;
  return expect;
}

// What a real-number text must read as. The value itself comes from the C library's correctly
// rounded strtold, applied to a normalised copy of the digits.
struct RealExpectation {
  bool number = false;
  std::size_t errorPos = 0;  // when not a number
  bool negative = false;
  std::string mantissaDigits;  // every mantissa digit read, the point left out
  std::int64_t scale = 0;      // decimal exponent to apply to the mantissa digits
};

inline RealExpectation ExpectReal(std::string_view text) {
  RealExpectation expect;
  const std::size_t n = text.size();
  const auto stopAt = [&](std::size_t i) {
    expect.errorPos = i < n ? i + 1 : n + 1;
    return expect;
  };
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    expect.negative = text[i] == '-';
    ++i;
  }
  if (i == n) return stopAt(i);  // a sign, blanks or nothing at all
  std::int64_t fractionDigits = 0;
  while (i < n && IsDigit(text[i])) expect.mantissaDigits += text[i++];
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) {
      expect.mantissaDigits += text[i++];
      ++fractionDigits;
    }
  }
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
      // Far past any extended magnitude whatever the mantissa's length: saturate.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
      ++digits;
      ++i;
    }
    if (digits == 0) return stopAt(i);
    if (negativeExponent) exponent = -exponent;
  }
  if (i < n) return stopAt(i);
  expect.number = true;
  expect.scale = exponent - fractionDigits;
  return expect;
}

// The value of a whole number of decimal digits (the value of a text that is not a number).
inline long double DigitsValue(const std::string& digits) {
  if (digits.empty()) return 0;
  return std::strtold(digits.c_str(), nullptr);
}

// The value of a text that is a number: +-inf when it is beyond the extended range.
inline long double NumberValue(const RealExpectation& expect) {
  const std::size_t firstNonZero = expect.mantissaDigits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return expect.negative ? -0.0L : 0.0L;
  // Past these bounds the value is 0 or infinite for any mantissa a fuzz input can hold.
  const std::int64_t scale = std::clamp<std::int64_t>(expect.scale, -10'000'000, 10'000'000);
  const std::string normalised = (expect.negative ? "-" : "") +
                                 expect.mantissaDigits.substr(firstNonZero) + "e" +
                                 std::to_string(scale);
  errno = 0;
  return std::strtold(normalised.c_str(), nullptr);
}

}  // namespace fuzzcheck
