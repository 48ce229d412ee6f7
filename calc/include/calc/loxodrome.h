#pragma once

#include <array>
#include <string>

#include "calc/report.h"
#include "calc/result_lines.h"

namespace velunor {

inline constexpr long double EarthRadiusKm = 6371.116L;

// The field texts of a loxodrome window: latitude 1, longitude 1, latitude 2, longitude 2,
// as masked texts (MaskEdit1-4) and as plain texts (Edit1-4).
struct LoxodromeFields {
  std::array<std::string, 4> masked;
  std::array<std::string, 4> plain;
};

// Orthodrome and loxodrome distances, their difference and the rhumb-line course.
// Floating-point failures propagate as FloatingPointError; lines written before stay.
ReportOutcome ReportLoxodrome(InputKind kind, const LoxodromeFields& fields, ResultLines& lines,
                              const ShowPlainMessage& showPlainMessage);

}  // namespace velunor
