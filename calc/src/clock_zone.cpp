#include "calc/clock_zone.h"

#include <date/tz.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace velunor {

namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

constexpr int kMaxOffsetHours = 14;
constexpr int kLastYearOf32BitFiles = 2037;

// A year's weekday of 1 January and its leap day: two years alike in both have the same
// weekday on every date.
bool SameCalendar(int a, int b) {
  const auto firstDay = [](int y) {
    return sys_days{std::chrono::year{y} / std::chrono::January / 1};
  };
  return std::chrono::weekday{firstDay(a)} == std::chrono::weekday{firstDay(b)} &&
         std::chrono::year{a}.is_leap() == std::chrono::year{b}.is_leap();
}

int YearOf(sys_seconds instant) {
  return static_cast<int>(std::chrono::year_month_day{std::chrono::floor<days>(instant)}.year());
}

seconds OffsetOn(const date::time_zone& zone, int year, unsigned month) {
  return zone.get_info(sys_days{std::chrono::year{year} / month / 15}).offset;
}

// The shift from a date of `year` to the same date of the year that stands in for it, or none
// where the library's own reading holds (see LocalDay). The stand-in is the latest year of the
// same calendar up to the last year the zone's transitions are written for whose offsets in
// January and July are those of that last year (so not from before a change of the zone's
// offsets); failing one, the latest year of the same calendar.
days CalendarShift(const date::time_zone& zone, const ZoneDataEnd& dataEnd, int year) {
  if (!dataEnd.changesYearly || year <= dataEnd.lastYear) return days{0};
  const auto firstDay = [](int y) {
    return sys_days{std::chrono::year{y} / std::chrono::January / 1};
  };
  std::optional<int> standIn;
  for (int candidate = dataEnd.lastYear; candidate > dataEnd.lastYear - 28 * 4; --candidate) {
    if (!SameCalendar(candidate, year)) continue;
    if (!standIn) standIn = candidate;
    if (OffsetOn(zone, candidate, 1) == OffsetOn(zone, dataEnd.lastYear, 1) &&
        OffsetOn(zone, candidate, 7) == OffsetOn(zone, dataEnd.lastYear, 7)) {
      standIn = candidate;
      break;
    }
  }
  return standIn ? firstDay(year) - firstDay(*standIn) : days{0};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int TwoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// "+HH:MM", "+HHMM" or "+HH" (either sign) as seconds; nothing for another text.
std::optional<seconds> ReadOffset(std::string_view text) {
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const bool negative = text[0] == '-';
  text.remove_prefix(1);
  if (!IsDigit(text[0]) || !IsDigit(text[1])) return std::nullopt;
  const int hours = TwoDigits(text);
  text.remove_prefix(2);
  if (!text.empty() && text[0] == ':') text.remove_prefix(1);
  int minutes = 0;
  if (!text.empty()) {
    if (text.size() != 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return std::nullopt;
    minutes = TwoDigits(text);
  }
  if (minutes >= 60 || hours > kMaxOffsetHours || (hours == kMaxOffsetHours && minutes > 0)) {
    return std::nullopt;
  }
  const seconds offset{hours * 3600 + minutes * 60};
  return negative ? -offset : offset;
}

const date::time_zone* LocateZone(std::string_view name) {
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    // Unknown name, or no tz database on the system.
    return nullptr;
  }
}

// The first instant whose local clock reads `localMidnight` or later: the instant of the
// midnight itself, the earlier one when the clock reads it twice, and the instant of the
// change when the clock jumps over it.
sys_seconds StartOfLocalDate(const date::time_zone& zone, sys_days localDate) {
  const date::local_seconds midnight{seconds{localDate.time_since_epoch()}};
  const date::local_info info = zone.get_info(midnight);
  if (info.result == date::local_info::nonexistent) return sys_seconds{info.first.end};
  return sys_seconds{midnight.time_since_epoch() - info.first.offset};
}

}  // namespace

ZoneDataEnd ReadDataEnd(const date::time_zone& zone) {
  // The transition in force at the end of the supported years is the zone's last written one.
  const date::sys_info last =
      zone.get_info(sys_days{std::chrono::year{2300} / std::chrono::January / 1});
  ZoneDataEnd dataEnd;
  dataEnd.lastYear = YearOf(last.begin);
  const date::sys_info before = zone.get_info(last.begin - seconds{1});
  // A zone whose rule goes on has its transitions written out to the end of the files'
  // 32-bit range, 2037; one that stopped changing (Pacific/Apia in 2021) keeps its last offset,
  // which the library's reading gets right.
  dataEnd.changesYearly =
      dataEnd.lastYear >= kLastYearOf32BitFiles && last.begin - before.begin < days{400};
  return dataEnd;
}

seconds LocalDay::OffsetAt(sys_seconds instant) const {
  if (zone_ == nullptr) return fixedOffset_;
  if (instant >= steadyFrom_ && instant < steadyUntil_) return steadyOffset_;
  return zone_->get_info(instant - calendarShift_).offset;
}

std::optional<ClockZone> ClockZone::Find(std::string_view name) {
  ClockZone zone;
  if (name == "UTC") {
    zone.name_ = "UTC";
    return zone;
  }
  if (const std::optional<seconds> offset = ReadOffset(name)) {
    zone.fixedOffset_ = *offset;
    zone.name_ = OffsetText(*offset);
    return zone;
  }
  if (name.empty() || name.front() == '+' || name.front() == '-') return std::nullopt;
  zone.zone_ = LocateZone(name);
  if (zone.zone_ == nullptr) return std::nullopt;
  zone.dataEnd_ = ReadDataEnd(*zone.zone_);
  zone.name_ = std::string(name);
  return zone;
}

ClockZone ClockZone::System() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
    std::string_view name(tz);
    if (name.front() == ':') name.remove_prefix(1);
    if (std::optional<ClockZone> zone = Find(name)) return *zone;
  }
  try {
    if (const date::time_zone* current = date::current_zone()) {
      ClockZone zone;
      zone.zone_ = current;
      zone.dataEnd_ = ReadDataEnd(*current);
      zone.name_ = std::string(current->name());
      return zone;
    }
  } catch (const std::exception&) {
    // No configured zone: UTC, below.
  }
  return *Find("UTC");
}

std::vector<std::string> ClockZone::Names() {
  std::vector<std::string> names;
  try {
    const date::tzdb& database = date::get_tzdb();
    for (const date::time_zone& zone : database.zones) names.emplace_back(zone.name());
  } catch (const std::exception&) {
    names.clear();
  }
  std::sort(names.begin(), names.end());
  return names;
}

LocalDay ClockZone::Day(std::chrono::year_month_day date) const {
  LocalDay day;
  day.zone_ = zone_;
  day.fixedOffset_ = fixedOffset_;
  day.date_ = date;
  const sys_days localDate{date};
  if (zone_ == nullptr) {
    day.begin_ = sys_seconds{localDate} - fixedOffset_;
    day.end_ = sys_seconds{localDate + days{1}} - fixedOffset_;
    return day;
  }
  day.calendarShift_ = CalendarShift(*zone_, dataEnd_, static_cast<int>(date.year()));
  const sys_days standIn = localDate - day.calendarShift_;
  day.begin_ = StartOfLocalDate(*zone_, standIn) + day.calendarShift_;
  day.end_ = StartOfLocalDate(*zone_, standIn + days{1}) + day.calendarShift_;
  const date::sys_info steady = zone_->get_info(day.begin_ - day.calendarShift_);
  day.steadyFrom_ = sys_seconds{steady.begin} + day.calendarShift_;
  day.steadyUntil_ = sys_seconds{steady.end} + day.calendarShift_;
  day.steadyOffset_ = steady.offset;
  return day;
}

const ClockZone* ClockZoneCache::Find(std::string_view name) {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return entry.zone ? &*entry.zone : nullptr;
  }
  Entry found{std::string(name), ClockZone::Find(name)};
  Entry* slot = nullptr;
  if (entries_.size() < kKept) {
    slot = &entries_.emplace_back(std::move(found));
  } else {
    slot = &entries_[nextToReplace_];
    *slot = std::move(found);
    nextToReplace_ = (nextToReplace_ + 1) % kKept;
  }
  return slot->zone ? &*slot->zone : nullptr;
}

std::string OffsetText(seconds offset) {
  std::string text;
  AppendOffsetText(text, offset);
  return text;
}

void AppendOffsetText(std::string& out, seconds offset) {
  const long long total = std::llabs(offset.count());
  // Written into place and appended once: this runs for every time of every batch record.
  char text[9];
  std::size_t length = 0;
  const auto putTwoDigits = [&](long long value) {
    text[length++] = static_cast<char>('0' + value / 10 % 10);
    text[length++] = static_cast<char>('0' + value % 10);
  };
  text[length++] = offset < seconds{0} ? '-' : '+';
  putTwoDigits(total / 3600);
  text[length++] = ':';
  putTwoDigits(total / 60 % 60);
  // Local mean time before standard zones ran seconds ahead of UT (Prague +00:57:44).
  if (total % 60 != 0) {
    text[length++] = ':';
    putTwoDigits(total % 60);
  }
  out.append(text, length);
}

}  // namespace velunor
