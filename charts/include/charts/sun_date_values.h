#pragma once

// The values of the pictures of the Sun on a date, taken from calc's solution of the date
// (sun_year_run.h): its events, the Sun's altitude calc sampled over the date, and the year of
// the date at the same place. Nothing here solves: the values are placed on the clock.

#include <string>
#include <vector>

#include "calc/sun_day.h"
#include "calc/sun_year_run.h"
#include "charts/sun_date.h"

namespace velunor::charts {

// The pictures of a solved date in the zone named `zoneName` (the zone the date is a date of).
// The lines are left empty for the caller. Raises nothing but std::bad_alloc.
SunDatePicture SunDatePictureOf(const SunDayAndYear& solved, const std::string& zoneName);

// The stretches of the clock in which the Sun stands above the level of `crossings` on a date
// (sun_date.h). Raises nothing but std::bad_alloc.
std::vector<ClockStretch> StretchesAbove(const SunCrossings& crossings);

}  // namespace velunor::charts
