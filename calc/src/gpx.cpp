#include "calc/gpx.h"

#include <utf8/checked.h>
#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace velunor {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Whether XML 1.0 can hold the character, and it is no control character that would break a
// line of the report.
bool Printable(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  return (c < 0xD800 || (c >= 0xE000 && c <= 0xFFFD)) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A name as one line of well-formed UTF-8 that XML can hold.
std::string CleanName(std::string_view name) {
  std::string valid;
  utf8::replace_invalid(name.begin(), name.end(), std::back_inserter(valid), kReplacement);
  std::string clean;
  for (auto it = valid.begin(); it != valid.end();) {
    const char32_t c = utf8::next(it, valid.end());
    utf8::append(Printable(c) ? c : kReplacement, std::back_inserter(clean));
  }
  return clean;
}

// The shortest text that reads back as the same double; never "-0".
std::string CoordinateText(double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value + 0.0).ptr;
  return std::string(digits, end);
}

std::string UtcText(std::chrono::sys_seconds instant) {
  using namespace std::chrono;
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{instant - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

void AddPoint(pugi::xml_node route, RoutePoint point, const std::string& name,
              const std::optional<RouteTime>& time) {
  pugi::xml_node node = route.append_child("rtept");
  node.append_attribute("lat") = CoordinateText(point.latitude).c_str();
  // GPX takes longitudes from -180 up to, not including, 180.
  const double longitude = point.longitude >= 180 ? point.longitude - 360 : point.longitude;
  node.append_attribute("lon") = CoordinateText(longitude).c_str();
  node.append_child("name").text() = CleanName(name).c_str();
  if (time) node.append_child("time").text() = UtcText(time->utc).c_str();
}

class StringWriter final : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

// What went wrong in the XML, in Czech: pugixml's own descriptions are English.
std::string_view XmlFaultText(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_out_of_memory:
      return "nedostatek paměti";
    case pugi::status_unrecognized_tag:
      return "neznámý druh značky";
    case pugi::status_bad_pi:
      return "chybná deklarace nebo instrukce pro zpracování";
    case pugi::status_bad_comment:
      return "chybný komentář";
    case pugi::status_bad_cdata:
      return "chybná sekce CDATA";
    case pugi::status_bad_doctype:
      return "chybná deklarace typu dokumentu";
    case pugi::status_bad_pcdata:
      return "chybný text prvku";
    case pugi::status_bad_start_element:
      return "chybná počáteční značka prvku";
    case pugi::status_bad_attribute:
      return "chybný atribut prvku";
    case pugi::status_bad_end_element:
      return "chybná koncová značka prvku";
    case pugi::status_end_element_mismatch:
      return "koncová značka neodpovídá počáteční";
    case pugi::status_no_document_element:
      return "chybí kořenový prvek";
    default:
      return "chyba při čtení";
  }
}

GpxPositions Failed(std::string message) {
  GpxPositions positions;
  positions.message = std::move(message);
  return positions;
}

}  // namespace

std::string RouteGpx(const RouteInputs& inputs, const RouteSolution& solution) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node gpx = document.append_child("gpx");
  gpx.append_attribute("version") = "1.1";
  gpx.append_attribute("creator") = "Velunor";
  gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
  pugi::xml_node route = gpx.append_child("rte");
  route.append_child("name").text() = "Velunor";
  for (std::size_t i = 0; i < solution.legs.size(); ++i) {
    const RouteLeg& leg = solution.legs[i];
    if (i == 0) AddPoint(route, leg.from, inputs.positions[0].name, leg.departure);
    // The waypoints between the leg's ends, named by leg and number.
    for (std::size_t k = 1; k + 1 < leg.waypoints.size(); ++k) {
      AddPoint(route, leg.waypoints[k].point, std::to_string(i + 1) + "." + std::to_string(k),
               leg.waypoints[k].eta);
    }
    AddPoint(route, leg.to, inputs.positions[i + 1].name, leg.arrival);
  }
  std::string out;
  StringWriter writer(out);
  document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out;
}

GpxPositions ReadGpx(std::string_view text) {
  pugi::xml_document document;
  // The DOCTYPE is parsed only to be seen and refused.
  const pugi::xml_parse_result parsed = document.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) {
    return Failed(" Soubor GPX není platné XML: " + std::string(XmlFaultText(parsed.status)) +
                  " (bajt " + std::to_string(parsed.offset + 1) + ") ");
  }
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_doctype) {
      return Failed(" Soubor GPX obsahuje DTD (<!DOCTYPE>), které se nečte ");
    }
  }
  const pugi::xml_node gpx = document.document_element();
  if (std::string_view(gpx.name()) != "gpx") {
    return Failed(" Soubor není GPX: kořenový prvek je <" + CleanName(gpx.name()) + ">, ne <gpx> ");
  }
  // The first route with a point, or else the waypoints.
  pugi::xml_node holder;
  const char* pointName = "rtept";
  for (pugi::xml_node route : gpx.children("rte")) {
    if (route.child("rtept")) {
      holder = route;
      break;
    }
  }
  if (!holder) {
    holder = gpx;
    pointName = "wpt";
  }
  GpxPositions positions;
  std::size_t number = 0;
  for (pugi::xml_node point : holder.children(pointName)) {
    ++number;
    if (number > kMaxRoutePositions) {
      return Failed(" Soubor GPX má více než " + std::to_string(kMaxRoutePositions) + " bodů ");
    }
    const pugi::xml_attribute latitude = point.attribute("lat");
    const pugi::xml_attribute longitude = point.attribute("lon");
    if (!latitude || !longitude) {
      return Failed(" Bod " + std::to_string(number) + " souboru GPX nemá " +
                    (latitude ? "lon" : "lat") + " ");
    }
    positions.coordinates.emplace_back(latitude.value());
    positions.coordinates.emplace_back(longitude.value());
    positions.names.push_back(CleanName(point.child_value("name")));
  }
  if (number == 0) return Failed(" Soubor GPX nemá trasu (<rte>) ani body (<wpt>) ");
  return positions;
}

GpxPositions ReadGpxFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Failed(" Soubor GPX nelze otevřít: " + CleanName(path) + " ");
  std::string bytes;
  char block[64 * 1024];
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kMaxGpxBytes) {
      return Failed(" Soubor GPX " + CleanName(path) + " je větší než " +
                    std::to_string(kMaxGpxBytes / (1024 * 1024)) + " MB ");
    }
  }
  if (file.bad()) return Failed(" Soubor GPX nelze přečíst: " + CleanName(path) + " ");
  return ReadGpx(bytes);
}

}  // namespace velunor
