/*
 * Builds the Czech text lines for the loxodrome, twilight and weekday results. Numbers go through
 * RealToText with fixed decimals or, for angles and times, through DmsToText, and the fixed words
 * and blanks are joined around them. The functions keep no state and take values already solved,
 * so they can be called in any order.
 */
#include "calc/report_text.h"

#include "calc/angles.h"
#include "calc/number_text.h"

namespace velunor {

namespace {

// By the remainder modulo 7, Sunday first.
constexpr std::string_view kWeekdayNames[] = {"neděle",  "pondělí", "úterý", "středa",
                                              "čtvrtek", "pátek",   "sobota"};

std::string Degrees3(Real6 value) { return RealToText(value, 0, 3); }

std::string Kilometres(Real6 value) { return RealToText(value, 0, 4) + " km "; }

// Severovýchod, jihovýchod, jihozápad, severozápad, in the order of CourseQuadrant.
constexpr std::string_view kQuadrantNames[] = {"SV", "JV", "JZ", "SZ"};

// The notation decides the form: kDms gives the DmsToText form, while other notations give a
// decimal number with four places and an asterisk as the degree sign.
std::string CourseText(AngleNotation kind, Real6 courseDegrees) {
  if (kind == AngleNotation::kDms) return DmsToText(DegreesToDms(courseDegrees));
  return RealToText(courseDegrees, 0, 4) + "*";
}

}  // namespace

std::string LoxodromeEchoLine(GeoPosition first, GeoPosition second) {
  return "   (1.  " + RealToText(first.latitude, 0, 1) + " ; " + RealToText(first.longitude, 0, 1) +
         "  ;  2.  " + RealToText(second.latitude, 0, 1) + " ; " +
         RealToText(second.longitude, 0, 1) + " ; ) ";
}

std::array<std::string, 4> LoxodromeLines(AngleNotation kind, const LoxodromeSolution& solution) {
  return {" Ortodroma: " + Kilometres(solution.orthodrome),
          " Loxodroma: " + Kilometres(solution.loxodrome),
          "    Rozdíl: " + Kilometres(solution.difference),
          " Azimut: " + CourseText(kind, solution.courseDegrees) + " "};
}

std::string TrueCourseLine(const LoxodromeSolution& solution) {
  // The quadrant is used directly as an index into kQuadrantNames, so its enumerators must keep
  // the values 0 to 3 in the table's order.
  return "      Kurz: " + RealToText(solution.trueCourse, 0, 4) + "* (" +
         std::string(kQuadrantNames[static_cast<std::size_t>(solution.quadrant)]) + ")";
}

std::string TwilightHeaderLine(Real6 altitude) {
  return " Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=" + Degrees3(altitude) + "*";
}

std::string TwilightRowLine(const TwilightRow& row) {
  std::string line = "  h = " + Degrees3(row.altitude) + "*";
  // A row without an hour angle ends here, because both remaining parts need one; allNight picks
  // which of the two explanations is written.
  if (!row.hourAngle) {
    return line + (row.allNight ? ": jde o celonoční soumrak" : "   Slunce nepřekročí ");
  }
  line += "  t = " + Degrees3(*row.hourAngle) + "*  ( tj. " +
          DmsToText(DegreesToHms(*row.hourAngle)) + " )";
  // This column is left off when the row carries no difference from the first row.
  if (row.sinceFirstRow) line += "      >" + DmsToText(DegreesToHms(*row.sinceFirstRow));
  return line;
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
