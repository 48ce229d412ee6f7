#pragma once

// Clock time in a time zone: an IANA zone of the system's tz database (read through the date
// library), UTC, or a fixed offset from UT. The library is the only source of zone rules here.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace date {
class time_zone;
}

namespace velunor {

// Where the transitions written in the system's tz file of a zone end: the year of the last,
// and whether the zone was still changing its clock every year then (daylight saving).
struct ZoneDataEnd {
  int lastYear = 0;
  bool changesYearly = false;
};

// One local date in a zone: the instants it begins and ends, and the clock's offset from UT
// near it. The system's tz files write out a zone's transitions only up to a last year (2037
// for a zone with daylight saving, later for a few) and leave the years after to a rule that
// the date library does not read: it keeps the last offset for ever. So a date after that last
// year, in a zone that was still changing its clock every year, takes the zone's clock from a
// year up to the last one whose calendar is the same (the same weekday on 1 January and the
// same leap day), and of the same offsets in January and July as the last year: the rules
// name their changes by weekday and date ("the last Sunday of March"), so a year of the same
// calendar repeats them on the same dates. A zone whose rule changed its dates (not its
// offsets) after that year would be off on the days between the two rules' dates.
class LocalDay {
 public:
  std::chrono::year_month_day date() const { return date_; }
  // The first instant of the date, and the first instant of the next one. They are equal for
  // a date the zone skipped (Pacific/Apia has no 2011-12-30). A date may last 23 or 25 hours,
  // or any other length a change of the zone's offset gives it.
  std::chrono::sys_seconds begin() const { return begin_; }
  std::chrono::sys_seconds end() const { return end_; }
  bool exists() const { return end_ > begin_; }

  // The clock's offset from UT at an instant within a few days of the date (the clock reads
  // instant + offset). Raises nothing.
  std::chrono::seconds OffsetAt(std::chrono::sys_seconds instant) const;

 private:
  friend class ClockZone;
  const date::time_zone* zone_ = nullptr;  // none for a fixed offset
  std::chrono::seconds fixedOffset_{0};
  std::chrono::days calendarShift_{0};  // from a date from 2038 on back to its stand-in year
  std::chrono::year_month_day date_{};
  std::chrono::sys_seconds begin_{};
  std::chrono::sys_seconds end_{};
  // The stretch of UT around the date's start over which the zone keeps one offset: most
  // instants asked about fall in it, and need no search of the zone's transitions.
  std::chrono::sys_seconds steadyFrom_{};
  std::chrono::sys_seconds steadyUntil_{};
  std::chrono::seconds steadyOffset_{0};
};

class ClockZone {
 public:
  // A zone by its IANA name ("Europe/Prague", "Asia/Kolkata", links such as "US/Eastern"
  // too), "UTC", or a fixed offset "+HH:MM", "-HH:MM", "+HHMM" or "+HH" up to 14 hours.
  // Nothing for any other text. Raises nothing (the library's own reading of the database
  // fails only when the system has no tz database, which leaves IANA names unknown).
  static std::optional<ClockZone> Find(std::string_view name);

  // The zone the system's clock shows: the TZ environment variable when it names a zone
  // Find knows, otherwise the system's configured zone, otherwise UTC. Raises nothing.
  static ClockZone System();

  // The IANA names of the system's tz database, sorted; empty without one. Raises nothing but
  // std::bad_alloc.
  static std::vector<std::string> Names();

  // The name as Find knows it: the IANA name, "UTC", or the offset as "+01:00".
  const std::string& name() const { return name_; }

  // The local date in this zone. The date must lie between years 1 and 9999. Raises nothing.
  LocalDay Day(std::chrono::year_month_day date) const;

 private:
  ClockZone() = default;
  const date::time_zone* zone_ = nullptr;  // none for a fixed offset
  ZoneDataEnd dataEnd_;
  std::chrono::seconds fixedOffset_{0};
  std::string name_;
};

// The zones of many cases, as the lines of a batch name them: each name is found once, so that
// the date library's search of its names and the reading of where a zone's transitions end are
// not repeated for every case. Keeps the last kKept names asked for, known or not. One thread
// at a time uses it. Raises nothing but std::bad_alloc.
class ClockZoneCache {
 public:
  // As ClockZone::Find: nullptr for a name it does not know. The zone stays valid until the
  // next call.
  const ClockZone* Find(std::string_view name);

 private:
  static constexpr std::size_t kKept = 16;
  struct Entry {
    std::string name;  // as asked for
    std::optional<ClockZone> zone;
  };
  std::vector<Entry> entries_;
  std::size_t nextToReplace_ = 0;
};

// "+01:00", "-03:30", "+12:45": an offset as ISO 8601 writes it; the seconds follow
// ("+00:57:44") only where the offset has them, as local mean time did before zones.
std::string OffsetText(std::chrono::seconds offset);
void AppendOffsetText(std::string& out, std::chrono::seconds offset);  // the same, appended

}  // namespace velunor
