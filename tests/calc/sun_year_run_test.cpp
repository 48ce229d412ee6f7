#include "calc/sun_year_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

namespace velunor {
namespace {

using namespace std::chrono;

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

SunYearRun RunSunYear(AngleNotation notation, const SunFields& fields) {
  return velunor::RunSunYear(fields.Texts(notation));
}

SunFields Decimal(std::string date, std::string latitude, std::string longitude, std::string zone,
                  std::string altitude) {
  SunFields fields;
  fields.date = std::move(date);
  fields.angles = {std::move(latitude), std::move(longitude), std::move(altitude)};
  fields.zone = std::move(zone);
  return fields;
}

// Instants are compared exactly, with no tolerance. The sizes are asserted before the loops index
// both sides; a failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameEvents(const SunDay& a, const SunDay& b) {
  for (std::size_t level = 0; level < kSunLevelCount; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(a.levels[level].altitude, b.levels[level].altitude);
    EXPECT_EQ(a.levels[level].state, b.levels[level].state);
    ASSERT_EQ(a.levels[level].rising.size(), b.levels[level].rising.size());
    ASSERT_EQ(a.levels[level].setting.size(), b.levels[level].setting.size());
    for (std::size_t i = 0; i < a.levels[level].rising.size(); ++i) {
      EXPECT_EQ(a.levels[level].rising[i].instant, b.levels[level].rising[i].instant);
    }
    for (std::size_t i = 0; i < a.levels[level].setting.size(); ++i) {
      EXPECT_EQ(a.levels[level].setting[i].instant, b.levels[level].setting[i].instant);
    }
  }
}

// The run of the year is the report's run of the date, and its year holds that same date, in
// the run's zone (with its daylight saving) and with the run's h; the curve covers the date.
TEST(SunYearRun, HoldsTheReportsDateInItsYearZoneAndAltitude) {
  // An h of -3 differs from the usual -0.85, so a year table solved with some other altitude would
  // show.
  const SunFields fields = Decimal("2026-12-15", "50.0875", "14.4214", "Europe/Prague", "-3");
  const SunRun day = RunSun(AngleNotation::kDecimal, fields);
  const SunYearRun run = RunSunYear(AngleNotation::kDecimal, fields);
  ASSERT_EQ(run.outcome, ReportOutcome::kLines);
  EXPECT_EQ(run.lines, day.lines);
  ASSERT_TRUE(run.solution.has_value());
  ExpectSameEvents(run.solution->day, *day.solution);

  const std::vector<SunDay>& year = run.solution->year;
  ASSERT_EQ(year.size(), 365u);
  EXPECT_EQ(year.front().day.date(), 2026y / January / 1);
  // 15 December is day 334 + 15 = 349 of a common year, so its index is 348.
  ExpectSameEvents(year[348], *day.solution);
  EXPECT_EQ(year[0].level(SunLevel::kUser).altitude, -3);
  EXPECT_EQ(year[0].offsetAtStart, hours{1});
  // The months January to June of a common year have 181 days, which makes 181 the index of 1
  // July.
  EXPECT_EQ(year[181].offsetAtStart, hours{2});  // 1 July, summer time

  const std::vector<SunCurvePoint>& curve = run.solution->curve;
  ASSERT_FALSE(curve.empty());
  EXPECT_EQ(curve.front().instant, day.solution->day.begin());
  // The curve includes both ends of the date, so its last point is the instant at which the next
  // date begins.
  EXPECT_EQ(curve.back().instant, day.solution->day.end());
  EXPECT_EQ(curve[1].instant - curve[0].instant, kSunCurveStep);
}

// A run that ends in a message keeps it, with nothing solved; masked input reads as RunSun
// reads it.
TEST(SunYearRun, KeepsTheReportsMessageAndNotation) {
  const SunYearRun unknown = RunSunYear(AngleNotation::kDecimal,
                                        Decimal("2026-12-15", "50", "14", "Mars/Olympus", "-0.85"));
  EXPECT_EQ(unknown.outcome, ReportOutcome::kMessage);
  EXPECT_THAT(unknown.message, testing::HasSubstr("Mars/Olympus"));
  EXPECT_TRUE(unknown.lines.empty());
  EXPECT_FALSE(unknown.solution.has_value());

  SunFields masked;
  masked.date = "2026-06-21";
  masked.angles = {" -033* 52' 00\"", " +151* 12' 00\"", " -000* 51' 00\""};
  masked.zone = "Australia/Sydney";
  const SunYearRun sydney = RunSunYear(AngleNotation::kDms, masked);
  ASSERT_EQ(sydney.outcome, ReportOutcome::kLines);
  EXPECT_EQ(sydney.lines, RunSun(AngleNotation::kDms, masked).lines);
  ASSERT_TRUE(sydney.solution.has_value());
  EXPECT_EQ(sydney.solution->year.size(), 365u);
  // The sign covers the minutes too: -033* 52' is -33.867, not -33 + 0.867 = -32.133.
  EXPECT_NEAR(static_cast<double>(sydney.solution->day.place.latitude), -(33 + 52.0 / 60), 1e-9);
}

}  // namespace
}  // namespace velunor
