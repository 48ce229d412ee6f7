// The pictures take their values and lines from the same reading and solving as the reports:
// each is held against the report run on the same field texts.
#include "charts/picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSvgRenderer>
#include <variant>

#include "calc/loxodrome.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "charts/month_calendar.h"
#include "charts/paint_picture.h"
#include "charts/route_chart.h"
#include "charts/sun_day.h"
#include "picture_fields.h"

namespace velunor::charts {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

// Fills only the array the run will read: masked for kDms, plain for kDecimal, leaving the other
// four texts empty. The month takes its texts from plain whatever the notation, so a kMonth case
// must pass kDecimal here; with kDms its year, month and day would reach the run as empty strings.
PictureFields Fields(PictureKind kind, AngleNotation inputKind, std::array<std::string, 4> texts) {
  PictureFields fields;
  fields.kind = kind;
  fields.inputKind = inputKind;
  (inputKind == AngleNotation::kDms ? fields.masked : fields.plain) = texts;
  return fields;
}

// Runs the calculation directly, without PictureOf, to get the lines a picture is held against.
// The choice of array and the order of texts repeat those in SolvePicture, so the two must change
// together, or the tests would compare runs on different inputs.
std::vector<std::string> ReportLines(const PictureFields& fields) {
  const auto& t = fields.inputKind == AngleNotation::kDms ? fields.masked : fields.plain;
  if (fields.kind == PictureKind::kRouteChart) {
    return RunLoxodrome({fields.inputKind, {t[0], t[1], t[2], t[3]}}).lines;
  }
  if (fields.kind == PictureKind::kSunDay) {
    return RunTwilight({fields.inputKind, {t[0], t[1], t[2]}}).lines;
  }
  // Year, month, day: {"2000", "", "1", "13"} asks for day 1 of month 13, and the text at index 1
  // is not read.
  return RunWeekday({fields.plain[0], fields.plain[3], fields.plain[2]}).lines;
}

TEST(SolvePicture, RouteChartCarriesTheReportsLinesAndTheBoundedPositions) {
  // The first two cases are the same leg in both notations; the third starts outside the usual
  // ranges, at latitude 95 and longitude 190, to exercise the bounds checked below.
  const PictureFields cases[] = {
      Fields(PictureKind::kRouteChart, AngleNotation::kDecimal, {"50", "14", "40", "-74"}),
      Fields(PictureKind::kRouteChart, AngleNotation::kDms,
             {" +050* 00' 00\"", " +014* 00' 00\"", " +040* 00' 00\"", " -074* 00' 00\""}),
      Fields(PictureKind::kRouteChart, AngleNotation::kDecimal, {"95", "190", "-10", "20"}),
  };
  for (const PictureFields& fields : cases) {
    const PictureOutcome outcome = SolvePicture(fields);
    ASSERT_TRUE(std::holds_alternative<Picture>(outcome));
    const auto& route = std::get<RoutePicture>(std::get<Picture>(outcome));
    const std::vector<std::string> lines = ReportLines(fields);
    // With fewer than four lines, lines.end() - 4 would point before the start of the vector, so
    // the test must stop here.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_THAT(route.lines, ElementsAreArray(lines.end() - 4, lines.end()));
    // Mercator's height grows without limit towards 90 degrees, so a latitude of 95 must come back
    // short of the pole, at no more than 89.999 in magnitude.
    EXPECT_LE(std::fabs(route.first.latitude.Value()), 89.999L);
    EXPECT_LE(std::fabs(route.first.longitude.Value()), 180.0L);
  }
}

TEST(SolvePicture, SunDayCarriesTheReportsHeaderAndRows) {
  const PictureFields cases[] = {
      Fields(PictureKind::kSunDay, AngleNotation::kDecimal, {"50", "20", "-0.85", ""}),
      Fields(PictureKind::kSunDay, AngleNotation::kDecimal, {"80", "-20", "-0.85", ""}),
      Fields(PictureKind::kSunDay, AngleNotation::kDms,
             {" +050* 00' 00\"", " +020* 30' 00\"", " -000* 51' 00\"", ""}),
  };
  for (const PictureFields& fields : cases) {
    const PictureOutcome outcome = SolvePicture(fields);
    ASSERT_TRUE(std::holds_alternative<Picture>(outcome));
    const auto& day = std::get<SunDayPicture>(std::get<Picture>(outcome));
    // The report opens with an empty line that the picture does not carry. Putting it back in
    // front of the header allows whole vectors to be compared, so a missing, extra or reordered
    // row fails too.
    std::vector<std::string> drawn{"", day.header};
    drawn.insert(drawn.end(), day.lines.begin(), day.lines.end());
    EXPECT_EQ(drawn, ReportLines(fields));
  }
}

TEST(SolvePicture, MonthCarriesTheReportsLine) {
  const PictureFields fields =
      Fields(PictureKind::kMonth, AngleNotation::kDecimal, {"2000", "", "1", "1"});
  const PictureOutcome outcome = SolvePicture(fields);
  ASSERT_TRUE(std::holds_alternative<Picture>(outcome));
  EXPECT_EQ(std::get<MonthPicture>(std::get<Picture>(outcome)).line, ReportLines(fields).back());
}

// Where the report leaves its lines as they were, the picture stays too; where it fails,
// there is nothing to draw.
TEST(SolvePicture, NoNewPictureWhereTheReportKeepsItsLinesAndNoneWhereItFails) {
  // A true `failed` expects NoPicture with its reason, as for 1e5000, which overflows. False
  // expects NoNewPicture: text that is no number, month 13, the year 1583, or a year with a
  // trailing space.
  const struct {
    PictureFields fields;
    bool failed;
  } cases[] = {
      {Fields(PictureKind::kRouteChart, AngleNotation::kDecimal, {"50", "abc", "40", "-74"}),
       false},
      {Fields(PictureKind::kSunDay, AngleNotation::kDecimal, {"50", "20", "1e5000", ""}), true},
      {Fields(PictureKind::kRouteChart, AngleNotation::kDecimal, {"1e5000", "0", "0", "0"}), true},
      {Fields(PictureKind::kMonth, AngleNotation::kDecimal, {"1583", "", "1", "1"}), false},
      {Fields(PictureKind::kMonth, AngleNotation::kDecimal, {"2000", "", "1", "13"}), false},
      {Fields(PictureKind::kMonth, AngleNotation::kDecimal, {"2000 ", "", "1", "1"}), false},
  };
  for (const auto& c : cases) {
    const PictureOutcome outcome = SolvePicture(c.fields);
    if (c.failed) {
      ASSERT_TRUE(std::holds_alternative<NoPicture>(outcome)) << c.fields.plain[0];
      EXPECT_EQ(std::get<NoPicture>(outcome).reason, "Floating point overflow");
    } else {
      EXPECT_TRUE(std::holds_alternative<NoNewPicture>(outcome)) << c.fields.plain[0];
    }
  }
}

TEST(PictureSvg, EachPictureIsAnSvgDocumentOfItsSize) {
  const PictureFields cases[] = {
      Fields(PictureKind::kRouteChart, AngleNotation::kDecimal, {"50", "14", "40", "-74"}),
      Fields(PictureKind::kSunDay, AngleNotation::kDecimal, {"50", "20", "-0.85", ""}),
      Fields(PictureKind::kMonth, AngleNotation::kDecimal, {"2000", "", "1", "1"}),
  };
  for (const PictureFields& fields : cases) {
    // std::get throws on any other alternative, so a case without a picture fails the test here.
    const Picture picture = std::get<Picture>(SolvePicture(fields));
    const QSize size = DefaultPictureSize(picture);
    const QByteArray svg = PictureSvg(picture, size, nullptr);
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // The view box must start at the origin and match the requested size exactly, not merely keep
    // its proportions.
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), size));
  }
  // Without coastlines the chart says why in its corner.
  const Picture route = std::get<Picture>(SolvePicture(cases[0]));
  EXPECT_THAT(PictureSvg(route, {760, 520}, nullptr).toStdString(), HasSubstr("marble-qt-data"));
}

// A window made as small as it goes still gets a picture with room to draw in.
TEST(PictureLayout, TinySizesAreLaidOutAtTheSmallestPicture) {
  const Picture route = std::get<Picture>(SolvePicture(
      Fields(PictureKind::kRouteChart, AngleNotation::kDecimal, {"50", "14", "40", "-74"})));
  const Picture day = std::get<Picture>(SolvePicture(
      Fields(PictureKind::kSunDay, AngleNotation::kDecimal, {"50", "20", "-0.85", ""})));
  const Picture month = std::get<Picture>(
      SolvePicture(Fields(PictureKind::kMonth, AngleNotation::kDecimal, {"2000", "", "1", "1"})));
  const QSizeF smallest(kSmallestPictureWidth, kSmallestPictureHeight);
  // An empty size, one with a negative width and one of a single pixel must all end at the same
  // minimum, so width and height are each raised.
  for (const QSizeF size : {QSizeF(0, 0), QSizeF(-5, 40), QSizeF(1, 1)}) {
    const RouteChartScene chart = LayOutRouteChart(std::get<RoutePicture>(route), size, nullptr);
    EXPECT_EQ(chart.picture.size(), smallest);
    // A QRectF is valid only when its width and height are both above zero, so this fails if the
    // margins use up the whole picture.
    EXPECT_TRUE(chart.frame.area().isValid());
    EXPECT_TRUE(chart.frame.area().contains(chart.first));
    const SunDayScene sun = LayOutSunDay(std::get<SunDayPicture>(day), size);
    EXPECT_TRUE(sun.plot.isValid());
    const MonthScene calendar = LayOutMonth(std::get<MonthPicture>(month), size);
    EXPECT_TRUE(calendar.days.front().rect.isValid());
    // Pointers keep the loop from copying the pictures, which a braced list of Picture values
    // would do.
    for (const Picture* picture : {&route, &day, &month}) {
      EXPECT_FALSE(RenderPicture(*picture, QSize(1, 1), nullptr).isNull());
    }
  }
}

}  // namespace
}  // namespace velunor::charts
