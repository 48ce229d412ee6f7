#include "reference/number_parts.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "reference/numeric_reference.h"

namespace velunor::reference {

namespace {

// Digit runs that sit on a boundary of the arithmetic a reader or writer may use: 2^32, 2^63,
// 2^64 and its multiples of twenty digits (a 64-bit sum of their digits wraps to 0), 10^18 and
// 10^19, 2^127 and 2^128, and the leading digits of the ends of the extended range.
const char* const kDigitRuns[] = {
    "0",
    "1",
    "5",
    "9",
    "25",
    "4294967295",
    "4294967296",
    "9223372036854775807",
    "9223372036854775808",
    "18446744073709551615",
    "18446744073709551616",
    "18446744073709551617",
    "36893488147419103232",
    "55340232221128654848",
    "73786976294838206464",
    "92233720368547758080",
    "999999999999999999",
    "1000000000000000000",
    "9999999999999999999",
    "10000000000000000000",
    "99999999999999999999",
    "12345678901234567890",
    "170141183460469231731687303715884105728",
    "340282366920938463463374607431768211456",
    "118973149535723176502",
    "118973149535723176508575932662800702",
    "36451995318824746025",
    "33621031431120935063",
    "10000000000000000000542101086242752217003726400434970855712890625",
};

// Lengths of zero runs: around 18, 19 and 20 digits, the powers of ten that are exact in the
// extended format (up to 27), and the ends of the extended range.
const std::size_t kZeroRunLengths[] = {1,    2,    17,   18,   19,   20,   21,   26,
                                       27,   28,   38,   39,   64,   1000, 4913, 4932,
                                       4933, 4950, 4951, 4952, 4966, 4967, 5000};

// Lengths of runs of one other digit: around 19 and 20 digits and past what 128 bits hold.
const std::size_t kDigitRunLengths[] = {2, 17, 18, 19, 20, 21, 38, 39, 40, 64};

const char* const kExponentDigits[] = {
    "0",
    "1",
    "2",
    "9",
    "17",
    "18",
    "19",
    "20",
    "26",
    "27",
    "28",
    "38",
    "39",
    "999",
    "1000",
    "1001",
    "1002",
    "4913",
    "4931",
    "4932",
    "4933",
    "4950",
    "4951",
    "4952",
    "4966",
    "4967",
    "9999",
    "2147483648",
    "18446744073709551616",
    "99999999999999999999999",
    "0000000000000000000027",
};

// What may stand where a number ends: mostly nothing; sometimes a character that does not fit.
const char* const kTrailers[] = {"",  "",  "",  "",   "",   "",         " ", "x",
                                 ",", ".", "e", "E+", "\t", "\xC5\xA1", "$", "0x"};

void AppendDigitRun(PartPicker& pick, std::string& text) {
  switch (pick.Choice(4)) {
    case 0:
      text += static_cast<char>('0' + pick.Choice(10));
      break;
    case 1:
      text += pick.From(kDigitRuns);
      break;
    case 2:
      text.append(pick.From(kZeroRunLengths), '0');
      break;
    default:
      text.append(pick.From(kDigitRunLengths), static_cast<char>('0' + pick.Choice(10)));
      break;
  }
}

void AppendDigitRuns(PartPicker& pick, std::string& text) {
  for (std::size_t runs = pick.Choice(4); runs > 0; --runs) AppendDigitRun(pick, text);
}

void AppendBlanks(PartPicker& pick, std::string& text) {
  const std::size_t blanks = pick.Choice(8);
  if (blanks < 3) text.append(blanks, ' ');
}

long double Pow10(int k) { return std::pow(10.0L, static_cast<long double>(k)); }

// One unit in the last place of a Real6 of magnitude x (not 0).
long double Real6Unit(long double x) {
  int e = 0;
  std::frexp(x, &e);
  return std::ldexp(1.0L, e - 40);
}

}  // namespace

std::string BuildRealText(PartPicker& pick) {
  std::string text;
  AppendBlanks(pick, text);
  const char* const signs[] = {"", "", "+", "-"};
  text += pick.From(signs);
  AppendDigitRuns(pick, text);
  if (pick.Choice(2) == 1) {
    text += '.';
    AppendDigitRuns(pick, text);
  }
  if (const std::size_t exponent = pick.Choice(4); exponent > 1) {
    text += exponent == 2 ? 'e' : 'E';
    text += pick.From(signs);
    if (pick.Choice(4) == 0) {
      AppendDigitRun(pick, text);
    } else {
      text += pick.From(kExponentDigits);
    }
  }
  text += pick.From(kTrailers);
  return text;
}

std::string BuildIntText(PartPicker& pick) {
  // Decimal runs around 2^31, 2^32 and 2^64, where a 32- or 64-bit sum of the digits wraps,
  // hexadecimal runs around 32 bits, and the years the weekday report bounds.
  const char* const runs[] = {"0",
                              "1",
                              "7",
                              "9",
                              "00000000",
                              "12",
                              "31",
                              "1584",
                              "1583",
                              "2199",
                              "2200",
                              "2147483647",
                              "2147483648",
                              "2147483649",
                              "4294967295",
                              "4294967296",
                              "9999999999",
                              "18446744073709551616",
                              "18446744073709551617",
                              "FFFFFFFF",
                              "7FFFFFFF",
                              "80000000",
                              "100000000",
                              "fF",
                              "1aA",
                              "000000001"};
  const char* const prefixes[] = {"", "", "", "+", "-", "$", "$", "-$", "0x"};
  std::string text;
  AppendBlanks(pick, text);
  text += pick.From(prefixes);
  for (std::size_t count = 1 + pick.Choice(3); count > 0; --count) {
    if (pick.Choice(3) == 0) {
      text += static_cast<char>('0' + pick.Choice(10));
    } else {
      text += pick.From(runs);
    }
  }
  text += pick.From(kTrailers);
  return text;
}

std::string BuildMaskedText(PartPicker& pick) {
  const char* const signs[] = {"+", "-", " ", "0", "1", "9", "$"};
  const char* const degrees[] = {"000", "001", "012", "090", "180", "999", "  5", "5  ",
                                 " 1 ", "   ", "$FF", "FFF", "-12", "e9 ", "1.5", "0  "};
  const char* const minutes[] = {"00", "05", "30", "59", "60", "99",
                                 " 5", "5 ", "  ", "$F", "-1", "+1"};
  const char* const seconds[] = {"00", "07", "15", "59", "60", "99", " 5", "5 ",
                                 "  ", ".5", "5.", "e9", "9e", " .", "-1", "1e"};
  std::string text = " ";
  text += pick.From(signs);
  text += pick.From(degrees);
  text += "* ";
  text += pick.From(minutes);
  text += "' ";
  text += pick.From(seconds);
  text += '"';
  // A few single characters replaced, a text cut short or a letter of more than one byte.
  const char* const characters[] = {" ",
                                    "+",
                                    "-",
                                    "0",
                                    "5",
                                    "9",
                                    "*",
                                    "'",
                                    "\"",
                                    "$",
                                    "a",
                                    "F",
                                    "e",
                                    "E",
                                    ".",
                                    "\xC5\xA1",
                                    "\xE2\x82\xAC",
                                    "\xFF"};
  for (std::size_t edits = pick.Choice(4); edits > 0; --edits) {
    const std::size_t at = pick.Choice(16);
    const char* replacement = pick.From(characters);
    if (at < text.size()) {
      text.replace(at, 1, replacement);
    } else {
      text += replacement;
    }
  }
  if (pick.Choice(4) == 0) text.resize(std::min<std::size_t>(text.size(), pick.Choice(16)));
  return text;
}

long double BuildExtended(PartPicker& pick) {
  // Around the lowest kept bit of the store rule (bit 24) and the first dropped one (bit 23).
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 23;
  constexpr std::uint64_t kKeptOnes = ~std::uint64_t{0} << 24;
  const std::uint64_t significands[] = {kTop,
                                        kTop | kHalf,
                                        kTop | (kHalf - 1),
                                        kTop | (kHalf << 1) | kHalf,
                                        kKeptOnes,
                                        kKeptOnes | kHalf,
                                        ~std::uint64_t{0},
                                        kKeptOnes | (kHalf - 1),
                                        kTop | 1,
                                        kTop | (kHalf << 1),
                                        0,
                                        0};
  std::uint64_t significand = pick.From(significands);
  if (significand == 0) {  // any bits
    for (int i = 0; i < 8; ++i) significand = significand << 8 | pick.Byte();
  }
  significand += pick.Choice(5);
  significand -= 2;
  // Unbiased exponents at the ends of the Real6 range, of the extended range and in between.
  const int exponents[] = {-16383, -16382, -16381, -130, -129, -128, -127,  -1,    0,    1,
                           63,     64,     125,    126,  127,  128,  16382, 16383, 16384};
  const int exponent = pick.From(exponents);
  const auto biased = static_cast<std::uint16_t>(exponent + 16383);
  // The integer bit as arithmetic leaves it: set for normal numbers only.
  significand = biased != 0 ? significand | kTop : significand & ~kTop;
  const std::uint16_t signAndExponent =
      static_cast<std::uint16_t>((pick.Choice(2) == 1 ? 0x8000 : 0) | biased);
  long double x = 0;
  std::memcpy(&x, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&x) + sizeof significand, &signAndExponent,
              sizeof signAndExponent);
  return x;
}

long double BuildReal6Value(PartPicker& pick) {
  // Values the reports and the writing meet at their edges: decimal halves, the seconds just
  // below a minute, the 18th digit, 2^120 where the fixed form ends, 15 x 2^31 where the hours
  // leave 32 bits, the ends of the Real6 range.
  const long double specials[] = {0.25L,
                                  2.5L,
                                  0.05L,
                                  0.125L,
                                  59.95L,
                                  59.96L,
                                  60,
                                  0.25L - 1e-11L,
                                  7.5L,
                                  22.5L,
                                  6371.116L,
                                  99999999999999999.5L,
                                  999999999999999999.0L,
                                  1e-9L,
                                  9.9999999999e-10L,
                                  std::ldexp(1.0L, 120),
                                  std::ldexp(2 - std::ldexp(1.0L, -39), 119),
                                  std::ldexp(2 - std::ldexp(1.0L, -39), 126),
                                  std::ldexp(1.0L, -128),
                                  15 * std::ldexp(1.0L, 31),
                                  15 * (std::ldexp(1.0L, 31) - 1),
                                  15 * std::ldexp(1.0L, 31) + 7.5L,
                                  18446744073709551616.0L,
                                  0};
  long double x = 0;
  switch (pick.Choice(5)) {
    case 0:
      x = Pow10(static_cast<int>(pick.Choice(80)) - 41);
      break;
    case 1:
      x = 5 * Pow10(static_cast<int>(pick.Choice(60)) - 41);
      break;
    case 2:
      x = std::ldexp(1.0L, static_cast<int>(pick.Choice(255)) - 128);
      break;
    case 3:
      x = pick.From(specials);
      break;
    default: {
      std::uint64_t fraction = 0;
      for (int i = 0; i < 5; ++i) fraction = fraction << 8 | pick.Byte();
      x = std::ldexp(static_cast<long double>(fraction | std::uint64_t{1} << 39),
                     static_cast<int>(pick.Choice(255)) - 128 - 39);
      break;
    }
  }
  x = Store(x).value;
  if (x != 0) {
    const int units = static_cast<int>(pick.Choice(9)) - 4;
    const Stored stepped = Store(x + units * Real6Unit(x));
    x = stepped.failure == Failure::kNone ? stepped.value : x;
  }
  return pick.Choice(2) == 1 && x != 0 ? -x : x;
}

long double BuildFixedFormValue(PartPicker& pick, int decimals) {
  const long double scale = Pow10(decimals);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | pick.Byte();
  const std::uint64_t forty = bits & ((std::uint64_t{1} << 40) - 1);
  // A whole number of units of 10^-decimals of 1 to 17 digits.
  const int digits = 1 + static_cast<int>(pick.Choice(17));
  const std::uint64_t units = bits % static_cast<std::uint64_t>(Pow10(digits));
  long double x = 0;
  switch (pick.Choice(4)) {
    case 0:  // what a report writes: a stored decimal
      x = Store(static_cast<long double>(units) / scale).value;
      break;
    case 1:  // an exact half of the last decimal
      x = Store((static_cast<long double>(units) + 0.5L) / scale).value;
      break;
    case 2: {
      // k x 2^-(t + decimals) with k x 5^decimals = (some whole number + 1/2) x 2^t + j: the
      // value times 10^decimals is j / 2^t from a half. k is the inverse of 5^decimals
      // modulo 2^t applied to 2^(t-1) + j, raised by multiples of 2^t within 40 bits.
      const int t = 1 + static_cast<int>(pick.Choice(40));
      const std::uint64_t mask = (std::uint64_t{1} << t) - 1;
      std::uint64_t five = 1;
      for (int i = 0; i < decimals; ++i) five *= 5;
      std::uint64_t inverse = 1;  // Newton's iteration for the inverse of an odd number
      for (int i = 0; i < 6; ++i) inverse *= 2 - five * inverse;
      const auto j = static_cast<std::int64_t>(pick.Choice(7)) - 3;
      const std::uint64_t target = (std::uint64_t{1} << (t - 1)) + static_cast<std::uint64_t>(j);
      std::uint64_t k = (target * inverse) & mask;
      if (t < 40) k += forty >> t << t;
      if (k == 0) k = 1;
      x = std::ldexp(static_cast<long double>(k), -(t + decimals));
      break;
    }
    default:  // any 40 bits at the size of those digits
      x = std::ldexp(static_cast<long double>(forty | std::uint64_t{1} << 39),
                     static_cast<int>(std::floor(std::log2(Pow10(digits) / scale))) - 39);
      break;
  }
  x = Store(x).value;
  if (x != 0 && pick.Choice(2) == 1) {
    const int step = static_cast<int>(pick.Choice(5)) - 2;
    const Stored stepped = Store(x + step * Real6Unit(x));
    x = stepped.failure == Failure::kNone ? stepped.value : x;
  }
  return pick.Choice(2) == 1 && x != 0 ? -x : x;
}

std::int32_t BuildWhole(PartPicker& pick) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const std::int32_t wholes[] = {0,   1,   -1,  12,   30,  59,  60,   -30,  89,       90,
                                 -90, 179, 180, -180, 359, 360, kMin, kMax, kMin + 1, kMax - 1};
  if (pick.Choice(4) == 0) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | pick.Byte();
    return static_cast<std::int32_t>(bits);
  }
  return pick.From(wholes);
}

}  // namespace velunor::reference
