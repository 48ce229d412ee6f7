// The store and the number text take short cuts for the values the reports meet most. Each is
// checked here, over many values, against the way it replaced: the store against frexp and
// ldexp, the reading against strtold, the writing against glibc's exact printing of 18 digits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <typeinfo>

#include "calc/angles.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "calc/real6.h"

namespace velunor {
namespace {

// ---- Store ------------------------------------------------------------------------------

// The store rule by frexp and ldexp. Empty for a failure, with its type in `failure`.
std::optional<Extended> ReferenceStore(Extended x, std::string& failure) {
  if (std::isnan(x)) {
    failure = typeid(EInvalidOp).name();
    return std::nullopt;
  }
  if (std::isinf(x)) {
    failure = typeid(EOverflow).name();
    return std::nullopt;
  }
  if (x == 0) return Extended{0};
  int e = 0;
  const auto significand = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(x), &e), 64));
  std::uint64_t kept = significand >> 24;
  if (significand & (std::uint64_t{1} << 23)) ++kept;
  if (kept == std::uint64_t{1} << 40) {
    kept >>= 1;
    ++e;
  }
  if (e - 1 < -128) return Extended{0};
  if (e - 1 > 126) {
    failure = typeid(EOverflow).name();
    return std::nullopt;
  }
  const Extended magnitude = std::ldexp(static_cast<Extended>(kept), e - 40);
  return x < 0 ? -magnitude : magnitude;
}

void ExpectStoreAsReference(Extended x) {
  std::string expectedFailure;
  const std::optional<Extended> expected = ReferenceStore(x, expectedFailure);
  std::string failure;
  std::optional<Extended> stored;
  try {
    stored = Real6::Store(x).Value();
  } catch (const FloatingPointError& error) {
    failure = typeid(error).name();
  }
  ASSERT_EQ(failure, expectedFailure) << static_cast<double>(x);
  if (!expected) return;
  ASSERT_EQ(*stored, *expected) << static_cast<double>(x);
  ASSERT_FALSE(std::signbit(*stored) && *stored == 0) << "negative zero from " << double(x);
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

// ---- TextToReal -------------------------------------------------------------------------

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
    if (i % 2 == 0) text += "." + digitsOf(countOf(random));
    // strtold needs a mantissa digit; TextToReal reads "." and "-e5" as 0.
    if (text.find_first_of("0123456789") == std::string::npos) continue;
    if (i % 5 < 2) text += "e" + std::to_string(exponentOf(random));

    const RealReading reading = TextToReal(text);
    ASSERT_EQ(reading.errorPos, 0u) << text;
    const Extended expected = std::strtold(text.c_str(), nullptr);
    ASSERT_EQ(reading.value, expected) << text;
    ASSERT_EQ(std::signbit(reading.value), std::signbit(expected)) << text;
  }
}

// ---- DegreesToHms ------------------------------------------------------------------------

// The split into hours, minutes and seconds with the library's truncation and the
// compiler's conversion to int. Empty where the whole hours do not fit 32 bits.
std::optional<DmsValue> ReferenceDegreesToHms(Real6 x) {
  const Extended a = x.Value() * (1.0L / 15.0L);
  const Extended hours = std::trunc(a);
  if (!(hours >= -2147483648.0L && hours <= 2147483647.0L)) return std::nullopt;
  const Real6 t = Real6::Store((a - static_cast<std::int32_t>(hours)) * 60);
  const auto minutes = static_cast<std::int32_t>(std::trunc(t.Value()));
  const Real6 s = Real6::Store((t.Value() - minutes) * 60);
  return DmsValue{static_cast<std::int32_t>(hours), minutes, s};
}

TEST(DegreesToHmsFastPath, TruncatesAsTheLibraryDoes) {
  std::mt19937_64 random(3);
  std::uniform_int_distribution<int> exponentOf(-45, 40);
  for (int i = 0; i < 200000; ++i) {
    const auto significand = static_cast<Extended>(random() | (std::uint64_t{1} << 63));
    Real6 x = Real6::Store(std::ldexp(significand, exponentOf(random) - 63));
    if (i % 2 == 0) x = Real6::Store(-x.Value());
    if (i % 7 == 0) x = Real6::Store(std::round(x.Value() / 15) * 15);  // whole hours
    const std::optional<DmsValue> expected = ReferenceDegreesToHms(x);
    if (!expected) {
      ASSERT_THROW(DegreesToHms(x), EInvalidOp) << static_cast<double>(x.Value());
      continue;
    }
    ASSERT_EQ(DegreesToHms(x), *expected) << static_cast<double>(x.Value());
  }
  // Both ends of the 32-bit range of hours.
  for (const Extended hours : {2147483647.0L, 2147483647.5L, 2147483648.0L, -2147483648.0L,
                               -2147483648.5L, -2147483649.0L}) {
    const Real6 x = Real6::Store(hours * 15);
    const std::optional<DmsValue> expected = ReferenceDegreesToHms(x);
    if (expected) {
      EXPECT_EQ(DegreesToHms(x), *expected) << static_cast<double>(hours);
    } else {
      EXPECT_THROW(DegreesToHms(x), EInvalidOp) << static_cast<double>(hours);
    }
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

// ---- RealToText -------------------------------------------------------------------------

// The fixed form as its rule reads: glibc prints the first 18 significant digits, rounded to
// nearest from the exact value; those are rounded half away from zero to the decimals, and
// every place past them is 0.
std::string ReferenceFixedForm(Real6 value, int decimals) {
  std::string digits;
  int exponent = 0;
  const Extended magnitude = std::fabs(value.Value());
  if (magnitude != 0) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.17Le", magnitude);
    digits = std::string(1, printed[0]) + std::string(printed + 2, 17);
    exponent = std::atoi(printed + 20);
  }
  auto digitAt = [&](int place) {
    const int index = exponent - place;
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] - '0' : 0;
  };

  // Places from the highest down to 10^-decimals, most significant first.
  std::string places;
  for (int place = std::max(exponent, 0); place >= -decimals; --place) {
    places += static_cast<char>('0' + digitAt(place));
  }
  if (digitAt(-decimals - 1) >= 5) {
    int i = static_cast<int>(places.size()) - 1;
    while (i >= 0 && places[i] == '9') places[i--] = '0';
    if (i >= 0) {
      ++places[i];
    } else {
      places.insert(places.begin(), '1');
    }
  }
  const std::size_t integerDigits = places.size() - decimals;
  std::string text = value.Value() < 0 ? "-" : "";
  text += places.substr(0, integerDigits);
  if (decimals > 0) text += "." + places.substr(integerDigits);
  return text;
}

// The scientific form as its rule reads: the 18 digits rounded half away from zero to
// width - 8 of them (2 to 18), a sign position, and a four-digit exponent.
std::string ReferenceScientificForm(Real6 value, int width) {
  const int significant = std::clamp(width - 8, 2, 18);
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.17Le", std::fabs(value.Value()));
  std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 17);
  int exponent = std::atoi(printed + 20);
  const bool up = digits[significant] >= '5';
  digits.resize(significant);
  if (up) {
    int i = significant - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits = "1" + digits.substr(1);
      ++exponent;
    }
  }
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%04d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  std::string text = std::string(value.Value() < 0 ? "-" : " ") + digits[0] + "." +
                     digits.substr(1) + exponentText;
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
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
              ReferenceFixedForm(value, decimals))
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
              ReferenceScientificForm(value, width))
        << static_cast<double>(value.Value()) << " width " << width;
  }
  // Digits that all round up into the next power of ten.
  ASSERT_EQ(RealToText(Real6::Store(9.9999L), 12, 255),
            ReferenceScientificForm(Real6::Store(9.9999L), 12));
}

TEST(RealToTextFastPath, EighteenDigitTiesGoToEvenAsGlibcRounds) {
  // k x 2^-20 for an odd k with k x 5^20 of 19 digits ends in a 5 just past the 18th digit.
  for (std::uint64_t k = 10487; k < 104858; k += 2) {
    const Real6 value = Real6::Store(std::ldexp(static_cast<Extended>(k), -20));
    ASSERT_EQ(RealToText(value, 0, 20), ReferenceFixedForm(value, 20)) << k;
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
                  ReferenceFixedForm(value, decimals))
            << power << " " << step;
      }
    }
  }
}

}  // namespace
}  // namespace velunor
