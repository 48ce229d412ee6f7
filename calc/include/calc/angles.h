#pragma once

#include <cstdint>
#include <string_view>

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

Real6 TanOf(Real6 x);     // x in radians
Real6 ArcCosOf(Real6 x);  // radians 0..pi; |x| > 1 raises EInvalidOp
Real6 RadToDeg(Real6 x);
Real6 DegToRad(Real6 x);

// 15 times the signed angle: V read as hours, minutes and seconds, in degrees.
Real6 HmsToDegrees(const DmsValue& v);

// x / 15 split into hours, minutes and seconds (every-part form). A quotient outside the
// signed 32-bit range raises EInvalidOp.
DmsValue DegreesToHms(Real6 x);

// Reads the 14-character masked angle text " +DDD* MM' SS\"" (character positions, not
// bytes). Pieces that are not numbers give the value the conversion returns.
DmsValue ParseDmsText(std::string_view text);

}  // namespace velunor
