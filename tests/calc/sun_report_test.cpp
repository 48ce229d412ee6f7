#include "calc/sun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/report_columns.h"
#include "calc/sun_text.h"
#include "report_run.h"

namespace velunor {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The texts of the Sun's fields, held.
struct SunFields {
  std::string date;
  std::array<std::string, 3> angles;
  std::string zone;

  SunTexts Texts(AngleNotation notation) const {
    return {notation, date, {angles[0], angles[1], angles[2]}, zone};
  }
};

SunRun RunSun(AngleNotation notation, const SunFields& fields) {
  return velunor::RunSun(fields.Texts(notation));
}

// Nothing is parsed here, so malformed text reaches RunSun exactly as a case states it. The three
// angles go by position: latitude, longitude, then h. Tests that don't care about h get -0.85.
SunFields Decimal(std::string date, std::string latitude, std::string longitude, std::string zone,
                  std::string altitude = "-0.85") {
  SunFields fields;
  fields.date = std::move(date);
  fields.angles = {std::move(latitude), std::move(longitude), std::move(altitude)};
  fields.zone = std::move(zone);
  return fields;
}

// The batch values of a run, "<none>" where it has none; as many as there are columns.
std::vector<std::string> ValueTextsOf(const SunRun& run) {
  ValueTexts values;
  SunColumns(AngleNotation::kDecimal).write(run, values);
  EXPECT_EQ(values.size(), SunColumns(AngleNotation::kDecimal).names.size());
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string* text = values.at(i);
    texts.push_back(text != nullptr ? *text : "<none>");
  }
  return texts;
}

TEST(SunReport, WritesTheDayInClockTime) {
  const SunRun run =
      RunSun(AngleNotation::kDecimal, Decimal("2026-12-15", "50.0875", "14.4214", "Europe/Prague"));
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  EXPECT_THAT(
      run.lines,
      ElementsAre("",
                  " Slunce dne 2026-12-15 v pásmu Europe/Prague, šířka 50.0875*, délka 14.4214* ",
                  "  Ranní astronomický soumrak od:    05:54:56 +01:00",
                  "  Ranní nautický soumrak od:        06:34:26 +01:00",
                  "  Ranní občanský soumrak od:        07:16:02 +01:00",
                  "  Východ Slunce:                    07:54:32 +01:00",
                  "  Pravé poledne:                    11:57:25 +01:00   výška Slunce 16.635*",
                  "  Západ Slunce:                     16:00:11 +01:00",
                  "  Večerní občanský soumrak do:      16:38:42 +01:00",
                  "  Večerní nautický soumrak do:      17:20:17 +01:00",
                  "  Večerní astronomický soumrak do:  17:59:47 +01:00",
                  "  Slunce stoupá přes h=-0.850*:     07:54:25 +01:00",
                  "  Slunce klesá přes h=-0.850*:      16:00:19 +01:00",
                  "  Délka dne:                        8 h 5 m 39 s"));

  EXPECT_THAT(ValueTextsOf(run),
              ElementsAre("2026-12-15", "Europe/Prague", "-0.850", "2026-12-15T05:54:56+01:00",
                          "2026-12-15T06:34:26+01:00", "2026-12-15T07:16:02+01:00",
                          "2026-12-15T07:54:32+01:00", "2026-12-15T11:57:25+01:00", "16.635",
                          "2026-12-15T16:00:11+01:00", "2026-12-15T16:38:42+01:00",
                          "2026-12-15T17:20:17+01:00", "2026-12-15T17:59:47+01:00",
                          "2026-12-15T07:54:25+01:00", "2026-12-15T16:00:19+01:00", "08:05:39",
                          "<none>", "<none>", "<none>", "<none>", "<none>"));
}

TEST(SunReport, NamesTheStatesAndTheEventsTheDateLacks) {
  // Tromsø at midwinter: no sunrise, but civil twilight; h at 10 degrees never reached.
  const SunRun winter = RunSun(AngleNotation::kDecimal,
                               Decimal("21.12.2026", "69.6492", "18.9553", "Europe/Oslo", "10"));
  ASSERT_EQ(winter.outcome, ReportOutcome::kLines);
  EXPECT_EQ(winter.lines[5], "  Východ Slunce:                    Slunce je celý den pod obzorem");
  EXPECT_EQ(winter.lines[4], "  Ranní občanský soumrak od:        09:31:13 +01:00");
  EXPECT_EQ(winter.lines[11],
            "  Slunce stoupá přes h=10.000*:     Slunce je celý den pod h=10.000*");
  EXPECT_EQ(winter.lines[13], "  Délka dne:                        0 h 0 m 0 s");
  const std::vector<std::string> values = ValueTextsOf(winter);
  EXPECT_EQ(values[0], "2026-12-21");      // date
  EXPECT_EQ(values[6], "<none>");          // sunrise
  EXPECT_EQ(values[16], "below-all-day");  // sun_state
  EXPECT_EQ(values[17], "<none>");         // civil_state: it crosses
  EXPECT_EQ(values[20], "below-all-day");  // h_state

  // Six hours behind the meridian at 65 N, in spring sunrise comes twice on 2026-03-20 and
  // in autumn not at all on 2026-09-27, though the Sun sets that date.
  const SunRun twice = RunSun(AngleNotation::kDecimal, Decimal("2026-03-20", "65", "0", "-06:00"));
  ASSERT_EQ(twice.outcome, ReportOutcome::kLines);
  EXPECT_THAT(twice.lines[5],
              testing::MatchesRegex("  Východ Slunce: +00:[0-9:]+ -06:00 a 23:[0-9:]+ -06:00"));
  EXPECT_THAT(ValueTextsOf(twice)[6],
              testing::MatchesRegex("2026-03-20T00:[0-9:]+-06:00;2026-03-20T23:[0-9:]+-06:00"));
  const SunRun never = RunSun(AngleNotation::kDecimal, Decimal("2026-09-27", "65", "0", "-06:00"));
  ASSERT_EQ(never.outcome, ReportOutcome::kLines);
  EXPECT_EQ(never.lines[5], "  Východ Slunce:                    tento den nenastane");
  EXPECT_THAT(never.lines[7], testing::MatchesRegex("  Západ Slunce: +[0-9:]+ -06:00"));
}

TEST(SunReport, MaskedInputEchoesDegreesMinutesAndSeconds) {
  SunFields fields;
  fields.date = "2026-12-15";
  // The same place and h as in the decimal test: 50* 05' 15" is 50.0875 and 51' is 0.85, so the
  // rise through h comes at 07:54:25 again. The minus must survive zero degrees, since -000* 51'
  // has no other digit to carry it.
  fields.angles = {" +050* 05' 15\"", " +014* 25' 17\"", " -000* 51' 00\""};
  fields.zone = "+01:00";
  const SunRun run = RunSun(AngleNotation::kDms, fields);
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  EXPECT_EQ(run.lines[1],
            " Slunce dne 2026-12-15 v pásmu +01:00, šířka 50* 5' 15.0\", délka 14* 25' 17.0\" ");
  EXPECT_EQ(run.lines[11], "  Slunce stoupá přes h=-0* 51' 0.0\": 07:54:25 +01:00");
}

TEST(SunReport, BadFieldsGetTheirMessageAndLeaveTheLines) {
  const struct {
    SunFields fields;
    const char* message;
  } kCases[] = {
      {Decimal("2026-02-30", "50", "14", "UTC"),
       " Chybně zadané datum: \"2026-02-30\" (rok-měsíc-den jako 2026-12-15, nebo den.měsíc.rok) "},
      {Decimal("15/12/2026", "50", "14", "UTC"),
       " Chybně zadané datum: \"15/12/2026\" (rok-měsíc-den jako 2026-12-15, nebo den.měsíc.rok) "},
      {Decimal("1799-12-31", "50", "14", "UTC"), " Datum mimo roky 1800 až 2200: \"1799-12-31\" "},
      {Decimal("1.1.2201", "50", "14", "UTC"), " Datum mimo roky 1800 až 2200: \"1.1.2201\" "},
      {Decimal("2026-12-15", "90.5", "14", "UTC"),
       " Zeměpisná šířka mimo rozsah -90* až 90*: \"90.5\" "},
      {Decimal("2026-12-15", "50", "-181", "UTC"),
       " Zeměpisná délka mimo rozsah -180* až 180*: \"-181\" "},
      {Decimal("2026-12-15", "50", "1e99999", "UTC"),
       " Zeměpisná délka mimo rozsah -180* až 180*: \"1e99999\" "},
      {Decimal("2026-12-15", "50", "14", "UTC", "95"),
       " Výška Slunce h mimo rozsah -90* až 90*: \"95\" "},
      {Decimal("2026-12-15", "50,1", "14", "UTC"), " Chybně zadané číslo: \"50,1\" "},
      {Decimal("2026-12-15", "50", "14", "Mars/Olympus"),
       " Neznámé časové pásmo: \"Mars/Olympus\" (název z databáze pásem jako Europe/Prague,"
       " seznam vypíše příkaz timedatectl list-timezones; nebo posun jako +01:00, nebo UTC) "},
      {Decimal("2011-12-30", "-13.83", "-171.76", "Pacific/Apia"),
       " Den \"2011-12-30\" v pásmu Pacific/Apia nebyl: hodiny jej přeskočily "},
  };
  for (const auto& c : kCases) {
    const testing_support::ReportRun run = testing_support::RunOnEarlierLines(
        [&] { return RunSun(AngleNotation::kDecimal, c.fields); });
    EXPECT_EQ(run.outcome, ReportOutcome::kMessage) << c.message;
    EXPECT_THAT(run.messages, ElementsAre(c.message));
    EXPECT_THAT(run.lines, ElementsAreArray(testing_support::kEarlierLines));
  }

  SunFields masked;
  masked.date = "2026-12-15";
  masked.angles = {" +090* 00' 01\"", " +014* 00' 00\"", " +000* 00' 00\""};
  masked.zone = "UTC";
  EXPECT_EQ(RunSun(AngleNotation::kDms, masked).message,
            " Zeměpisná šířka mimo rozsah -90* až 90*: \" +090* 00' 01\"\" ");

  // A window sends the user to its zone list instead of the command that lists the zones; the
  // other messages stay.
  const SunFields mars = Decimal("2026-12-15", "50", "14", "Mars/Olympus");
  SunTexts inWindow = mars.Texts(AngleNotation::kDecimal);
  inWindow.zoneNamesAt = ZoneNamesAt::kFieldList;
  EXPECT_EQ(velunor::RunSun(inWindow).message,
            " Neznámé časové pásmo: \"Mars/Olympus\" (vyberte název ze seznamu pásem, jako"
            " Europe/Prague; nebo zadejte posun jako +01:00, nebo UTC) ");
  SunFields badDate = mars;
  badDate.date = "2026-02-30";
  SunTexts badDateInWindow = badDate.Texts(AngleNotation::kDecimal);
  badDateInWindow.zoneNamesAt = ZoneNamesAt::kFieldList;
  EXPECT_EQ(velunor::RunSun(badDateInWindow).message,
            RunSun(AngleNotation::kDecimal, badDate).message);
}

// An earlier run's own lines, in another notation, zone and h.
std::vector<std::string> EarlierRunsLines() {
  SunFields earlier;
  earlier.date = "2026-06-21";
  earlier.angles = {" -033* 52' 04\"", " +151* 12' 36\"", " +045* 00' 00\""};
  earlier.zone = "Australia/Sydney";
  return RunSun(AngleNotation::kDms, earlier).lines;
}

// A run handed spare lines writes over them exactly the lines of a run without them, whatever
// they held; a run that writes no lines leaves them as they were.
TEST(SunReport, SpareLinesOfAnEarlierRunChangeNoLine) {
  SunFields longyearbyenMidsummer =
      Decimal("2026-06-21", "78.2232", "15.6267", "Arctic/Longyearbyen");
  SunFields masked;
  masked.date = "2026-12-15";
  masked.angles = {" +050* 05' 15\"", " +014* 25' 17\"", " -006* 30' 00\""};
  masked.zone = "Europe/Prague";
  const struct {
    AngleNotation notation;
    SunFields fields;
  } kCases[] = {
      {AngleNotation::kDecimal, Decimal("2026-12-15", "50.0875", "14.4214", "Europe/Prague")},
      // Above all day at every level, and h with it.
      {AngleNotation::kDecimal, longyearbyenMidsummer},
      // Below the horizon and nautical twilight all day, the astronomical crossed.
      {AngleNotation::kDecimal, Decimal("2026-12-21", "78.2232", "15.6267", "Arctic/Longyearbyen")},
      // Below every level at the pole in its winter, h far above.
      {AngleNotation::kDecimal, Decimal("2026-06-21", "-90", "0", "UTC", "45")},
      // Tromsø at midwinter with h at 10 degrees: never reached.
      {AngleNotation::kDecimal, Decimal("21.12.2026", "69.6492", "18.9553", "Europe/Oslo", "10")},
      // Sunrise twice on the date, and not at all.
      {AngleNotation::kDecimal, Decimal("2026-03-20", "65", "0", "-06:00", "-18.5")},
      {AngleNotation::kDecimal, Decimal("2026-09-27", "65", "0", "-06:00")},
      // The day the clocks go forward, a line at each offset; another h.
      {AngleNotation::kDecimal, Decimal("2026-03-29", "62", "30", "Europe/Prague", "5.25")},
      // A zone of 45 minutes.
      {AngleNotation::kDecimal, Decimal("2026-10-25", "-45", "-170", "Pacific/Chatham")},
      {AngleNotation::kDms, masked},
      // Messages: no lines.
      {AngleNotation::kDecimal, Decimal("2026-02-30", "50", "14", "UTC")},
      {AngleNotation::kDecimal, Decimal("2026-12-15", "50", "14", "Mars/Olympus")},
      {AngleNotation::kDecimal, Decimal("2011-12-30", "-13.83", "-171.76", "Pacific/Apia")},
  };
  const std::vector<std::string> earlier = EarlierRunsLines();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fields.date + " " + c.fields.angles[0] + " " + c.fields.zone);
    testing_support::ExpectSpareLinesChangeNoLine(
        RunSun(c.notation, c.fields), earlier,
        [&](std::vector<std::string>* spare, bool writeLines) {
          SunTexts texts = c.fields.Texts(c.notation);
          texts.writeLines = writeLines;
          texts.spareLines = spare;
          return velunor::RunSun(texts);
        });
  }
  // The table writes every kind of line.
  const SunRun above = RunSun(AngleNotation::kDecimal, longyearbyenMidsummer);
  ASSERT_EQ(above.lines.size(), 14u);
  EXPECT_EQ(above.lines[2], "  Ranní astronomický soumrak od:    Slunce je celý den nad -18*");
}

TEST(SunReport, ReadsDatesInTwoFormsOnly) {
  using std::chrono::day;
  using std::chrono::month;
  using std::chrono::year;
  using std::chrono::year_month_day;
  // The year needs four digits, the month and day one or two, and spaces may follow the dots but
  // not the date. 2100 is no leap year, as a century must divide by 400, so its 29 February is
  // refused while that of 2028 is read.
  const struct {
    const char* text;
    std::optional<year_month_day> date;
  } kCases[] = {
      {"2026-12-15", year_month_day{year{2026}, month{12}, day{15}}},
      {"2026-3-5", year_month_day{year{2026}, month{3}, day{5}}},
      {"15.12.2026", year_month_day{year{2026}, month{12}, day{15}}},
      {"5. 3. 2026", year_month_day{year{2026}, month{3}, day{5}}},
      {"2028-02-29", year_month_day{year{2028}, month{2}, day{29}}},
      {"2100-02-29", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-12-15 ", std::nullopt},
      {"2026-12-150", std::nullopt},
      {"26-12-15", std::nullopt},
      {"+2026-12-15", std::nullopt},
      {"15.12.26", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReadSunDate(c.text), c.date) << c.text;
}

}  // namespace
}  // namespace velunor
