#pragma once

#include "calc/field_reading.h"
#include "calc/report.h"
#include "calc/result_lines.h"
#include "calc/solvers.h"

namespace velunor {

// The field texts of a loxodrome window: latitude 1, longitude 1, latitude 2, longitude 2.
using LoxodromeFields = AngleFields<4>;

// Orthodrome and loxodrome distances, their difference and the rhumb-line course.
// A decimal text that is not a number shows a message and leaves the lines. Raises EOverflow
// for a decimal text beyond the Real6 range, after clearing the lines.
ReportOutcome ReportLoxodrome(InputKind kind, const LoxodromeFields& fields, ResultLines& lines,
                              const ShowPlainMessage& showPlainMessage);

}  // namespace velunor
