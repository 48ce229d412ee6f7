#pragma once

// The Sun's report with what its pictures show: the run of the date, and with its solution the
// Sun's altitude sampled over the date and every date of the date's year at the same place.
// Everything is solved once, here; a picture only places the values.

#include <chrono>
#include <vector>

#include "calc/report_run.h"
#include "calc/sun.h"
#include "calc/sun_day.h"

namespace velunor {

// How often the curve of the day samples the Sun's altitude: every five minutes, some 290
// points, a smooth line at any size a window gives the picture.
inline constexpr std::chrono::seconds kSunCurveStep{300};

// A solved date with its curve and its year.
struct SunDayAndYear {
  SunDay day;                        // as RunSun solved it
  std::vector<SunCurvePoint> curve;  // SunDayCurve of the date, every kSunCurveStep
  std::vector<SunDay> year;          // SolveSunYear of the date's year, in the run's zone, with h
};

// The run of the report on a date with its pictures' values: the same outcome, message, lines
// and inputs as RunSun's, and for a run that wrote its lines the solution with the curve and
// the year. A run without a solution (a message) has none here either.
using SunYearRun = ReportRun<SunInput, SunDayAndYear>;

// RunSun on the texts, then the curve and the year of its solution. The same messages as
// RunSun; raises nothing but std::bad_alloc.
SunYearRun RunSunYear(const SunTexts& texts);

// The curve and the year added to a run RunSun made (with its lines, or without). Raises
// nothing but std::bad_alloc.
SunYearRun WithSunYear(const SunRun& run);

}  // namespace velunor
