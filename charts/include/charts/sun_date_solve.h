#pragma once

// The pictures of the Sun on a date made from calc's solution of the date: its events, the
// Sun's altitude sampled over the date, and the year of the date at the same place.

#include <optional>

#include "calc/clock_zone.h"
#include "calc/extended.h"
#include "calc/sun.h"
#include "calc/sun_day.h"
#include "charts/sun_date.h"

namespace velunor::charts {

// The pictures of `day`, solved at its place with the altitude h `userAltitude`; the year is
// that of the date, solved in `zone` (the zone `day` is a date of). Raises what SolveSunYear
// raises for values outside its limits (none for a day SolveSunDay solved).
SunDatePicture SunDatePictureOf(const SunDay& day, const ClockZone& zone, Extended userAltitude);

// The pictures of a run of the Sun's report that wrote its lines; nothing for a run that
// stopped before it solved its date. Raises what SunDatePictureOf above raises.
std::optional<SunDatePicture> SunDatePictureOf(const SunRun& run);

// The stretches of the clock in which the Sun stands above the level of `crossings` on a date
// (sun_date.h). Raises nothing.
std::vector<ClockStretch> StretchesAbove(const SunCrossings& crossings);

}  // namespace velunor::charts
