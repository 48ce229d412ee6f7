#include "calc/field_reading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calc/fp_errors.h"
#include "calc/real6.h"

namespace velunor {
namespace {

struct MaskedCase {
  const char* text;
  long double degrees;
};

TEST(ReadMaskedAngle, ReadsDegreesMinutesAndSecondsAsDegrees) {
  const MaskedCase cases[] = {
      {" +050* 00' 00\"", 50.0L},   {" +000* 00' 00\"", 0.0L},
      {" +012* 30' 00\"", 12.5L},   {" -012* 30' 00\"", -12.5L},
      {" -000* 30' 00\"", -0.5L},  // the sign rides on the minutes when degrees are 0
      {" -000* 00' 36\"", -0.01L},  {" -012* 05' 07\"", -(12.0L + 5.0L / 60 + 7.0L / 3600)},
      {" +095* 00' 00\"", 95.0L},  // no bounding while reading
      {" -180* 00' 00\"", -180.0L},
  };
  for (const MaskedCase& c : cases) {
    EXPECT_NEAR(ReadMaskedAngle(c.text).Value(), c.degrees, 1e-9L) << c.text;
  }
}

TEST(ReadMaskedAngle, WholeDegreesReadExactly) {
  // Equal typed latitudes must compare equal as numbers, and whole degrees must not come
  // back a hair off after the hours round trip.
  for (int degrees = -180; degrees <= 180; ++degrees) {
    char text[32];
    std::snprintf(text, sizeof text, " %c%03d* 00' 00\"", degrees < 0 ? '-' : '+',
                  degrees < 0 ? -degrees : degrees);
    EXPECT_EQ(ReadMaskedAngle(text), Real6::Store(degrees)) << text;
  }
}

struct DecimalCase {
  const char* text;
  long double value;
};

TEST(ReadDecimalAngle, ReadsTheNumberWithoutTrailingBlanks) {
  const DecimalCase cases[] = {
      {"50", 50.0L},  {"-0.85", -0.85L}, {"12.5 ", 12.5L},    {"  7   ", 7.0L},    {"", 0.0L},
      {"    ", 0.0L}, {"1e-39", 0.0L},   {"1.7e38", 1.7e38L}, {"+1.5E+2", 150.0L},
  };
  for (const DecimalCase& c : cases) {
    EXPECT_EQ(ReadDecimalAngle(c.text), Real6::Store(c.value)) << '"' << c.text << '"';
  }
}

TEST(ReadDecimalAngle, NumberBeyondTheStoredRangeOverflows) {
  for (const char* text : {"1e39", "-1.8e38 ", "1e5000"}) {
    EXPECT_THROW(ReadDecimalAngle(text), EOverflow) << text;
  }
}

struct CheckCase {
  std::vector<std::string> texts;
  std::optional<std::string> message;
};

TEST(DecimalTextsMessage, RejectsTheFirstTextThatIsNotANumber) {
  const CheckCase cases[] = {
      {{"50", "14", "40", "-74"}, std::nullopt},
      {{"", "   ", "12.5 ", " -3  "}, std::nullopt},
      // Too large, but a number: the overflow belongs to the reading that follows.
      {{"1e5000", "1e39"}, std::nullopt},
      {{"49,5", "14"}, " Chybně zadané číslo: \"49,5\" "},
      {{"50", "12.5 x", "abc"}, " Chybně zadané číslo: \"12.5 x\" "},
      {{"  4,5  "}, " Chybně zadané číslo: \"  4,5  \" "},
      {{"1 2"}, " Chybně zadané číslo: \"1 2\" "},
      {{"5\t"}, " Chybně zadané číslo: \"5\t\" "},  // only the space is a blank
      {{"+"}, " Chybně zadané číslo: \"+\" "},
      {{"0", "0", "0", "--74"}, " Chybně zadané číslo: \"--74\" "},
      {{"\xff\xfe"}, " Chybně zadané číslo: \"\xff\xfe\" "},
  };
  for (const CheckCase& c : cases) {
    const std::vector<std::string_view> texts(c.texts.begin(), c.texts.end());
    EXPECT_EQ(DecimalTextsMessage(texts), c.message) << testing::PrintToString(c.texts);
  }
}

}  // namespace
}  // namespace velunor
