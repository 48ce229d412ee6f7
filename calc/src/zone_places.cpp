#include "calc/zone_places.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "calc/number_text.h"

namespace velunor {
namespace {

// A signed ISO 6709 angle of `degreeDigits` digits of degrees, then two of minutes and
// optionally two of seconds, at the front of `text`; the seconds of arc and the characters read.
std::optional<std::pair<int, std::size_t>> ReadSignedAngle(std::string_view text, int degreeDigits,
                                                           int largestDegrees) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  std::size_t digits = 1;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  const std::size_t count = digits - 1;
  const auto width = static_cast<std::size_t>(degreeDigits);
  if (count != width + 2 && count != width + 4) return std::nullopt;
  const auto number = [&](std::size_t from, std::size_t length) {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const int degrees = number(1, width);
  const int minutes = number(1 + width, 2);
  const int seconds = count == width + 4 ? number(3 + width, 2) : 0;
  if (minutes > 59 || seconds > 59) return std::nullopt;
  const int total = degrees * 3600 + minutes * 60 + seconds;
  if (total > largestDegrees * 3600) return std::nullopt;
  return std::pair{text[0] == '-' ? -total : total, digits};
}

std::string_view Column(std::string_view line, std::size_t index) {
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return {};
    line.remove_prefix(tab + 1);
  }
  return line.substr(0, line.find('\t'));
}

std::string FourDecimals(int seconds) {
  // seconds / 3600 in ten-thousandths: seconds * 10000 / 3600 = seconds * 25 / 9.
  const long long magnitude = std::llabs(static_cast<long long>(seconds)) * 25;
  const long long tenThousandths = (magnitude * 2 + 9) / 18;  // rounded half away from zero
  std::string text = seconds < 0 && tenThousandths != 0 ? "-" : "";
  text += std::to_string(tenThousandths / 10000);
  std::string fraction = std::to_string(tenThousandths % 10000);
  text += '.';
  text.append(4 - fraction.size(), '0');
  text += fraction;
  return text;
}

std::string Masked(int seconds) {
  const int magnitude = std::abs(seconds);
  const auto two = [](int value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  };
  const int degrees = magnitude / 3600;
  std::string text = seconds < 0 ? " -" : " +";
  text += static_cast<char>('0' + degrees / 100);
  text += two(degrees % 100);
  text += "* " + two(magnitude / 60 % 60) + "' " + two(magnitude % 60) + "\"";
  return text;
}

}  // namespace

std::optional<ZonePlace> ReadZoneCoordinates(std::string_view text) {
  const auto latitude = ReadSignedAngle(text, 2, 90);
  if (!latitude) return std::nullopt;
  text.remove_prefix(latitude->second);
  const auto longitude = ReadSignedAngle(text, 3, 180);
  if (!longitude || longitude->second != text.size()) return std::nullopt;
  return ZonePlace{latitude->first, longitude->first};
}

void ZonePlaces::addTable(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string_view zone = Column(line, 2);
    const std::optional<ZonePlace> place = ReadZoneCoordinates(Column(line, 1));
    if (zone.empty() || !place) continue;
    places_.try_emplace(std::string(zone), *place);
  }
}

std::optional<ZonePlace> ZonePlaces::find(std::string_view zone) const {
  const auto found = places_.find(std::string(zone));
  if (found == places_.end()) return std::nullopt;
  return found->second;
}

ZonePlaces ZonePlaces::System() {
  const char* folder = std::getenv("TZDIR");
  const std::string root = folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo";
  ZonePlaces places;
  for (const char* table : {"zone1970.tab", "zone.tab"}) {
    std::ifstream file(root + "/" + table, std::ios::binary);
    if (!file) continue;
    std::ostringstream text;
    text << file.rdbuf();
    places.addTable(text.str());
  }
  return places;
}

ZonePlaceTexts PlaceTexts(const ZonePlace& place) {
  return {FourDecimals(place.latitudeSeconds), FourDecimals(place.longitudeSeconds),
          Masked(place.latitudeSeconds), Masked(place.longitudeSeconds)};
}

}  // namespace velunor
