#pragma once

#include <array>
#include <string>

#include "calc/report.h"
#include "calc/result_lines.h"

namespace velunor {

// The field texts of a twilight window: latitude, solar declination, solar altitude h,
// as masked texts (MaskEdit1-3) and as plain texts (Edit1-3).
struct TwilightFields {
  std::array<std::string, 3> masked;
  std::array<std::string, 3> plain;
};

// The Sun's hour angles at h, 0, -6, -12 and -18 degrees, with the times between them.
// Floating-point failures propagate as FloatingPointError; lines written before stay.
ReportOutcome ReportTwilight(InputKind kind, const TwilightFields& fields, ResultLines& lines,
                             const ShowPlainMessage& showPlainMessage);

}  // namespace velunor
