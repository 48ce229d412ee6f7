#pragma once

// Writing the Sun's report: a solved day as its Czech lines, and the texts of its times,
// angles and lengths that its lines and its columns (report_columns.h) share. Raises nothing
// but std::bad_alloc.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report_run.h"
#include "calc/sun.h"
#include "calc/sun_day.h"

namespace velunor {

// "2026-12-15": a date as the report writes it (years 1 to 9999).
std::string SunDateText(std::chrono::year_month_day date);

// "07:54:32 +01:00": the clock's reading and offset.
std::string SunClockText(const ClockTime& time);

// "2026-12-15T07:54:32+01:00", and the same appended to `out`.
std::string SunIsoText(const ClockTime& time);
void AppendSunIsoText(std::string& out, const ClockTime& time);

// AppendSunIsoText for the many times of one date, as a batch record writes them: the date's
// text is written once, and an offset's text is kept for the times after it at the same offset
// (a date has one to four). A time whose reading lies on another date (or whose timeOfDay
// does not match its instant and offset) is written by AppendSunIsoText itself.
class SunIsoTexts {
 public:
  explicit SunIsoTexts(std::chrono::year_month_day date);
  void Append(std::string& out, const ClockTime& time);

 private:
  std::chrono::sys_seconds midnight_;
  char date_[11];  // "2026-12-15T", as AppendSunIsoText writes it
  std::chrono::seconds offset_{0};
  std::string offsetText_;  // of offset_, as AppendOffsetText writes it
};

// An angle in degrees with `decimals` decimals, rounded half away from zero, "-0.850",
// "16.635", and a minus sign only where a digit is not zero; with kDropped without the
// trailing zeros and a bare point ("-0.85", "50"). The report's lines and columns write three
// decimals, the pictures' titles and labels drop the zeros. A point whatever the locale.
enum class DecimalZeros : std::uint8_t { kKept, kDropped };
std::string DegreesText(Extended degrees, int decimals = 3,
                        DecimalZeros zeros = DecimalZeros::kKept);
// The same with its zeros kept, at the end of `text`. Both take 0 to 18 decimals.
void AppendDegreesText(std::string& text, Extended degrees, int decimals = 3);

// "08:05:39": a length of at most a few days as hours, minutes and seconds.
std::string DurationText(std::chrono::seconds length);

// The report's lines: an empty line, the date, zone and place as read, then one line for each
// event in the order of the day (the morning's twilights, sunrise, noon with the Sun's
// altitude, sunset, the evening's twilights), the crossings of h and the day's length. An
// event that does not happen on the date says why: the Sun stays above or below the altitude
// all day, or the event falls on the date before or after. Angles are echoed as decimals, or
// as degrees, minutes and seconds for masked input.
std::vector<std::string> SunLines(AngleNotation kind, const SunInput& input, const SunDay& day);
// The same lines written over those `lines` holds (a runner's lines of its last case): each
// line replaces the text of the string in its place and keeps its room, and `lines` ends with
// just the lines written. What `lines` held before is not read.
void WriteSunLines(std::vector<std::string>& lines, AngleNotation kind, const SunInput& input,
                   const SunDay& day);

}  // namespace velunor
