#include "calc/report_text.h"

#include <optional>

#include "calc/angles.h"
#include "calc/number_text.h"
#include "lines_in_place.h"

namespace velunor {

namespace {

// By the remainder modulo 7, Sunday first.
constexpr std::string_view kWeekdayNames[] = {"neděle",  "pondělí", "úterý", "středa",
                                              "čtvrtek", "pátek",   "sobota"};

// Each line is built in one string, room made once: a window's every compute writes them.
constexpr std::size_t kLineRoom = 80;

// The line's room made, then its label: the start of every line below.
void StartLine(std::string& line, std::string_view label) {
  line.reserve(kLineRoom);
  line += label;
}

std::string LineStartingWith(std::string_view label) {
  std::string line;
  StartLine(line, label);
  return line;
}

void AppendDegrees3(std::string& line, Real6 value) { AppendRealText(line, value, 0, 3); }

void AppendKilometresLine(std::string& line, std::string_view label, Real6 value) {
  StartLine(line, label);
  AppendRealText(line, value, 0, 4);
  line += " km ";
}

// Severovýchod, jihovýchod, jihozápad, severozápad, in the order of CourseQuadrant.
constexpr std::string_view kQuadrantNames[] = {"SV", "JV", "JZ", "SZ"};

}  // namespace

void AppendLoxodromeEchoLine(std::string& line, const GeoPosition& first,
                             const GeoPosition& second) {
  StartLine(line, "   (1.  ");
  AppendRealText(line, first.latitude, 0, 1);
  line += " ; ";
  AppendRealText(line, first.longitude, 0, 1);
  line += "  ;  2.  ";
  AppendRealText(line, second.latitude, 0, 1);
  line += " ; ";
  AppendRealText(line, second.longitude, 0, 1);
  line += " ; ) ";
}

void AppendLoxodromeLines(LinesInPlace& lines, AngleNotation kind,
                          const LoxodromeSolution& solution) {
  // The one step that could fail comes first, so that a failure starts no line.
  const std::optional<DmsValue> courseParts =
      kind == AngleNotation::kDms ? std::optional(DegreesToDms(solution.courseDegrees))
                                  : std::nullopt;
  AppendKilometresLine(lines.Next(), " Ortodroma: ", solution.orthodrome);
  AppendKilometresLine(lines.Next(), " Loxodroma: ", solution.loxodrome);
  AppendKilometresLine(lines.Next(), "    Rozdíl: ", solution.difference);
  std::string& course = lines.Next();
  StartLine(course, " Azimut: ");
  if (courseParts) {
    AppendDmsText(course, *courseParts);
  } else {
    AppendRealText(course, solution.courseDegrees, 0, 4);
    course += '*';
  }
  course += ' ';
}

std::string TrueCourseLine(const LoxodromeSolution& solution) {
  std::string line = LineStartingWith("      Kurz: ");
  AppendRealText(line, solution.trueCourse, 0, 4);
  line += "* (";
  line += kQuadrantNames[static_cast<std::size_t>(solution.quadrant)];
  line += ')';
  return line;
}

void AppendTwilightHeaderLine(std::string& line, Real6 altitude) {
  StartLine(line, " Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=");
  AppendDegrees3(line, altitude);
  line += '*';
}

void AppendTwilightRowLine(std::string& line, const TwilightRow& row) {
  StartLine(line, "  h = ");
  AppendDegrees3(line, row.altitude);
  line += '*';
  if (!row.hourAngle) {
    line += row.allNight ? ": jde o celonoční soumrak" : "   Slunce nepřekročí ";
    return;
  }
  line += "  t = ";
  AppendDegrees3(line, *row.hourAngle);
  line += "*  ( tj. ";
  AppendDmsText(line, DegreesToHms(*row.hourAngle));
  line += " )";
  if (row.sinceFirstRow) {
    line += "      >";
    AppendDmsText(line, DegreesToHms(*row.sinceFirstRow));
  }
}

// The weekday must be 0 (neděle) to 6 (sobota), as it indexes the table directly. The view points
// to a literal and stays valid for the whole program.
std::string_view WeekdayName(int weekday) { return kWeekdayNames[weekday]; }

std::string WeekdayLine(int weekday) {
  return " Den je  " + std::string(WeekdayName(weekday)) + " ";
}

std::string WeekdayYearMessage(WeekdayVerdict verdict) {
  return verdict == WeekdayVerdict::kBeforeGregorian ? " Nebyl ještě zaveden řehořský kalendář "
                                                     : " Nemysli tolik na budoucnost ";
}

}  // namespace velunor
