#pragma once

#include "calc/field_reading.h"
#include "calc/report.h"
#include "calc/result_lines.h"

namespace velunor {

// The field texts of a twilight window: latitude, solar declination, solar altitude h.
using TwilightFields = AngleFields<3>;

// The Sun's hour angles at h, 0, -6, -12 and -18 degrees, with the times between them.
// A decimal text that is not a number shows a message and leaves the lines. Raises EOverflow
// for a decimal text beyond the Real6 range; the lines then hold one empty line.
ReportOutcome ReportTwilight(InputKind kind, const TwilightFields& fields, ResultLines& lines,
                             const ShowPlainMessage& showPlainMessage);

}  // namespace velunor
