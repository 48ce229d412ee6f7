#pragma once

// Latitudes and longitudes as navigators write them, read and written back. The reading of
// degrees, minutes, seconds and hemisphere letters is GeographicLib's DMS::Decode; this layer
// adds the blanks navigators put between the parts, the axis a letter belongs to, the ranges,
// and Czech messages that name the text.

#include <optional>
#include <string>
#include <string_view>

#include "calc/route.h"

namespace velunor {

enum class NavigatorAxis : unsigned char { kLatitude, kLongitude };

struct NavigatorAngleReading {
  std::optional<double> degrees;  // north or east positive
  std::string message;            // when there are none: why, naming the text
};

// One latitude or longitude in any of these forms: decimal degrees with a sign ("38.70",
// "-9.42"); with a hemisphere letter N, S (latitude) or E, W (longitude) before or after,
// blanks allowed between ("38.70N", "N 38.70", "9.42 W"); degrees and decimal minutes, or
// degrees, minutes and seconds, the parts separated by blanks or marked by "°" (or "*"), "'"
// (or "′") and "\"" (or "″") ("N 38 42.0", "38°42.000'N", "38°42'00\"N", "009 25.2 W").
// A sign and a letter together, a letter of the other axis, minutes or seconds of 60 or more,
// a latitude beyond 90 or a longitude beyond 180, and any other text end in a message. Raises
// nothing but std::bad_alloc.
NavigatorAngleReading ReadNavigatorAngle(std::string_view text, NavigatorAxis axis);

// The same by the general path that ReadNavigatorAngle short-cuts for a plain decimal (a sign,
// digits and a point): the blanks turned into marks and DMS::Decode. Both give the same for
// every text (a differential test holds them to it).
NavigatorAngleReading ReadNavigatorAngleByParts(std::string_view text, NavigatorAxis axis);

// "38°42.000' N" and "009°25.200' W": whole degrees (two digits for a latitude, three for a
// longitude), minutes with three decimals, the hemisphere letter; 0 counts as N and E.
std::string NavigatorAngleText(double degrees, NavigatorAxis axis);
// "38°42.000' N 009°25.200' W".
std::string NavigatorPositionText(RoutePoint point);
// The same, appended: a long route writes one in each of thousands of lines.
void AppendNavigatorPositionText(std::string& out, RoutePoint point);
// "38.700000 -9.420000": six decimals, north and east positive.
std::string DecimalPositionText(RoutePoint point);

}  // namespace velunor
