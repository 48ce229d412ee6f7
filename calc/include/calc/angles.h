#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/extended.h"
#include "calc/fp_errors.h"
#include "calc/real6.h"

namespace velunor {

// An angle or a time split into whole degrees (or hours), whole minutes and seconds.
// ParseDmsText makes the leading-sign form (Degrees carries the sign; when Degrees is 0,
// Minutes and Seconds carry it); DegreesToHms makes the every-part form (each nonzero part
// has the sign of the value).
struct DmsValue {
  std::int32_t Degrees = 0;
  std::int32_t Minutes = 0;
  Real6 Seconds;

  friend bool operator==(const DmsValue&, const DmsValue&) = default;
};

// Each operation takes and returns Real6 values; a result is stored by the store rule, and the
// failures each can raise are stated with it. A result too small for a Real6 becomes 0 without
// an error.

// The tangent of x radians, sine over cosine. Raises EOverflow when the quotient is too large
// to store. (The cosine of a Real6 is never exactly 0, so the division's EZeroDivide and
// EInvalidOp cannot occur.)
Real6 TanOf(Real6 x);

// The arc cosine in radians, 0 to pi. Raises EInvalidOp for |x| > 1 (the square root of a
// negative number).
Real6 ArcCosOf(Real6 x);

// Radians to degrees. Raises EOverflow when |x| x 180/pi does not fit a Real6 (|x| from about
// 2.97e36 on).
Real6 RadToDeg(Real6 x);

// Degrees to radians. Never fails: the result is smaller in magnitude than x.
Real6 DegToRad(Real6 x);

// 15 times the signed angle: V read as hours, minutes and seconds, in degrees. Never fails:
// even the largest parts give at most about 7.1e35.
Real6 HmsToDegrees(const DmsValue& v);

// x / 15 split into hours, minutes and seconds (every-part form). Raises EInvalidOp when the
// quotient's whole hours do not fit a signed 32-bit number; the minutes and seconds stored on
// the way lie below 60 and cannot fail.
DmsValue DegreesToHms(Real6 x);

// Degrees, minutes and seconds (as ParseDmsText gives them) in degrees: HmsToDegrees times
// 1/15, stored. Never fails.
Real6 DmsToDegrees(const DmsValue& v);

// Degrees split into whole degrees, minutes and seconds (every-part form): DegreesToHms of 15
// times the angle, stored first. Raises EOverflow when 15 times the angle does not fit a Real6,
// EInvalidOp as DegreesToHms.
DmsValue DegreesToDms(Real6 degrees);

// ---- Degrees, minutes and seconds as text: reading beside writing --------------------------
// Texts are UTF-8 and counted in characters. A byte that starts no well-formed UTF-8 sequence
// counts as one character, so that every byte string has a length and every slice is defined.

// The masked angle text is 14 characters, " +DDD* MM' SS\"": a blank, the sign, three digits of
// degrees, "*", a blank, two digits of minutes, "'", a blank, two digits of seconds and "\"".
inline constexpr std::size_t kMaskedAngleLength = 14;

// Reads a masked angle text by character positions (not bytes): degrees from characters 1-5,
// minutes from 7-9, seconds from 11-13. Pieces that are not numbers give the value the
// conversion returns; a shorter text gives shorter pieces. Never fails: three characters of
// seconds read at most 9e9.
DmsValue ParseDmsText(std::string_view text);

// The masked angle text for an angle typed in one of two ways: a text of 14 characters whose
// sixth is "*", taken as it stands, or the short form [+|-]D[:M[:S]] (1 to 3 digits of degrees,
// 1 or 2 of minutes and of seconds, ASCII), written into the mask with zeros in front. Nothing
// for any other text. Never fails.
std::optional<std::string> MaskedAngleText(std::string_view text);

// "D* M' S.s\" ": whole degrees, whole minutes and seconds with one decimal (RealToText(S, 0,
// 1)). Never fails.
std::string DmsToText(const DmsValue& v);

// DmsToText's text appended to `text`, for a line written in place. Never fails.
void AppendDmsText(std::string& text, const DmsValue& v);

// ---- The operations the solvers call in their inner steps, inline ------------------------
// Called out of line, each passed its Real6 through memory and back, and the solvers make a
// few dozen of them a run; inline, the values stay in the x87 registers.

namespace angles_inline {

// The extended values nearest to these reciprocals. A quotient of two exact literals is
// folded at compile time with a single correct rounding; 1/pi needs its own literal,
// because 1 / kPi would round twice.
inline constexpr Extended kOneOverPi = 0.318309886183790671537767526745028724068919L;
inline constexpr Extended kOneOver180 = 1.0L / 180.0L;

// The Real6 nearest pi/2, written out so that ArcCosOf(0) does not depend on rounding.
Real6 HalfPi();

}  // namespace angles_inline

inline Real6 TanOf(Real6 x) {
  const Extended v = InRegister(x.Value());
  const Extended s = std::sin(v);
  const Extended c = std::cos(v);
  return Real6::Store(CheckedDivide(s, c));
}

inline Real6 ArcCosOf(Real6 x) {
  if (x.Value() == 0) return angles_inline::HalfPi();
  const Extended radicand = 1 - x.Value() * x.Value();
  if (radicand < 0) throw EInvalidOp();  // the square root of a negative number
  const Extended q = std::sqrt(radicand) / x.Value();
  Real6 r = Real6::Store(std::atan(q));
  if (x.Value() < 0) r = Real6::Store(r.Value() + kPi);
  return r;
}

inline Real6 RadToDeg(Real6 x) {
  return Real6::Store((x.Value() * 180) * angles_inline::kOneOverPi);
}

inline Real6 DegToRad(Real6 x) {
  return Real6::Store((x.Value() * kPi) * angles_inline::kOneOver180);
}

}  // namespace velunor
