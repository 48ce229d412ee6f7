// velunor-calc route as a user runs it: a single route with options before or after its
// positions, a batch of legs in each format, GPX out and back in, and wrong usage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/cli/run_calc.h"

namespace velunor {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(VelunorCalcRoute, PrintsTheLegsWithOptionsBeforeOrAfterThePositions) {
  const Outcome before =
      RunCalc({"route", "--every", "10deg", "--speed", "12", "--tz", "UTC", "--depart",
               "2027-01-15 08:00", "38°42.000'N", "009°25.200'W", "N 13 06.0", "W 059 37.2"});
  ASSERT_EQ(before.status, 0) << before.err;
  const Outcome after =
      RunCalc({"route", "38°42.000'N", "009°25.200'W", "N 13 06.0", "W 059 37.2", "--every",
               "10deg", "--speed", "12", "--tz", "UTC", "--depart", "2027-01-15 08:00"});
  EXPECT_EQ(after.out, before.out);
  EXPECT_THAT(before.out, HasSubstr("   Ortodroma: 3068.018 nm (5681.969 km), kurz 254.2500° -> "
                                    "230.5408°\n"));
  EXPECT_THAT(before.out, HasSubstr("   Loxodroma: 3088.895 nm (5720.634 km), kurz 240.2759°\n"));
  EXPECT_THAT(before.out, HasSubstr(" Příjezd: 2027-01-25 23:40 +00:00 (23:40 UTC)\n"));
  EXPECT_TRUE(before.err.empty());
  // Three positions, two legs; the sphere.
  const Outcome three =
      RunCalc({"route", "--sphere", "50", "14", "40", "-74", "38.7", "-9.42", "--speed", "10"});
  ASSERT_EQ(three.status, 0) << three.err;
  EXPECT_THAT(three.out, StartsWith(" Trasa na kouli o poloměru 6371.116 km"));
  EXPECT_THAT(three.out, HasSubstr(" Úsek 2: 2 -> 3\n"));
  EXPECT_THAT(three.out, HasSubstr("(6601.049 km)"));  // loxodrome's 6601.0485 km
}

TEST(VelunorCalcRoute, BatchWritesOneRecordALegInEveryFormat) {
  const std::string legs = "38.7 -9.42 13.1 -59.62\n10 20 10 20\n1 2 3\n0\t60\t0\t10\n";
  const Outcome tsv = RunCalc({"route", "--batch"}, legs);
  EXPECT_EQ(tsv.status, 3);
  EXPECT_EQ(
      tsv.out,
      "line\tstatus\tgc_nm\tgc_km\tinitial_course_deg\tfinal_course_deg\trhumb_nm\trhumb_km\t"
      "rhumb_course_deg\tsaving_nm\tvertex_lat_deg\tvertex_lon_deg\tvertex_on_leg\tmessage\n"
      "1\tok\t3068.018\t5681.969\t254.2500\t230.5408\t3088.895\t5720.634\t240.2759\t20.877\t"
      "41.3216\t14.8555\tno\t\n"
      "2\tmessage\t\t\t\t\t\t\t\t\t\t\t\t Úsek 1 (1 -> 2) má nulovou délku: oba body jsou "
      "tentýž 10°00.000' N 020°00.000' E \n"
      "3\tbad-line\t\t\t\t\t\t\t\t\t\t\t\troute takes 4 fields (LAT LON LAT LON), 3 given\n"
      "4\tok\t3005.386\t5565.975\t270.0000\t270.0000\t3005.386\t5565.975\t270.0000\t0.000\t\t\t"
      "no\t\n");
  const Outcome sphere =
      RunCalc({"route", "--sphere", "--batch", "--format", "jsonl"}, "50 14 40 -74\n");
  ASSERT_EQ(sphere.status, 0) << sphere.err;
  EXPECT_THAT(sphere.out, HasSubstr("\"gc_km\":\"6601.049\""));
  const Outcome text =
      RunCalc({"route", "--batch", "--format", "text", "--parts", "2"}, "38.7 -9.42 13.1 -59.62\n");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_THAT(text.out, HasSubstr("   Body na ortodromě"));
}

TEST(VelunorCalcRoute, GpxOutIsReadBackByGpxIn) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("velunor-route-" + std::to_string(getpid()) + ".gpx");
  const Outcome written =
      RunCalc({"route", "--gpx-out", file.string(), "38.7", "-9.42", "13.1", "-59.62"});
  ASSERT_EQ(written.status, 0) << written.err;
  const Outcome read = RunCalc({"route", "--gpx-in", file.string()});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, written.out);
  std::ofstream(file) << "<gpx><rte><rtept lat=\"1\" lon=\"2\"/></rte></gpx>";
  const Outcome one = RunCalc({"route", "--gpx-in", file.string()});
  EXPECT_EQ(one.status, 3);
  EXPECT_THAT(one.err, HasSubstr("aspoň dva body"));
  std::filesystem::remove(file);
  const Outcome missing = RunCalc({"route", "--gpx-in", file.string()});
  EXPECT_EQ(missing.status, 3);
  EXPECT_THAT(missing.err, HasSubstr("nelze otevřít"));
  // A file that cannot be written: the lines are out, status 5, stderr names it.
  const Outcome unwritable =
      RunCalc({"route", "--gpx-out", "/nonexistent/r.gpx", "38.7", "-9.42", "13.1", "-59.62"});
  EXPECT_EQ(unwritable.status, 5);
  EXPECT_EQ(unwritable.out, written.out);
  EXPECT_THAT(unwritable.err, HasSubstr("/nonexistent/r.gpx: "));
}

TEST(VelunorCalcRoute, BadInputsAndWrongUsageSayWhy) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string_view error;
  };
  const Case cases[] = {
      {{"route", "38.7", "-9.42", "13.1"}, 2, "route takes LAT LON LAT LON [LAT LON...], 3 given"},
      {{"route", "38.7", "-9.42"}, 2, "2 given"},
      {{"route", "38.7", "-9.42", "13.1", "-59.62", "5"}, 2, "[LAT LON...], 5 given"},
      {{"route", "--dms", "1", "2", "3", "4"}, 2, "route takes no --dms"},
      {{"route", "--batch", "--gpx-out", "x.gpx"}, 2, "--gpx-out goes with a single case"},
      {{"route", "--batch", "--gpx-in", "x.gpx"}, 2, "--gpx-in goes with a single case"},
      {{"route", "--gpx-in", "x.gpx", "1", "2", "3", "4"}, 2, "--gpx-in stands for"},
      {{"route", "--h", "5", "1", "2", "3", "4"}, 2, "go with sun"},
      {{"route", "--tz", "Europe/Lisbon", "1", "2", "3", "4"}, 2, "--tz goes with --depart"},
      {{"route", "--batch", "--tz", "Nowhere/Else"}, 2, "--tz goes with --depart"},
      {{"sun", "--every", "5deg", "2026-12-15", "50", "14"}, 2, "go with route"},
      {{"route", "95", "0", "0", "0"}, 3, "mimo rozsah -90° až 90°: \"95\""},
      {{"route", "1", "2", "3", "4", "--speed", "0"}, 3, "větší než 0 uzlů"},
      {{"route", "30", "10", "-30", "-170"}, 3, "protilehlé body"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunCalc(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.error;
    EXPECT_THAT(outcome.err, HasSubstr(c.error));
    EXPECT_TRUE(outcome.out.empty());
  }
}

}  // namespace
}  // namespace velunor
