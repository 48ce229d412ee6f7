#include "calc/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "calc/fp_errors.h"

namespace velunor {

// Found by GoogleTest through the argument's namespace.
void PrintTo(const DmsValue& v, std::ostream* os) {
  *os << "{" << v.Degrees << ", " << v.Minutes << ", " << static_cast<double>(v.Seconds.Value())
      << "}";
}

namespace {

Real6 R(Extended x) { return Real6::Store(x); }
Extended Pow2(int e) { return std::ldexp(Extended{1}, e); }

// One unit in the last place of the Real6 nearest x.
Extended Real6Ulp(Extended x) {
  int e = 0;
  std::frexp(x, &e);
  return Pow2(e - 40);
}

TEST(TanOf, KnownAngles) {
  EXPECT_EQ(TanOf(R(0)), R(0));
  EXPECT_NEAR(static_cast<double>(TanOf(R(kPi / 4)).Value()), 1.0, 2e-12);
  EXPECT_NEAR(static_cast<double>(TanOf(R(-kPi / 4)).Value()), -1.0, 2e-12);
  EXPECT_NEAR(static_cast<double>(TanOf(R(kPi / 3)).Value()), std::sqrt(3.0), 1e-11);
  // The Real6 nearest pi/2 lies below it, so the tangent is large and positive, not a failure.
  EXPECT_GT(TanOf(R(kPi / 2)).Value(), 1e11L);
}

TEST(TanOf, AgreesWithTheLibraryTangent) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> angle(-1.5, 1.5);
  for (int i = 0; i < 2000; ++i) {
    const Real6 x = R(angle(random));
    const Extended expected = std::tan(x.Value());
    EXPECT_LE(std::fabs(TanOf(x).Value() - expected), Real6Ulp(expected))
        << static_cast<double>(x.Value());
  }
}

TEST(ArcCosOf, KnownValues) {
  EXPECT_EQ(ArcCosOf(R(0)).ToBytes(), (Real6::Bytes{0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49}));
  EXPECT_EQ(ArcCosOf(R(1)), R(0));
  EXPECT_EQ(ArcCosOf(R(-1)), R(kPi));
  EXPECT_LE(std::fabs(ArcCosOf(R(-0.5L)).Value() - 2 * kPi / 3), Real6Ulp(2 * kPi / 3));
  EXPECT_LE(std::fabs(ArcCosOf(R(0.5L)).Value() - kPi / 3), Real6Ulp(kPi / 3));
}

TEST(ArcCosOf, MagnitudeAboveOneIsAnInvalidOperation) {
  for (const Extended x : {1.5L, -1.5L, 1 + Pow2(-39), -(1 + Pow2(-39)), 1e30L}) {
    EXPECT_THROW(ArcCosOf(R(x)), EInvalidOp) << static_cast<double>(x);
  }
}

TEST(ArcCosOf, AgreesWithTheLibraryArcCosineOverTheWholeDomain) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> cosine(-1, 1);
  for (int i = 0; i < 5000; ++i) {
    const Real6 x = R(cosine(random));
    // Two stores on the negative side and 1 - x*x cancelling near +-1 cost a few units.
    EXPECT_NEAR(static_cast<double>(ArcCosOf(x).Value()), std::acos(static_cast<double>(x)), 4e-12)
        << static_cast<double>(x.Value());
  }
}

TEST(DegreesAndRadians, ConvertBothWays) {
  EXPECT_EQ(DegToRad(R(180)), R(kPi));
  EXPECT_EQ(DegToRad(R(90)).ToBytes(), (Real6::Bytes{0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49}));
  EXPECT_EQ(DegToRad(R(0)), R(0));
  EXPECT_NEAR(static_cast<double>(RadToDeg(R(kPi)).Value()), 180.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(RadToDeg(ArcCosOf(R(-0.5L))).Value()), 120.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(RadToDeg(R(-1)).Value()), -57.295779513082321, 1e-10);
}

TEST(DegreesAndRadians, OverflowRaisesAndUnderflowPassesSilently) {
  EXPECT_THROW(RadToDeg(R(1e38L)), EOverflow);
  EXPECT_EQ(DegToRad(R(Pow2(-128))), R(0));
  // RadToDeg fails from x x 180/pi = 2^127 on; DegToRad only makes values smaller.
  EXPECT_THROW(RadToDeg(R(-2.97e36L)), EOverflow);
  EXPECT_NO_THROW(RadToDeg(R(2.96e36L)));
  const Real6 largest = R((2 - Pow2(-39)) * Pow2(126));
  EXPECT_NO_THROW(DegToRad(largest));
  EXPECT_NO_THROW(DegToRad(R(-largest.Value())));
}

TEST(HmsToDegrees, TheLargestPartsDoNotOverflow) {
  const Extended largest = (2 - Pow2(-39)) * Pow2(126);
  const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  EXPECT_NO_THROW(HmsToDegrees({lowest, lowest, R(-largest)}));
  EXPECT_NO_THROW(HmsToDegrees({highest, highest, R(largest)}));
}

TEST(DegreesAndRadians, RoundTripWithinOneUnit) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> degrees(-720, 720);
  for (int i = 0; i < 2000; ++i) {
    const Real6 x = R(degrees(random));
    EXPECT_LE(std::fabs(RadToDeg(DegToRad(x)).Value() - x.Value()), Real6Ulp(x.Value()))
        << static_cast<double>(x.Value());
  }
}

TEST(HmsToDegrees, FifteenTimesTheSignedAngle) {
  struct Case {
    DmsValue v;
    Extended expected;
  };
  const Case cases[] = {
      {{1, 30, R(0)}, 22.5L},
      {{0, 30, R(0)}, 7.5L},
      {{2, 0, R(0)}, 30},
      {{0, 0, R(36)}, 0.15L},
      {{-1, 30, R(0)}, -22.5L},  // leading-sign form: Degrees carries the sign
      {{-2, 30, R(0)}, -37.5L},
      {{0, -30, R(-15)}, -(0.5L + 15.0L / 3600) * 15},
      {{0, 0, R(0)}, 0},
      // The lowest Degrees has no positive counterpart in 32 bits.
      {{std::numeric_limits<std::int32_t>::min(), 0, R(0)}, -15 * Pow2(31)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HmsToDegrees(c.v), R(c.expected)) << testing::PrintToString(c.v);
  }
}

TEST(HmsToDegrees, ReadsParsedNegativeTexts) {
  EXPECT_EQ(HmsToDegrees(ParseDmsText(" -000* 30' 00\"")), R(-7.5L));
  EXPECT_EQ(HmsToDegrees(ParseDmsText(" -002* 30' 00\"")), R(-37.5L));
}

TEST(DegreesToHms, SplitsIntoEveryPartForm) {
  struct Case {
    Extended degrees;
    DmsValue expected;
  };
  const Case cases[] = {
      {22.5L, {1, 30, R(0)}},  {-22.5L, {-1, -30, R(0)}}, {7.5L, {0, 30, R(0)}},
      {-7.5L, {0, -30, R(0)}}, {0, {0, 0, R(0)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DegreesToHms(R(c.degrees)), c.expected) << static_cast<double>(c.degrees);
  }
}

TEST(DegreesToHms, MinutesAreNotCarriedUpward) {
  // Just below a whole minute of time the seconds come out just below 60.
  const DmsValue v = DegreesToHms(R(0.25L - 1e-11L));
  EXPECT_EQ(v.Degrees, 0);
  EXPECT_EQ(v.Minutes, 0);
  EXPECT_GT(v.Seconds.Value(), 59.99L);
  EXPECT_LT(v.Seconds.Value(), 60);
}

TEST(DegreesToHms, QuotientAtTheEndsOfInt32) {
  // 1/15 is inexact, so the seconds carry the last bits of the quotient.
  const DmsValue highest = DegreesToHms(R(15 * (Pow2(31) - 1)));
  EXPECT_EQ(highest.Degrees, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(highest.Minutes, 0);
  EXPECT_LT(highest.Seconds.Value(), 1e-3L);
  EXPECT_EQ(DegreesToHms(R(-15 * Pow2(31))).Degrees, std::numeric_limits<std::int32_t>::min());
}

TEST(DegreesToHms, QuotientOutsideInt32IsAnInvalidOperation) {
  for (const Extended x : {15 * Pow2(31), -15 * (Pow2(31) + 1), 1e30L, -1e38L}) {
    EXPECT_THROW(DegreesToHms(R(x)), EInvalidOp) << static_cast<double>(x);
  }
}

TEST(DegreesToHms, PositiveAnglesReadBackThroughHmsToDegrees) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> degrees(0, 360);
  for (int i = 0; i < 2000; ++i) {
    const Real6 x = R(degrees(random));
    EXPECT_NEAR(static_cast<double>(HmsToDegrees(DegreesToHms(x)).Value()),
                static_cast<double>(x.Value()), 1e-9)
        << static_cast<double>(x.Value());
  }
}

TEST(ParseDmsText, ReadsTheMaskedText) {
  struct Case {
    std::string text;
    DmsValue expected;
  };
  const Case cases[] = {
      {" +000* 00' 00\"", {0, 0, R(0)}},
      {" +012* 05' 07\"", {12, 5, R(7)}},
      {" -012* 05' 07\"", {-12, 5, R(7)}},
      {" -000* 30' 15\"", {0, -30, R(-15)}},
      {" +000* 30' 15\"", {0, 30, R(15)}},
      {"  12*  5'  7\"", {12, 5, R(7)}},
      {" 1234* 05' 07\"", {1234, 5, R(7)}},  // a digit in the sign position
      // Blanks inside a piece: each piece gives the digits read before the blank.
      {" -0  * 3 ' 1 \"", {0, -3, R(-1)}},
      {" +1 2* 05' 07\"", {1, 5, R(7)}},
      {" +012* xx' 07\"", {12, 0, R(7)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDmsText(c.text), c.expected) << c.text;
  }
}

TEST(ParseDmsText, ShortTextsGiveShorterPieces) {
  struct Case {
    std::string text;
    DmsValue expected;
  };
  const Case cases[] = {
      {"", {0, 0, R(0)}},
      {" ", {0, 0, R(0)}},
      {" -", {0, 0, R(0)}},
      {" 123", {123, 0, R(0)}},
      {" -000* 3", {0, -3, R(0)}},
      {" -000* 30' 1", {0, -30, R(-1)}},
      {" +012* 05' 07", {12, 5, R(7)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDmsText(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ParseDmsText, SlicesByCharactersNotBytes) {
  struct Case {
    std::string text;
    DmsValue expected;
  };
  const Case cases[] = {
      {" +012\u00B0 05\u2032 07\u2033", {12, 5, R(7)}},
      {" -000\u00B0 30\u2032 15\u2033", {0, -30, R(-15)}},
      {" +0\u00E92* 05' 07\"", {0, 5, R(7)}},       // two-byte letter in the degrees
      {" +012\U0001F600 05' 07\"", {12, 5, R(7)}},  // four-byte character
      {" +012\xFF 05' 07\"", {12, 5, R(7)}},        // a stray byte is one character
      {" +012\xE2\x80 05' 07\"", {12, 0, R(0)}},    // cut-off sequence: two characters
      {" \xC3\xA9"
       "000* 30' 15\"",
       {0, 30, R(15)}},  // no "-" as the sign character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDmsText(c.text), c.expected) << c.text;
  }
}

TEST(MaskedAngleText, WritesTheShortFormIntoTheMask) {
  struct Case {
    std::string text;
    std::string masked;
  };
  const Case cases[] = {
      {"12", " +012* 00' 00\""},        {"+5:7", " +005* 07' 00\""},
      {"-0:30:15", " -000* 30' 15\""},  {"999:99:99", " +999* 99' 99\""},
      {"007:05:00", " +007* 05' 00\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskedAngleText(c.text), c.masked) << c.text;
  }
}

// A text of 14 characters with the star as the sixth is a masked field's text, read as it
// stands; characters are counted as ParseDmsText counts them.
TEST(MaskedAngleText, TakesAMaskedTextAsItStands) {
  const std::string cases[] = {
      " -012* 05' 07\"",
      " +12 *  5'  7\"",
      " +0\u00E92* 05' 07\"",  // a two-byte letter is one character
      " +0\xFF"
      "2* 05' 07\"",  // so is a stray byte
      " +012* 05\u2032 07\u2033",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(MaskedAngleText(text), text) << text;
  }
}

TEST(MaskedAngleText, RefusesAnyOtherText) {
  const std::string cases[] = {
      "",
      "+",
      "1234",
      "12:",
      "12:345",
      "12:3:4:5",
      "1.5",
      "12 ",
      " 12",
      "+-12",
      "\u0663",                // a digit of another script
      " -012* 05' 07",         // 13 characters
      " -012* 05' 07\"x",      // 15
      " -012\u00B0 05' 07\"",  // no star in its place
      " +0\xE0\x80\x80"
      "2* 05' 07\"",  // an overlong sequence is three stray bytes: 16 characters
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(MaskedAngleText(text), std::nullopt) << text;
  }
}

// ---- DmsToText ----------------------------------------------------------------------------

TEST(DmsToText, WritesEachPartWithItsOwnSign) {
  struct Case {
    DmsValue v;
    std::string expected;
  };
  const Case cases[] = {
      {{12, 30, R(15)}, "12* 30' 15.0\" "},
      {{0, -30, R(-15)}, "0* -30' -15.0\" "},
      {{-1, -30, R(0)}, "-1* -30' 0.0\" "},
      {{0, 0, R(59.96L)}, "0* 0' 60.0\" "},
      {{0, 0, R(-0.04L)}, "0* 0' -0.0\" "},
      {{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
        R(1.25L)},
       "-2147483648* 2147483647' 1.3\" "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DmsToText(c.v), c.expected);
  }
}

TEST(DmsToText, SecondsJustBelowAMinuteShowAsSixty) {
  EXPECT_EQ(DmsToText(DegreesToHms(R(0.25L - 1e-11L))), "0* 0' 60.0\" ");
}

}  // namespace
}  // namespace velunor
