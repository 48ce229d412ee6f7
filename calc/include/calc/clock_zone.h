#pragma once

// Clock time in a time zone: an IANA zone of the system's tz database (read through CCTZ,
// which also reads the rule at the end of each tz file that carries a zone's clock past the
// transitions the file writes out), UTC, or a fixed offset from UT. The library is the only
// source of zone rules here.

#include <cctz/time_zone.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velunor {

// A stretch of UT over which the clock keeps one offset and reads a time of one local date.
struct ClockStretch {
  std::chrono::sys_seconds from{};
  std::chrono::sys_seconds until{};  // the first instant after it
  std::chrono::seconds offset{0};    // the clock reads instant + offset
};

// One local date in a zone: the instants at which the clock reads a time of that date.
//
// On most dates that is one stretch, from the first instant of its midnight to the first of
// the next one. Where a zone's clock goes back across midnight (America/Goose_Bay ended its
// daylight saving at 00:01 from 1987 to 2010, back to 23:01 of the date before; Alaska went
// back a whole day in 1867), the clock reads one date, then the one before it again, then the
// first again: such a date is two stretches, with the other date's time between them, and the
// date before it also ends later than this one begins.
class LocalDay {
 public:
  // The most stretches of one date: a date holds at most one stretch between two changes of
  // the zone's offset, and no zone changes its offset more than twice within a day or two.
  static constexpr std::size_t kMaxStretches = 4;

  std::chrono::year_month_day date() const { return date_; }
  // The first instant at which the clock reads the date, and the instant after the last one.
  // They are equal for a date the zone skipped (Pacific/Apia has no 2011-12-30). Between them
  // the date may last 23 or 25 hours, or any other length a change of the zone's offset gives
  // it; where it is more than one stretch, some of that time belongs to another date.
  std::chrono::sys_seconds begin() const { return begin_; }
  std::chrono::sys_seconds end() const { return end_; }
  bool exists() const { return end_ > begin_; }

  // The stretches at which the clock reads the date, in time order; none for a skipped date.
  std::span<const ClockStretch> stretches() const {
    return std::span<const ClockStretch>(stretches_.data(), stretchCount_);
  }
  // The stretch holding `instant`, or null where the clock then reads another date.
  const ClockStretch* StretchOf(std::chrono::sys_seconds instant) const {
    for (std::size_t i = 0; i < stretchCount_; ++i) {
      if (instant >= stretches_[i].from && instant < stretches_[i].until) return &stretches_[i];
    }
    return nullptr;
  }
  // How long the clock reads the date: the stretches' lengths added up.
  std::chrono::seconds length() const;

  // The clock's offset from UT at an instant within a few days of the date (the clock reads
  // instant + offset). Raises nothing.
  std::chrono::seconds OffsetAt(std::chrono::sys_seconds instant) const;

 private:
  friend class ClockZone;
  std::optional<cctz::time_zone> zone_;  // none for UTC and a fixed offset
  std::chrono::seconds fixedOffset_{0};
  std::chrono::year_month_day date_{};
  std::chrono::sys_seconds begin_{};
  std::chrono::sys_seconds end_{};
  std::array<ClockStretch, kMaxStretches> stretches_{};
  std::uint8_t stretchCount_ = 0;
};

class ZoneChanges;

class ClockZone {
 public:
  // A zone by its IANA name ("Europe/Prague", "Asia/Kolkata", links such as "US/Eastern"
  // too): a name that Names() lists; "UTC"; or a fixed offset "+HH:MM", "-HH:MM", "+HHMM" or
  // "+HH" up to 14 hours. Nothing for any other text: a path, a name with "." or ".."
  // components, one of the database's own files that is no zone ("posixrules", "localtime",
  // "Factory", the "posix/" and "right/" copies), a POSIX rule string. Raises nothing (without
  // a tz database on the system every IANA name is unknown).
  static std::optional<ClockZone> Find(std::string_view name);

  // The zone the system's clock shows: the TZ environment variable when it names a zone
  // Find knows, otherwise the zone /etc/localtime links to or /etc/timezone names, otherwise
  // UTC. Raises nothing.
  static ClockZone System();

  // The IANA names of the system's tz database (the zone files under TZDIR, by default
  // /usr/share/zoneinfo, but for the files named above that Find refuses), sorted; empty
  // without one. Raises nothing but std::bad_alloc.
  static std::vector<std::string> Names();

  // The name as Find knows it: the IANA name, "UTC", or the offset as "+01:00".
  const std::string& name() const { return name_; }

  // The local date in this zone. The date must lie between years 1 and 9999. Raises nothing.
  LocalDay Day(std::chrono::year_month_day date) const;
  // The same, quicker for a date far from every change of the zone's offset: `changes` must
  // be this zone's.
  LocalDay Day(std::chrono::year_month_day date, const ZoneChanges& changes) const;

 private:
  friend class ZoneChanges;
  ClockZone() = default;
  // The date as one stretch at one offset.
  LocalDay SteadyDay(std::chrono::year_month_day date, std::chrono::seconds offset) const;

  std::optional<cctz::time_zone> zone_;  // none for UTC and a fixed offset
  std::chrono::seconds fixedOffset_{0};
  std::string name_;
};

// The changes of one zone's offset from UT over the years 1799 to 2201, as the library gives
// them, so that most dates of a zone need not ask the library at all (see ClockZone::Day): a
// date whose clock keeps one offset from some days before it to some days after it is one
// stretch at that offset, and any other date is found the library's way. Empty for UTC and a
// fixed offset. Raises nothing but std::bad_alloc.
class ZoneChanges {
 public:
  explicit ZoneChanges(const ClockZone& zone);

  // The clock's offset around `instant` and the stretch of UT over which it holds: from the
  // last change at or before the instant (or the first instant held) to the next change after
  // it (or the last instant held). Nothing outside the years held.
  struct Steady {
    std::chrono::seconds offset;
    std::chrono::sys_seconds since;
    std::chrono::sys_seconds until;
  };
  std::optional<Steady> Around(std::chrono::sys_seconds instant) const;

 private:
  std::chrono::sys_seconds first_{};               // the offsets are known from here
  std::chrono::sys_seconds last_{};                // to here
  std::vector<std::chrono::sys_seconds> changes_;  // after first_, before last_, in order
  std::vector<std::chrono::seconds> offsets_;      // before the first change, after each
  // For each 2^kPeriodBits seconds from first_ on (about a year), the index of the first change
  // in it or after it: a search starts there, within the few changes of a period.
  static constexpr int kPeriodBits = 25;
  std::vector<std::uint32_t> periodStarts_;
};

// The zones of many cases, as the lines of a batch name them: each name is found once, so that
// the check of the name and of its file is not repeated for every case. Keeps the last kKept
// names asked for, known or not. One thread at a time uses it. Raises nothing but
// std::bad_alloc.
class ClockZoneCache {
 public:
  // As ClockZone::Find: nullptr for a name it does not know. The zone stays valid until the
  // next call.
  const ClockZone* Find(std::string_view name);

  // As zone.Day(date), for the zone the last Find gave; a zone's changes (ZoneChanges) are
  // worked out at the first date asked of it and kept with it.
  LocalDay Day(const ClockZone& zone, std::chrono::year_month_day date);

 private:
  static constexpr std::size_t kKept = 16;
  struct Entry {
    std::string name;  // as asked for
    std::optional<ClockZone> zone;
    std::optional<ZoneChanges> changes;
  };
  std::vector<Entry> entries_;
  std::size_t nextToReplace_ = 0;
  std::size_t lastFound_ = 0;
};

// "+01:00", "-03:30", "+12:45": an offset as ISO 8601 writes it; the seconds follow
// ("+00:57:44") only where the offset has them, as local mean time did before zones.
std::string OffsetText(std::chrono::seconds offset);
void AppendOffsetText(std::string& out, std::chrono::seconds offset);  // the same, appended

}  // namespace velunor
