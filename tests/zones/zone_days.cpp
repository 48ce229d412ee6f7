// Prints what ClockZone makes of zones and dates, for tests/zones/days_against_zoneinfo.py to
// hold against Python's zoneinfo.
//
//   zone_days --names            the names ClockZone::Names() lists, one a line
//   zone_days --transitions      for each zone name read from stdin, one line: the name, then
//                                the instants (seconds since 1970, UT) at which its offset
//                                changes from 1800 to 2201
//   zone_days                    for each line "ZONE YYYY-MM-DD" read from stdin, one line:
//                                ZONE DATE BEGIN END MIDDAY_OFFSET and FROM UNTIL OFFSET for
//                                each stretch of the date (seconds), or ZONE DATE unknown

#include <cctz/time_zone.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "calc/clock_zone.h"

namespace {

long long Seconds(std::chrono::sys_seconds instant) { return instant.time_since_epoch().count(); }

void PrintTransitions(const std::string& name) {
  std::cout << name;
  cctz::time_zone zone;
  if (cctz::load_time_zone(name, &zone)) {
    const auto last = std::chrono::sys_seconds{
        std::chrono::sys_days{std::chrono::year{2202} / std::chrono::January / 1}};
    auto at = std::chrono::sys_seconds{
        std::chrono::sys_days{std::chrono::year{1800} / std::chrono::January / 1}};
    cctz::time_zone::civil_transition change;
    while (zone.next_transition(at, &change)) {
      const auto next = zone.lookup(change.to).trans;
      if (next <= at || next >= last) break;
      std::cout << ' ' << Seconds(next);
      at = next;
    }
  }
  std::cout << '\n';
}

void PrintDay(const std::string& name, const std::string& dateText) {
  std::cout << name << ' ' << dateText;
  const std::optional<velunor::ClockZone> zone = velunor::ClockZone::Find(name);
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  if (!zone || std::sscanf(dateText.c_str(), "%d-%u-%u", &year, &month, &day) != 3) {
    std::cout << " unknown\n";
    return;
  }
  const velunor::LocalDay local = zone->Day(std::chrono::year_month_day{
      std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}});
  std::cout << ' ' << Seconds(local.begin()) << ' ' << Seconds(local.end()) << ' '
            << local.OffsetAt(local.begin() + std::chrono::hours{12}).count();
  for (const velunor::ClockStretch& stretch : local.stretches()) {
    std::cout << ' ' << Seconds(stretch.from) << ' ' << Seconds(stretch.until) << ' '
              << stretch.offset.count();
  }
  std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "--names") {
    for (const std::string& name : velunor::ClockZone::Names()) std::cout << name << '\n';
    return 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string name;
    std::string date;
    words >> name >> date;
    if (mode == "--transitions") {
      PrintTransitions(name);
    } else {
      PrintDay(name, date);
    }
  }
  return 0;
}
