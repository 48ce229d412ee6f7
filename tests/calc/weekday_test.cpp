#include "calc/weekday.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "report_run.h"

namespace velunor {
namespace {

using testing::ElementsAre;

using testing_support::kEarlierLines;
using testing_support::ReportRun;

ReportRun RunReport(const std::string& year, const std::string& month, const std::string& day) {
  return testing_support::RunOnEarlierLines([&] { return RunWeekday({year, month, day}); });
}

// By std::chrono's encoding, Sunday first.
const char* const kNames[] = {" neděle ",  " pondělí ", " úterý ", " středa ",
                              " čtvrtek ", " pátek ",   " sobota "};

// Shown for 1583 and every tested year below it; kTooLate starts at 2200. The comparison is exact,
// so the blanks at both ends count.
constexpr char kTooEarly[] = " Nebyl ještě zaveden řehořský kalendář ";
constexpr char kTooLate[] = " Nemysli tolik na budoucnost ";

// The weekday of day `day` counted on from the first of the month, as the proleptic
// Gregorian calendar has it.
std::string ExpectedLine(int year, unsigned month, std::int64_t day) {
  using namespace std::chrono;
  // The day is added to the first of the month as a plain count, since std::chrono::day cannot
  // hold negative or huge numbers. For January 1584 and day -1 the offset is -2, which gives 30
  // December 1583.
  const sys_days first =
      year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{1}};
  // c_encoding() runs from 0 for Sunday to 6 for Saturday, so the order of kNames must not change.
  return std::string(" Den je ") + kNames[weekday{first + days{day - 1}}.c_encoding()];
}

TEST(ReportWeekday, NamesTheWeekday) {
  struct Case {
    const char* year;
    const char* month;
    const char* day;
    const char* name;
  };
  // The names are written out rather than computed, which keeps this table independent of
  // std::chrono. A "$" marks hexadecimal: $7D0 is 7 * 256 + 13 * 16 = 2000.
  const Case cases[] = {
      {"1584", "1", "1", " neděle "},
      {"1600", "1", "1", " sobota "},  // a leap year
      {"1700", "1", "1", " pátek "},   // not a leap year
      {"1900", "1", "1", " pondělí "},
      {"1900", "2", "28", " středa "},
      {"2000", "1", "1", " sobota "},
      {"2000", "2", "29", " úterý "},
      {"2100", "1", "1", " pátek "},
      {"2199", "12", "31", " úterý "},
      {"2024", "5", "1", " středa "},  // May, whose code is 7 rather than 0
      // Accepted forms of a whole number.
      {"$7D0", "1", "1", " sobota "},
      {"  2000", " +1", "$1", " sobota "},
      // Day numbers outside the month count on from its first day.
      {"2000", "3", "0", " úterý "},    // 29 February 2000
      {"2000", "1", "32", " úterý "},   // 1 February 2000
      {"2001", "2", "30", " pátek "},   // 2 March 2001
      {"2000", "1", "-6", " sobota "},  // 25 December 1999
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "-" + c.month + "-" + c.day);
    const ReportRun run = RunReport(c.year, c.month, c.day);
    EXPECT_EQ(run.outcome, ReportOutcome::kLines);
    EXPECT_THAT(run.lines, ElementsAre("", std::string(" Den je ") + c.name));
    EXPECT_THAT(run.messages, ElementsAre());
  }
}

TEST(ReportWeekday, ExtremeDayNumbersCountOnWithoutOverflow) {
  struct Case {
    int year;
    unsigned month;
    const char* day;
    // The number that the text in `day` stands for, "$80000000" being the lowest 32-bit value. It
    // has 64 bits because ExpectedLine subtracts 1, which would overflow 32 bits there.
    std::int64_t value;
  };
  const Case cases[] = {
      {2199, 12, "2147483647", 2147483647},
      {2199, 12, "$80000000", -2147483647 - std::int64_t{1}},
      {1584, 1, "-2147483647", -2147483647},
      {1584, 1, "$FFFFFFFF", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const ReportRun run = RunReport(std::to_string(c.year), std::to_string(c.month), c.day);
    EXPECT_EQ(run.outcome, ReportOutcome::kLines);
    EXPECT_THAT(run.lines, ElementsAre("", ExpectedLine(c.year, c.month, c.value)));
  }
}

TEST(ReportWeekday, AYearOutsideTheCalendarShowsAMessage) {
  struct Case {
    const char* year;
    const char* month;
    const char* day;
    const char* message;
  };
  const Case cases[] = {
      {"1583", "12", "31", kTooEarly},
      {"-5", "1", "1", kTooEarly},
      {"0", "1", "1", kTooEarly},
      {"$FFFFFFFF", "1", "1", kTooEarly},  // -1
      {"2200", "1", "1", kTooLate},
      {"2147483647", "1", "1", kTooLate},
      // The year is judged before the month and the day are read.
      {"1583", "abc", "", kTooEarly},
      {"2200", "13", "x", kTooLate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "-" + c.month + "-" + c.day);
    const ReportRun run = RunReport(c.year, c.month, c.day);
    EXPECT_EQ(run.outcome, ReportOutcome::kMessage);
    EXPECT_THAT(run.messages, ElementsAre(c.message));
    // Not even the empty line is written when a message is shown.
    EXPECT_EQ(run.lines, kEarlierLines);
  }
}

// Days run to 31 in every month, so dates such as 31 February are included: the year alone
// decides.
TEST(ReportWeekday, EveryDateOf1583ShowsTheFirstMessage) {
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      const ReportRun run = RunReport("1583", std::to_string(month), std::to_string(day));
      ASSERT_THAT(run.messages, ElementsAre(kTooEarly)) << "1583-" << month << "-" << day;
    }
  }
}

TEST(ReportWeekday, AFieldThatIsNotAUsableNumberStopsSilently) {
  struct Case {
    const char* year;
    const char* month;
    const char* day;
  };
  // The lowest 32-bit number is refused in decimal as a day, although "$80000000" is accepted for
  // the same value.
  const Case cases[] = {
      {"2000 ", "1", "1"},       // a blank after the digits
      {"", "1", "1"},            // empty
      {"20OO", "1", "1"},        // letters
      {"2147483648", "1", "1"},  // beyond 32 bits
      {"-$7D0", "1", "1"},       // a sign before "$"
      {"2000", "abc", "1"},
      {"2000", "", "1"},
      {"2000", "1.", "1"},
      {"2000", "1", ""},
      {"2000", "1", "1 "},
      {"2000", "1", "-2147483648"},
      {"\t2000", "1", "1"},  // only blanks are skipped
      // Months without a code.
      {"2000", "0", "1"},
      {"2000", "13", "1"},
      {"2000", "-1", "1"},
      {"2000", "$FFFFFFFF", "1"},
      {"2000", "2147483647", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.year + "\" \"" + c.month + "\" \"" + c.day + "\"");
    const ReportRun run = RunReport(c.year, c.month, c.day);
    EXPECT_EQ(run.outcome, ReportOutcome::kStopped);
    EXPECT_THAT(run.messages, ElementsAre());
    EXPECT_EQ(run.lines, kEarlierLines);
  }
}

// Covers 616 years with 150 leap days, so 224,990 runs. The assertion ends the test at the first
// wrong date instead of reporting every later one.
TEST(ReportWeekday, AgreesWithTheGregorianCalendarFrom1584To2199) {
  using namespace std::chrono;
  const sys_days last = 2199y / December / 31;
  for (sys_days date = 1584y / January / 1; date <= last; date += days{1}) {
    const year_month_day ymd{date};
    const ReportRun run =
        RunReport(std::to_string(int{ymd.year()}), std::to_string(unsigned{ymd.month()}),
                  std::to_string(unsigned{ymd.day()}));
    const std::vector<std::string> expected{
        "", std::string(" Den je ") + kNames[weekday{date}.c_encoding()]};
    ASSERT_EQ(run.lines, expected)
        << int{ymd.year()} << "-" << unsigned{ymd.month()} << "-" << unsigned{ymd.day()};
  }
}

}  // namespace
}  // namespace velunor
