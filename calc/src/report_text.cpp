#include "calc/report_text.h"

#include "calc/angles.h"
#include "calc/number_text.h"

namespace velunor {

namespace {

// By the remainder modulo 7, Sunday first.
constexpr std::string_view kWeekdayNames[] = {"neděle",  "pondělí", "úterý", "středa",
                                              "čtvrtek", "pátek",   "sobota"};

// Each line is built in one string, room made once: a window's every compute writes them.
constexpr std::size_t kLineRoom = 80;

std::string LineStartingWith(std::string_view label) {
  std::string line;
  line.reserve(kLineRoom);
  line.append(label);
  return line;
}

void AppendDegrees3(std::string& line, Real6 value) { AppendRealText(line, value, 0, 3); }

std::string KilometresLine(std::string_view label, Real6 value) {
  std::string line = LineStartingWith(label);
  AppendRealText(line, value, 0, 4);
  line += " km ";
  return line;
}

// Severovýchod, jihovýchod, jihozápad, severozápad, in the order of CourseQuadrant.
constexpr std::string_view kQuadrantNames[] = {"SV", "JV", "JZ", "SZ"};

}  // namespace

std::string LoxodromeEchoLine(GeoPosition first, GeoPosition second) {
  std::string line = LineStartingWith("   (1.  ");
  AppendRealText(line, first.latitude, 0, 1);
  line += " ; ";
  AppendRealText(line, first.longitude, 0, 1);
  line += "  ;  2.  ";
  AppendRealText(line, second.latitude, 0, 1);
  line += " ; ";
  AppendRealText(line, second.longitude, 0, 1);
  line += " ; ) ";
  return line;
}

void AppendLoxodromeLines(std::vector<std::string>& lines, AngleNotation kind,
                          const LoxodromeSolution& solution) {
  // The course first: its steps are the only ones that could fail, and then no line is added.
  std::string course = LineStartingWith(" Azimut: ");
  if (kind == AngleNotation::kDms) {
    AppendDmsText(course, DegreesToDms(solution.courseDegrees));
  } else {
    AppendRealText(course, solution.courseDegrees, 0, 4);
    course += '*';
  }
  course += ' ';
  lines.push_back(KilometresLine(" Ortodroma: ", solution.orthodrome));
  lines.push_back(KilometresLine(" Loxodroma: ", solution.loxodrome));
  lines.push_back(KilometresLine("    Rozdíl: ", solution.difference));
  lines.push_back(std::move(course));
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
  line.reserve(kLineRoom);
  line += " Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=";
  AppendDegrees3(line, altitude);
  line += '*';
}

void AppendTwilightRowLine(std::string& line, const TwilightRow& row) {
  line.reserve(kLineRoom);
  line += "  h = ";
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

std::string_view WeekdayName(int weekday) { return kWeekdayNames[weekday]; }

std::string WeekdayLine(int weekday) {
  return " Den je  " + std::string(WeekdayName(weekday)) + " ";
}

std::string WeekdayYearMessage(WeekdayVerdict verdict) {
  return verdict == WeekdayVerdict::kBeforeGregorian ? " Nebyl ještě zaveden řehořský kalendář "
                                                     : " Nemysli tolik na budoucnost ";
}

}  // namespace velunor
