#pragma once

#include <string_view>

#include "calc/report.h"
#include "calc/result_lines.h"

namespace velunor {

// The Czech name of the weekday of a Gregorian date from 1584 to 2199 (texts of Edit1,
// Edit4 and Edit3). Years out of range show a message; unreadable fields and a month outside
// 1 to 12 stop silently. In both cases the lines stay as they were. Raises nothing.
ReportOutcome ReportWeekday(std::string_view yearText, std::string_view monthText,
                            std::string_view dayText, ResultLines& lines,
                            const ShowPlainMessage& showPlainMessage);

}  // namespace velunor
