#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

#include "calc/fp_errors.h"

namespace velunor {
namespace {

Real6 R(Extended x) { return Real6::Store(x); }
Extended Pow2(int e) { return std::ldexp(Extended{1}, e); }

// ---- TextToInt ----------------------------------------------------------------------------

struct IntCase {
  std::string text;
  std::int32_t value;
  std::size_t errorPos;
};

TEST(TextToInt, Numbers) {
  // Hexadecimal digits are taken as a 32-bit pattern, so $FFFFFFFF is -1 and $80000000 is the
  // smallest int32. The decimal form goes down to -2147483647.
  const IntCase cases[] = {
      {"  42", 42, 0},
      {"+7", 7, 0},
      {"-42", -42, 0},
      {"0", 0, 0},
      {"-0", 0, 0},
      {"007", 7, 0},
      {"2147483647", 2147483647, 0},
      {"-2147483647", -2147483647, 0},
      {"$ff", 255, 0},
      {"$7D0", 2000, 0},
      {"$fFaA", 0xFFAA, 0},
      {"$FFFFFFFF", -1, 0},
      {"$80000000", std::numeric_limits<std::int32_t>::min(), 0},
      {"$000000001", 1, 0},  // leading zeros do not count against the 32 bits
      {"  $10", 16, 0},
  };
  for (const IntCase& c : cases) {
    const IntReading r = TextToInt(c.text);
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(r.errorPos, c.errorPos) << '"' << c.text << '"';
  }
}

TEST(TextToInt, NotNumbersGiveTheDigitsReadAndThePosition) {
  // A failed reading still returns the digits before the error, but without the sign: " -12 "
  // gives 12 and stops at the trailing space, the fifth character. A "$" after a sign is an error,
  // so "-$10" stops at 2.
  const IntCase cases[] = {
      {"42 ", 42, 3},
      {"12 ", 12, 3},
      {" -12 ", 12, 5},
      {"1a", 1, 2},
      {"1 2", 1, 2},
      {"- 5", 0, 2},
      {"-$10", 0, 2},
      {"+$1", 0, 2},
      {"0x10", 0, 2},
      {"$ 1", 0, 2},
      {"$G", 0, 2},
      {"$fg", 15, 3},
      {"\t5", 0, 1},  // only the space is skipped
      {"1.0", 1, 2},
      {"5\u00E9", 5, 2},
      {"\u00E9", 0, 1},
      // Ending too early: one past the end.
      {"", 0, 1},
      {"   ", 0, 4},
      {"-", 0, 2},
      {"+", 0, 2},
      {"$", 0, 2},
      {"  $", 0, 4},
  };
  for (const IntCase& c : cases) {
    const IntReading r = TextToInt(c.text);
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(r.errorPos, c.errorPos) << '"' << c.text << '"';
  }
}

TEST(TextToInt, MagnitudeOutOfRangeFailsAtTheDigitThatOverflows) {
  // In 2147483648 the first nine digits make 214748364 and the tenth takes the sum past
  // 2147483647, hence position 10. The limit is the same for both signs, so -2147483648 fails too,
  // one place later. In hexadecimal the ninth significant digit is the one that needs more than 32
  // bits.
  const IntCase cases[] = {
      {"2147483648", 0, 10},
      {"-2147483648", 0, 11},
      {"99999999999999999999999999", 0, 10},
      {"  -99999999999999999999999", 0, 13},
      {"$100000000", 0, 10},
      {"$FFFFFFFFFFFFFFFFFFFFFFFF", 0, 10},
      // Magnitudes whose digits summed in 32 or 64 bits would wrap around to 0.
      {"4294967296", 0, 10},
      {"18446744073709551616", 0, 11},
      {"-18446744073709551616", 0, 12},
      {"$10000000000000000", 0, 10},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(TextToInt(c.text).errorPos, c.errorPos) << c.text;  // the value is of no use
  }
}

// ---- TextToReal ---------------------------------------------------------------------------

struct RealCase {
  std::string text;
  Extended value;
  std::size_t errorPos;
};

TEST(TextToReal, Numbers) {
  // The exponent has to be combined with the digit count before the range is judged: a 1 with 6000
  // zeros would overflow by itself, yet with e-6000 it is exactly 1. An exponent too long for 64
  // bits must not wrap: a negative one gives 0, and a zero mantissa stays 0. Texts without a
  // digit, such as "." and "e5", read as 0.
  const RealCase cases[] = {
      {"-0.85", -0.85L, 0},
      {"1e3", 1000, 0},
      {"1E+3", 1000, 0},
      {"1.5e-2", 0.015L, 0},
      {"0.1", 0.1L, 0},
      {"  7", 7, 0},
      {"5.", 5, 0},
      {".5", 0.5L, 0},
      {"+.5e1", 5, 0},
      {".", 0, 0},
      {"e5", 0, 0},
      {"-e5", 0, 0},
      {"00012.50", 12.5L, 0},
      {"6371.116", 6371.116L, 0},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L, 0},
      {"1e-5000", 0, 0},  // underflow passes silently
      {"1e-99999999999999999999999", 0, 0},
      {"0e99999999999999999999999", 0, 0},
      {"1" + std::string(6000, '0') + "e-6000", 1, 0},
      {"0." + std::string(6000, '0') + "1e6001", 1, 0},
      {"1.18973149535723176502e+4932", std::numeric_limits<Extended>::max(), 0},
      // Twenty significant digits that are a multiple of 2^64, then zeros: the digits summed
      // in 64 bits wrap around to 0.
      {"1.8446744073709551616", 1.8446744073709551616L, 0},
      {"18446744073709551616", 18446744073709551616.0L, 0},
      {"-9223372036854775808.0e1", -92233720368547758080.0L, 0},
      {"0.000922337203685477580800000e3", 0.92233720368547758080L, 0},
      {"  +55340232221128654848000", 55340232221128654848000.0L, 0},
  };
  for (const RealCase& c : cases) {
    const RealReading r = TextToReal(c.text);
    EXPECT_EQ(r.value, c.value) << c.text.substr(0, 40);
    EXPECT_EQ(r.errorPos, c.errorPos) << c.text.substr(0, 40);
  }
}

TEST(TextToReal, RoundsCorrectlyToExtended) {
  // 1 + 2^-64 is halfway between 1 and the next extended value.
  const std::string half = "1.0000000000000000000542101086242752217003726400434970855712890625";
  // Two of these are exact ties that round in opposite directions: 1 + 2^-64 falls to 1, but 1 + 3
  // x 2^-64 rises to 1 + 2^-62, each to the neighbour with an even last bit. Where a single 1
  // follows far behind the tie, it decides, so late digits must still count.
  const RealCase cases[] = {
      {half, 1, 0},  // a tie goes to the even neighbour
      {half + "000000000000000000001", 1 + Pow2(-63), 0},
      {"1.0000000000000000001626303258728256651011179201304912567138671875", 1 + Pow2(-62), 0},
      {"-" + half + "1", -(1 + Pow2(-63)), 0},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(TextToReal(c.text).value, c.value) << c.text;
  }
}

TEST(TextToReal, NotNumbersGiveTheMantissaDigitsAndThePosition) {
  // On failure the value is the mantissa digits as one whole number, without point, sign or
  // exponent: "-3.5x" gives 35 and "1e5.0" gives 1. Hence a caller has to check the position
  // before using the value.
  const RealCase cases[] = {
      {"12,5", 12, 3},
      {"12.5 ", 125, 5},
      {"-3.5x", 35, 5},
      {"1.5e+x", 15, 6},
      {"1.2.3", 12, 4},
      {"1x5", 1, 2},
      {"1 ", 1, 2},
      {"\t7", 0, 1},
      {"- 1", 0, 2},
      {"12\u00E9", 12, 3},
      {"1e5.0", 1, 4},
      // Ending too early: one past the end.
      {"", 0, 1},
      {"   ", 0, 4},
      {"+", 0, 2},
      {"-", 0, 2},
      {"1e", 1, 3},
      {"2.5E+", 25, 6},
  };
  for (const RealCase& c : cases) {
    const RealReading r = TextToReal(c.text);
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(r.errorPos, c.errorPos) << '"' << c.text << '"';
  }
}

TEST(TextToReal, TooLargeForExtendedIsAnOverflow) {
  // The limit is about 1.18973e4932, so 1.19e4932 is just past it. The last text is about 1.8e4932
  // and begins with the digits of 2^64, which would sum to 0 in 64 bits and hide the overflow.
  for (const std::string& text : std::initializer_list<std::string>{
           "1e5000", "-1e5000", "1.19e4932", "1e99999999999999999999999", "0.002e4935",
           std::string(5000, '9'), "18446744073709551616" + std::string(4913, '0')}) {
    EXPECT_THROW(TextToReal(text), EOverflow) << text.substr(0, 40);
  }
}

TEST(TextToReal, NotANumberNeverFailsHoweverManyDigits) {
  // Callers store the value only after checking the position; the largest finite value
  // then fails its store as the real number would.
  const RealReading r = TextToReal(std::string(6000, '9') + "x");
  EXPECT_EQ(r.errorPos, 6001u);
  EXPECT_EQ(r.value, std::numeric_limits<Extended>::max());
  EXPECT_THROW(Real6::Store(r.value), EOverflow);
}

// ---- RealToText ---------------------------------------------------------------------------

struct TextCase {
  Extended value;  // stored as a Real6 first
  std::uint8_t width;
  std::uint8_t decimals;
  std::string expected;
};

TEST(RealToText, FixedFormRoundsHalfAwayFromZero) {
  // 0.25, 2.5 and 0.125 are exact in binary and so true ties: 2.5 gives 3, where rounding to even
  // would give 2. A carry may lengthen the integer part, as from 999.96 to 1000.0.
  const TextCase cases[] = {
      {0.25L, 0, 1, "0.3"},
      {2.5L, 0, 0, "3"},
      {-2.5L, 0, 0, "-3"},
      {0.5L, 0, 0, "1"},
      {0.125L, 0, 2, "0.13"},
      {-0.125L, 0, 2, "-0.13"},
      {99.5L, 0, 0, "100"},
      {999.96L, 0, 1, "1000.0"},
      {6371.116L, 0, 3, "6371.116"},
      {0.4L, 0, 0, "0"},
      {1, 0, 0, "1"},
      {0, 0, 0, "0"},
      {0, 0, 3, "0.000"},
      {-1.5L, 0, 2, "-1.50"},
      {0.0009L, 0, 2, "0.00"},
      {Pow2(-128), 0, 2, "0.00"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(RealToText(R(c.value), c.width, c.decimals), c.expected)
        << static_cast<double>(c.value);
  }
}

TEST(RealToText, NegativeValueRoundingToZeroKeepsItsSign) {
  // The sign is that of the value before rounding; a stored zero is written without one.
  EXPECT_EQ(RealToText(R(-0.04L), 0, 1), "-0.0");
  EXPECT_EQ(RealToText(R(-0.4L), 0, 0), "-0");
  EXPECT_EQ(RealToText(R(-Pow2(-128)), 0, 3), "-0.000");
}

TEST(RealToText, OnlyEighteenSignificantDigitsAreWritten) {
  // The Real6 nearest 1/3 is 0.33333333333348491578...; 2^100 is 1267650600228229401496...
  EXPECT_EQ(RealToText(R(1.0L / 3), 0, 25), "0.3333333333334849160000000");
  EXPECT_EQ(RealToText(R(Pow2(100)), 0, 0), "1267650600228229400000000000000");
  EXPECT_EQ(RealToText(R(Pow2(100)), 0, 2), "1267650600228229400000000000000.00");
  const Extended belowScientific = (2 - Pow2(-39)) * Pow2(119);  // largest Real6 below 2^120
  EXPECT_EQ(RealToText(R(belowScientific), 0, 0), "1329227995783706950000000000000000000");
}

TEST(RealToText, PadsToTheWidthAndNeverCuts) {
  const TextCase cases[] = {
      {-1.5L, 6, 2, " -1.50"},
      {1234.5L, 20, 10, "     1234.5000000000"},
      {1.5L, 4, 2, "1.50"},
      {7, 1, 0, "7"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(RealToText(R(c.value), c.width, c.decimals), c.expected)
        << static_cast<double>(c.value);
  }
  EXPECT_EQ(RealToText(R(1), 255, 0), std::string(254, ' ') + "1");
  EXPECT_EQ(RealToText(R(1), 0, 255), "1." + std::string(255, '0'));
  // A sign, the 36 digits of 2^119, a point and 255 decimals make 293 characters, so the length
  // does not fit in eight bits.
  EXPECT_EQ(RealToText(R(-Pow2(119)), 0, 255).size(), 1 + 36 + 1 + 255u);
}

TEST(RealToText, ScientificFormWhenTheFixedFormDoesNotFitOrIsHuge) {
  // The scientific form spends eight characters on the sign place, point, E, exponent sign and
  // four exponent digits. The rest of the width is the number of significant digits, held between
  // 2 and 18: width 12 leaves four, so 1234.5 becomes 1.235E+0003. It is chosen when the fixed
  // text exceeds a non-zero width, here 15 characters against 12, or when the magnitude reaches
  // 2^120.
  const TextCase cases[] = {
      {1234.5L, 12, 10, " 1.235E+0003"},
      {-1234.5L, 12, 10, "-1.235E+0003"},
      {1.5L, 3, 2, " 1.5E+0000"},  // at least two significant digits
      {9.96L, 10, 10, " 1.0E+0001"},
      {0.001L, 12, 11, " 1.000E-0003"},
      {0, 1, 5, " 0.0E+0000"},
      {Pow2(-128), 20, 60, " 2.93873587706E-0039"},
      {1.0L / 3, 40, 40, "               3.33333333333484916E-0001"},  // at most eighteen digits
      {Pow2(120), 0, 0, " 1.3E+0036"},
      {-Pow2(120), 0, 2, "-1.3E+0036"},
      {Pow2(120), 14, 0, " 1.32923E+0036"},
      {Pow2(120), 30, 0, "     1.32922799578491587E+0036"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(RealToText(R(c.value), c.width, c.decimals), c.expected)
        << static_cast<double>(c.value) << " width " << int{c.width};
  }
}

TEST(RealToText, ReadsBackThroughTextToReal) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> fraction(-1, 1);
  std::uniform_int_distribution<int> exponent(-126, 126);
  std::uniform_int_distribution<int> decimalsOf(0, 12);
  for (int i = 0; i < 5000; ++i) {
    const Real6 v = R(std::ldexp(static_cast<Extended>(fraction(random)), exponent(random)));

    // Eighteen significant digits determine a Real6 exactly.
    const std::string scientific = RealToText(v, 26, 255);
    ASSERT_EQ(scientific.size(), 26u);
    // The text may differ slightly from v, so the reading is rounded to a Real6 again before
    // comparing. The reader skips the leading space of a positive value.
    EXPECT_EQ(R(TextToReal(scientific).value), v) << scientific;

    if (std::fabs(v.Value()) > 1e15L) continue;
    const int decimals = decimalsOf(random);
    const std::string fixed = RealToText(v, 0, static_cast<std::uint8_t>(decimals));
    const RealReading back = TextToReal(fixed);
    ASSERT_EQ(back.errorPos, 0u) << fixed;
    // Allows half a unit of the last decimal written, 0.005 for two decimals, plus a relative part
    // for the digits lost after the eighteenth.
    EXPECT_LE(std::fabs(back.value - v.Value()),
              0.5L * std::pow(10.0L, -decimals) + std::fabs(v.Value()) * 1e-17L)
        << fixed;
  }
}

// A Qt program adopts the desktop's locale, where the radix character may be ",".
TEST(NumberText, IndependentOfTheProcessLocale) {
  // A machine without the locale fails here: scripts/install-deps.sh test generates it.
  ASSERT_NE(std::setlocale(LC_ALL, "cs_CZ.UTF-8"), nullptr)
      << "no cs_CZ.UTF-8 locale (scripts/install-deps.sh test generates it)";
  const std::string fixed = RealToText(R(6371.116L), 0, 3);
  const std::string scientific = RealToText(R(1234.5L), 12, 10);
  const RealReading read = TextToReal("-0.85");
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(fixed, "6371.116");
  EXPECT_EQ(scientific, " 1.235E+0003");
  EXPECT_EQ(read.value, -0.85L);
  EXPECT_EQ(read.errorPos, 0u);
}

}  // namespace
}  // namespace velunor
