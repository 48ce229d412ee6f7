#include "calc/sun_year_run.h"

namespace velunor {

SunYearRun RunSunYear(const SunTexts& texts) { return WithSunYear(RunSun(texts)); }

SunYearRun WithSunYear(const SunRun& run) {
  SunYearRun withYear;
  static_cast<RunEnd&>(withYear) = run;
  withYear.read = run.read;
  withYear.bounded = run.bounded;
  if (!run.solution || !run.read) return withYear;

  const SunDay& day = *run.solution;
  SunDayAndYear& solution = withYear.solution.emplace();
  solution.day = day;
  solution.curve = SunDayCurve(day.day, day.place, kSunCurveStep);
  solution.year =
      SolveSunYear(run.read->zone, day.day.date().year(), day.place, run.read->altitude.Value());
  return withYear;
}

}  // namespace velunor
