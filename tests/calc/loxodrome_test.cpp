#include "calc/loxodrome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/fp_errors.h"
#include "report_run.h"

namespace velunor {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::StartsWith;

using Texts = std::array<std::string, 4>;
using LinesMatcher = testing::Matcher<const std::vector<std::string>&>;

using testing_support::kEarlierLines;
using testing_support::ReportRun;

LoxodromeRun RunOn(AngleNotation kind, const Texts& texts) {
  return RunLoxodrome({kind, {texts[0], texts[1], texts[2], texts[3]}});
}

ReportRun RunReport(AngleNotation kind, const Texts& texts) {
  return testing_support::RunOnEarlierLines([&] { return RunOn(kind, texts); });
}

// The lines of a decimal run that is expected to compute, without a message.
std::vector<std::string> DecimalLines(const Texts& texts) {
  const ReportRun run = RunReport(AngleNotation::kDecimal, texts);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. After a failure the lines are still returned, and the caller's comparison goes on
  // with them.
  EXPECT_EQ(run.outcome, ReportOutcome::kLines) << testing::PrintToString(texts);
  EXPECT_THAT(run.messages, testing::IsEmpty()) << testing::PrintToString(texts);
  return run.lines;
}

// The masked text of whole degrees, as the field holds it.
std::string Masked(int degrees) {
  // The sign is written apart from the magnitude so that the zeros pad only the digits: -74 gives
  // " -074* 00' 00\"". Three digits make 14 characters and the closing null, well within the
  // buffer.
  char text[32];
  std::snprintf(text, sizeof text, " %c%03d* 00' 00\"", degrees < 0 ? '-' : '+',
                degrees < 0 ? -degrees : degrees);
  return text;
}

// Each case carries a matcher instead of plain strings, so a line that is not pinned can be left
// open while ElementsAre still fixes the number and order of lines.
struct LinesCase {
  const char* name;
  AngleNotation kind;
  Texts texts;
  LinesMatcher lines;
};

TEST(ReportLoxodrome, WritesItsLines) {
  // The difference is orthodrome minus loxodrome, taken before rounding: for equal latitudes the
  // printed lengths give 555.4552 - 555.9848 = -0.5296, yet the line reads -0.5295. Pole to pole
  // is shorter than half the equator by 0.2224 km, because each latitude is bounded to 89.999 and
  // the arc spans 179.998 degrees instead of 180.
  const LinesCase cases[] = {
      {"decimal",
       AngleNotation::kDecimal,
       {"50", "14", "40", "-74"},
       ElementsAre("", " Ortodroma: 6601.0485 km ", " Loxodroma: 6981.9539 km ",
                   "    Rozdíl: -380.9054 km ", " Azimut: 80.8359* ")},
      {"minutes and seconds",
       AngleNotation::kDms,
       {Masked(50), Masked(14), Masked(40), Masked(-74)},
       ElementsAre("   (1.  50.0 ; 14.0  ;  2.  40.0 ; -74.0 ; ) ", "", " Ortodroma: 6601.0485 km ",
                   " Loxodroma: 6981.9539 km ", "    Rozdíl: -380.9054 km ",
                   " Azimut: 80* 50' 9.1\"  ")},
      {"equal latitudes",
       AngleNotation::kDecimal,
       {"60", "0", "60", "10"},
       ElementsAre("", " Ortodroma: 555.4552 km ", " Loxodroma: 555.9848 km ",
                   "    Rozdíl: -0.5295 km ", " Azimut: 90.0000* ")},
      {"identical positions, decimal",
       AngleNotation::kDecimal,
       {"50", "14", "50", "14"},
       ElementsAre("", " Ortodroma: 0.0000 km ", " Loxodroma: 0.0000 km ", "    Rozdíl: 0.0000 km ",
                   " Azimut: 0.0000* ")},
      {"identical positions, minutes and seconds",
       AngleNotation::kDms,
       {Masked(50), Masked(14), Masked(50), Masked(14)},
       ElementsAre("   (1.  50.0 ; 14.0  ;  2.  50.0 ; 14.0 ; ) ", "", " Ortodroma: 0.0000 km ",
                   " Loxodroma: 0.0000 km ", "    Rozdíl: 0.0000 km ", " Azimut: 0* 0' 0.0\"  ")},
      // 180 and -180 are one meridian but different numbers: no coincidence, course 90.
      {"longitudes 180 and -180",
       AngleNotation::kDecimal,
       {"50", "180", "50", "-180"},
       ElementsAre("", " Ortodroma: 0.0000 km ", " Loxodroma: 0.0000 km ", "    Rozdíl: 0.0000 km ",
                   " Azimut: 90.0000* ")},
      {"longitude 190 counts as 180",
       AngleNotation::kDecimal,
       {"50", "190", "50", "180"},
       ElementsAre("", " Ortodroma: 0.0000 km ", " Loxodroma: 0.0000 km ", "    Rozdíl: 0.0000 km ",
                   " Azimut: 0.0000* ")},
      {"pole to pole",
       AngleNotation::kDecimal,
       {"90", "0", "-90", "0"},
       ElementsAre("", " Ortodroma: 20015.2288 km ", " Loxodroma: 20015.2288 km ", _,
                   " Azimut: 0.0000* ")},
      // Both on the parallel 89.999: about 19 m of arc.
      {"two positions at the pole",
       AngleNotation::kDecimal,
       {"90", "0", "95", "10"},
       ElementsAre("", StartsWith(" Ortodroma: 0.0"), " Loxodroma: 0.0194 km ", _,
                   " Azimut: 90.0000* ")},
      {"half the equator",
       AngleNotation::kDecimal,
       {"0", "0", "0", "180"},
       ElementsAre("", " Ortodroma: 20015.4512 km ", " Loxodroma: 20015.4512 km ",
                   "    Rozdíl: 0.0000 km ", " Azimut: 90.0000* ")},
      // The echo shows what was typed; the results use 89.999.
      {"echo before bounding",
       AngleNotation::kDms,
       {Masked(95), Masked(0), Masked(-200), Masked(0)},
       ElementsAre("   (1.  95.0 ; 0.0  ;  2.  -200.0 ; 0.0 ; ) ", "", " Ortodroma: 20015.2288 km ",
                   _, _, " Azimut: 0* 0' 0.0\"  ")},
  };
  for (const LinesCase& c : cases) {
    const ReportRun run = RunReport(c.kind, c.texts);
    EXPECT_EQ(run.outcome, ReportOutcome::kLines) << c.name;
    EXPECT_THAT(run.lines, c.lines) << c.name;
    EXPECT_THAT(run.messages, testing::IsEmpty()) << c.name;
  }
}

struct SameLinesCase {
  const char* name;
  Texts texts;
  Texts sameAs;
};

TEST(ReportLoxodrome, InputsThatMeanTheSamePositionsGiveTheSameLines) {
  // In the first case 190 is bounded to 180, and from there to -170 is 10 degrees across the 180
  // meridian, as from 0 to 10. In the second, -170 to 170 differ by 340 degrees, which folds to
  // 20.
  const SameLinesCase cases[] = {
      {"190 is 180", {"50", "190", "50", "-170"}, {"50", "0", "50", "10"}},
      {"folded across 180", {"20", "-170", "-30", "170"}, {"20", "0", "-30", "20"}},
      {"latitude beyond 90", {"95", "0", "10", "20"}, {"89.999", "0", "10", "20"}},
      {"latitude of exactly -90", {"-90", "0", "10", "20"}, {"-89.999", "0", "10", "20"}},
      {"empty fields are 0", {"", "14", "   ", "20"}, {"0", "14", "0", "20"}},
      {"trailing blanks", {"12.5 ", "14  ", "-40 ", "20"}, {"12.5", "14", "-40", "20"}},
  };
  for (const SameLinesCase& c : cases) {
    EXPECT_EQ(DecimalLines(c.texts), DecimalLines(c.sameAs)) << c.name;
  }
}

TEST(ReportLoxodrome, PrintedResultsDoNotDependOnOrderOrHemisphere) {
  const Texts positions[] = {
      {"50", "14", "40", "-74"},    {"60", "0", "60", "10"}, {"-33.9", "18.4", "51.5", "-0.1"},
      {"10", "170", "-20", "-170"}, {"0", "0", "45", "45"},  {"89", "-5", "-89", "175"},
  };
  // Works on the text, which must not be empty because front() needs a character. "0" becomes
  // "-0", so the cases with zeros also require that the sign of a zero leaves the lines unchanged.
  const auto negated = [](const std::string& text) {
    return text.front() == '-' ? text.substr(1) : "-" + text;
  };
  for (const Texts& p : positions) {
    const std::vector<std::string> lines = DecimalLines(p);
    // Swapping the ends must keep the azimuth too, so it is an angle from the meridian that does
    // not tell north from south or east from west.
    EXPECT_EQ(DecimalLines({p[2], p[3], p[0], p[1]}), lines) << p[0] << " " << p[2];
    // Both latitudes change sign together, which mirrors the pair across the equator. Changing
    // only one would alter the distance.
    EXPECT_EQ(DecimalLines({negated(p[0]), p[1], negated(p[2]), p[3]}), lines)
        << p[0] << " " << p[2];
    EXPECT_EQ(DecimalLines({p[0], negated(p[1]), p[2], negated(p[3])}), lines)
        << p[0] << " " << p[2];
  }
}

// Latitudes a hair apart share one tangent in the course step; the report must still
// finish: along the meridian as a meridian arc, otherwise as a parallel.
TEST(ReportLoxodrome, LatitudesTooCloseForTheCourseStepStillGiveLines) {
  // A stored number keeps 40 bits, so near 10 its steps are 2^-36, about 1.5e-11. The added 1e-11
  // is more than half a step and rounds up, leaving two latitudes that differ by the least
  // possible amount.
  const ReportRun acrossMeridians =
      RunReport(AngleNotation::kDecimal, {"10", "0", "10.00000000001", "5"});
  EXPECT_EQ(acrossMeridians.outcome, ReportOutcome::kLines);
  EXPECT_EQ(acrossMeridians.lines, DecimalLines({"10", "0", "10", "5"}));

  const ReportRun onOneMeridian =
      RunReport(AngleNotation::kDecimal, {"10", "5", "10.00000000001", "5"});
  EXPECT_EQ(onOneMeridian.outcome, ReportOutcome::kLines);
  // The minus before 0.0000 is expected: the difference is a tiny negative number that keeps its
  // sign when rounded. Identical positions print it without the minus, so these lines are spelled
  // out here.
  EXPECT_THAT(onOneMeridian.lines,
              ElementsAre("", " Ortodroma: 0.0000 km ", " Loxodroma: 0.0000 km ",
                          "    Rozdíl: -0.0000 km ", " Azimut: 0.0000* "));
}

TEST(ReportLoxodrome, DecimalTextThatIsNotANumberShowsAMessageAndKeepsTheLines) {
  const std::pair<Texts, const char*> cases[] = {
      {{"49,5", "14", "40", "-74"}, " Chybně zadané číslo: \"49,5\" "},
      {{"50", "14", "12.5 x", "-7 4"}, " Chybně zadané číslo: \"12.5 x\" "},
      {{"50", "14", "40", "--74"}, " Chybně zadané číslo: \"--74\" "},
      // Checked before reading: the overflowing first field does not get its turn.
      {{"1e39", "14", "40", "abc"}, " Chybně zadané číslo: \"abc\" "},
  };
  for (const auto& [texts, message] : cases) {
    const ReportRun run = RunReport(AngleNotation::kDecimal, texts);
    EXPECT_EQ(run.outcome, ReportOutcome::kMessage) << message;
    // Exactly one message is allowed, even where two fields are bad: with "12.5 x" and "-7 4" only
    // the first is named.
    EXPECT_THAT(run.messages, ElementsAre(message));
    EXPECT_EQ(run.lines, kEarlierLines) << message;
  }
}

TEST(ReportLoxodrome, DecimalBeyondTheStoredRangeOverflowsAfterClearing) {
  for (std::size_t field = 0; field < 4; ++field) {
    for (const char* huge : {"1e39", "-1e39", "1e5000"}) {
      Texts texts{"50", "14", "40", "-74"};
      texts[field] = huge;
      const ReportRun run = RunReport(AngleNotation::kDecimal, texts);
      EXPECT_EQ(run.outcome, ReportOutcome::kFailure) << field << " " << huge;
      EXPECT_EQ(run.failureName, "EOverflow") << field << " " << huge;
      EXPECT_THAT(run.lines, testing::IsEmpty());
      EXPECT_THAT(run.messages, testing::IsEmpty());
    }
  }
}

TEST(ReportLoxodrome, SpareLinesOfAnEarlierRunChangeNoLine) {
  const struct {
    AngleNotation kind;
    Texts texts;
  } kCases[] = {
      {AngleNotation::kDecimal, {"50", "14", "40", "-74"}},
      {AngleNotation::kDecimal, {"50", "14", "50", "14"}},          // a position to itself
      {AngleNotation::kDecimal, {"-33.5", "151", "-33.5", "-70"}},  // along a parallel
      {AngleNotation::kDms, {Masked(50), Masked(14), Masked(-40), Masked(-74)}},
      {AngleNotation::kDecimal, {"1e39", "14", "40", "-74"}},  // a failure before any line
      {AngleNotation::kDecimal, {"50", "14,5", "40", "-74"}},  // a message
  };
  const std::vector<std::string> earlier =
      RunOn(AngleNotation::kDms, {Masked(-10), Masked(170), Masked(60), Masked(-5)}).lines;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.texts));
    testing_support::ExpectSpareLinesChangeNoLine(
        RunOn(c.kind, c.texts), earlier, [&](std::vector<std::string>* spare, bool writeLines) {
          return RunLoxodrome(
              {c.kind, {c.texts[0], c.texts[1], c.texts[2], c.texts[3]}, writeLines, spare});
        });
  }
}

}  // namespace
}  // namespace velunor
