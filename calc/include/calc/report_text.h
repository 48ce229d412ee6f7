#pragma once

// Writing: the values of a solution (solvers.h) as the exact lines of its report, in Czech,
// with "." as the decimal point and "*" where a degree sign would stand. Each function raises
// nothing for the values its solver returns.

#include <string>
#include <string_view>
#include <vector>

#include "calc/real6.h"
#include "calc/report_run.h"
#include "calc/solvers.h"

namespace velunor {

// ---- Orthodrome and loxodrome -----------------------------------------------------------

class LinesInPlace;  // a run's lines written over the room of an earlier run's

// "   (1.  φ1 ; λ1  ;  2.  φ2 ; λ2 ; ) ": the positions as read, one decimal each, at the end of
// `line` (an empty line, whose room it makes).
void AppendLoxodromeEchoLine(std::string& line, const GeoPosition& first,
                             const GeoPosition& second);

// The orthodrome, loxodrome, difference and course lines, the next four of a run's `lines`. The
// course is degrees with four decimals for decimal input, whole degrees, minutes and seconds for
// masked input. Raises nothing but std::bad_alloc.
void AppendLoxodromeLines(LinesInPlace& lines, AngleNotation kind,
                          const LoxodromeSolution& solution);

// "      Kurz: " (its colon under the distance lines' colons) and the true course with four
// decimals, then its quadrant as the Czech compass names it: "      Kurz: 260.8359* (JZ)". A
// chart's legend gives it where a navigator looks for the course to steer; the report's lines keep
// the angle with the meridian.
std::string TrueCourseLine(const LoxodromeSolution& solution);

// ---- Twilight ---------------------------------------------------------------------------

// " Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=" and h with three decimals, at the
// end of `line` (an empty line, whose room it makes), as for every line below.
void AppendTwilightHeaderLine(std::string& line, Real6 altitude);

// One row: its altitude, then its hour angle in degrees and as hours, minutes and seconds with
// the time since the first row, or why it has none.
void AppendTwilightRowLine(std::string& line, const TwilightRow& row);

// ---- Day of the week --------------------------------------------------------------------

// The Czech name of the weekday, 0 Sunday to 6 Saturday, without blanks.
std::string_view WeekdayName(int weekday);

// " Den je  " and the Czech name of the weekday, 0 Sunday to 6 Saturday, and a blank.
std::string WeekdayLine(int weekday);

// The message for a year outside the calendar's range: kBeforeGregorian or kTooFarAhead.
std::string WeekdayYearMessage(WeekdayVerdict verdict);

}  // namespace velunor
