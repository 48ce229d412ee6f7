#include "calc/twilight.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/fp_errors.h"
#include "report_run.h"

namespace velunor {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

using Texts = std::array<std::string, 3>;
using LineMatcher = testing::Matcher<const std::string&>;

constexpr char kHeader[] = " Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=";
constexpr char kNotReached[] = "   Slunce nepřekročí ";
constexpr char kAllNight[] = ": jde o celonoční soumrak";

using testing_support::kEarlierLines;
using testing_support::ReportRun;

TwilightRun RunOn(AngleNotation kind, const Texts& texts) {
  return RunTwilight({kind, {texts[0], texts[1], texts[2]}});
}

ReportRun RunReport(AngleNotation kind, const Texts& texts) {
  return testing_support::RunOnEarlierLines([&] { return RunOn(kind, texts); });
}

ReportRun Decimal(const Texts& plain) { return RunReport(AngleNotation::kDecimal, plain); }
ReportRun MinSec(const Texts& masked) { return RunReport(AngleNotation::kDms, masked); }

// The seven lines: the empty line, the header, then the rows for h, 0, -6, -12 and -18.
std::vector<std::string> Lines(const Texts& plain) {
  const ReportRun run = Decimal(plain);
  EXPECT_EQ(run.outcome, ReportOutcome::kLines);
  EXPECT_THAT(run.messages, ElementsAre());
  EXPECT_THAT(run.lines, SizeIs(7));
  return run.lines;
}

std::vector<std::string> Rows(const Texts& plain) {
  std::vector<std::string> lines = Lines(plain);
  if (lines.size() == 7) lines.erase(lines.begin(), lines.begin() + 2);
  return lines;
}

const std::vector<std::string> kTypicalLines{
    "",
    " Pro výšku Slunce \"h\" je hod. úhel:     Vzhledem k h=-0.850*",
    "  h = -0.850*  t = 117.279*  ( tj. 7* 49' 6.9\"  )",
    "  h = 0.000*  t = 115.707*  ( tj. 7* 42' 49.6\"  )      >0* -6' -17.4\" ",
    "  h = -6.000*  t = 127.360*  ( tj. 8* 29' 26.3\"  )      >0* 40' 19.4\" ",
    "  h = -12.000*  t = 141.075*  ( tj. 9* 24' 18.1\"  )      >1* 35' 11.2\" ",
    "  h = -18.000*  t = 160.972*  ( tj. 10* 43' 53.4\"  )      >2* 54' 46.4\" ",
};

// A row with an hour angle of `t` and no time against the first row.
LineMatcher Untimed(const std::string& altitude, const std::string& t) {
  return AllOf(StartsWith("  h = " + altitude + "*  t = " + t + "*  ( tj. "), EndsWith("\"  )"));
}

LineMatcher Without(const char* ending) {
  return AllOf(StartsWith("  h = "), EndsWith(ending), Not(HasSubstr("t = ")));
}

TEST(ReportTwilight, TypicalRunWritesSevenLines) {
  const ReportRun run = Decimal({"50", "20", "-0.85"});
  EXPECT_EQ(run.outcome, ReportOutcome::kLines);
  EXPECT_EQ(run.lines, kTypicalLines);
  EXPECT_THAT(run.messages, ElementsAre());
}

TEST(ReportTwilight, ReadsEitherKindOfField) {
  // 51 minutes of arc are 0.85 degrees.
  const Texts masked{" +050* 00' 00\"", " +020* 00' 00\"", " -000* 51' 00\""};
  EXPECT_EQ(MinSec(masked).lines, kTypicalLines);
}

TEST(ReportTwilight, AnAltitudeOnTheListTimesItsRowAtZero) {
  EXPECT_EQ(Lines({"50", "20", "-6"})[4],
            "  h = -6.000*  t = 127.360*  ( tj. 8* 29' 26.3\"  )      >0* 0' 0.0\" ");
  EXPECT_EQ(MinSec({" +050* 00' 00\"", " +020* 00' 00\"", " -006* 00' 00\""}).lines[4],
            "  h = -6.000*  t = 127.360*  ( tj. 8* 29' 26.3\"  )      >0* 0' 0.0\" ");
}

TEST(ReportTwilight, LimitsLatitudeAndDeclination) {
  EXPECT_EQ(Lines({"95", "20", "-0.85"}), Lines({"90", "20", "-0.85"}));
  EXPECT_EQ(Lines({"-95", "20", "-0.85"}), Lines({"-90", "20", "-0.85"}));
  EXPECT_EQ(Lines({"50", "30", "-0.85"}), Lines({"50", "23.5", "-0.85"}));
  EXPECT_EQ(Lines({"50", "-30", "-0.85"}), Lines({"50", "-23.5", "-0.85"}));
  EXPECT_EQ(Lines({"50", "30", "-0.85"})[6], "  h = -18.000*: jde o celonoční soumrak");
}

TEST(ReportTwilight, LimitsTheAltitudeToTheCulmination) {
  struct Case {
    Texts texts;
    const char* header;  // the altitude after the limits
  };
  const Case cases[] = {
      {{"45", "23.5", "80"}, "68.500*"},    // above the culmination
      {{"45", "23.5", "-80"}, "-68.500*"},  // below the lower bound, keeping its sign
      {{"45", "23.5", "68.5"}, "68.500*"},  // on the culmination: unchanged
      {{"-60", "20", "150"}, "150.000*"},   // within m = 170, though above 90
      {{"-60", "20", "200"}, "90.000*"},    // to m = 170, then to 90
      {{"-60", "20", "-200"}, "-90.000*"},
      {{"80", "-20", "-0.85"}, "10.000*"},  // m = -10 turns the sign over
      {{"80", "-20", "5"}, "-10.000*"},
      {{"90", "-10", "-0.85"}, "10.000*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0] + " " + c.texts[1] + " " + c.texts[2]);
    EXPECT_EQ(Lines(c.texts)[1], kHeader + std::string(c.header));
  }
  EXPECT_EQ(Rows({"-60", "20", "150"})[0], "  h = 150.000*   Slunce nepřekročí ");
}

// With a negative culmination an altitude of exactly 0 takes the sign +1, so it becomes
// the culmination itself instead of failing on 0/0. The Sun then touches h at noon: the
// quotient rounds just below 1 and the hour angle is 0, against which the rows that the Sun
// passes are timed.
TEST(ReportTwilight, ZeroAltitudeBeyondANegativeCulminationBecomesTheCulmination) {
  for (const char* zero : {"0", "-0", "0.0", ""}) {
    SCOPED_TRACE(zero);
    const std::vector<std::string> lines = Lines({"80", "-20", zero});
    EXPECT_EQ(lines[1], kHeader + std::string("-10.000*"));
    EXPECT_THAT(
        std::vector(lines.begin() + 2, lines.end()),
        ElementsAre("  h = -10.000*  t = 0.000*  ( tj. 0* 0' 0.0\"  )",
                    "  h = 0.000*   Slunce nepřekročí ", "  h = -6.000*   Slunce nepřekročí ",
                    "  h = -12.000*  t = 37.813*  ( tj. 2* 31' 15.0\"  )      >2* 31' 15.0\" ",
                    "  h = -18.000*  t = 80.188*  ( tj. 5* 20' 45.2\"  )      >5* 20' 45.2\" "));
  }
  EXPECT_EQ(MinSec({" +080* 00' 00\"", " -020* 00' 00\"", " +000* 00' 00\""}).lines[1],
            kHeader + std::string("-10.000*"));
}

TEST(ReportTwilight, RowsWhereTheSunDoesNotReachOrLeaveTheAltitude) {
  struct Case {
    Texts texts;
    std::vector<LineMatcher> rows;
  };
  const LineMatcher notReached = Without(kNotReached);
  const LineMatcher allNight = Without(kAllNight);
  const LineMatcher timed = AllOf(HasSubstr("t = "), HasSubstr("\"  )      >"));
  const Case cases[] = {
      // The first row has no hour angle, so no row is timed.
      {{"80", "-20", "-0.85"},
       {notReached, notReached, notReached, Untimed("-12.000", "37.813"),
        Untimed("-18.000", "80.188")}},
      {{"80", "20", "-0.85"}, {allNight, allNight, allNight, allNight, allNight}},
      {{"60", "20", "-0.85"}, {Untimed("-0.850", "131.452"), timed, timed, allNight, allNight}},
      // At the poles the quotient is far outside +-1 with the sign of its numerator.
      {{"90", "10", "-0.85"}, {allNight, allNight, allNight, allNight, allNight}},
      {{"90", "-10", "-0.85"}, {notReached, notReached, notReached, allNight, allNight}},
      {{"-90", "-10", "-0.85"}, {allNight, allNight, allNight, allNight, allNight}},
      {{"-90", "10", "-0.85"}, {notReached, notReached, notReached, allNight, allNight}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0] + " " + c.texts[1] + " " + c.texts[2]);
    EXPECT_THAT(Rows(c.texts), ElementsAreArray(c.rows));
  }
}

// On the equator at the equinox the Sun culminates in the zenith and passes the nadir, so
// the altitudes +-90 give a quotient of exactly +-1: both read as not reached.
TEST(ReportTwilight, QuotientOfExactlyPlusOrMinusOne) {
  for (const char* h : {"90", "-90"}) {
    SCOPED_TRACE(h);
    const std::string altitude = std::string(h) + ".000";
    EXPECT_THAT(Rows({"0", "0", h}),
                ElementsAre("  h = " + altitude + "*   Slunce nepřekročí ",
                            Untimed("0.000", "90.000"), Untimed("-6.000", "96.000"),
                            Untimed("-12.000", "102.000"), Untimed("-18.000", "108.000")));
  }
}

TEST(ReportTwilight, ADecimalTextThatIsNotANumberStopsBeforeAnyChange) {
  struct Case {
    Texts texts;
    const char* message;
  };
  const Case cases[] = {
      {{"12,5", "20", "-0.85"}, " Chybně zadané číslo: \"12,5\" "},
      {{"50", " 2 0", "-0.85"}, " Chybně zadané číslo: \" 2 0\" "},
      {{"50", "20", "-0.85x "}, " Chybně zadané číslo: \"-0.85x \" "},
      // The first in reading order is the one named.
      {{"50", "abc", "x"}, " Chybně zadané číslo: \"abc\" "},
      {{"+", "", ""}, " Chybně zadané číslo: \"+\" "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ReportRun run = Decimal(c.texts);
    EXPECT_EQ(run.outcome, ReportOutcome::kMessage);
    EXPECT_THAT(run.messages, ElementsAre(c.message));
    EXPECT_EQ(run.lines, kEarlierLines);
  }
}

TEST(ReportTwilight, TrailingBlanksAndEmptyDecimalTexts) {
  EXPECT_EQ(Lines({"50 ", "20  ", "-0.85 "}), kTypicalLines);
  EXPECT_EQ(Lines({"", "", ""}), Lines({"0", "0", "0"}));
  EXPECT_EQ(Lines({"  ", "20", "-0.85"}), Lines({"0", "20", "-0.85"}));
}

TEST(ReportTwilight, AnInputBeyondTheStoredRangeOverflowsAfterTheEmptyLine) {
  for (const Texts& texts :
       {Texts{"1e39", "20", "-0.85"}, Texts{"50", "-1e5000", "-0.85"}, Texts{"50", "20", "2e38"}}) {
    SCOPED_TRACE(texts[0] + " " + texts[1] + " " + texts[2]);
    const ReportRun run = RunReport(AngleNotation::kDecimal, texts);
    EXPECT_EQ(run.outcome, ReportOutcome::kFailure);
    EXPECT_EQ(run.failureName, "EOverflow");
    EXPECT_THAT(run.lines, ElementsAre(""));
    EXPECT_THAT(run.messages, ElementsAre());
  }
}

TEST(ReportTwilight, EveryRunBoundedByTheLimitsWritesSevenLines) {
  // Inputs far outside the bounds, on them and at zero, in every combination.
  const char* latitudes[] = {"-1e30", "-90", "-45", "0", "45", "90", "1e30"};
  const char* declinations[] = {"-1e30", "-23.5", "-10", "0", "10", "23.5", "1e30"};
  const char* altitudes[] = {"-1e30", "-90", "-18", "0", "0.5", "90", "250", "1e30"};
  for (const char* phi : latitudes) {
    for (const char* delta : declinations) {
      for (const char* h : altitudes) {
        SCOPED_TRACE(std::string(phi) + " " + delta + " " + h);
        const std::vector<std::string> lines = Lines({phi, delta, h});
        ASSERT_THAT(lines, SizeIs(7));
        EXPECT_THAT(std::vector(lines.begin() + 2, lines.end()), Each(StartsWith("  h = ")));
      }
    }
  }
}

// A run handed spare lines writes over them exactly the lines of a run without them, whatever
// they held, a failure keeping its empty line; a run that writes no lines leaves them as they
// were.
TEST(ReportTwilight, SpareLinesOfAnEarlierRunChangeNoLine) {
  const struct {
    AngleNotation kind;
    Texts texts;
  } kCases[] = {
      {AngleNotation::kDecimal, {"50", "20", "-0.85"}},
      {AngleNotation::kDecimal, {"80", "-20", "-0.85"}},  // not reached
      {AngleNotation::kDecimal, {"80", "20", "-0.85"}},   // all night
      {AngleNotation::kDecimal, {"0", "0", "90"}},
      {AngleNotation::kDms, {" +050* 05' 15\"", " +020* 00' 00\"", " -000* 51' 00\""}},
      {AngleNotation::kDecimal, {"1e39", "20", "-0.85"}},  // a failure after the empty line
      {AngleNotation::kDecimal, {"12,5", "20", "-0.85"}},  // a message
  };
  const std::vector<std::string> earlier =
      RunOn(AngleNotation::kDecimal, {"-60", "-23", "5"}).lines;  // an earlier run's own
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.texts[0] + " " + c.texts[1] + " " + c.texts[2]);
    testing_support::ExpectSpareLinesChangeNoLine(
        RunOn(c.kind, c.texts), earlier, [&](std::vector<std::string>* spare, bool writeLines) {
          return RunTwilight({c.kind, {c.texts[0], c.texts[1], c.texts[2]}, writeLines, spare});
        });
  }
}

}  // namespace
}  // namespace velunor
