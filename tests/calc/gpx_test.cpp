// GPX written for a route, read back by gpsbabel (a real program that reads GPX, Debian's
// gpsbabel) and by ReadGpx; hostile and broken documents refused with a message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/gpx.h"
#include "calc/route.h"

namespace velunor {
namespace {

using ::testing::HasSubstr;

RouteRun RunWith(const std::vector<std::string>& coordinates, const std::vector<std::string>& names,
                 RouteTexts route = {}) {
  const std::vector<std::string_view> texts(coordinates.begin(), coordinates.end());
  const std::vector<std::string_view> nameTexts(names.begin(), names.end());
  route.coordinates = texts;
  route.names = nameTexts;
  route.writeLines = true;
  return RunRoute(route);
}

std::filesystem::path TempFile(std::string_view name) {
  return std::filesystem::temp_directory_path() /
         ("velunor-gpx-" + std::to_string(::getpid()) + "-" + std::string(name));
}

std::string Gpsbabel(const std::filesystem::path& file) {
  const std::string command = "gpsbabel -r -i gpx -f '" + file.string() + "' -o unicsv -F - 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  char block[4096];
  for (std::size_t n; pipe != nullptr && (n = std::fread(block, 1, sizeof block, pipe)) > 0;) {
    out.append(block, n);
  }
  if (pipe != nullptr) {
    EXPECT_EQ(::pclose(pipe), 0) << out;
  }
  return out;
}

TEST(RouteGpx, GpsbabelAndReadGpxReadWhatIsWritten) {
  RouteTexts options;
  options.every = "10deg";
  options.speed = "12";
  options.depart = "2027-01-15 08:00";
  options.zone = "Europe/Lisbon";
  const RouteRun run = RunWith({"38.70N", "9.42W", "13.10N", "59.62W", "-16.7", "180"},
                               {"Lisboa", "Bridgetown <&> \"B\"", "Ostrov Ž"}, options);
  ASSERT_EQ(run.outcome, ReportOutcome::kLines) << run.message;
  const std::string gpx = RouteGpx(*run.read, *run.solution);
  EXPECT_THAT(gpx, HasSubstr("<gpx version=\"1.1\" creator=\"Velunor\" "
                             "xmlns=\"http://www.topografix.com/GPX/1/1\">"));
  EXPECT_THAT(gpx, HasSubstr("<name>Bridgetown &lt;&amp;&gt; \"B\"</name>"));
  EXPECT_THAT(gpx, HasSubstr("lon=\"-180\""));
  EXPECT_THAT(gpx, HasSubstr("<time>2027-01-15T08:00:00Z</time>"));

  const std::filesystem::path file = TempFile("route.gpx");
  std::ofstream(file) << gpx;
  const std::string csv = Gpsbabel(file);
  std::filesystem::remove(file);
  // Every point of the route, in order, to gpsbabel's six decimals, with its name and time.
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < run.solution->legs.size(); ++i) {
    const RouteLeg& leg = run.solution->legs[i];
    for (std::size_t k = i == 0 ? 0 : 1; k < leg.waypoints.size(); ++k) {
      const RoutePoint point = leg.waypoints[k].point;
      char text[64];
      std::snprintf(text, sizeof text, "%.6f,%.6f,", point.latitude,
                    point.longitude >= 180 ? point.longitude - 360 : point.longitude);
      expected.push_back(text);
    }
  }
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_THAT(line, HasSubstr("Latitude,Longitude,Name"));
  std::size_t count = 0;
  while (std::getline(lines, line)) {
    ASSERT_LT(count, expected.size()) << line;
    EXPECT_THAT(line, HasSubstr("," + expected[count])) << count;
    ++count;
  }
  EXPECT_EQ(count, expected.size());
  EXPECT_THAT(csv, HasSubstr("Lisboa"));
  EXPECT_THAT(csv, HasSubstr("Ostrov Ž"));
  EXPECT_THAT(csv, HasSubstr("2027/01/15,08:00:00"));

  // Read again: the same route (the waypoints became positions, so take those of the file).
  const GpxPositions read = ReadGpx(gpx);
  ASSERT_TRUE(read.message.empty()) << read.message;
  ASSERT_EQ(read.names.size(), expected.size());
  EXPECT_EQ(read.names[1], "1.1");
  EXPECT_EQ(read.names.back(), "Ostrov Ž");
  const RouteRun again = RunWith(read.coordinates, read.names);
  ASSERT_EQ(again.outcome, ReportOutcome::kLines) << again.message;
  std::size_t legIndex = 0;
  for (std::size_t i = 0; i < run.solution->legs.size(); ++i) {
    const RouteLeg& leg = run.solution->legs[i];
    for (std::size_t k = 1; k < leg.waypoints.size(); ++k, ++legIndex) {
      EXPECT_EQ(again.solution->legs[legIndex].to.latitude, leg.waypoints[k].point.latitude);
      const double longitude = leg.waypoints[k].point.longitude;
      EXPECT_EQ(again.solution->legs[legIndex].to.longitude,
                longitude >= 180 ? longitude - 360 : longitude);
    }
  }
  // A route without waypoints reads back as itself, its lines and all.
  const RouteRun plain = RunWith({"38.70N", "9.42W", "13.10N", "59.62W"}, {"Lisboa", "Bridgetown"});
  const GpxPositions plainRead = ReadGpx(RouteGpx(*plain.read, *plain.solution));
  EXPECT_EQ(RunWith(plainRead.coordinates, plainRead.names).lines, plain.lines);
}

TEST(RouteGpx, NamesInAnyScriptAndControlsStayInsideTheXml) {
  const RouteRun run = RunWith({"10", "10", "11", "11"}, {"日本 \x01\x1b[31m", "\xff\xfe <x>"});
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  const std::string gpx = RouteGpx(*run.read, *run.solution);
  EXPECT_THAT(gpx, HasSubstr("<name>日本 \xEF\xBF\xBD\xEF\xBF\xBD[31m</name>"));
  EXPECT_THAT(gpx, HasSubstr("<name>\xEF\xBF\xBD\xEF\xBF\xBD &lt;x&gt;</name>"));
  const GpxPositions read = ReadGpx(gpx);
  ASSERT_TRUE(read.message.empty()) << read.message;
  EXPECT_EQ(read.names[0], "日本 \xEF\xBF\xBD\xEF\xBF\xBD[31m");
}

TEST(RouteGpx, ReadsWaypointsWithoutARoute) {
  const GpxPositions read = ReadGpx(
      "<gpx version=\"1.1\"><wpt lat=\"38.7\" lon=\"-9.42\"><name>A</name></wpt>"
      "<wpt lat=\"13.1\" lon=\"-59.62\"/></gpx>");
  ASSERT_TRUE(read.message.empty()) << read.message;
  EXPECT_EQ(read.coordinates, (std::vector<std::string>{"38.7", "-9.42", "13.1", "-59.62"}));
  EXPECT_EQ(read.names, (std::vector<std::string>{"A", ""}));
  // The point without a name is numbered in the route's lines.
  const RouteRun run = RunWith(read.coordinates, read.names);
  EXPECT_THAT(run.lines, ::testing::Contains(" Úsek 1: A -> 2"));
}

TEST(RouteGpx, RefusesWhatIsNoUsableGpxWithAMessage) {
  struct Case {
    std::string document;
    std::string_view message;
  };
  std::string many = "<gpx><rte>";
  for (std::size_t i = 0; i <= kMaxRoutePositions; ++i) many += "<rtept lat=\"1\" lon=\"1\"/>";
  many += "</rte></gpx>";
  const Case cases[] = {
      {"", "není platné XML: chybí kořenový prvek (bajt 1)"},
      {"this is not xml", "není platné XML: chybí kořenový prvek"},
      {"<gpx><rte><rtept lat=\"1\" lon=\"2\"></rte></gpx>",
       "není platné XML: koncová značka neodpovídá počáteční (bajt 36)"},
      {"<gpx><rte lat=1></rte></gpx>", "není platné XML: chybný atribut prvku"},
      {"<gpx><!-- x </gpx>", "není platné XML: chybný komentář"},
      {"<kml></kml>", "kořenový prvek je <kml>"},
      {"<gpx></gpx>", "nemá trasu"},
      {"<gpx><rte></rte></gpx>", "nemá trasu"},
      {"<gpx><rte><rtept lat=\"1\"/></rte></gpx>", "Bod 1 souboru GPX nemá lon"},
      {"<!DOCTYPE gpx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
       "<gpx><rte><rtept lat=\"1\" lon=\"2\"><name>&b;</name></rtept></rte></gpx>",
       "obsahuje DTD"},
      {"<!DOCTYPE gpx SYSTEM \"file:///etc/passwd\"><gpx/>", "obsahuje DTD"},
      {many, "více než 100000 bodů"},
  };
  for (const Case& c : cases) {
    const GpxPositions read = ReadGpx(c.document);
    EXPECT_THAT(read.message, HasSubstr(c.message)) << c.document.substr(0, 80);
    EXPECT_TRUE(read.coordinates.empty());
  }
  // An undeclared entity stays text, and a point out of range is the route's to refuse.
  const GpxPositions read = ReadGpx(
      "<gpx><rte><rtept lat=\"91\" lon=\"2\"><name>&xxe;</name></rtept>"
      "<rtept lat=\"1\" lon=\"2\"/></rte></gpx>");
  ASSERT_TRUE(read.message.empty()) << read.message;
  EXPECT_EQ(read.names[0], "&xxe;");
  EXPECT_THAT(RunWith(read.coordinates, read.names).message, HasSubstr("mimo rozsah"));
}

TEST(RouteGpx, FilesTooLargeOrMissingAreNamed) {
  EXPECT_THAT(ReadGpxFile("/nonexistent/route.gpx").message,
              HasSubstr("nelze otevřít: /nonexistent/route.gpx"));
  const std::filesystem::path file = TempFile("large.gpx");
  {
    std::ofstream out(file, std::ios::binary);
    const std::string block(1024 * 1024, ' ');
    for (std::size_t i = 0; i <= kMaxGpxBytes / block.size(); ++i) out << block;
  }
  EXPECT_THAT(ReadGpxFile(file.string()).message, HasSubstr("je větší než 32 MB"));
  std::filesystem::remove(file);
  EXPECT_THAT(ReadGpxFile(std::filesystem::temp_directory_path().string()).message,
              HasSubstr("nelze"));
}

}  // namespace
}  // namespace velunor
