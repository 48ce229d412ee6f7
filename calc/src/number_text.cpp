#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "calc/fp_errors.h"
#include "extended_fields.h"

namespace velunor {

namespace {

// ---- Reading: the steps both readings share ----------------------------------------------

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

// Steps over a sign at i, if there is one; true for a minus.
bool TakeSign(std::string_view text, std::size_t& i) {
  if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return false;
  return text[i++] == '-';
}

// Any 32-bit pattern read as two's complement (well defined since C++20).
std::int32_t FromPattern(std::uint64_t pattern) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
}

// 10^0 to 10^largest, for a type in which each of them is exact.
template <typename T, std::size_t largest>
constexpr std::array<T, largest + 1> PowersOfTen() {
  std::array<T, largest + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}

}  // namespace

IntReading TextToInt(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  bool hexadecimal = false;
  bool negative = false;
  if (i < text.size() && text[i] == '$') {
    hexadecimal = true;
    ++i;
  } else {
    negative = TakeSign(text, i);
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

namespace {

// ---- Reading a real number: the short cut beside the general reading ---------------------

// Every whole number of up to 19 digits is below 2^64; 10^27 = 5^27 x 2^27 with 5^27 below
// 2^64, so the powers of ten up to it are exact.
constexpr std::size_t kExactWholeDigits = 19;
constexpr int kLargestExactPowerOfTen = 27;
constexpr auto kPowersOfTen = PowersOfTen<Extended, kLargestExactPowerOfTen>();

// The usual field text: a number whose mantissa has at most 19 significant digits and
// whose power of ten is exact in Extended. Those digits form a whole number below 2^64, so
// one multiplication or division rounds the value correctly, as strtold would, and the text
// is read in one pass with no string built. Empty for any other text, which the general
// reading takes.
std::optional<Extended> QuickTextToReal(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  const bool negative = TakeSign(text, i);
  if (i == text.size()) return std::nullopt;

  std::uint64_t whole = 0;
  std::size_t significantDigits = 0;
  std::int64_t scale = 0;  // a text may hold more fraction digits than an int counts
  auto takeDigit = [&](char c) {
    // Counted from the digits, not from the sum: past 19 digits the sum wraps around and can
    // land on 0 (twenty digits that are a multiple of 2^64), and zeros after it keep it there.
    if (significantDigits != 0 || c != '0') ++significantDigits;
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
  };
  for (; i < text.size() && IsDigit(text[i]); ++i) takeDigit(text[i]);
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, --scale) takeDigit(text[i]);
  }
  if (significantDigits > kExactWholeDigits) return std::nullopt;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    const bool negativeExponent = TakeSign(text, i);
    int exponent = 0;
    std::size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) {
      if (exponent > 1000) return std::nullopt;
      exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponentDigits == 0) return std::nullopt;
    scale += negativeExponent ? -exponent : exponent;
  }
  if (i < text.size()) return std::nullopt;
  if (scale < -kLargestExactPowerOfTen || scale > kLargestExactPowerOfTen) return std::nullopt;

  // This needs the x87 precision control at 64 bits (X87PrecisionIs64Bits), the state every
  // process starts in and nothing here changes.
  const auto wholeValue = static_cast<Extended>(whole);
  const Extended magnitude =
      scale < 0 ? wholeValue / kPowersOfTen[-scale] : wholeValue * kPowersOfTen[scale];
  return negative ? -magnitude : magnitude;
}

// Decimal magnitudes beyond these cannot be extended values: the largest finite one is
// about 1.19e4932 and half the smallest denormal about 1.8e-4951.
constexpr std::int64_t kLargestLeadingPlace = 4932;
constexpr std::int64_t kSmallestLeadingPlace = -4951;
// Larger exponents change nothing any more; the cap keeps the accumulation from overflowing.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 40;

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

  digits += 'e';
  digits += std::to_string(scale);
  // strtold rounds correctly however many digits there are; ERANGE on underflow is fine.
  const int savedErrno = errno;
  const Extended value = std::strtold(digits.c_str(), nullptr);
  errno = savedErrno;
  if (std::isinf(value)) throw EOverflow();
  return value;
}

// Any text: the grammar read step by step, the digits gathered in a string and rounded
// by strtold, which takes any number of them.
RealReading GeneralTextToReal(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  const bool negative = TakeSign(text, i);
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
    const bool negativeExponent = TakeSign(text, i);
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

}  // namespace

// The one entry of the reading: the short cut where it holds, the general reading elsewhere.
RealReading TextToReal(std::string_view text) {
  if (const std::optional<Extended> value = QuickTextToReal(text)) return {*value, 0};
  return GeneralTextToReal(text);
}

namespace {

// ---- Writing: the 18 digits, by the exact short cut beside printf, then the two forms ----

// A magnitude as its first 18 significant decimal digits (rounded to nearest from the exact
// binary value), held as one whole number from 10^17 to 10^18 - 1, and the decimal exponent
// of the first one. Zero is 0 with exponent 0.
struct Decimal {
  std::uint64_t digits = 0;
  int exponent = 0;
};

constexpr int kSignificantDigits = 18;

using Wide = unsigned __int128;

constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 10 * kTenTo17;
constexpr int kLargestWidePowerOfTen = 38;
constexpr auto kWidePowersOfTen = PowersOfTen<Wide, kLargestWidePowerOfTen>();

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
    d.digits = digits;
    d.exponent = exponent;
    return true;
  }
  return false;
}

// Any magnitude but 0, by printf.
Decimal PrintedFirst18Digits(Extended magnitude) {
  Decimal d;
  char buffer[128];
  // glibc prints the exact binary value rounded to the requested digits. The radix
  // character follows the C locale of the process (a Czech desktop has ","), so only the
  // digits and what follows the "e" are taken.
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, magnitude);
  const char* c = buffer;
  for (; *c != '\0' && *c != 'e'; ++c) {
    if (IsDigit(*c)) d.digits = d.digits * 10 + static_cast<std::uint64_t>(*c - '0');
  }
  d.exponent = *c == 'e' ? std::atoi(c + 1) : 0;
  return d;
}

// The one way the writing takes its digits: the short cut where it holds, printf elsewhere.
Decimal First18Digits(Extended magnitude) {
  if (magnitude == 0) return Decimal();
  Decimal d;
  if (ExactFirst18Digits(magnitude, d)) return d;
  return PrintedFirst18Digits(magnitude);
}

constexpr auto kPowersOfTen64 = PowersOfTen<std::uint64_t, 19>();

// The first `keep` of the 18 digits as a whole number (0 if keep < 0), with one added when
// the first dropped digit is 5 or more: the digits past the 18th are zeros, so that is an
// exact half or more, and a half goes away from zero. A carry gives one digit more.
std::uint64_t RoundToDigits(const Decimal& d, int keep) {
  if (keep < 0 || d.digits == 0) return 0;
  // The kept digits and the first dropped one, in one division.
  const std::uint64_t withFirstDropped = d.digits / kPowersOfTen64[kSignificantDigits - keep - 1];
  return withFirstDropped / 10 + (withFirstDropped % 10 >= 5 ? 1 : 0);
}

// The decimal digits of n, ending at `end`; returns where they begin.
char* WriteDigits(char* end, std::uint64_t n) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* begin = end;
  while (n >= 100) {
    const auto pair = static_cast<std::size_t>(n % 100) * 2;
    n /= 100;
    *--begin = kPairs[pair + 1];
    *--begin = kPairs[pair];
  }
  if (n >= 10) {
    *--begin = kPairs[n * 2 + 1];
    *--begin = kPairs[n * 2];
  } else {
    *--begin = static_cast<char>('0' + n);
  }
  return begin;
}

// Appends the decimal digits of n, at least `minimum` of them.
void AppendDigits(std::string& text, std::uint64_t n, int minimum) {
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  char* begin = WriteDigits(end, n);
  while (end - begin < minimum) *--begin = '0';
  text.append(begin, end);
}

void PadLeft(std::string& text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
}

std::string ScientificForm(Real6 value, int width) {
  const int significant = std::clamp(width - 8, 2, kSignificantDigits);
  Decimal d = First18Digits(std::fabs(value.Value()));
  std::uint64_t digits =
      significant == kSignificantDigits ? d.digits : RoundToDigits(d, significant);
  if (digits == kPowersOfTen64[significant]) {  // 9.99 -> 10.0: as many digits, one place up
    digits /= 10;
    ++d.exponent;
  }

  std::string text(1, value.Value() < 0 ? '-' : ' ');
  std::string mantissa;
  AppendDigits(mantissa, digits, significant);
  text += mantissa[0];
  text += '.';
  text.append(mantissa, 1, std::string::npos);
  text += 'E';
  text += d.exponent < 0 ? '-' : '+';
  AppendDigits(text, static_cast<std::uint64_t>(std::abs(d.exponent)), 4);
  PadLeft(text, width);
  return text;
}

// ---- The fixed form of the usual values, without the 18 digits -------------------------

// The reports write angles, distances and times of a few digits with up to a few decimals.
// For those the fixed form's whole number of units of 10^-decimals comes straight from the
// binary value: a Real6 is k x 2^-s with k below 2^40, so value x 10^decimals is
// N / 2^s with N = k x 10^decimals exact in 128 bits, its whole part u a shift and its
// fraction r / 2^s. When u has n digits, 1 <= n <= 17, the general path's 18 digits end m =
// 18 - n places after u's units, and its rounding of the 18 digits to u's units looks at the
// first of those m digits (5 or more goes up, away from zero). The m digits are
// r x 10^m / 2^s rounded to nearest, so that first digit is 5 or more exactly when
// r x 10^m / 2^s > 5 x 10^(m-1) - 1/2, that is 2r x 10^m > (10^m - 1) x 2^s. The two sides
// are never equal (5^m divides the left, never the right), so no tie of the 18 digits arises
// and both roundings are decided exactly. A carry of the 18 digits into a new leading digit
// (999.99...) ends at u + 1 either way. The general path takes every other value.
constexpr int kQuickLargestDecimals = 9;
constexpr std::uint64_t kQuickUnitsLimit = kTenTo17;
constexpr int kQuickLargestShift = 64;

// The units for `value`, or false where the general path must work them out. The fields are
// read from the bytes where the value lies: loaded into the x87 unit and stored again first, they
// would wait for that store on some processors, as long as the rest of the work.
bool QuickFixedUnits(const Real6& value, int decimals, std::uint64_t& units) {
  if (decimals > kQuickLargestDecimals) return false;
  static_assert(sizeof(Real6) == sizeof(ExtendedFields));
  const auto f = std::bit_cast<ExtendedFields>(value);
  const int biasedExponent = f.signAndExponent & kExtendedExponentMask;
  // A Real6 has 40 significant bits: the low 24 of the significand are zero. The integer bit
  // is checked too, so that no unnormal or denormal comes through.
  constexpr std::uint64_t kLowBits = (std::uint64_t{1} << 24) - 1;
  if ((f.significand & kLowBits) != 0 || (f.significand & kExtendedIntegerBit) == 0) return false;
  const std::uint64_t k = f.significand >> 24;
  const int shift = kExtendedBias + 39 - biasedExponent;  // value = k x 2^-shift
  if (shift < 1 || shift > kQuickLargestShift) return false;

  const Wide n = Wide{k} * kWidePowersOfTen[static_cast<std::size_t>(decimals)];
  const Wide whole = n >> shift;
  if (whole == 0 || whole >= kQuickUnitsLimit) return false;
  const auto u = static_cast<std::uint64_t>(whole);
  const Wide remainder = n & ((Wide{1} << shift) - 1);

  // n digits of u, then the m that the 18 digits carry past them.
  const int guess = (std::bit_width(u) * 1233) >> 12;
  const int digitCount = guess + 1 - (u < kPowersOfTen64[static_cast<std::size_t>(guess)] ? 1 : 0);
  const int m = kSignificantDigits - digitCount;
  const Wide tenToM = kWidePowersOfTen[static_cast<std::size_t>(m)];
  const bool up = ((remainder * tenToM) << 1) > ((tenToM - 1) << shift);
  units = u + (up ? 1 : 0);
  return true;
}

// The fixed form of whole `units` of 10^-decimals (at most 17 digits and 9 decimals), unpadded,
// written to end at `end` (room for 40 characters before it); returns where it begins.
char* QuickFixedDigits(char* end, bool negative, std::uint64_t units, int decimals) {
  char* begin = WriteDigits(end, units);
  // At least one digit before the point: below 1 the digits get zeros in front.
  while (end - begin < decimals + 1) *--begin = '0';
  if (decimals > 0) {
    char* const point = end - decimals - 1;
    std::memmove(begin - 1, begin, static_cast<std::size_t>(point + 1 - begin));
    --begin;
    *point = '.';
  }
  if (negative) *--begin = '-';
  return begin;
}

constexpr std::size_t kQuickTextRoom = 40;

// QuickFixedDigits padded to `width`.
std::string QuickFixedText(bool negative, std::uint64_t units, int width, int decimals) {
  char buffer[kQuickTextRoom];
  char* const end = buffer + sizeof buffer;
  char* const begin = QuickFixedDigits(end, negative, units, decimals);
  const auto length = static_cast<int>(end - begin);
  if (length >= width) return std::string(begin, end);
  std::string text(static_cast<std::size_t>(width), ' ');
  std::memcpy(text.data() + (width - length), begin, static_cast<std::size_t>(length));
  return text;
}

std::string FixedForm(Real6 value, int width, int decimals) {
  if (std::uint64_t units = 0; QuickFixedUnits(value, decimals, units)) {
    return QuickFixedText(value.Value() < 0, units, width, decimals);
  }
  const Extended magnitude = std::fabs(value.Value());
  if (magnitude >= std::ldexp(Extended{1}, 120)) return ScientificForm(value, width);

  // The value as a whole number of units of 10^-decimals: the digits of `units`, then
  // `zeros` zeros for the places past the 18th digit.
  const Decimal d = First18Digits(magnitude);
  const int keep = d.exponent + decimals + 1;
  std::uint64_t units = 0;
  int zeros = 0;
  if (keep >= kSignificantDigits) {
    units = d.digits;
    zeros = d.digits == 0 ? 0 : keep - kSignificantDigits;
  } else {
    units = RoundToDigits(d, keep);
  }
  char buffer[24];
  char* const unitsEnd = buffer + sizeof buffer;
  const char* const unitsBegin = WriteDigits(unitsEnd, units);
  const int digitCount = static_cast<int>(unitsEnd - unitsBegin) + zeros;

  // At least one digit before the point: below 1 the digits get zeros in front.
  const int integerDigits = std::max(digitCount - decimals, 1);
  const int leadingZeros = integerDigits + decimals - digitCount;
  const bool negative = value.Value() < 0;
  const int length = (negative ? 1 : 0) + integerDigits + (decimals > 0 ? 1 + decimals : 0);

  std::string text(static_cast<std::size_t>(std::max(length, width)), ' ');
  char* out = text.data() + (text.size() - static_cast<std::size_t>(length));
  if (negative) *out++ = '-';
  int placed = 0;
  auto put = [&](char digit) {
    if (placed++ == integerDigits) *out++ = '.';
    *out++ = digit;
  };
  for (int i = 0; i < leadingZeros; ++i) put('0');
  for (const char* c = unitsBegin; c != unitsEnd; ++c) put(*c);
  for (int i = 0; i < zeros; ++i) put('0');
  return text;
}

}  // namespace

std::string RealToText(Real6 value, std::uint8_t width, std::uint8_t decimals) {
  std::string text = FixedForm(value, width, decimals);
  if (width != 0 && text.size() > width) text = ScientificForm(value, width);
  return text;
}

void AppendRealText(std::string& text, Real6 value, std::uint8_t width, std::uint8_t decimals) {
  // The usual values straight into place, when their fixed form fits; the rest as RealToText.
  if (std::uint64_t units = 0; QuickFixedUnits(value, decimals, units)) {
    char buffer[kQuickTextRoom];
    char* const end = buffer + sizeof buffer;
    char* const begin = QuickFixedDigits(end, value.Value() < 0, units, decimals);
    const auto length = static_cast<std::size_t>(end - begin);
    if (width == 0 || length <= width) {
      if (length < width) text.append(width - length, ' ');
      text.append(begin, end);
      return;
    }
  }
  text += RealToText(value, width, decimals);
}

}  // namespace velunor
