// The store, the number text and the split into hours take short cuts for the values the
// reports meet most. Each is held here against the reference working of its rule (frexp and
// ldexp for the store, strtold for the reading, glibc's exact printing of 18 digits for the
// writing, trunc for the split), over random values and over inputs built from the parts where
// a short cut goes wrong: digit runs at the 2^64 and 10^19 boundaries, long zero runs,
// exponents at the ends of the ranges.

#include <cctz/time_zone.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/angles.h"
#include "calc/clock_zone.h"
#include "calc/field_reading.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "calc/real6.h"
#include "calc/sun_text.h"
#include "reference/number_parts.h"
#include "reference/numeric_reference.h"

namespace velunor {
namespace {

using reference::Failure;
using reference::NameOf;

std::string RandomBytes(std::mt19937_64& random, std::size_t count) {
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The failure that running `operation` raises.
template <typename Operation>
Failure FailureOf(Operation operation) {
  try {
    operation();
  } catch (const EOverflow&) {
    return Failure::kOverflow;
  } catch (const EInvalidOp&) {
    return Failure::kInvalidOp;
  }
  return Failure::kNone;
}

// ---- Store ------------------------------------------------------------------------------

constexpr std::uint16_t kSignBit = 0x8000;

// The extended value of the given fields.
Extended ExtendedOf(std::uint64_t significand, std::uint16_t signAndExponent) {
  Extended x = 0;
  std::memcpy(&x, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&x) + sizeof significand, &signAndExponent,
              sizeof signAndExponent);
  return x;
}

void ExpectStoreAsReference(Extended x) {
  const reference::Stored expected = reference::Store(x);
  Real6 stored;
  const Failure failure = FailureOf([&] { stored = Real6::Store(x); });
  ASSERT_STREQ(NameOf(failure), NameOf(expected.failure)) << static_cast<double>(x);
  if (failure != Failure::kNone) return;
  ASSERT_EQ(stored.Value(), expected.value) << static_cast<double>(x);
  ASSERT_FALSE(std::signbit(stored.Value()) && stored.Value() == 0)
      << "negative zero from " << static_cast<double>(x);
}

TEST(StoreFastPath, AgreesWithFrexpAndLdexp) {
  const Extended special[] = {0.0L,
                              -0.0L,
                              std::numeric_limits<Extended>::infinity(),
                              -std::numeric_limits<Extended>::infinity(),
                              std::numeric_limits<Extended>::quiet_NaN(),
                              std::numeric_limits<Extended>::denorm_min(),
                              -std::numeric_limits<Extended>::min(),
                              std::numeric_limits<Extended>::max()};
  for (const Extended x : special) ExpectStoreAsReference(x);

  std::mt19937_64 random(2024);
  std::uniform_int_distribution<int> exponentOf(-140, 140);
  for (int i = 0; i < 300000; ++i) {
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    switch (i % 4) {
      case 1:  // exactly half of the last kept bit
        significand = (significand & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23);
        break;
      case 2:  // forty ones, rounding up into the next power of two
        significand |= ~std::uint64_t{0} << 23;
        break;
      default:
        break;
    }
    const Extended magnitude = std::ldexp(static_cast<Extended>(significand), exponentOf(random));
    ExpectStoreAsReference(i % 3 == 0 ? -magnitude : magnitude);
  }
  // Around the two ends of the range.
  for (const int e : {-129, -128, -127, 125, 126, 127}) {
    for (const std::uint64_t significand :
         {std::uint64_t{1} << 63, ~std::uint64_t{0}, ~std::uint64_t{0} << 24,
          (~std::uint64_t{0} << 24) | (std::uint64_t{1} << 23)}) {
      ExpectStoreAsReference(std::ldexp(static_cast<Extended>(significand), e - 63));
    }
  }
}

// The store rounds in the registers inside a range of magnitudes and by the fields outside it:
// every exponent of the extended format, both signs, with the significands where rounding turns
// (ties, their neighbours, forty ones), so that both ways and the seam between them are held.
TEST(StoreFastPath, AgreesAtEveryExponent) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 23;
  constexpr std::uint64_t kKeptOnes = ~std::uint64_t{0} << 24;
  for (int biased = 0; biased <= 0x7FFF; ++biased) {
    for (const std::uint16_t sign : {std::uint16_t{0}, kSignBit}) {
      const auto signAndExponent = static_cast<std::uint16_t>(sign | biased);
      for (const std::uint64_t significand :
           {kTop, kTop | kHalf, kTop | (kHalf - 1), kTop | (kHalf << 1) | kHalf,
            kTop | (kHalf << 1) | (kHalf + 1), kKeptOnes, kKeptOnes | kHalf,
            kKeptOnes | (kHalf - 1), ~std::uint64_t{0}}) {
        // The integer bit as arithmetic leaves it: set for normal numbers only.
        ExpectStoreAsReference(
            ExtendedOf(biased != 0 ? significand : significand & ~kTop, signAndExponent));
      }
    }
  }
}

TEST(StoreFastPath, AgreesOnValuesBuiltFromBoundaryParts) {
  std::mt19937_64 random(41);
  for (int i = 0; i < 100000; ++i) {
    const std::string bytes = RandomBytes(random, 16);
    reference::PartPicker pick(bytes);
    ExpectStoreAsReference(reference::BuildExtended(pick));
  }
}

// ---- TextToInt --------------------------------------------------------------------------

// The reading sums digits in 64 bits and stops at the one that leaves the 32-bit range.
void ExpectIntAsReference(const std::string& text) {
  const reference::IntReading expected = reference::ReadInt(text);
  const IntReading reading = TextToInt(text);
  ASSERT_EQ(reading.errorPos == 0, expected.number) << '"' << text << '"';
  if (expected.outOfRange) return;  // where it stops and what it gives are of no use
  ASSERT_EQ(reading.errorPos, expected.errorPos) << '"' << text << '"';
  ASSERT_EQ(reading.value, expected.value) << '"' << text << '"';
}

TEST(TextToIntBoundaries, AgreesOnTextsBuiltFromBoundaryParts) {
  std::mt19937_64 random(43);
  for (int i = 0; i < 100000; ++i) {
    const std::string bytes = RandomBytes(random, 16);
    reference::PartPicker pick(bytes);
    ExpectIntAsReference(reference::BuildIntText(pick));
  }
}

// ---- TextToReal -------------------------------------------------------------------------

void ExpectRealAsReference(const std::string& text) {
  const reference::RealReading expected = reference::ReadReal(text);
  RealReading reading;
  const Failure failure = FailureOf([&] { reading = TextToReal(text); });
  const std::string shown = '"' + text.substr(0, 60) + (text.size() > 60 ? "...\"" : "\"");
  ASSERT_STREQ(NameOf(failure), NameOf(expected.overflow ? Failure::kOverflow : Failure::kNone))
      << shown;
  if (failure != Failure::kNone) return;
  ASSERT_EQ(reading.errorPos, expected.errorPos) << shown;
  ASSERT_EQ(reading.value, expected.value) << shown;
  ASSERT_EQ(std::signbit(reading.value), std::signbit(expected.value)) << shown;
}

TEST(TextToRealFastPath, AgreesWithStrtold) {
  std::mt19937_64 random(7);
  auto digitsOf = [&random](int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
    return digits;
  };
  std::uniform_int_distribution<int> countOf(0, 22);
  std::uniform_int_distribution<int> exponentOf(-40, 40);
  for (int i = 0; i < 200000; ++i) {
    std::string text = (i % 3 == 0) ? "-" : "";
    text += digitsOf(countOf(random));
    // Appended piece by piece: g++ 12 at -O3 reports a false -Wrestrict inside a literal put
    // before a std::string.
    if (i % 2 == 0) (text += '.') += digitsOf(countOf(random));
    if (i % 5 < 2) (text += 'e') += std::to_string(exponentOf(random));
    ExpectRealAsReference(text);
  }
}

TEST(TextToRealFastPath, BoundaryTexts) {
  const std::string zeros4913(4913, '0');
  const std::string cases[] = {
      // Twenty significant digits that are a multiple of 2^64: a 64-bit sum wraps to 0.
      "1.8446744073709551616",
      "18446744073709551616",
      "36893488147419103232",
      "55340232221128654848",
      "73786976294838206464",
      "-92233720368547758080e-20",
      "0.000184467440737095516160000",
      "18446744073709551616" + zeros4913,
      // Nineteen digits still fit 64 bits; twenty do not.
      "9999999999999999999",
      "10000000000000000000",
      "99999999999999999999",
      "18446744073709551615",
      "18446744073709551617",
      "0000000000000000000000009999999999999999999",
      "9999999999.999999999",
      "99999999999999999990",
      // The powers of ten that are exact in the extended format end at 10^27.
      "1e27",
      "1e28",
      "1e-27",
      "1e-28",
      "9999999999999999999e27",
      "9999999999999999999e-27",
      "0." + std::string(26, '0') + "1",
      "0." + std::string(27, '0') + "1",
      "1" + std::string(27, '0'),
      "1" + std::string(28, '0'),
      // Exponents the short cut gives up on, and the ends of the extended range.
      "1e1000",
      "1e1001",
      "0e1001",
      "1e-1000",
      "1.18973149535723176502e4932",
      "1.18973149535723176509e4932",
      "3.6451995318824746025e-4951",
      "1.8225997659412373012e-4951",
      "1.8225997659412373013e-4951",
      "1e-4966",
      "-0",
      "-.e5",
  };
  for (const std::string& text : cases) ExpectRealAsReference(text);
}

TEST(TextToRealFastPath, AgreesOnTextsBuiltFromBoundaryParts) {
  std::mt19937_64 random(47);
  for (int i = 0; i < 100000; ++i) {
    const std::string bytes = RandomBytes(random, 24);
    reference::PartPicker pick(bytes);
    ExpectRealAsReference(reference::BuildRealText(pick));
  }
}

// ---- A report's decimal angle texts, each read once ---------------------------------------

// The check and the values of four angle texts in one reading, against the rule worked out by
// the reference: the message for the first text that is no number (trailing blanks aside, an
// empty text is 0); otherwise each value stored in order, the first overflow ending it.
void ExpectAngleTextsAsReference(const std::array<std::string, 4>& texts) {
  const std::array<std::string_view, 4> views{texts[0], texts[1], texts[2], texts[3]};
  std::optional<std::string> expectedMessage;
  std::array<reference::RealReading, 4> readings{};
  for (std::size_t i = 0; i < 4 && !expectedMessage; ++i) {
    const std::size_t end = texts[i].find_last_not_of(' ');
    if (end == std::string::npos) continue;  // empty: 0
    readings[i] = reference::ReadReal(texts[i].substr(0, end + 1));
    if (!readings[i].number) expectedMessage = " Chybně zadané číslo: \"" + texts[i] + "\" ";
  }
  const AngleTextsReading reading(AngleNotation::kDecimal, views);
  const std::string shown = testing::PrintToString(texts);
  ASSERT_EQ(reading.Message(), expectedMessage) << shown;
  if (expectedMessage) return;

  Failure expectedFailure = Failure::kNone;
  std::array<long double, 4> expectedAngles{};
  for (std::size_t i = 0; i < 4 && expectedFailure == Failure::kNone; ++i) {
    if (readings[i].overflow) {
      expectedFailure = Failure::kOverflow;
      break;
    }
    const reference::Stored stored = reference::Store(readings[i].value);
    expectedFailure = stored.failure;
    expectedAngles[i] = stored.value;
  }
  std::array<Real6, 4> angles;
  const Failure failure = FailureOf([&] { angles = reading.Angles(); });
  ASSERT_STREQ(NameOf(failure), NameOf(expectedFailure)) << shown;
  if (failure != Failure::kNone) return;
  for (std::size_t i = 0; i < 4; ++i) ASSERT_EQ(angles[i].Value(), expectedAngles[i]) << shown;
}

TEST(AngleTextsReadOnce, AgreeWithTheCheckThenTheReading) {
  std::mt19937_64 random(44);
  const std::string plain[] = {"", " ", "50", "-74 ", "1e39", "1e5000", "12,5", "abc"};
  for (int i = 0; i < 10000; ++i) {
    std::array<std::string, 4> texts;
    for (std::string& text : texts) {
      if (random() % 3 == 0) {
        text = plain[random() % std::size(plain)];
      } else {
        const std::string bytes = RandomBytes(random, 24);
        reference::PartPicker pick(bytes);
        text = reference::BuildRealText(pick);
        if (random() % 5 == 0) text += "  ";
      }
    }
    ExpectAngleTextsAsReference(texts);
  }
}

// ---- DegreesToHms ------------------------------------------------------------------------

void ExpectSplitAsReference(Real6 x) {
  const reference::Split expected = reference::DegreesToHms(x.Value());
  DmsValue split;
  const Failure failure = FailureOf([&] { split = DegreesToHms(x); });
  ASSERT_STREQ(NameOf(failure), NameOf(expected.failure)) << static_cast<double>(x.Value());
  if (failure != Failure::kNone) return;
  ASSERT_EQ(split.Degrees, expected.parts.degrees) << static_cast<double>(x.Value());
  ASSERT_EQ(split.Minutes, expected.parts.minutes) << static_cast<double>(x.Value());
  ASSERT_EQ(split.Seconds.Value(), expected.parts.seconds) << static_cast<double>(x.Value());
}

TEST(DegreesToHmsFastPath, TruncatesAsTheLibraryDoes) {
  std::mt19937_64 random(3);
  std::uniform_int_distribution<int> exponentOf(-45, 40);
  for (int i = 0; i < 200000; ++i) {
    const auto significand = static_cast<Extended>(random() | (std::uint64_t{1} << 63));
    Real6 x = Real6::Store(std::ldexp(significand, exponentOf(random) - 63));
    if (i % 2 == 0) x = Real6::Store(-x.Value());
    if (i % 7 == 0) x = Real6::Store(std::round(x.Value() / 15) * 15);  // whole hours
    ExpectSplitAsReference(x);
  }
  // Both ends of the 32-bit range of hours.
  for (const Extended hours : {2147483647.0L, 2147483647.5L, 2147483648.0L, -2147483648.0L,
                               -2147483648.5L, -2147483649.0L}) {
    ExpectSplitAsReference(Real6::Store(hours * 15));
  }
}

TEST(DegreesToHmsFastPath, AgreesOnValuesBuiltFromBoundaryParts) {
  std::mt19937_64 random(53);
  for (int i = 0; i < 100000; ++i) {
    const std::string bytes = RandomBytes(random, 12);
    reference::PartPicker pick(bytes);
    ExpectSplitAsReference(Real6::Store(reference::BuildReal6Value(pick)));
  }
}

// ---- ParseDmsText -----------------------------------------------------------------------

TEST(ParseDmsTextFastPath, AsciiTextsSliceAsTheDecodedOnes) {
  // A character past the 14th that is not ASCII sends the text through the decoding slicer
  // without changing any piece, so both ways must read the same value.
  const std::string alphabet = " +-0123456789*'\"$aE.";
  std::mt19937_64 random(31);
  std::uniform_int_distribution<std::size_t> lengthOf(0, 16);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    const std::size_t length = lengthOf(random);
    for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    std::string decoded = text;
    decoded.resize(std::max<std::size_t>(decoded.size(), 14), ' ');
    decoded += "\xC5\xA1";  // a Czech letter as the 15th character
    const std::string padded = decoded.substr(0, decoded.size() - 2);
    ASSERT_EQ(ParseDmsText(padded), ParseDmsText(decoded)) << '"' << padded << '"';
  }
}

TEST(ParseDmsTextFastPath, AgreesOnTextsBuiltFromBoundaryParts) {
  std::mt19937_64 random(59);
  for (int i = 0; i < 100000; ++i) {
    const std::string bytes = RandomBytes(random, 16);
    reference::PartPicker pick(bytes);
    const std::string text = reference::BuildMaskedText(pick);
    const reference::Dms expected = reference::ParseDmsText(text);
    const DmsValue parsed = ParseDmsText(text);
    ASSERT_EQ(parsed.Degrees, expected.degrees) << '"' << text << '"';
    ASSERT_EQ(parsed.Minutes, expected.minutes) << '"' << text << '"';
    ASSERT_EQ(parsed.Seconds.Value(), expected.seconds) << '"' << text << '"';
  }
}

// ---- RealToText -------------------------------------------------------------------------

// AppendRealText, which writes the usual values straight into place, appends what RealToText
// gives: after a text already there and into an empty one.
void ExpectAppendedAsWritten(Real6 value, int width, int decimals, const std::string& expected) {
  std::string line = " Ortodroma: ";
  AppendRealText(line, value, static_cast<std::uint8_t>(width),
                 static_cast<std::uint8_t>(decimals));
  ASSERT_EQ(line, " Ortodroma: " + expected)
      << static_cast<double>(value.Value()) << " width " << width << " decimals " << decimals;
  std::string alone;
  AppendRealText(alone, value, static_cast<std::uint8_t>(width),
                 static_cast<std::uint8_t>(decimals));
  ASSERT_EQ(alone, expected);
}

TEST(RealToTextFastPath, AgreesWithTheDigitsGlibcPrints) {
  std::mt19937_64 random(99);
  std::uniform_int_distribution<int> exponentOf(-60, 118);
  std::uniform_int_distribution<int> decimalsOf(0, 24);
  for (int i = 0; i < 100000; ++i) {
    const auto significand = static_cast<Extended>(random() | (std::uint64_t{1} << 63));
    Real6 value = Real6::Store(std::ldexp(significand, exponentOf(random) - 63));
    if (i % 2 == 0) value = Real6::Store(-value.Value());
    const int decimals = decimalsOf(random);
    ASSERT_EQ(RealToText(value, 0, static_cast<std::uint8_t>(decimals)),
              reference::RealToText(value.Value(), 0, decimals))
        << static_cast<double>(value.Value());
  }
}

TEST(RealToTextFastPath, ScientificFormAgreesWithTheDigitsGlibcPrints) {
  std::mt19937_64 random(5);
  std::uniform_int_distribution<int> exponentOf(-128, 126);
  std::uniform_int_distribution<int> widthOf(1, 30);
  for (int i = 0; i < 50000; ++i) {
    const auto significand = static_cast<Extended>(random() | (std::uint64_t{1} << 63));
    Real6 value =
        i % 100 == 0 ? Real6() : Real6::Store(std::ldexp(significand, exponentOf(random) - 63));
    if (i % 2 == 0) value = Real6::Store(-value.Value());
    // With 255 decimals the fixed form never fits, so the scientific form is written.
    const int width = widthOf(random);
    ASSERT_EQ(RealToText(value, static_cast<std::uint8_t>(width), 255),
              reference::RealToText(value.Value(), width, 255))
        << static_cast<double>(value.Value()) << " width " << width;
  }
  // Digits that all round up into the next power of ten.
  ASSERT_EQ(RealToText(Real6::Store(9.9999L), 12, 255),
            reference::RealToText(Real6::Store(9.9999L).Value(), 12, 255));
}

TEST(RealToTextFastPath, EighteenDigitTiesGoToEvenAsGlibcRounds) {
  // k x 2^-20 for an odd k with k x 5^20 of 19 digits ends in a 5 just past the 18th digit.
  for (std::uint64_t k = 10487; k < 104858; k += 2) {
    const Real6 value = Real6::Store(std::ldexp(static_cast<Extended>(k), -20));
    ASSERT_EQ(RealToText(value, 0, 20), reference::RealToText(value.Value(), 0, 20)) << k;
  }
}

TEST(RealToTextFastPath, AgreesAroundPowersOfTen) {
  // Both sides of each power of ten, where the first guess of the decimal exponent is off.
  for (int power = -12; power <= 36; ++power) {
    const Real6 center = Real6::Store(std::pow(10.0L, power));
    for (int step = -3; step <= 3; ++step) {
      const Real6 value = Real6::Store(center.Value() + step * std::ldexp(center.Value(), -39));
      for (const int decimals : {0, 4, 20}) {
        ASSERT_EQ(RealToText(value, 0, static_cast<std::uint8_t>(decimals)),
                  reference::RealToText(value.Value(), 0, decimals))
            << power << " " << step;
      }
    }
  }
}

TEST(RealToTextFastPath, AgreesOnValuesBuiltFromBoundaryParts) {
  // Widths and decimals where the forms change: no width, the scientific form's 2 and 18
  // digits, and decimals past the 18th digit.
  const int widths[] = {0, 0, 0, 1, 9, 10, 12, 25, 26, 27, 255};
  const int decimals[] = {0, 1, 2, 3, 4, 9, 17, 18, 19, 20, 40, 255};
  std::mt19937_64 random(61);
  for (int i = 0; i < 100000; ++i) {
    const std::string bytes = RandomBytes(random, 12);
    reference::PartPicker pick(bytes);
    const Real6 value = Real6::Store(reference::BuildReal6Value(pick));
    const int width = pick.From(widths);
    const int places = pick.From(decimals);
    const std::string expected = reference::RealToText(value.Value(), width, places);
    ASSERT_EQ(
        RealToText(value, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(places)),
        expected)
        << static_cast<double>(value.Value()) << " width " << width << " decimals " << places;
    ExpectAppendedAsWritten(value, width, places, expected);
  }
}

TEST(RealToTextFastPath, FixedFormOfTheUsualValuesAgreesWithTheDecimalWorking) {
  // The values the reports write, with 0 to 9 decimals and the widths they pad to, and those
  // whose decimal expansion lies a few 2^-t from a half of the last decimal, where rounding
  // the 18 digits first and then the decimals differs from rounding once; 10 and 11 decimals
  // for the way back to the general path.
  const int widths[] = {0, 0, 0, 1, 5, 9, 12, 20};
  std::mt19937_64 random(17);
  for (int i = 0; i < 300000; ++i) {
    const std::string bytes = RandomBytes(random, 16);
    reference::PartPicker pick(bytes);
    const int decimals = static_cast<int>(pick.Choice(12));
    const int width = pick.From(widths);
    const Real6 value = Real6::Store(reference::BuildFixedFormValue(pick, decimals));
    const std::string expected = reference::RealToText(value.Value(), width, decimals);
    ASSERT_EQ(
        RealToText(value, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(decimals)),
        expected)
        << static_cast<double>(value.Value()) << " width " << width << " decimals " << decimals;
    ExpectAppendedAsWritten(value, width, decimals, expected);
  }
}

// ---- The Sun's date ----------------------------------------------------------------------

TEST(SunDateTextFastPath, AgreesWithPrintf) {
  // Every year the short cut writes and a few beyond it, and every month and day a
  // year_month_day can hold that two digits take, and some that they do not.
  const auto printed = [](int year, unsigned month, unsigned day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
    return std::string(text);
  };
  const auto date = [](int year, unsigned month, unsigned day) {
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month},
                                       std::chrono::day{day}};
  };
  for (int year = -20; year <= 10020; ++year) {
    for (const unsigned month : {1u, 7u, 12u}) {
      const unsigned day = 1 + static_cast<unsigned>(year) % 31;
      ASSERT_EQ(SunDateText(date(year, month, day)), printed(year, month, day)) << year;
    }
  }
  for (const int year : {0, 1584, 2026, 9999, 10000, -1}) {
    for (unsigned month = 0; month <= 255; month += 5) {
      for (unsigned day = 0; day <= 255; day += 3) {
        ASSERT_EQ(SunDateText(date(year, month, day)), printed(year, month, day))
            << year << " " << month << " " << day;
      }
    }
  }
}

// ---- The Sun's angles ----------------------------------------------------------------------

// DegreesText writes its digits into place; held against printf of the same rounded units
// (|degrees| x 10^decimals, half away from zero), with the minus sign only where a digit is not
// zero, and with the zeros dropped as the pictures write them.
TEST(DegreesTextInPlace, AgreesWithPrintfOfTheRoundedUnits) {
  const auto printed = [](Extended degrees, int decimals, DecimalZeros zeros) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const long long units = std::llround(std::fabs(degrees) * static_cast<Extended>(scale));
    const char* sign = degrees < 0 && units != 0 ? "-" : "";
    char text[64];
    if (decimals == 0) {
      std::snprintf(text, sizeof text, "%s%lld", sign, units);
    } else {
      std::snprintf(text, sizeof text, "%s%lld.%0*lld", sign, units / scale, decimals,
                    units % scale);
    }
    std::string result = text;
    if (zeros == DecimalZeros::kDropped && decimals > 0) {
      result.erase(result.find_last_not_of('0') + 1);
      if (result.back() == '.') result.pop_back();
    }
    return result;
  };
  const auto expectAsPrinted = [&](Extended degrees, int decimals) {
    for (const DecimalZeros zeros : {DecimalZeros::kKept, DecimalZeros::kDropped}) {
      ASSERT_EQ(DegreesText(degrees, decimals, zeros), printed(degrees, decimals, zeros))
          << static_cast<double>(degrees) << " decimals " << decimals;
    }
    std::string appended = "h=";
    AppendDegreesText(appended, degrees, decimals);
    ASSERT_EQ(appended, "h=" + printed(degrees, decimals, DecimalZeros::kKept));
  };
  for (int decimals = 0; decimals <= 6; ++decimals) {
    for (const Extended degrees :
         {0.0L,    -0.0L,    0.0004L,   -0.0004L,   -0.0005L,     0.0005L, -0.85L,
          16.635L, 89.9995L, -89.9995L, 9.9999999L, 90.0L,        -90.0L,  100.0L,
          180.0L,  -180.0L,  1e-12L,    -1e-12L,    123456789.0L, -1e12L}) {
      expectAsPrinted(degrees, decimals);
    }
  }
  std::mt19937_64 random(20270102);
  std::uniform_real_distribution<double> fraction(-1.0, 1.0);
  std::uniform_int_distribution<int> magnitude(-7, 12);
  std::uniform_int_distribution<int> decimalsOf(0, 6);
  for (int i = 0; i < 200000; ++i) {
    const int decimals = decimalsOf(random);
    Extended degrees = static_cast<Extended>(fraction(random)) * std::pow(10.0L, magnitude(random));
    // Every fourth an exact half of the last decimal, or just beside it.
    if (i % 4 == 0) {
      const Extended half = (std::floor(std::fabs(degrees) * std::pow(10.0L, decimals)) + 0.5L) /
                            std::pow(10.0L, decimals);
      degrees = std::copysign(half, degrees);
      if (i % 8 == 0) degrees = std::nextafter(degrees, i % 16 == 0 ? 0.0L : degrees * 2);
    }
    expectAsPrinted(degrees, decimals);
  }
}

// ---- A zone's dates ----------------------------------------------------------------------

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

long long Count(sys_seconds instant) { return instant.time_since_epoch().count(); }

void ExpectSameDay(const LocalDay& quick, const LocalDay& general, const std::string& zone) {
  const auto where = [&] { return zone + " " + SunDateText(general.date()); };
  ASSERT_EQ(quick.date(), general.date()) << where();
  ASSERT_EQ(Count(quick.begin()), Count(general.begin())) << where();
  ASSERT_EQ(Count(quick.end()), Count(general.end())) << where();
  ASSERT_EQ(quick.stretches().size(), general.stretches().size()) << where();
  for (std::size_t i = 0; i < general.stretches().size(); ++i) {
    ASSERT_EQ(Count(quick.stretches()[i].from), Count(general.stretches()[i].from)) << where();
    ASSERT_EQ(Count(quick.stretches()[i].until), Count(general.stretches()[i].until)) << where();
    ASSERT_EQ(quick.stretches()[i].offset.count(), general.stretches()[i].offset.count())
        << where();
  }
  for (const sys_seconds at :
       {general.begin() - days{1}, general.begin(), general.end(), general.end() + days{1}}) {
    ASSERT_EQ(quick.OffsetAt(at).count(), general.OffsetAt(at).count()) << where();
  }
}

// Every date from a week before the Sun's first year to a week after its last, in zones whose
// clocks changed in every way there is: daylight saving north and south, of half an hour and
// of two hours, a clock gone back across midnight (Goose Bay), a whole day skipped (Apia,
// Kiritimati) or repeated (Sitka, Alaska's change of 1867), local mean time to the second
// before standard time, double summer time, and a fixed offset and UTC.
TEST(ZoneDaysFastPath, EveryDateOfZonesOfEveryKindAsTheGeneralWay) {
  for (const char* name :
       {"Europe/Prague", "America/Goose_Bay", "Pacific/Apia", "Pacific/Kiritimati", "America/Sitka",
        "Australia/Lord_Howe", "Antarctica/Troll", "Europe/London", "Pacific/Chatham",
        "Africa/Casablanca", "UTC", "-09:30"}) {
    const std::optional<ClockZone> zone = ClockZone::Find(name);
    ASSERT_TRUE(zone) << name;
    const ZoneChanges changes(*zone);
    int steady = 0;
    const sys_days first{std::chrono::year{1799} / 12 / 25};
    const sys_days last{std::chrono::year{2201} / 1 / 7};
    for (sys_days date = first; date <= last; date += days{1}) {
      const std::chrono::year_month_day ymd{date};
      ExpectSameDay(zone->Day(ymd, changes), zone->Day(ymd), name);
      const std::optional<ZoneChanges::Steady> around = changes.Around(sys_seconds{date});
      if (around && around->since < sys_seconds{date - days{5}} &&
          around->until > sys_seconds{date + days{5}}) {
        ++steady;
      }
    }
    // Most dates of a zone with a tz file lie days from any change, where the quick way
    // serves them (the test would pass by the general way alone otherwise).
    if (std::string_view(name) != "UTC" && std::string_view(name) != "-09:30") {
      EXPECT_GT(steady, (last - first).count() * 9 / 10) << name;
    }
  }
}

// Every zone of the system's database, on the dates within a few days of each of its changes
// (as the library lists them) and on a date of each year.
TEST(ZoneDaysFastPath, AroundEveryChangeOfEveryZoneAsTheGeneralWay) {
  const std::vector<std::string> names = ClockZone::Names();
  ASSERT_GT(names.size(), 300u);
  std::mt19937_64 random(30);
  for (const std::string& name : names) {
    const std::optional<ClockZone> zone = ClockZone::Find(name);
    ASSERT_TRUE(zone) << name;
    const ZoneChanges changes(*zone);
    const auto expectSame = [&](sys_days date) {
      const std::chrono::year_month_day ymd{date};
      ExpectSameDay(zone->Day(ymd, changes), zone->Day(ymd), name);
    };
    cctz::time_zone tz;
    ASSERT_TRUE(cctz::load_time_zone(name, &tz)) << name;
    const sys_seconds from{sys_days{std::chrono::year{1799} / 1 / 1}};
    const sys_seconds until{sys_days{std::chrono::year{2202} / 1 / 1}};
    cctz::time_zone::civil_transition change;
    for (sys_seconds at = from; tz.next_transition(at, &change);) {
      const cctz::time_zone::civil_lookup when = tz.lookup(change.to);
      if (when.trans <= at || when.trans >= until) break;
      at = when.trans;
      const sys_days near = std::chrono::floor<days>(when.trans);
      for (int d = -4; d <= 4; ++d) expectSame(near + days{d});
    }
    for (int year = 1799; year <= 2201; ++year) {
      expectSame(sys_days{std::chrono::year{year} / 1 / 1} + days{random() % 365});
    }
  }
}

// ---- The Sun's clock times ---------------------------------------------------------------

// A time as the Sun's solving makes it: its reading `s` seconds after the midnight of `date`
// at `offset`.
ClockTime TimeOn(sys_days date, long long s, std::chrono::seconds offset) {
  const sys_seconds reading = sys_seconds{date} + std::chrono::seconds{s};
  return ClockTime{reading - offset, offset, std::chrono::seconds{s}};
}

std::string GeneralIso(const ClockTime& time) {
  std::string text = "|";
  AppendSunIsoText(text, time);
  return text;
}

// Every date of the Sun's years and a little beyond, each with the first and last second of
// its day and one between, at offsets of every shape (whole, half and quarter hours, local
// mean time to the second, both signs, beyond 14 hours); several offsets in turn within one
// date, as a date with a change of its clock has them; and times whose reading lies on
// another date or whose time of day does not match, which the short cut must leave to the
// general path.
TEST(SunIsoTextsFastPath, AgreesWithAppendSunIsoText) {
  const std::array<std::chrono::seconds, 12> offsets = {
      std::chrono::seconds{0},      std::chrono::seconds{3600},   std::chrono::seconds{-3600},
      std::chrono::seconds{19800},  std::chrono::seconds{-12600}, std::chrono::seconds{45900},
      std::chrono::seconds{3464},   std::chrono::seconds{-17762}, std::chrono::seconds{50400},
      std::chrono::seconds{-50400}, std::chrono::seconds{93599},  std::chrono::seconds{-89999}};
  std::mt19937_64 random(2027);
  const sys_days first{std::chrono::year{1799} / 12 / 1};
  const sys_days last{std::chrono::year{2201} / 1 / 31};
  for (sys_days date = first; date <= last; date += days{1}) {
    SunIsoTexts texts{std::chrono::year_month_day{date}};
    const auto expectSame = [&](const ClockTime& time) {
      std::string quick = "|";
      texts.Append(quick, time);
      ASSERT_EQ(quick, GeneralIso(time)) << SunDateText(std::chrono::year_month_day{date}) << " "
                                         << time.timeOfDay.count() << " at " << time.offset.count();
    };
    const std::chrono::seconds offset = offsets[random() % offsets.size()];
    for (const long long s : {0LL, 86399LL, static_cast<long long>(random() % 86400)}) {
      expectSame(TimeOn(date, s, offset));
    }
    if ((date - first).count() % 7 == 0) {
      for (const std::chrono::seconds other : offsets) {
        expectSame(TimeOn(date, static_cast<long long>(random() % 86400), other));
      }
      // Another date's reading, and a time of day that does not match the instant.
      ClockTime before = TimeOn(date, -1, offset);
      expectSame(before);
      before.timeOfDay = std::chrono::seconds{0};
      expectSame(before);
      expectSame(TimeOn(date, 86400, offset));
      ClockTime skewed = TimeOn(date, 3600, offset);
      skewed.timeOfDay += std::chrono::seconds{1};
      expectSame(skewed);
    }
  }
}

}  // namespace
}  // namespace velunor
