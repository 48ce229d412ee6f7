#include "calc/clock_zone.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "calc/number_text.h"

namespace velunor {

namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

constexpr int kMaxOffsetHours = 14;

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

// Where the zone files are: TZDIR, as CCTZ itself reads it, or the system's folder.
std::string ZoneFolder() {
  const char* folder = std::getenv("TZDIR");
  return folder != nullptr && *folder != '\0' ? std::string(folder) : "/usr/share/zoneinfo";
}

// Whether a name can be a zone's: relative, of components made of letters, digits and
// "_+-." that are not "." or "..", and not one of the database's files that are no zone of
// their own. CCTZ would also take an absolute path, or a name that climbs out of the folder,
// and any file there it can read: the zone of a name must be one of the database's.
bool IsZoneName(std::string_view name) {
  if (name.empty() || name == "localtime" || name == "posixrules" || name == "Factory") {
    return false;
  }
  if (name.starts_with("posix/") || name.starts_with("right/")) return false;
  std::size_t componentStart = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view component = name.substr(componentStart, i - componentStart);
      if (component.empty() || component == "." || component == "..") return false;
      componentStart = i + 1;
      continue;
    }
    const char c = name[i];
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) ||
                         c == '_' || c == '+' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

// Whether the file is a regular file that begins as a tz file does ("TZif"). Checked before
// CCTZ is asked: the library keeps every name it was asked to load, also one it could not,
// and a batch may name millions of zones that do not exist.
bool IsZoneFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::array<char, 4> magic{};
  const ssize_t got = read(fd, magic.data(), magic.size());
  close(fd);
  return got == 4 && std::string_view(magic.data(), 4) == "TZif";
}

std::optional<cctz::time_zone> LoadZone(std::string_view name) {
  if (!IsZoneName(name) || !IsZoneFile(ZoneFolder() + "/" + std::string(name))) {
    return std::nullopt;
  }
  cctz::time_zone zone;
  if (!cctz::load_time_zone(std::string(name), &zone)) return std::nullopt;
  return zone;
}

cctz::civil_second CivilMidnight(sys_days date) {
  const std::chrono::year_month_day ymd{date};
  return cctz::civil_second(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                            static_cast<unsigned>(ymd.day()), 0, 0, 0);
}

sys_seconds InstantOfCivil(const cctz::civil_second& civil, seconds offset) {
  return sys_seconds{seconds{civil - cctz::civil_second(1970, 1, 1, 0, 0, 0)}} - offset;
}

seconds OffsetOf(const cctz::time_zone& zone, sys_seconds instant) {
  return seconds{zone.lookup(instant).offset};
}

}  // namespace

seconds LocalDay::length() const {
  seconds total{0};
  for (const ClockStretch& stretch : stretches()) total += stretch.until - stretch.from;
  return total;
}

seconds LocalDay::OffsetAt(sys_seconds instant) const {
  if (!zone_) return fixedOffset_;
  if (const ClockStretch* stretch = StretchOf(instant)) return stretch->offset;
  return OffsetOf(*zone_, instant);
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
  zone.zone_ = LoadZone(name);
  if (!zone.zone_) return std::nullopt;
  zone.name_ = std::string(name);
  return zone;
}

namespace {

// The zone name at the end of a path into a zone folder ("/usr/share/zoneinfo/Europe/Prague").
std::string_view NameInZoneFolder(std::string_view path) {
  constexpr std::string_view kFolder = "zoneinfo/";
  const std::size_t at = path.rfind(kFolder);
  return at == std::string_view::npos ? std::string_view() : path.substr(at + kFolder.size());
}

}  // namespace

ClockZone ClockZone::System() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
    std::string_view name(tz);
    if (name.front() == ':') name.remove_prefix(1);
    if (std::optional<ClockZone> zone = Find(name)) return *zone;
  }
  std::error_code error;
  const std::filesystem::path link = std::filesystem::read_symlink("/etc/localtime", error);
  if (!error) {
    if (std::optional<ClockZone> zone = Find(NameInZoneFolder(link.native()))) return *zone;
  }
  std::ifstream configured("/etc/timezone");
  std::string name;
  if (configured && std::getline(configured, name)) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    if (std::optional<ClockZone> zone = Find(name)) return *zone;
  }
  return *Find("UTC");
}

std::vector<std::string> ClockZone::Names() {
  std::vector<std::string> names;
  const std::filesystem::path folder = ZoneFolder();
  std::error_code error;
  std::filesystem::recursive_directory_iterator entry(folder, error);
  for (; !error && entry != std::filesystem::recursive_directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().lexically_relative(folder).generic_string();
    if (entry->is_directory(error)) {
      if (name == "posix" || name == "right") entry.disable_recursion_pending();
      continue;
    }
    if (IsZoneName(name) && IsZoneFile(entry->path().native())) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

LocalDay ClockZone::SteadyDay(std::chrono::year_month_day date, seconds offset) const {
  LocalDay day;
  day.zone_ = zone_;
  day.fixedOffset_ = fixedOffset_;
  day.date_ = date;
  const sys_days localDate{date};
  day.begin_ = sys_seconds{localDate} - offset;
  day.end_ = sys_seconds{localDate + days{1}} - offset;
  day.stretches_[0] = {day.begin_, day.end_, offset};
  day.stretchCount_ = 1;
  return day;
}

LocalDay ClockZone::Day(std::chrono::year_month_day date, const ZoneChanges& changes) const {
  if (!zone_) return SteadyDay(date, fixedOffset_);
  // Where the offset o stays the same from kSteadyMargin before the date's midnight at o to
  // kSteadyMargin after the next one, the clock reads the date from the one midnight to the
  // other and at no other time: another instant that read a time of the date would be at
  // another offset o', |o - o'| from the date (tz files keep offsets within -25 and +26
  // hours, so below two days and a quarter), and so within the margin, where there is none.
  // That is the general way's answer below: each midnight is read once, and the stretch
  // between them holds no change.
  constexpr seconds kSteadyMargin = days{3};
  const sys_seconds midnight{sys_days{date}};
  if (const std::optional<ZoneChanges::Steady> steady = changes.Around(midnight)) {
    const sys_seconds begin = midnight - steady->offset;
    if (steady->since <= begin - kSteadyMargin && begin + days{1} + kSteadyMargin < steady->until) {
      return SteadyDay(date, steady->offset);
    }
  }
  return Day(date);
}

LocalDay ClockZone::Day(std::chrono::year_month_day date) const {
  if (!zone_) return SteadyDay(date, fixedOffset_);
  LocalDay day;
  day.zone_ = zone_;
  day.fixedOffset_ = fixedOffset_;
  day.date_ = date;
  const sys_days localDate{date};
  const sys_seconds midnight{localDate};
  const sys_seconds nextMidnight{localDate + days{1}};
  const cctz::time_zone& zone = *zone_;
  using Lookup = cctz::time_zone::civil_lookup;

  // The first instant the clock reads the date: its midnight, the earlier one where the clock
  // reads it twice, the change where the clock jumps over it.
  const Lookup first = zone.lookup(CivilMidnight(localDate));
  day.begin_ = first.kind == Lookup::SKIPPED ? first.trans : first.pre;
  // The first instant the clock reads the next date; but where the clock goes back across
  // that midnight to this date and reads the midnight a second time, that second time.
  const Lookup next = zone.lookup(CivilMidnight(localDate + days{1}));
  day.end_ = next.kind == Lookup::SKIPPED ? next.trans : next.pre;
  if (next.kind == Lookup::REPEATED) {
    const sys_seconds lastBefore = next.post - seconds{1};
    if (lastBefore + OffsetOf(zone, lastBefore) < nextMidnight) day.end_ = next.post;
  }
  day.end_ = std::max(day.end_, day.begin_);

  // Between the two, each stretch of one offset reads the date over part of it, or not at all.
  for (sys_seconds at = day.begin_; at < day.end_;) {
    const seconds offset = OffsetOf(zone, at);
    sys_seconds pieceEnd = day.end_;
    cctz::time_zone::civil_transition change;
    if (zone.next_transition(at, &change)) {
      pieceEnd = std::min(pieceEnd, InstantOfCivil(change.from, offset));
    }
    if (pieceEnd <= at) break;
    const sys_seconds from = std::max(at, midnight - offset);
    const sys_seconds until = std::min(pieceEnd, nextMidnight - offset);
    if (from < until) {
      ClockStretch* last = day.stretchCount_ > 0 ? &day.stretches_[day.stretchCount_ - 1] : nullptr;
      if (last != nullptr && last->until == from && last->offset == offset) {
        last->until = until;
      } else if (day.stretchCount_ < LocalDay::kMaxStretches) {
        day.stretches_[day.stretchCount_++] = {from, until, offset};
      }
    }
    at = pieceEnd;
  }
  return day;
}

ZoneChanges::ZoneChanges(const ClockZone& zone) {
  if (!zone.zone_) return;
  const cctz::time_zone& tz = *zone.zone_;
  first_ = sys_seconds{sys_days{std::chrono::year{1799} / 1 / 1}};
  last_ = sys_seconds{sys_days{std::chrono::year{2202} / 1 / 1}};
  offsets_.push_back(OffsetOf(tz, first_));
  cctz::time_zone::civil_transition change;
  for (sys_seconds at = first_; tz.next_transition(at, &change);) {
    const sys_seconds instant = InstantOfCivil(change.from, offsets_.back());
    if (instant >= last_ || instant <= at) break;
    changes_.push_back(instant);
    // The clock jumps by the difference of its readings either side of the change.
    offsets_.push_back(offsets_.back() + seconds{change.to - change.from});
    at = instant;
  }
  std::size_t next = 0;
  for (sys_seconds start = first_; start < last_; start += seconds{1LL << kPeriodBits}) {
    while (next < changes_.size() && changes_[next] < start) ++next;
    periodStarts_.push_back(static_cast<std::uint32_t>(next));
  }
}

std::optional<ZoneChanges::Steady> ZoneChanges::Around(sys_seconds instant) const {
  if (offsets_.empty() || instant < first_ || instant >= last_) return std::nullopt;
  // The first change after the instant: none before its period's first change is.
  const auto period = static_cast<std::size_t>((instant - first_).count() >> kPeriodBits);
  auto next = changes_.begin() + periodStarts_[period];
  while (next != changes_.end() && *next <= instant) ++next;
  const auto index = static_cast<std::size_t>(next - changes_.begin());
  return Steady{offsets_[index], index == 0 ? first_ : changes_[index - 1],
                next == changes_.end() ? last_ : *next};
}

const ClockZone* ClockZoneCache::Find(std::string_view name) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) {
      lastFound_ = i;
      return entries_[i].zone ? &*entries_[i].zone : nullptr;
    }
  }
  Entry found{std::string(name), ClockZone::Find(name), std::nullopt};
  if (entries_.size() < kKept) {
    lastFound_ = entries_.size();
    entries_.push_back(std::move(found));
  } else {
    lastFound_ = nextToReplace_;
    entries_[nextToReplace_] = std::move(found);
    nextToReplace_ = (nextToReplace_ + 1) % kKept;
  }
  const Entry& slot = entries_[lastFound_];
  return slot.zone ? &*slot.zone : nullptr;
}

LocalDay ClockZoneCache::Day(const ClockZone& zone, std::chrono::year_month_day date) {
  if (lastFound_ < entries_.size()) {
    Entry& entry = entries_[lastFound_];
    if (entry.zone && &*entry.zone == &zone) {
      if (!entry.changes) entry.changes.emplace(zone);
      return zone.Day(date, *entry.changes);
    }
  }
  return zone.Day(date);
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
