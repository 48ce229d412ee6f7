#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "calc/fp_errors.h"
#include "extended_fields.h"

namespace velunor {

namespace {

// ---- Reading ---------------------------------------------------------------------------

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, bool hexadecimal) {
  if (IsDigit(c)) return c - '0';
  if (hexadecimal) {
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  }
  return -1;
}

// Every character before a failing one is ASCII, so a byte index + 1 is also the character
// position of the failing character (or one past the end of an all-ASCII text).
std::size_t PositionOf(std::size_t byteIndex) { return byteIndex + 1; }

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// Any 32-bit pattern read as two's complement (well defined since C++20).
std::int32_t FromPattern(std::uint64_t pattern) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
}

// Decimal magnitudes beyond these cannot be extended values: the largest finite one is
// about 1.19e4932 and half the smallest denormal about 1.8e-4951.
constexpr std::int64_t kLargestLeadingPlace = 4932;
constexpr std::int64_t kSmallestLeadingPlace = -4951;
// Larger exponents change nothing any more; the cap keeps the accumulation from overflowing.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;

// Every whole number of up to 19 digits is below 2^64; 10^27 = 5^27 x 2^27 with 5^27 below
// 2^64, so the powers of ten up to it are exact.
constexpr std::size_t kExactWholeDigits = 19;
constexpr int kLargestExactPowerOfTen = 27;
constexpr auto kPowersOfTen = [] {
  std::array<Extended, kLargestExactPowerOfTen + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

void StripLeadingZeros(std::string& digits) {
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// The whole number that a text's mantissa digits form, for a text that is not a number.
// It must not fail, so a digit string too long for Extended gives the largest finite value;
// storing that as a Real6 still fails as the real number would.
Extended WholeNumberOf(std::string digits) {
  StripLeadingZeros(digits);
  if (digits.empty()) return 0;
  if (static_cast<std::int64_t>(digits.size()) - 1 > kLargestLeadingPlace) {
    return std::numeric_limits<Extended>::max();
  }
  const Extended value = std::strtold(digits.c_str(), nullptr);
  return std::isinf(value) ? std::numeric_limits<Extended>::max() : value;
}

// digits x 10^scale, correctly rounded to Extended. Overflow raises EOverflow; a value
// too small for Extended becomes 0 (or a denormal) without an error.
Extended ScaledValueOf(std::string digits, std::int64_t scale) {
  StripLeadingZeros(digits);
  if (digits.empty()) return 0;
  const std::size_t lastNonZero = digits.find_last_not_of('0');
  scale += static_cast<std::int64_t>(digits.size() - 1 - lastNonZero);
  digits.resize(lastNonZero + 1);

  const std::int64_t leadingPlace = static_cast<std::int64_t>(digits.size()) - 1 + scale;
  if (leadingPlace > kLargestLeadingPlace) throw EOverflow();
  if (leadingPlace < kSmallestLeadingPlace) return 0;

  // A whole number below 2^64 and a power of ten up to 10^27 are both exact in Extended, so
  // one multiplication or division rounds the product correctly, as strtold would: what a
  // typed field holds takes this way, at a fraction of strtold's cost. (This needs the x87
  // precision control at 64 bits, the state every process starts in and nothing here changes.)
  if (digits.size() <= kExactWholeDigits && scale >= -kLargestExactPowerOfTen &&
      scale <= kLargestExactPowerOfTen) {
    std::uint64_t whole = 0;
    for (const char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    const auto wholeValue = static_cast<Extended>(whole);
    return scale < 0 ? wholeValue / kPowersOfTen[-scale] : wholeValue * kPowersOfTen[scale];
  }

  digits += 'e';
  digits += std::to_string(scale);
  // strtold rounds correctly however many digits there are; ERANGE on underflow is fine.
  const int savedErrno = errno;
  const Extended value = std::strtold(digits.c_str(), nullptr);
  errno = savedErrno;
  if (std::isinf(value)) throw EOverflow();
  return value;
}

// ---- Writing ---------------------------------------------------------------------------

// A magnitude as its first 18 significant decimal digits (rounded to nearest from the exact
// binary value) and the decimal exponent of the first one. Zero has no digits.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

constexpr int kSignificantDigits = 18;

using Wide = unsigned __int128;

constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 10 * kTenTo17;
constexpr int kLargestWidePowerOfTen = 38;
constexpr auto kWidePowersOfTen = [] {
  std::array<Wide, kLargestWidePowerOfTen + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

int BitWidth(Wide n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n));
}

// The whole part of k x 2^p x 10^s and where the dropped fraction lies against one half
// (-1 below, 0 exactly at, 1 above). False when the exact product does not fit 128 bits.
bool ScaleExactly(std::uint64_t k, int p, int s, Wide& whole, int& dropped) {
  const int kBits = std::bit_width(k);
  if (s >= 0) {
    // k has at most 40 bits and 10^26 fewer than 87.
    if (kBits > 40 || s > 26) return false;
    const Wide n = Wide{k} * kWidePowersOfTen[s];
    if (p >= 0) {
      if (BitWidth(n) + p > 127) return false;
      whole = n << p;
      dropped = -1;
      return true;
    }
    const int shift = -p;
    if (shift >= 128) return false;
    whole = n >> shift;
    const Wide remainder = n & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    dropped = remainder < half ? -1 : remainder == half ? 0 : 1;
    return true;
  }
  // Only magnitudes of 10^18 and more come here, so k x 2^p is a whole number.
  const int t = -s;
  if (p < 0 || kBits + p > 127 || t > kLargestWidePowerOfTen) return false;
  const Wide n = Wide{k} << p;
  const Wide divisor = kWidePowersOfTen[t];
  whole = n / divisor;
  const Wide twiceRemainder = (n % divisor) * 2;
  dropped = twiceRemainder < divisor ? -1 : twiceRemainder == divisor ? 0 : 1;
  return true;
}

// The 18 digits worked out from the exact binary value, for every magnitude from 10^-9 up:
// a Real6 is k x 2^p with k below 2^40, and scaled by 10^(17 - E) so that its 18th
// significant digit stands in the units place it is exact in 128 bits. The dropped part
// rounds it to nearest with ties to even, as glibc's printf does in the default rounding
// mode. False where printf has to do it.
bool ExactFirst18Digits(Extended magnitude, Decimal& d) {
  const ExtendedFields f = FieldsOf(magnitude);
  const int biasedExponent = f.signAndExponent & kExtendedExponentMask;
  if (biasedExponent == 0 || biasedExponent == kExtendedExponentMask ||
      (f.significand & kExtendedIntegerBit) == 0) {
    return false;
  }
  const int trailingZeros = std::countr_zero(f.significand);
  const std::uint64_t k = f.significand >> trailingZeros;
  const int p = biasedExponent - kExtendedBias - 63 + trailingZeros;

  // The magnitude lies in [2^b, 2^(b+1)); 1233/4096 is log10(2) to five digits, which puts
  // the first guess of E within one of it.
  const int b = p + std::bit_width(k) - 1;
  int exponent = (b * 1233) >> 12;
  for (int attempt = 0; attempt < 4; ++attempt) {
    Wide whole = 0;
    int dropped = 0;
    if (!ScaleExactly(k, p, 17 - exponent, whole, dropped)) return false;
    if (whole >= kTenTo18) {
      ++exponent;
      continue;
    }
    if (whole < kTenTo17) {
      --exponent;
      continue;
    }
    auto digits = static_cast<std::uint64_t>(whole);
    if (dropped > 0 || (dropped == 0 && (digits & 1) != 0)) ++digits;
    if (digits == kTenTo18) {
      digits = kTenTo17;
      ++exponent;
    }
    d.digits.assign(kSignificantDigits, '0');
    for (int i = kSignificantDigits - 1; i >= 0; --i, digits /= 10) {
      d.digits[i] = static_cast<char>('0' + digits % 10);
    }
    d.exponent = exponent;
    return true;
  }
  return false;
}

Decimal First18Digits(Extended magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  if (ExactFirst18Digits(magnitude, d)) return d;
  char buffer[128];
  // glibc prints the exact binary value rounded to the requested digits. The radix
  // character follows the C locale of the process (a Czech desktop has ","), so only the
  // digits and what follows the "e" are taken.
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, magnitude);
  const char* c = buffer;
  for (; *c != '\0' && *c != 'e'; ++c) {
    if (IsDigit(*c)) d.digits += *c;
  }
  d.exponent = *c == 'e' ? std::atoi(c + 1) : 0;
  return d;
}

// Keeps the first `keep` digits (none if keep <= 0), adding one at the last kept place when
// the first dropped digit is 5 or more: the digits past the 18th are zeros, so that is an
// exact half or more, and a half goes away from zero.
void RoundToDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  const bool up = keep >= 0 && d.digits[keep] >= '5';
  d.digits.resize(std::max(keep, 0));
  if (!up) return;
  int i = static_cast<int>(d.digits.size()) - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();  // 99.9 -> 100.: as many digits, one place higher
    if (d.digits.empty()) d.digits = "1";
    ++d.exponent;
  }
}

void PadLeft(std::string& text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
}

std::string ScientificForm(Real6 value, int width) {
  const int significant = std::clamp(width - 8, 2, kSignificantDigits);
  Decimal d = First18Digits(std::fabs(value.Value()));
  RoundToDigits(d, significant);
  d.digits.resize(significant, '0');  // zero, or a carry that left fewer digits

  std::string text(1, value.Value() < 0 ? '-' : ' ');
  text += d.digits[0];
  text += '.';
  text.append(d.digits, 1, std::string::npos);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%04d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  text += exponent;
  PadLeft(text, width);
  return text;
}

std::string FixedForm(Real6 value, int width, int decimals) {
  const Extended magnitude = std::fabs(value.Value());
  if (magnitude >= std::ldexp(Extended{1}, 120)) return ScientificForm(value, width);

  Decimal d = First18Digits(magnitude);
  // Digits at places 10^-decimals and above stay.
  RoundToDigits(d, d.exponent + decimals + 1);

  // The digit at place 10^p; places past the kept digits are zeros.
  auto digitAt = [&d](int place) {
    const int index = d.exponent - place;
    if (d.digits.empty() || index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[index];
  };

  std::string text;
  if (value.Value() < 0) text += '-';
  const int highestPlace = d.digits.empty() ? 0 : std::max(d.exponent, 0);
  for (int place = highestPlace; place >= 0; --place) text += digitAt(place);
  if (decimals > 0) {
    text += '.';
    for (int place = -1; place >= -decimals; --place) text += digitAt(place);
  }
  PadLeft(text, width);
  return text;
}

}  // namespace

IntReading TextToInt(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  bool hexadecimal = false;
  bool negative = false;
  if (i < text.size() && text[i] == '$') {
    hexadecimal = true;
    ++i;
  } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  const std::uint64_t base = hexadecimal ? 16 : 10;
  const std::uint64_t largest = hexadecimal ? 0xFFFFFFFF : 0x7FFFFFFF;
  std::uint64_t magnitude = 0;
  std::size_t digitCount = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], hexadecimal);
    if (digit < 0) break;
    const std::uint64_t next = magnitude * base + static_cast<std::uint64_t>(digit);
    // The digit that takes the magnitude out of range is the one that does not fit.
    if (next > largest) return {FromPattern(magnitude), PositionOf(i)};
    magnitude = next;
    ++digitCount;
  }
  if (digitCount == 0 || i < text.size()) return {FromPattern(magnitude), PositionOf(i)};

  const std::int32_t value = FromPattern(magnitude);
  return {negative ? -value : value, 0};
}

RealReading TextToReal(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return {0, PositionOf(i)};

  std::string digits;
  std::size_t fractionDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      digits += text[i];
      ++fractionDigits;
    }
  }

  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    std::size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
    }
    if (exponentDigits == 0) return {WholeNumberOf(std::move(digits)), PositionOf(i)};
    if (negativeExponent) exponent = -exponent;
  }
  if (i < text.size()) return {WholeNumberOf(std::move(digits)), PositionOf(i)};

  const Extended magnitude =
      ScaledValueOf(std::move(digits), exponent - static_cast<std::int64_t>(fractionDigits));
  return {negative ? -magnitude : magnitude, 0};
}

std::string RealToText(Real6 value, std::uint8_t width, std::uint8_t decimals) {
  std::string text = FixedForm(value, width, decimals);
  if (width != 0 && text.size() > width) text = ScientificForm(value, width);
  return text;
}

std::string DmsToText(const DmsValue& v) {
  return std::to_string(v.Degrees) + "* " + std::to_string(v.Minutes) + "' " +
         RealToText(v.Seconds, 0, 1) + "\" ";
}

}  // namespace velunor
