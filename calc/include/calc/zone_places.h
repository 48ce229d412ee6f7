#pragma once

// The principal place of a time zone, as the tz database names it: the coordinates that its
// tables zone1970.tab and zone.tab give each IANA zone (Europe/Prague: 50° 05' N, 14° 26' E),
// and those coordinates as the texts of a window's angle fields. A position for a window to
// start from, so that its first compute answers for a place in the zone.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velunor {

// A place in whole seconds of arc, north and east positive.
struct ZonePlace {
  int latitudeSeconds = 0;
  int longitudeSeconds = 0;

  bool operator==(const ZonePlace&) const = default;
};

// The coordinates column of the tables: ISO 6709 degrees and minutes, "+5005+01426", or
// degrees, minutes and seconds, "-332744-0703940". Nothing for any other text (a minute or a
// second beyond 59, a latitude beyond 90° or a longitude beyond 180°).
std::optional<ZonePlace> ReadZoneCoordinates(std::string_view text);

// The zones of one or more tables and their places. A table is text in the tables' format: a
// line per zone, tab-separated (country codes, coordinates, zone name, comments), lines that
// start with '#' are comments; a line that does not read is skipped. A zone read from an earlier
// table keeps its place. Raises nothing but std::bad_alloc.
class ZonePlaces {
 public:
  void addTable(std::string_view text);

  // The place of the zone named exactly `zone`, or nothing.
  std::optional<ZonePlace> find(std::string_view zone) const;
  bool empty() const { return places_.empty(); }

  // The system's tables: zone1970.tab, then zone.tab (which also names zones that are links
  // since 1970, as Europe/Bratislava), from the folder in the environment variable TZDIR or
  // else /usr/share/zoneinfo. Empty where there are none.
  static ZonePlaces System();

 private:
  std::unordered_map<std::string, ZonePlace> places_;
};

// The texts of a place for a window's angle fields.
struct ZonePlaceTexts {
  // Decimal degrees with four decimals, rounded half away from zero: "50.0833", "-70.6611".
  std::string decimalLatitude;
  std::string decimalLongitude;
  // The 14-character masked texts: " +050* 05' 00\"".
  std::string maskedLatitude;
  std::string maskedLongitude;
};
ZonePlaceTexts PlaceTexts(const ZonePlace& place);

}  // namespace velunor
