#pragma once

// The Sun on a given day: the report that reads a date, a place, a time zone and an altitude
// h from field texts, solves the day (sun_day.h) and writes its Czech lines and the values of
// its batch columns (sun_text.h).

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/clock_zone.h"
#include "calc/real6.h"
#include "calc/report_description.h"
#include "calc/report_run.h"
#include "calc/sun_day.h"

namespace velunor {

// The altitude h whose crossings the report gives unless another is asked for (the twilight
// report's h opens with it too), as a decimal and as a masked text.
inline constexpr FieldDefault kDefaultSunAltitude{"-0.85", " -000* 51' 00\""};

// Where a user finds the names of the zones: the command that lists them (for the command
// line), or the list of the zone field in front of them (for a window).
enum class ZoneNamesAt : std::uint8_t { kListCommand, kFieldList };

// The texts of the report's fields. The angles (latitude, east longitude, the altitude h) are
// decimal or masked texts by the notation, as in the other reports; the zone is an IANA
// name, "UTC" or an offset such as "+01:00" (the caller puts the system's zone there when the
// user gives none, see ClockZone::System).
struct SunTexts {
  AngleNotation notation = AngleNotation::kDecimal;
  std::string_view date;                   // "2026-12-15" or "15.12.2026"
  std::array<std::string_view, 3> angles;  // latitude, longitude, h
  std::string_view zone;
  // false: the run stops at the solution and writes no lines (a caller that wants only the
  // values, as a table of many days); everything else of the run is the same.
  bool writeLines = true;
  // When given, finds the zone (a caller that runs many cases keeps one for them).
  ClockZoneCache* zones = nullptr;
  // When given, lines of an earlier run that a run writing lines takes for its own, writing
  // over them in their room (a caller that runs many cases hands back the last one's); their
  // texts are not read, and a run that writes no lines leaves them where they are.
  std::vector<std::string>* spareLines = nullptr;
  // Where the message for a zone it does not know sends the user for the names.
  ZoneNamesAt zoneNamesAt = ZoneNamesAt::kListCommand;
};

// The inputs as read and checked.
struct SunInput {
  std::chrono::year_month_day date{};
  Real6 latitude;
  Real6 longitude;
  Real6 altitude;  // h
  ClockZone zone;  // as found once for the run; its name() is the one the lines give
};

// One run of the report: how it ended and, as far as it came, what it read (`read`, and the
// same as `bounded`: the inputs have ranges, no bounds), solved and wrote.
using SunRun = ReportRun<SunInput, SunDay>;

// Reads, checks, solves and writes. A field that does not read, or reads out of its range,
// ends the run with a message naming the field's text: a date that is not one (either form
// below, a day its month has) or lies outside 1800-2200, a decimal text that is not a number,
// a latitude beyond +-90, a longitude beyond +-180, h beyond +-90 (ReadBoundedAngle), a zone
// Find does not know (the message says where names come from), or a date the zone skipped.
// Raises nothing: a decimal text too large for any number is out of its range.
SunRun RunSun(const SunTexts& texts);

// A date text as RunSun reads it: "YYYY-MM-DD" (month and day of one or two digits) or
// "D.M.YYYY" (blanks allowed after the dots), a real day of the Gregorian calendar; nothing
// otherwise. The year's range is not judged here. Raises nothing.
std::optional<std::chrono::year_month_day> ReadSunDate(std::string_view text);

}  // namespace velunor
