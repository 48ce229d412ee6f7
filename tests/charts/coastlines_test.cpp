// Reading the World Data Bank II files: the format, its errors, and the installed data set.
#include "charts/coastlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "charts/picture.h"
#include "charts/route_chart.h"
#include "picture_fields.h"

namespace velunor::charts {
namespace {

using testing::HasSubstr;

// One six-byte record of the file, with angles in minutes of arc: 600 is 10 degrees and 10740 is
// 179. In the data here the codes 1001 and 5001 begin a line, while 1 and 2 carry it on.
struct Record {
  std::int16_t code;
  std::int16_t latitudeMinutes;
  std::int16_t longitudeMinutes;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own empty folder,
// which QTemporaryDir deletes afterwards.
class CoastlineFiles : public testing::Test {
 protected:
  // Returns the path once the stream has been closed by its destructor, so the caller can read the
  // file at once. Extra zero bytes leave a cut record at the end unless their count is a multiple
  // of six.
  std::filesystem::path Write(const std::string& name, const std::vector<Record>& records,
                              std::size_t extraBytes = 0) {
    const std::filesystem::path path = std::filesystem::path(dir_.path().toStdString()) / name;
    std::ofstream out(path, std::ios::binary);
    for (const Record& record : records) {
      for (const std::int16_t value :
           {record.code, record.latitudeMinutes, record.longitudeMinutes}) {
        // Going through the unsigned type makes the shift yield the plain high byte for negative
        // values too. The low byte goes first on any host: -4800 is 0xED40 and is written as 40
        // ED.
        const auto bits = static_cast<std::uint16_t>(value);
        out.put(static_cast<char>(bits & 0xFF)).put(static_cast<char>(bits >> 8));
      }
    }
    for (std::size_t i = 0; i < extraBytes; ++i) out.put(0);
    return path;
  }

  std::filesystem::path folder() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
};

// An island across the date line, 1 degree each way from it, and a ring around the south pole.
const std::vector<Record> kIslandAndRing = {
    {1001, 600, 10740}, {1, 660, 10740},  {2, 660, -10740},  {1, 600, -10740}, {1, 600, 10740},
    {5001, -4800, 0},   {1, -4800, 7200}, {1, -4800, -7200}, {1, -4800, 0},
};

TEST_F(CoastlineFiles, ReadsMinutesOfArcIntoLinesWithContinuousLongitudes) {
  const std::vector<Coastline> lines = ReadWorldDataBankFile(Write("P.PNT", kIslandAndRing));
  ASSERT_EQ(lines.size(), 2u);

  const Coastline& island = lines[0];
  ASSERT_EQ(island.points.size(), 5u);
  EXPECT_DOUBLE_EQ(island.points[0].latitude, 10);
  EXPECT_DOUBLE_EQ(island.points[0].longitude, 179);
  // Across the date line the longitude goes on past 180 instead of jumping back.
  EXPECT_DOUBLE_EQ(island.points[2].longitude, 181);
  // The bounds follow the continued longitudes, so the island is 2 degrees wide; taken from the
  // raw values 179 and -179 it would seem to span 358.
  EXPECT_DOUBLE_EQ(island.west, 179);
  EXPECT_DOUBLE_EQ(island.east, 181);
  EXPECT_DOUBLE_EQ(island.south, 10);
  EXPECT_DOUBLE_EQ(island.north, 11);
  EXPECT_EQ(island.circledPole, 0);

  const Coastline& ring = lines[1];
  EXPECT_EQ(ring.circledPole, -1);
  // The ring's raw longitudes 0, 120, -120, 0 continue as 0, 120, 240, 360. Ending a full turn
  // away from the start is what tells it from the island, which returns to 179.
  EXPECT_DOUBLE_EQ(std::fabs(ring.points.back().longitude - ring.points.front().longitude), 360);
}

TEST_F(CoastlineFiles, DamagedFilesAreErrorsNamingTheFile) {
  const struct {
    const char* name;
    std::vector<Record> records;
    std::size_t extraBytes;
    const char* complaint;
  } cases[] = {
      {"CUT.PNT", kIslandAndRing, 4, "whole number of 6-byte records"},
      {"HEADLESS.PNT", {{1, 600, 600}, {1, 660, 600}}, 0, "does not begin"},
      {"OFFGLOBE.PNT", {{1001, 5500, 0}, {1, 600, 0}}, 0, "off the globe"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = Write(c.name, c.records, c.extraBytes);
    try {
      ReadWorldDataBankFile(path);
      // Reached only if the read returns normally. The exception is caught by hand because its
      // text is checked as well as its type.
      ADD_FAILURE() << c.name << " was read";
    } catch (const CoastlineFileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.name));
      EXPECT_THAT(error.what(), HasSubstr(c.complaint));
    }
  }
  // Reading a missing file directly is an error, whereas LoadCoastlines takes it as coastlines
  // that are not installed and reports no damage.
  EXPECT_THROW(ReadWorldDataBankFile(folder() / "MISSING.PNT"), CoastlineFileError);
}

TEST_F(CoastlineFiles, AFolderWithoutTheFilesHasNoCoastlines) {
  EXPECT_EQ(LoadCoastlines(folder()).coastlines, nullptr);
  Write("PCOAST.PNT", kIslandAndRing);
  const LoadedCoastlines halfInstalled = LoadCoastlines(folder());  // PISLAND.PNT still missing
  EXPECT_EQ(halfInstalled.coastlines, nullptr);
  EXPECT_EQ(halfInstalled.damage, "");
  // A file of no bytes is valid and holds no lines, so the two lines and nine points below all
  // come from PCOAST.PNT.
  Write("PISLAND.PNT", {});
  const LoadedCoastlines loaded = LoadCoastlines(folder());
  ASSERT_NE(loaded.coastlines, nullptr);
  EXPECT_EQ(loaded.damage, "");
  EXPECT_EQ(loaded.coastlines->lines().size(), 2u);
  EXPECT_EQ(loaded.coastlines->pointCount(), kIslandAndRing.size());
}

// A damaged file is none of the coastlines and the reason a caller warns with, not an error
// that escapes to the window or the command line.
TEST_F(CoastlineFiles, ADamagedFileLeavesTheCoastlinesOutAndSaysWhy) {
  Write("PCOAST.PNT", kIslandAndRing);
  Write("PISLAND.PNT", kIslandAndRing, 3);
  const LoadedCoastlines loaded = LoadCoastlines(folder());
  // PCOAST.PNT is whole, yet its lines are not handed out alone: one damaged file leaves out both.
  EXPECT_EQ(loaded.coastlines, nullptr);
  EXPECT_THAT(loaded.damage, HasSubstr("PISLAND.PNT"));
  EXPECT_THAT(loaded.damage, HasSubstr("whole number of 6-byte records"));
}

// A chart across the date line shows the island there as one outline, where the projection
// puts its points; a chart without coastlines says why.
TEST_F(CoastlineFiles, TheChartDrawsTheLandWhereItsFrameProjectsIt) {
  const Coastlines coastlines(ReadWorldDataBankFile(Write("P.PNT", kIslandAndRing)));
  PictureFields fields;
  fields.kind = PictureKind::kRouteChart;
  fields.plain = {"5", "170", "15", "-170"};
  const auto route = std::get<RoutePicture>(std::get<Picture>(SolvePicture(fields)));

  const RouteChartScene scene = LayOutRouteChart(route, {760, 520}, &coastlines);
  // The island is the one outline: it is not split at the date line, and the ring at 80 degrees
  // south is not drawn on this chart.
  ASSERT_EQ(scene.land.size(), 1u);
  const QPointF corner = scene.frame.toPicture({10, 179});
  const QPointF opposite = scene.frame.toPicture({11, 181});
  EXPECT_TRUE(scene.land[0].boundingRect().contains(QRectF(corner, opposite).normalized()));
  // Together with the containment above, this holds the outline to the island's projected width,
  // within one unit. A jump back across the date line would make it far wider.
  EXPECT_LT(scene.land[0].boundingRect().width(), std::fabs(opposite.x() - corner.x()) + 1);
  EXPECT_THAT(scene.notice, HasSubstr("World Data Bank II"));

  const RouteChartScene bare = LayOutRouteChart(route, {760, 520}, nullptr);
  EXPECT_TRUE(bare.land.empty());
  EXPECT_FALSE(bare.meridians.empty());
  EXPECT_THAT(bare.notice, HasSubstr("marble-qt-data"));
}

// Checks the real data where it is installed and is skipped elsewhere. The counts are lower
// bounds, not exact sizes.
TEST(InstalledCoastlines, WorldDataBankFromTheDebianPackage) {
  const std::shared_ptr<const Coastlines> world = LoadCoastlines().coastlines;
  if (world == nullptr) GTEST_SKIP() << "marble-qt-data is not installed";
  EXPECT_GT(world->lines().size(), 300u);
  EXPECT_GT(world->pointCount(), 100000u);
  int aroundThePole = 0;
  for (const Coastline& line : world->lines()) {
    ASSERT_GE(line.points.size(), 2u);
    EXPECT_GE(line.south, -90);
    EXPECT_LE(line.north, 90);
    // A line around the pole spans a full 360 degrees, so the limit leaves one degree to spare.
    EXPECT_LT(line.east - line.west, 361);
    if (line.circledPole != 0) {
      ++aroundThePole;
      EXPECT_EQ(line.circledPole, -1);  // Antarctica
      EXPECT_LT(line.north, -60);
    }
  }
  // Exactly one line may close around a pole; a second would mean that some other coast had gained
  // a full turn while its longitudes were continued.
  EXPECT_EQ(aroundThePole, 1);
}

}  // namespace
}  // namespace velunor::charts
