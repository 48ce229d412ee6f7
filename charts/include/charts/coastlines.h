#pragma once

// The coastlines of the world, read at run time from the World Data Bank II files (public
// domain) that Debian's marble-qt-data package installs. The program carries no copy of them.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velunor::charts {

// Degrees, north and east positive.
struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};

// One closed coastline, a continent's or an island's. Longitudes are unwrapped: no step
// between neighbours is longer than 180 degrees, so a line across the date line goes on past
// +-180. A line around a pole (Antarctica's) ends a whole turn east or west of its start.
struct Coastline {
  std::vector<GeoPoint> points;
  std::vector<double> northings;  // Mercator's northing of each point, worked out once
  double west = 0;                // bounds of the unwrapped points
  double east = 0;
  double south = 0;
  double north = 0;
  int circledPole = 0;  // +1 north, -1 south, 0 none
};

// A file that exists but cannot be read as World Data Bank II points.
class CoastlineFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An immutable set of coastlines; shared read-only between the pictures that draw it.
class Coastlines {
 public:
  explicit Coastlines(std::vector<Coastline> lines);

  const std::vector<Coastline>& lines() const { return lines_; }
  std::size_t pointCount() const { return pointCount_; }

 private:
  std::vector<Coastline> lines_;
  std::size_t pointCount_ = 0;
};

// Where marble-qt-data installs the files, and the two that hold the coastlines.
inline constexpr const char* kWorldDataBankFolder = "/usr/share/marble/data/mwdbii";
inline constexpr const char* kWorldDataBankFiles[] = {"PCOAST.PNT", "PISLAND.PNT"};

// Reads one .PNT file: records of three little-endian 16-bit integers, a code and the
// latitude and longitude in minutes of arc; a code of 1000 or more starts a new line. Throws
// CoastlineFileError for a file that cannot be opened or read, whose size is not a whole
// number of records, that does not start with a line's first record, or that holds a point
// off the globe.
std::vector<Coastline> ReadWorldDataBankFile(const std::filesystem::path& file);

// What a picture draws with: the coastlines, or none and, when files were there but could not
// be read, why. A picture without coastlines still draws and says what is missing.
struct LoadedCoastlines {
  std::shared_ptr<const Coastlines> coastlines;  // null when missing or damaged
  // Empty when loaded or when a file is missing (the package is not installed); otherwise
  // CoastlineFileError's text, naming the damaged file, for the caller to warn with.
  std::string damage;
};

// The coastline files of `folder`. A missing file (as without the package) gives none and no
// damage; a damaged one gives none and its damage. Raises nothing but std::bad_alloc.
LoadedCoastlines LoadCoastlines(const std::filesystem::path& folder = kWorldDataBankFolder);

}  // namespace velunor::charts
