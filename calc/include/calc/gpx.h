#pragma once

// A route as GPX 1.1, the exchange format of chart plotters and route planners, written and
// read through pugixml (Debian's libpugixml-dev). pugixml expands no entity a DTD declares
// and reads no external file; a document with a DTD is refused all the same, so that nothing
// a DTD says is silently ignored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/route.h"

namespace velunor {

// The largest GPX file read: far above any route a plotter holds (kMaxRoutePositions points
// take some 10 MB), small enough that reading one never strains the memory.
inline constexpr std::size_t kMaxGpxBytes = 32 * 1024 * 1024;

// The route as a GPX 1.1 document: one <rte> named "Velunor", its <rtept> the positions and,
// with a spacing, the waypoints between them, each with its <name> (a position's name, a
// waypoint's "leg.number") and, with a departure, its ETA as <time> in UTC. Latitudes and
// longitudes in the shortest decimal that reads back as the same double; a longitude of 180
// as -180 (GPX allows -180 up to, not including, 180). Names are escaped, and characters XML
// cannot hold (control characters, bytes that are not UTF-8) become U+FFFD. Raises nothing
// but std::bad_alloc.
std::string RouteGpx(const RouteInputs& inputs, const RouteSolution& solution);

// The positions of a GPX document as the route's texts take them: the lat and lon attribute
// texts of the first <rte>'s <rtept>, or without a route of the <wpt> in order, and their
// <name> (empty where a point has none).
struct GpxPositions {
  std::vector<std::string> coordinates;  // latitude, longitude, latitude, ...
  std::vector<std::string> names;        // one a position
  std::string message;                   // when there are none: why
};

// Reads a GPX document. Ends in a message for a text that is not XML (with the place where
// it fails), a document with a DTD, a root that is not <gpx>, no route or waypoint with a
// point, a point without lat or lon, more than kMaxRoutePositions points. Ranges are the
// route's to judge. Raises nothing but std::bad_alloc.
GpxPositions ReadGpx(std::string_view document);

// ReadGpx of a file's bytes: also a message for a file that cannot be read or is larger
// than kMaxGpxBytes, naming the file.
GpxPositions ReadGpxFile(const std::string& path);

}  // namespace velunor
