// A zone's dates found the quick way (ClockZone::Day with the zone's ZoneChanges, as a batch
// finds them) against the general way (ClockZone::Day alone): the same stretches, offsets and
// ends, for any zone of the system's database and any date from a month before the Sun's
// first year to a month after its last, or a date within a week of one of the zone's changes.
//
// Input: 2 bytes of zone (an index into the database's names, UTC and a few fixed offsets),
// then 1 byte of mode: even, 3 bytes of date; odd, 2 bytes of the zone's change (an index into
// its changes over the years, as the library lists them) and 1 of days from it (-8 to 8).
// Big-endian; a shorter input is padded with zeros.

#include <cctz/time_zone.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/clock_zone.h"
#include "check.h"

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

std::uint32_t Take(const std::uint8_t* data, std::size_t size, std::size_t& at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | (at < size ? data[at++] : 0);
  return value;
}

const std::vector<std::string>& ZoneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"UTC", "+05:45", "-09:30", "+14:00"};
    for (const std::string& name : velunor::ClockZone::Names()) all.push_back(name);
    return all;
  }();
  return names;
}

// A zone, its changes the quick way needs, and the instants of its changes over the years as
// the library lists them; kept from one input to the next.
struct KnownZone {
  velunor::ClockZone zone;
  velunor::ZoneChanges changes;
  std::vector<sys_seconds> instants;
};

const KnownZone& Known(const std::string& name) {
  static std::map<std::string, KnownZone> known;
  if (const auto found = known.find(name); found != known.end()) return found->second;
  const std::optional<velunor::ClockZone> zone = velunor::ClockZone::Find(name);
  fuzzcheck::Require(zone.has_value(), "no zone " + name);
  std::vector<sys_seconds> instants;
  cctz::time_zone tz;
  if (cctz::load_time_zone(name, &tz) && name != "UTC" && name.front() != '+' &&
      name.front() != '-') {
    const sys_seconds until{sys_days{std::chrono::year{2202} / 1 / 1}};
    cctz::time_zone::civil_transition change;
    for (sys_seconds at{sys_days{std::chrono::year{1799} / 1 / 1}};
         tz.next_transition(at, &change);) {
      const sys_seconds instant = tz.lookup(change.to).trans;
      if (instant <= at || instant >= until) break;
      instants.push_back(instant);
      at = instant;
    }
  }
  const velunor::ZoneChanges changes(*zone);
  return known.emplace(name, KnownZone{*zone, changes, std::move(instants)}).first->second;
}

long long Count(sys_seconds instant) { return instant.time_since_epoch().count(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  const std::vector<std::string>& names = ZoneNames();
  const std::string& name = names[Take(data, size, at, 2) % names.size()];
  const KnownZone& known = Known(name);
  const sys_days first{std::chrono::year{1799} / 12 / 1};
  const sys_days last{std::chrono::year{2201} / 1 / 31};
  sys_days date = first;
  if (Take(data, size, at, 1) % 2 == 0 || known.instants.empty()) {
    const auto span = static_cast<std::uint32_t>((last - first).count());
    date = first + days{Take(data, size, at, 3) % (span + 1)};
  } else {
    const sys_seconds change = known.instants[Take(data, size, at, 2) % known.instants.size()];
    const int away = static_cast<int>(Take(data, size, at, 1) % 17) - 8;
    date = std::chrono::floor<days>(change) + days{away};
  }
  const std::chrono::year_month_day ymd{date};
  const velunor::LocalDay quick = known.zone.Day(ymd, known.changes);
  const velunor::LocalDay general = known.zone.Day(ymd);

  const std::string context =
      " (" + name + ", day " + std::to_string(date.time_since_epoch().count()) + ")";
  fuzzcheck::Require(quick.date() == general.date(), "another date" + context);
  fuzzcheck::Require(quick.begin() == general.begin() && quick.end() == general.end(),
                     "other ends " + std::to_string(Count(quick.begin())) + " " +
                         std::to_string(Count(quick.end())) + " against " +
                         std::to_string(Count(general.begin())) + " " +
                         std::to_string(Count(general.end())) + context);
  fuzzcheck::Require(quick.stretches().size() == general.stretches().size(),
                     "another number of stretches" + context);
  for (std::size_t i = 0; i < general.stretches().size(); ++i) {
    const velunor::ClockStretch& q = quick.stretches()[i];
    const velunor::ClockStretch& g = general.stretches()[i];
    fuzzcheck::Require(q.from == g.from && q.until == g.until && q.offset == g.offset,
                       "another stretch " + std::to_string(i) + context);
  }
  for (const sys_seconds instant :
       {general.begin() - days{2}, general.begin(), general.end(), general.end() + days{2}}) {
    fuzzcheck::Require(quick.OffsetAt(instant) == general.OffsetAt(instant),
                       "another offset at " + std::to_string(Count(instant)) + context);
  }
  return 0;
}
