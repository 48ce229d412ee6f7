// velunor-calc sun as a user runs it: one date, --days, --batch, the zone by default and by
// option, and the bad inputs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_calc.h"

namespace velunor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::StartsWith;

// Splits at each newline. A newline at the very end adds no empty element, but a leading one does:
// for kPragueLines, index 0 is the empty line, 1 the title, 5 the sunrise row and 11 the row where
// the Sun rises through h. The tests below use these indexes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Unlike Lines, keeps an empty last element: a row with n tabs always gives n + 1 cells, so a
// cell's index equals its column's index in the header even where cells are empty.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1) {
    cells.push_back(row.substr(start, tab - start));
  }
  // The last cell has no tab behind it, so the loop never reaches it. Pushing it even when empty
  // keeps back() on the last column, the message.
  cells.push_back(row.substr(start));
  return cells;
}

// Compared byte for byte, so the blank first line, the spaces around the title and the column
// padding all count. The day length is sunset less sunrise: 16:00:11 - 07:54:32 = 8 h 5 m 39 s.
const std::string kPragueLines =
    "\n"
    " Slunce dne 2026-12-15 v pásmu Europe/Prague, šířka 50.0875*, délka 14.4214* \n"
    "  Ranní astronomický soumrak od:    05:54:56 +01:00\n"
    "  Ranní nautický soumrak od:        06:34:26 +01:00\n"
    "  Ranní občanský soumrak od:        07:16:02 +01:00\n"
    "  Východ Slunce:                    07:54:32 +01:00\n"
    "  Pravé poledne:                    11:57:25 +01:00   výška Slunce 16.635*\n"
    "  Západ Slunce:                     16:00:11 +01:00\n"
    "  Večerní občanský soumrak do:      16:38:42 +01:00\n"
    "  Večerní nautický soumrak do:      17:20:17 +01:00\n"
    "  Večerní astronomický soumrak do:  17:59:47 +01:00\n"
    "  Slunce stoupá přes h=-0.850*:     07:54:25 +01:00\n"
    "  Slunce klesá přes h=-0.850*:      16:00:19 +01:00\n"
    "  Délka dne:                        8 h 5 m 39 s\n";

// The second argument list also spells out --h -0.85 and writes the date as day.month.year. Since
// both lists must give the same text, this pins the default altitude and the form in which the
// date is printed.
TEST(VelunorCalcSun, PrintsTheDayWithTheOptionsBeforeOrAfterThePlace) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"sun", "2026-12-15", "50.0875", "14.4214", "--tz",
                                 "Europe/Prague"},
        std::vector<std::string>{"sun", "--tz", "Europe/Prague", "--h", "-0.85", "15.12.2026",
                                 "50.0875", "14.4214"}}) {
    const Outcome outcome = RunCalc(arguments);
    EXPECT_EQ(outcome.status, 0) << Label(arguments);
    EXPECT_EQ(outcome.out, kPragueLines) << Label(arguments);
    EXPECT_THAT(outcome.err, IsEmpty());
  }
  // Degrees, minutes and seconds; a southern latitude and a western longitude as the first
  // field texts after the options.
  const Outcome dms =
      RunCalc({"sun", "--dms", "--tz", "-03:00", "--h", "-0:51", "2026-06-21", "-33:27", "-70:40"});
  EXPECT_EQ(dms.status, 0);
  EXPECT_THAT(Lines(dms.out)[1],
              " Slunce dne 2026-06-21 v pásmu -03:00, šířka -33* 27' 0.0\", délka -70* 40' 0.0\" ");
  // The minus has to survive zero whole degrees: -0:51 is -51/60 = -0.85 degrees. The time is left
  // unchecked.
  EXPECT_THAT(Lines(dms.out)[11], StartsWith("  Slunce stoupá přes h=-0* 51' 0.0\": "));
}

TEST(VelunorCalcSun, TakesTheZoneFromTheSystemWithoutTz) {
  const char* const previous = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer from getenv. After that, previous
  // serves only to tell an unset TZ from an empty one.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TZ", "Asia/Kolkata", 1);
  const Outcome outcome = RunCalc({"sun", "2026-06-21", "28.6139", "77.2090"});
  // Put back before the checks, so that later tests in this process find the environment as it
  // was. A TZ that was unset is removed, not set to an empty string.
  if (previous != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(Lines(outcome.out)[1], HasSubstr("v pásmu Asia/Kolkata"));
  // PyEphem: 05:23:55 +05:30.
  EXPECT_THAT(Lines(outcome.out)[5], MatchesRegex("  Východ Slunce: +05:23:5[3-7] \\+05:30"));
}

TEST(VelunorCalcSun, DaysWriteOneRecordADateAcrossTheClockChange) {
  const Outcome outcome =
      RunCalc({"sun", "--days", "3", "--tz", "Europe/Prague", "2026-03-28", "50.0875", "14.4214"});
  EXPECT_EQ(outcome.status, 0);
  const std::vector<std::string> rows = Lines(outcome.out);
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> header = Cells(rows[0]);
  ASSERT_GE(header.size(), 9u);
  EXPECT_EQ(header[2], "date");
  EXPECT_EQ(header[8], "sunrise");
  EXPECT_EQ(Cells(rows[1])[2], "2026-03-28");
  EXPECT_THAT(Cells(rows[1])[8], MatchesRegex("2026-03-28T05:4[0-9]:[0-9]+\\+01:00"));
  EXPECT_EQ(Cells(rows[2])[2], "2026-03-29");
  EXPECT_THAT(Cells(rows[2])[8], MatchesRegex("2026-03-29T06:45:4[0-9]\\+02:00"));
  EXPECT_THAT(Cells(rows[3])[0], "3");

  // The dates run on past 2200 into the report's message, as a batch's cases would.
  const Outcome late =
      RunCalc({"sun", "--days", "2", "--tz", "UTC", "--format", "text", "2200-12-31", "0", "0"});
  EXPECT_EQ(late.status, 3);
  EXPECT_THAT(late.out, HasSubstr("message\t Datum mimo roky 1800 až 2200: \"2201-01-01\" "));

  // A first date that is not one, or lies outside 1800-2200, gets the single case's message
  // alone, as for one date: no record at all.
  const struct {
    const char* first;
    const char* message;
  } kBadFirst[] = {
      {"x", " Chybně zadané datum: \"x\" (rok-měsíc-den jako 2026-12-15, nebo den.měsíc.rok) "},
      {"1799-12-31", " Datum mimo roky 1800 až 2200: \"1799-12-31\" "},
      {"2201-01-01", " Datum mimo roky 1800 až 2200: \"2201-01-01\" "},
  };
  for (const auto& c : kBadFirst) {
    const Outcome bad = RunCalc({"sun", "--days", "3", "--tz", "UTC", c.first, "50", "14"});
    EXPECT_EQ(bad.status, 3) << c.first;
    EXPECT_EQ(bad.out, "") << c.first;
    EXPECT_EQ(bad.err, std::string(c.message) + "\n") << c.first;
  }
}

TEST(VelunorCalcSun, BatchLinesNameTheirZoneOrTakeTz) {
  const Outcome outcome = RunCalc({"sun", "--batch", "--tz", "Europe/Prague"},
                                  "2026-12-15 50.0875 14.4214\n"
                                  "2026-12-15\t-43.95\t-176.56\tPacific/Chatham\n"
                                  "2026-06-21 69.6492 18.9553 Europe/Oslo\n"
                                  "2026-12-15 50 14 Mars/Olympus\n"
                                  "2026-12-15 50\n"
                                  "2026-12-15 50 14 UTC x\n");
  EXPECT_EQ(outcome.status, 3);
  const std::vector<std::string> rows = Lines(outcome.out);
  ASSERT_EQ(rows.size(), 7u);
  const std::vector<std::string> header = Cells(rows[0]);
  EXPECT_THAT(header,
              ElementsAre("line", "status", "date", "zone", "h_deg", "astronomical_dawn",
                          "nautical_dawn", "civil_dawn", "sunrise", "noon", "noon_altitude_deg",
                          "sunset", "civil_dusk", "nautical_dusk", "astronomical_dusk", "h_rising",
                          "h_setting", "day_length", "sun_state", "civil_state", "nautical_state",
                          "astronomical_state", "h_state", "message"));
  EXPECT_EQ(Cells(rows[1])[2], "2026-12-15");
  EXPECT_EQ(Cells(rows[1])[8], "2026-12-15T07:54:32+01:00");
  // A 45-minute zone across the date line from its place's meridian.
  EXPECT_EQ(Cells(rows[2])[3], "Pacific/Chatham");
  EXPECT_THAT(Cells(rows[2])[8], MatchesRegex("2026-12-15T05:42:3[0-9]\\+13:45"));
  // Polar day: no times, and the states say why.
  const std::vector<std::string> polar = Cells(rows[3]);
  EXPECT_EQ(polar[8], "");
  EXPECT_EQ(polar[11], "");
  EXPECT_EQ(polar[17], "24:00:00");
  EXPECT_EQ(polar[18], "above-all-day");
  EXPECT_EQ(Cells(rows[4])[1], "message");
  EXPECT_THAT(Cells(rows[4]).back(), HasSubstr("timedatectl list-timezones"));
  EXPECT_EQ(Cells(rows[5])[1], "bad-line");
  EXPECT_EQ(Cells(rows[5]).back(), "sun takes 3 or 4 fields (DATE LAT LON [ZONE]), 2 given");
  EXPECT_EQ(Cells(rows[6]).back(), "sun takes 3 or 4 fields (DATE LAT LON [ZONE]), 5 given");
}

TEST(VelunorCalcSun, BadInputsGetTheirMessage) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } kCases[] = {
      {{"sun", "2026-12-15", "50", "14", "--tz", "Mars/Olympus"},
       " Neznámé časové pásmo: \"Mars/Olympus\" (název z databáze pásem jako Europe/Prague,"
       " seznam vypíše příkaz timedatectl list-timezones; nebo posun jako +01:00, nebo UTC) "},
      {{"sun", "1799-12-31", "50", "14", "--tz", "UTC"},
       " Datum mimo roky 1800 až 2200: \"1799-12-31\" "},
      {{"sun", "2026-13-01", "50", "14", "--tz", "UTC"},
       " Chybně zadané datum: \"2026-13-01\" (rok-měsíc-den jako 2026-12-15, nebo den.měsíc.rok) "},
      {{"sun", "2026-12-15", "-90.01", "14", "--tz", "UTC"},
       " Zeměpisná šířka mimo rozsah -90* až 90*: \"-90.01\" "},
      {{"sun", "2026-12-15", "50", "180.5", "--tz", "UTC"},
       " Zeměpisná délka mimo rozsah -180* až 180*: \"180.5\" "},
      {{"sun", "2026-12-15", "50", "14", "--tz", "UTC", "--h", "x"},
       " Chybně zadané číslo: \"x\" "},
      // A right-to-left override would show the message reordered.
      {{"sun", "2026-12-15", "50", "14", "--tz",
        "\u202e"
        "Europe/Prague"},
       " Neznámé časové pásmo: \"\\u202eEurope/Prague\" (název z databáze pásem jako"
       " Europe/Prague, seznam vypíše příkaz timedatectl list-timezones; nebo posun jako +01:00,"
       " nebo UTC) "},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunCalc(c.arguments);
    EXPECT_EQ(outcome.status, 3) << Label(c.arguments);
    EXPECT_THAT(outcome.out, IsEmpty());
    EXPECT_EQ(outcome.err, std::string(c.message) + "\n") << Label(c.arguments);
  }
}

// Wrong usage ends with status 2, while a well-formed command with a bad value ends with 3, as in
// the test above.
TEST(VelunorCalcSun, WrongUsageSaysWhy) {
  // Each reason is only the start of the text after the program name, so more may follow it. "1e3"
  // is refused although it could be read as 1000, and under --dms so is the decimal 0.85 for --h,
  // where the first test's -0:51 is accepted.
  const struct {
    std::vector<std::string> arguments;
    const char* reason;
  } kCases[] = {
      {{"sun", "2026-12-15", "50"}, "sun takes DATE LAT LON, 2 given"},
      {{"sun", "2026-12-15", "50", "14", "15"}, "sun takes DATE LAT LON, then options only"},
      {{"sun", "--days", "0", "2026-12-15", "50", "14"}, "--days takes a whole number from 1"},
      {{"sun", "--days", "1e3", "2026-12-15", "50", "14"}, "--days takes a whole number from 1"},
      {{"sun", "--days", "2", "--batch"}, "--days runs one place from one date"},
      {{"sun", "--svg", "x.svg", "--days", "2", "2026-12-15", "50", "14"},
       "--svg draws a single date, not the dates of --days"},
      {{"sun", "--tz"}, "--tz needs a value"},
      {{"twilight", "--tz", "UTC", "50", "20", "0"}, "--tz, --h and --days go with sun"},
      {{"sun", "--dms", "--h", "0.85", "2026-12-15", "50", "14"}, "--h is neither"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunCalc(c.arguments);
    EXPECT_EQ(outcome.status, 2) << Label(c.arguments);
    EXPECT_THAT(outcome.err, StartsWith(std::string("velunor-calc: ") + c.reason))
        << Label(c.arguments);
  }
}

}  // namespace
}  // namespace velunor
