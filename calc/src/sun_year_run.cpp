/*
 * Extends a finished one-day Sun run with the day's altitude curve and the solution for the whole
 * year, reusing the day's result instead of solving it again.
 */
#include "calc/sun_year_run.h"

#include <optional>

#include "calc/clock_zone.h"

namespace velunor {

SunYearRun RunSunYear(AngleNotation notation, const SunFields& fields) {
  return WithSunYear(RunSun(notation, fields));
}

SunYearRun WithSunYear(const SunRun& run) {
  SunYearRun withYear;
  static_cast<RunEnd&>(withYear) = run;
  withYear.read = run.read;
  withYear.bounded = run.bounded;
  // A run that stopped early passes on its ending and inputs without a solution; an unknown zone
  // below does the same.
  if (!run.solution || !run.read) return withYear;

  // The run found this zone by the same name a moment ago.
  const std::optional<ClockZone> zone = ClockZone::Find(run.read->zoneName);
  if (!zone) return withYear;
  const SunDay& day = *run.solution;
  SunDayAndYear& solution = withYear.solution.emplace();
  solution.day = day;
  solution.curve = SunDayCurve(day.day, day.place, kSunCurveStep);
  solution.year = SolveSunYear(*zone, day.day.date().year(), day.place, run.read->altitude.Value());
  return withYear;
}

}  // namespace velunor
