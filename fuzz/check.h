#pragma once

// What the fuzz targets share: building a text from parts, reporting a broken invariant, and
// reading back the shape of the texts the calculations write.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "reference/number_parts.h"

namespace fuzzcheck {

// A text that begins with a 0 byte is built from parts picked by the bytes after it (a number
// from sign, digit runs, point, zero runs and exponent; a masked angle; ...), so that mutating
// a few bytes moves between boundary texts that random bytes would rarely form. Any other text
// is taken as it is; a 0 byte is the one start that no text a user types can have.
inline constexpr char kBuiltMark = '\0';

using Builder = std::string (*)(velunor::reference::PartPicker&);

inline std::string TextOf(std::string_view bytes, Builder build) {
  if (bytes.empty() || bytes[0] != kBuiltMark) return std::string(bytes);
  velunor::reference::PartPicker pick(bytes.substr(1));
  return build(pick);
}

inline std::string TextOf(const std::uint8_t* data, std::size_t size, Builder build) {
  return TextOf(std::string_view(reinterpret_cast<const char*>(data), size), build);
}

inline std::string Printable(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out + "\"";
}

inline std::string Printable(const std::vector<std::string>& lines) {
  std::string out = "[";
  for (const std::string& line : lines) out += "\n  " + Printable(line);
  return out + "\n]";
}

inline std::string Show(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", x);
  return text;
}

// Aborts, so that libFuzzer keeps the input that broke the invariant.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Require(bool condition, const std::string& what) {
  if (!condition) Fail(what);
}

// Reads a line from left to right against the pieces it must consist of.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool Literal(std::string_view piece) {
    if (text_.substr(at_, piece.size()) != piece) return false;
    at_ += piece.size();
    return true;
  }

  // [-]digits, without a leading zero unless it is the only digit.
  bool WholeNumber(long long* value = nullptr) {
    const std::size_t start = at_;
    if (!SignedDigits()) return false;
    if (value)
      *value = std::strtoll(std::string(text_.substr(start, at_ - start)).c_str(), nullptr, 10);
    return true;
  }

  // The fixed form: [-]digits, and "." with exactly `decimals` digits when decimals is not 0.
  bool Fixed(int decimals, long double* value = nullptr) {
    const std::size_t start = at_;
    if (!SignedDigits()) return false;
    if (decimals > 0) {
      if (Peek() != '.') return Reset(start);
      ++at_;
      for (int i = 0; i < decimals; ++i, ++at_) {
        if (!IsDigitAt(at_)) return Reset(start);
      }
    }
    if (value)
      *value = std::strtold(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
    return true;
  }

  // An angle as DmsToText writes it when its seconds are in the fixed form: "D* M' S.s\" ".
  bool Dms(long long* degrees = nullptr, long long* minutes = nullptr,
           long double* seconds = nullptr) {
    const std::size_t start = at_;
    if (WholeNumber(degrees) && Literal("* ") && WholeNumber(minutes) && Literal("' ") &&
        Fixed(1, seconds) && Literal("\" ")) {
      return true;
    }
    return Reset(start);
  }

  bool AtEnd() const { return at_ == text_.size(); }
  std::string_view Rest() const { return text_.substr(at_); }

 private:
  // The whole part both number forms begin with; nothing is taken when it is not there.
  bool SignedDigits() {
    const std::size_t start = at_;
    if (Peek() == '-') ++at_;
    const std::size_t digitsStart = at_;
    while (IsDigitAt(at_)) ++at_;
    const std::size_t digits = at_ - digitsStart;
    if (digits == 0 || (digits > 1 && text_[digitsStart] == '0')) return Reset(start);
    return true;
  }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool IsDigitAt(std::size_t i) const {
    return i < text_.size() && text_[i] >= '0' && text_[i] <= '9';
  }
  bool Reset(std::size_t to) {
    at_ = to;
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Half a unit of the last decimal written, plus half a unit of the 18th significant digit
// (the written digits come from the value's first 18 significant digits, themselves
// rounded), plus the last bit of the extended value the text reads back as.
inline long double FixedFormTolerance(long double value, int decimals) {
  long double tolerance = 0.5L * std::pow(10.0L, -decimals);
  if (value != 0) {
    const long double magnitude = std::fabs(value);
    tolerance += 0.505L * std::pow(10.0L, std::floor(std::log10(magnitude)) - 17);
    tolerance += std::ldexp(magnitude, -62);
  }
  return tolerance;
}

}  // namespace fuzzcheck
