#include "calc/zone_places.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace velunor {
namespace {

TEST(ZoneCoordinates, ReadBothFormsAndRefuseTheRest) {
  struct Case {
    const char* text;
    std::optional<ZonePlace> place;
  };
  const Case kCases[] = {
      {"+5005+01426", ZonePlace{50 * 3600 + 5 * 60, 14 * 3600 + 26 * 60}},
      {"-332744-0703940", ZonePlace{-(33 * 3600 + 27 * 60 + 44), -(70 * 3600 + 39 * 60 + 40)}},
      {"+9000+18000", ZonePlace{90 * 3600, 180 * 3600}},
      {"-0000-00000", ZonePlace{0, 0}},
      {"+5005+014260", std::nullopt},  // seconds of one digit
      {"5005+01426", std::nullopt},    // no sign
      {"+5060+01426", std::nullopt},   // minute 60
      {"+9001+01426", std::nullopt},   // beyond the pole
      {"+5005+18001", std::nullopt},   // beyond 180 degrees
      {"+5005+01426 ", std::nullopt},  // trailing blank
      {"+5005", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(ReadZoneCoordinates(c.text), c.place) << c.text;
}

TEST(ZonePlaces, ReadATableSkippingCommentsAndBadLines) {
  ZonePlaces places;
  places.addTable(
      "# comment\tline\n"
      "CZ,SK\t+5005+01426\tEurope/Prague\n"
      "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\tBuenos Aires (BA, CF)\r\n"
      "XX\tnot a place\tMars/Olympus\n"
      "YY\t+0000+00000\n"
      "\n"
      "CL\t-332744-0703940\tAmerica/Santiago\tmost of Chile");
  EXPECT_EQ(places.find("Europe/Prague"), (ZonePlace{180300, 51960}));
  EXPECT_EQ(places.find("America/Argentina/Buenos_Aires"), (ZonePlace{-124560, -210420}));
  EXPECT_EQ(places.find("America/Santiago"), (ZonePlace{-120464, -254380}));
  EXPECT_EQ(places.find("Mars/Olympus"), std::nullopt);
  EXPECT_EQ(places.find("europe/prague"), std::nullopt);
  EXPECT_EQ(places.find("UTC"), std::nullopt);

  // A later table adds zones and keeps those read before.
  places.addTable("CZ\t+5000+01400\tEurope/Prague\nSK\t+4809+01707\tEurope/Bratislava\n");
  EXPECT_EQ(places.find("Europe/Prague"), (ZonePlace{180300, 51960}));
  EXPECT_EQ(places.find("Europe/Bratislava"), (ZonePlace{173340, 61620}));
}

TEST(ZonePlaces, TextsForTheFieldsOfBothInputKinds) {
  const ZonePlaceTexts prague = PlaceTexts({180300, 51960});
  EXPECT_EQ(prague.decimalLatitude, "50.0833");
  EXPECT_EQ(prague.decimalLongitude, "14.4333");
  EXPECT_EQ(prague.maskedLatitude, " +050* 05' 00\"");
  EXPECT_EQ(prague.maskedLongitude, " +014* 26' 00\"");

  const ZonePlaceTexts santiago = PlaceTexts({-120464, -254380});
  EXPECT_EQ(santiago.decimalLatitude, "-33.4622");   // 33.462222...
  EXPECT_EQ(santiago.decimalLongitude, "-70.6611");  // 70.661111...
  EXPECT_EQ(santiago.maskedLatitude, " -033* 27' 44\"");
  EXPECT_EQ(santiago.maskedLongitude, " -070* 39' 40\"");

  // Halves round away from zero (18 seconds are 0.005 degrees); a place that rounds to zero
  // has no sign; the largest values keep their digits.
  EXPECT_EQ(PlaceTexts({9, -9}).decimalLatitude, "0.0025");
  EXPECT_EQ(PlaceTexts({9, -9}).decimalLongitude, "-0.0025");
  EXPECT_EQ(PlaceTexts({0, -1}).decimalLongitude, "-0.0003");
  EXPECT_EQ(PlaceTexts({-0, 0}).decimalLatitude, "0.0000");
  EXPECT_EQ(PlaceTexts({90 * 3600, -180 * 3600}).maskedLongitude, " -180* 00' 00\"");
  EXPECT_EQ(PlaceTexts({90 * 3600, -180 * 3600}).decimalLongitude, "-180.0000");
}

// The system's tables (Debian's tzdata), through TZDIR as the date library reads it too.
TEST(ZonePlaces, TheSystemsTablesNamePrague) {
  const ZonePlaces places = ZonePlaces::System();
  ASSERT_FALSE(places.empty()) << "no zone1970.tab: is tzdata installed?";
  EXPECT_EQ(places.find("Europe/Prague"), (ZonePlace{180300, 51960}));
  // A link since 1970, named only by zone.tab.
  EXPECT_EQ(places.find("Europe/Bratislava"), (ZonePlace{173340, 61620}));
  EXPECT_EQ(places.find("Etc/UTC"), std::nullopt);

  ::setenv("TZDIR", "/nonexistent-zoneinfo", 1);
  EXPECT_TRUE(ZonePlaces::System().empty());
  ::unsetenv("TZDIR");
}

}  // namespace
}  // namespace velunor
