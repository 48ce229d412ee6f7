#pragma once

// The numeric ground worked out again from its rules, the slow and obvious way: decimal
// strings, the C library's correctly rounded strtold and exact printf digits, frexp, ldexp and
// trunc. It does not call the calculation library, so that the tests and the fuzz targets that
// hold the library's fast paths against it compare two independent workings.
//
// Values are long double (the x87 extended format); a Real6 is passed as the long double it
// holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velunor::reference {

// The floating-point failure an operation must raise, if any.
enum class Failure { kNone, kOverflow, kInvalidOp };

const char* NameOf(Failure failure);

struct Stored {
  Failure failure = Failure::kNone;
  long double value = 0;  // when there is no failure; never -0
};

// The store rule: the top 40 significand bits, a dropped half rounded away from zero; 0 below
// 2^-128; overflow from 2^127 on and for an infinity; invalid operation for a NaN.
Stored Store(long double x);

// ---- Reading ----------------------------------------------------------------------------

// UTF-8 characters of a text; a byte that does not start a well-formed sequence counts as one.
std::size_t CharacterCount(std::string_view text);

struct IntReading {
  bool number = false;
  // Digits beyond the 32-bit range: not a number, and where the reading stops and the value
  // it gives are of no use.
  bool outOfRange = false;
  std::size_t errorPos = 0;  // 0 for a number
  std::int32_t value = 0;    // unless out of range
};

// A whole-number text: blanks, then a sign and decimal digits up to 2147483647, or "$" and up
// to 32 bits of hexadecimal digits; nothing after.
IntReading ReadInt(std::string_view text);

struct RealReading {
  bool number = false;
  std::size_t errorPos = 0;  // 0 for a number
  // A number beyond the extended range, which must raise the overflow error.
  bool overflow = false;
  // A number's value, correctly rounded; for a text that is not a number the whole number of
  // the mantissa digits read before the fault, the largest finite value if they are too many.
  long double value = 0;
};

// A real-number text: blanks, a sign, digits with at most one point, an exponent; nothing after.
RealReading ReadReal(std::string_view text);

// ---- Writing ----------------------------------------------------------------------------

// The first 18 significant decimal digits of a magnitude, rounded to nearest (ties to even)
// from its exact binary value, and the decimal place of the first one. Zero has no digits.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits First18Digits(long double magnitude);

// The fixed form with `decimals` decimals, or the scientific form where the magnitude is 2^120
// or more or the fixed form does not fit a nonzero width; padded on the left to `width`.
std::string RealToText(long double value, int width, int decimals);

// ---- Angles -----------------------------------------------------------------------------

struct Dms {
  std::int32_t degrees = 0;
  std::int32_t minutes = 0;
  long double seconds = 0;  // a Real6

  bool operator==(const Dms&) const = default;
};

struct Split {
  Failure failure = Failure::kNone;
  Dms parts;  // when there is no failure
};

// x / 15 split into whole hours and minutes truncated toward zero and seconds, each step that
// is stored rounded by the store rule; hours beyond 32 bits are an invalid operation.
Split DegreesToHms(long double x);

// 15 times the angle that hours, minutes and seconds in the leading-sign form stand for.
Stored HmsToDegrees(const Dms& v);

// The masked angle text " +DDD* MM' SS\"" by character positions, in the leading-sign form.
Dms ParseDmsText(std::string_view text);

}  // namespace velunor::reference
