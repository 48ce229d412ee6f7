/*
 * Reads coastline files of 6-byte binary records into closed lines of points in degrees.
 * ReadWorldDataBankFile checks and splits the records, then passes each line to Finish, which
 * makes its longitudes continuous and stores northings and bounds for drawing. LoadCoastlines
 * joins the lines of all its files into one shared, constant Coastlines. It is all or nothing: one
 * missing or damaged file leaves no coastlines.
 */
#include "charts/coastlines.h"

#include "charts/mercator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace velunor::charts {
namespace {

constexpr std::size_t kRecordBytes = 6;
constexpr int kFirstLineCode = 1000;
constexpr double kMinutesPerDegree = 60;

// The cast to a signed type gives southern and western values their sign: bytes C4 FF make 0xFFC4,
// which is -60 minutes or -1 degree.
std::int16_t LittleEndian16(const unsigned char* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0]) |
                                   static_cast<std::uint16_t>(bytes[1] << 8));
}

CoastlineFileError FileError(const std::filesystem::path& file, const std::string& what) {
  return CoastlineFileError(file.string() + ": " + what);
}

// Unwraps the longitudes, takes the bounds and tells whether the closed line circles a pole,
// which it does when its first and last points, the same place, end up a turn apart.
void Finish(Coastline& line) {
  double previous = line.points.front().longitude;
  for (GeoPoint& point : line.points) {
    // Takes the shortest step from the previous point, so a line over the date line doesn't jump:
    // after 179.5, a longitude of -179.5 differs by -359, the remainder is 1, and the point
    // becomes 180.5.
    point.longitude = previous + std::remainder(point.longitude - previous, 360.0);
    previous = point.longitude;
    line.northings.push_back(MercatorNorthing(point.latitude));
  }
  const auto [south, north] = std::minmax_element(
      line.points.begin(), line.points.end(),
      [](const GeoPoint& a, const GeoPoint& b) { return a.latitude < b.latitude; });
  // Must follow the unwrapping: west and east may therefore lie beyond +-180.
  const auto [west, east] = std::minmax_element(
      line.points.begin(), line.points.end(),
      [](const GeoPoint& a, const GeoPoint& b) { return a.longitude < b.longitude; });
  line.south = south->latitude;
  line.north = north->latitude;
  line.west = west->longitude;
  line.east = east->longitude;
  const double turn = line.points.back().longitude - line.points.front().longitude;
  // The turn is near 0 or near +-360, so 180 tells them apart; the sign of the middle latitude
  // picks the pole, 1 north and -1 south.
  if (std::fabs(turn) > 180) line.circledPole = line.north + line.south > 0 ? 1 : -1;
}

}  // namespace

Coastlines::Coastlines(std::vector<Coastline> lines) : lines_(std::move(lines)) {
  for (const Coastline& line : lines_) pointCount_ += line.points.size();
}

std::vector<Coastline> ReadWorldDataBankFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw FileError(file, "cannot be opened");
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(stream)),
                                         std::istreambuf_iterator<char>());
  if (stream.bad()) throw FileError(file, "cannot be read");
  // Ensures that the loop below can read six bytes at every step. An empty file passes and yields
  // no lines.
  if (bytes.size() % kRecordBytes != 0) {
    throw FileError(file, "is not a whole number of 6-byte records");
  }

  std::vector<Coastline> lines;
  for (std::size_t at = 0; at < bytes.size(); at += kRecordBytes) {
    const int code = LittleEndian16(&bytes[at]);
    const double latitude = LittleEndian16(&bytes[at + 2]) / kMinutesPerDegree;
    const double longitude = LittleEndian16(&bytes[at + 4]) / kMinutesPerDegree;
    if (std::fabs(latitude) > 90 || std::fabs(longitude) > 180) {
      throw FileError(file, "holds a point off the globe at byte " + std::to_string(at));
    }
    // A record with such a code starts a line and is also its first point, so no line reaches
    // Finish empty.
    if (code >= kFirstLineCode) {
      lines.emplace_back();
    } else if (lines.empty()) {
      throw FileError(file, "does not begin with the first point of a line");
    }
    lines.back().points.push_back({latitude, longitude});
  }
  for (Coastline& line : lines) Finish(line);
  return lines;
}

LoadedCoastlines LoadCoastlines(const std::filesystem::path& folder) {
  std::vector<Coastline> all;
  for (const char* name : kWorldDataBankFiles) {
    const std::filesystem::path file = folder / name;
    std::error_code error;
    // A missing file gives an empty result without a message, whereas a damaged one below reports
    // what is wrong.
    if (!std::filesystem::is_regular_file(file, error)) return {};
    try {
      std::vector<Coastline> lines = ReadWorldDataBankFile(file);
      std::move(lines.begin(), lines.end(), std::back_inserter(all));
    } catch (const CoastlineFileError& damage) {
      return {nullptr, damage.what()};
    }
  }
  return {std::make_shared<const Coastlines>(std::move(all)), {}};
}

}  // namespace velunor::charts
