// The pictures of the Sun on a date: where the day and the year put the values they are given,
// on small hand-made days, and that both draw, to raster and to SVG.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSvgRenderer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "charts/paint_picture.h"
#include "charts/picture.h"
#include "charts/sun_clock_day.h"
#include "charts/sun_date_panels.h"
#include "charts/sun_date_values.h"
#include "charts/sun_year.h"

namespace velunor::charts {
namespace {

// A day of `length` hours whose clock reads `clockHours` at the whole hours after its start.
SunDatePicture DayOf(double length, std::vector<int> clockHours) {
  SunDatePicture picture;
  picture.title = "1. 1. 2000";
  picture.zone = "Europe/Prague";
  picture.day.length = length;
  for (std::size_t i = 0; i < clockHours.size(); ++i) {
    picture.day.hours.push_back({static_cast<double>(i), clockHours[i]});
  }
  for (double t = 0; t <= length; t += 0.25) {
    picture.day.sampleHours.push_back(t);
    picture.day.sampleAltitudes.push_back(30 - std::abs(t - length / 2) * 5);
  }
  return picture;
}

std::vector<int> Hours(int from, int count) {
  std::vector<int> hours;
  for (int i = 0; i < count; ++i) hours.push_back((from + i) % 24);
  return hours;
}

struct DayLength {
  const char* name;
  double length;
  std::vector<int> clock;
  std::vector<std::string> changedAt;  // labels of the hours that follow a change of the clock
};

class SunClockDayLengths : public testing::TestWithParam<DayLength> {};

// On a daylight-saving day the plot spans the 23 or 25 hours the day lasts: an event in its
// last hour still lies inside, each event stands at its time and level, and the hour after the
// change is labelled and marked.
TEST_P(SunClockDayLengths, EventsStandAtTheirTimeAcrossTheWholeDay) {
  const DayLength& day = GetParam();
  SunDatePicture picture = DayOf(day.length, day.clock);
  picture.day.events = {{SunEventKind::kCivil, 0.5, -6, "00:30"},
                        {SunEventKind::kNoon, day.length / 2, 30, "12:00"},
                        {SunEventKind::kSunriseSunset, day.length - 0.5, -50.0 / 60, "23:30"}};
  const SunClockDayScene scene = LayOutSunClockDay(picture, QRectF(0, 0, 760, 420));

  ASSERT_EQ(scene.marks.size(), 3u);
  for (std::size_t i = 0; i < scene.marks.size(); ++i) {
    const SunDayEvent& event = picture.day.events[i];
    EXPECT_NEAR(scene.marks[i].at.x(),
                scene.plot.left() + event.hours / day.length * scene.plot.width(), 1e-9);
    EXPECT_DOUBLE_EQ(scene.marks[i].at.y(), scene.yOfAltitude(event.altitude));
    EXPECT_TRUE(scene.plot.contains(scene.marks[i].at)) << event.clock;
    EXPECT_EQ(scene.marks[i].label, event.clock);
  }
  EXPECT_DOUBLE_EQ(scene.curve.back().x(), scene.plot.right());

  std::vector<std::string> changed;
  for (const double x : scene.clockChanges) {
    for (const AxisTick& tick : scene.hourTicks) {
      if (tick.position == x) changed.push_back(tick.label);
    }
  }
  EXPECT_EQ(changed, day.changedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Days, SunClockDayLengths,
    testing::Values(DayLength{"Ordinary", 24, Hours(0, 24), {}},
                    DayLength{"SpringForward",
                              23,
                              {0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                               13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
                              {"03"}},
                    DayLength{"FallBack",
                              25,
                              {0,  1,  2,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                               12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
                              {"02"}}),
    [](const testing::TestParamInfo<DayLength>& info) { return info.param.name; });

// A level the Sun never reaches, one it never leaves, one it crosses twice in the clock's day
// (rising late in the evening, setting after midnight) and an ordinary one.
TEST(SunYearScene, StretchesBecomeColumnsOfTheirDayAtTheirClockHours) {
  SunDatePicture picture;
  picture.year.year = 2001;
  picture.year.days.resize(365);
  picture.year.dateIndex = 100;
  SunYearDay& day = picture.year.days[100];
  day.above[0] = {{6.5, 18.25}};
  day.above[1] = {{0, 1.5}, {22, 24}};
  day.above[2] = {{0, 24}};
  const SunYearScene scene = LayOutSunYear(picture, QRectF(0, 0, 760, 420));

  const double left = scene.xOfDay(100);
  const double right = scene.xOfDay(101);
  EXPECT_NEAR(right - left, scene.plot.width() / 365, 1e-9);
  ASSERT_EQ(scene.stripes[0].size(), 1u);
  EXPECT_EQ(scene.stripes[0][0],
            QRectF(QPointF(left, scene.yOfClock(18.25)), QPointF(right, scene.yOfClock(6.5))));
  ASSERT_EQ(scene.stripes[1].size(), 2u);
  EXPECT_NEAR(scene.stripes[1][0].bottom(), scene.plot.bottom(), 1e-9);
  EXPECT_NEAR(scene.stripes[1][1].top(), scene.plot.top(), 1e-9);
  ASSERT_EQ(scene.stripes[2].size(), 1u);
  EXPECT_NEAR(scene.stripes[2][0].height(), scene.plot.height(), 1e-9);
  EXPECT_TRUE(scene.stripes[3].empty());
  EXPECT_DOUBLE_EQ(scene.dateLine.x1(), (left + right) / 2);
  // The first of March of a common year is its 60th day.
  EXPECT_DOUBLE_EQ(scene.monthTicks[2].position, scene.xOfDay(59));
}

// However narrow, the legend stays inside the year's frame and its swatches never overlap.
TEST(SunYearScene, TheLegendFitsTheFrame) {
  SunDatePicture picture;
  picture.year.year = 2000;
  picture.year.days.resize(366);
  for (const double width : {200.0, 380.0, 560.0, 1200.0}) {
    const QRectF frame(0, 300, width, 300);
    const SunYearScene scene = LayOutSunYear(picture, frame);
    for (std::size_t band = 0; band < kSunBandCount; ++band) {
      const QRectF& swatch = scene.legendSwatches[band];
      EXPECT_TRUE(frame.contains(swatch)) << width << " band " << band;
      EXPECT_GT(swatch.top(), scene.plot.bottom()) << width;
      for (std::size_t other = 0; other < band; ++other) {
        EXPECT_FALSE(swatch.intersects(scene.legendSwatches[other])) << width << " " << band;
      }
    }
  }
}

TEST(SunDatePanels, SideBySideWhenWideOneAboveTheOtherWhenTall) {
  const SunDatePanels wide = LayOutSunDatePanels({1600, 600});
  EXPECT_EQ(wide.day, QRectF(0, 0, 800, 600));
  EXPECT_EQ(wide.year, QRectF(800, 0, 800, 600));
  const SunDatePanels tall = LayOutSunDatePanels({980, 820});
  EXPECT_EQ(tall.day, QRectF(0, 0, 980, 410));
  EXPECT_EQ(tall.year, QRectF(0, 410, 980, 410));
}

// Both panels draw, on an image and into SVG (the picture window's save and copy).
TEST(SunDatePicture, DrawsToAnImageAndToSvg) {
  SunDatePicture shown = DayOf(24, Hours(0, 24));
  shown.year.year = 2026;
  shown.year.days.resize(365);
  for (SunYearDay& day : shown.year.days) day.above[0] = {{7, 17}};
  const Picture picture = shown;
  const QSize size = DefaultPictureSize(picture);

  const QImage image = RenderPicture(picture, size, nullptr);
  const SunYearScene year = LayOutSunYear(shown, LayOutSunDatePanels(size).year);
  // Between grid lines: mid-February, at 10:30 (day) and at 01:30 (night).
  const double x = year.xOfDay(45.5);
  EXPECT_EQ(QColor(image.pixel(QPointF(x, year.yOfClock(10.5)).toPoint())), SunBandColour(0));
  EXPECT_EQ(QColor(image.pixel(QPointF(x, year.yOfClock(1.5)).toPoint())),
            SunBandColour(kSunBandCount - 1));

  const QByteArray svg = PictureSvg(picture, size, nullptr);
  EXPECT_TRUE(QSvgRenderer(svg).isValid());
  EXPECT_TRUE(svg.contains("Slunce v daný den"));
}

// ---- Made from calc's solution of real dates --------------------------------------------

struct Place {
  const char* name;
  const char* zone;
  int year, month, day;
  double latitude, longitude;
};

// The pictures of the report's run on the place, as the window and velunor-calc make them.
SunDatePicture Solved(const Place& place) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", place.year, place.month, place.day);
  const std::string latitude = std::to_string(place.latitude);
  const std::string longitude = std::to_string(place.longitude);
  const PictureOutcome outcome = PictureOf(
      RunSunYear({AngleNotation::kDecimal, date, {latitude, longitude, "-0.85"}, place.zone}));
  const auto* picture = std::get_if<Picture>(&outcome);
  if (picture == nullptr || !std::holds_alternative<SunDatePicture>(*picture)) {
    ADD_FAILURE() << place.name << " gives no picture";
    return {};
  }
  return std::get<SunDatePicture>(*picture);
}

// The curve's height at `x`, between the samples either side.
double CurveYAt(const QPolygonF& curve, double x) {
  for (qsizetype i = 1; i < curve.size(); ++i) {
    if (curve[i].x() >= x) {
      const double share = (x - curve[i - 1].x()) / (curve[i].x() - curve[i - 1].x());
      return curve[i - 1].y() + share * (curve[i].y() - curve[i - 1].y());
    }
  }
  return curve.back().y();
}

class SolvedDays : public testing::TestWithParam<Place> {};

// Every event calc found lies on the altitude curve calc sampled, within a pixel (refraction
// aside: the events are of the centre's geometric altitude, as the curve), at the clock time
// its label gives; the day spans the date's own length.
TEST_P(SolvedDays, EachEventLiesOnTheCurveAtItsClockTime) {
  const SunDatePicture picture = Solved(GetParam());
  const SunClockDayScene scene = LayOutSunClockDay(picture, QRectF(0, 0, 960, 520));
  ASSERT_FALSE(scene.marks.empty());
  for (std::size_t i = 0; i < scene.marks.size(); ++i) {
    const SunEventMark& mark = scene.marks[i];
    EXPECT_NEAR(CurveYAt(scene.curve, mark.at.x()), mark.at.y(), 1.0) << mark.label;
    // The label is the clock's reading at the mark: the last clock hour before it, plus the
    // minutes since.
    const double hours = picture.day.events[i].hours;
    const SunClockHour* before = nullptr;
    for (const SunClockHour& hour : picture.day.hours) {
      if (hour.hours <= hours) before = &hour;
    }
    ASSERT_NE(before, nullptr);
    const double minutes = before->clockHour * 60 + (hours - before->hours) * 60;
    const int labelled = std::stoi(mark.label.substr(0, 2)) * 60 + std::stoi(mark.label.substr(3));
    EXPECT_NEAR(labelled, minutes, 0.51) << mark.label;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SolvedDays,
    testing::Values(Place{"Prague", "Europe/Prague", 2026, 12, 15, 50.0875, 14.4214},
                    Place{"PragueSpringForward", "Europe/Prague", 2026, 3, 29, 50.0875, 14.4214},
                    Place{"PragueFallBack", "Europe/Prague", 2026, 10, 25, 50.0875, 14.4214},
                    Place{"KolkataHalfHour", "Asia/Kolkata", 2026, 6, 21, 22.57, 88.36},
                    Place{"Chatham", "Pacific/Chatham", 2026, 4, 5, -43.95, -176.55},
                    Place{"TromsoMidnightSun", "Europe/Oslo", 2026, 6, 21, 69.65, 18.96},
                    Place{"TromsoPolarNight", "Europe/Oslo", 2026, 12, 21, 69.65, 18.96}),
    [](const testing::TestParamInfo<Place>& info) { return info.param.name; });

// The largest change of sunrise's clock time from one day to the next, in hours, and how many
// days change by more than half an hour.
std::pair<double, int> SunriseSteps(const SunYearScene& scene) {
  double largest = 0;
  int steps = 0;
  const std::vector<QRectF>& day = scene.stripes[0];
  for (std::size_t i = 1; i < day.size(); ++i) {
    const double change =
        std::fabs(day[i].bottom() - day[i - 1].bottom()) / scene.plot.height() * 24;
    largest = std::max(largest, change);
    if (change > 0.5) ++steps;
  }
  return {largest, steps};
}

// In Prague the clock goes forward in March and back in October: sunrise steps by an hour
// twice. In UTC it never moves by more than a couple of minutes a day.
TEST(SolvedYear, DaylightSavingStepsShowOnlyWhereTheClockChanges) {
  const SunYearScene prague =
      LayOutSunYear(Solved({"", "Europe/Prague", 2026, 6, 1, 50.0875, 14.4214}), {0, 0, 960, 520});
  ASSERT_EQ(prague.stripes[0].size(), 365u);
  const auto [pragueLargest, pragueSteps] = SunriseSteps(prague);
  EXPECT_EQ(pragueSteps, 2);
  EXPECT_NEAR(pragueLargest, 1.0, 0.05);

  const SunYearScene utc =
      LayOutSunYear(Solved({"", "UTC", 2026, 6, 1, 50.0875, 14.4214}), {0, 0, 960, 520});
  const auto [utcLargest, utcSteps] = SunriseSteps(utc);
  EXPECT_EQ(utcSteps, 0);
  EXPECT_LT(utcLargest, 0.05);
}

// Beyond the polar circle the day band is the whole clock in midsummer and missing in
// midwinter, and the year keeps one column per date.
TEST(SolvedYear, PolarDayAndNightFillOrEmptyTheirColumns) {
  const SunDatePicture picture = Solved({"", "Europe/Oslo", 2026, 6, 21, 69.65, 18.96});
  ASSERT_EQ(picture.year.days.size(), 365u);
  const SunYearDay& midsummer = picture.year.days[picture.year.dateIndex];
  ASSERT_EQ(midsummer.above[0].size(), 1u);
  EXPECT_EQ(midsummer.above[0][0].from, 0);
  EXPECT_EQ(midsummer.above[0][0].to, 24);
  EXPECT_TRUE(picture.year.days[354].above[0].empty());  // 21 December
}

// The axis titles fit their axis: at the smallest picture the clock's axis drops the zone's
// name where it would run past the plot, and at a usual size names it.
TEST(SunClockDayTitles, AxisTitlesFitTheirAxisAtEverySize) {
  SunDatePicture picture = DayOf(24, Hours(0, 24));
  picture.zone = "America/Argentina/Buenos_Aires";
  const SunClockDayScene small = LayOutSunClockDay(picture, QRectF(0, 0, 200, 150));
  const QFont axisFont = [&small] {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(std::lround(0.9 * small.fontPixels)));
    return font;
  }();
  const QFontMetricsF metrics(axisFont);
  EXPECT_EQ(small.hourAxisTitle, "místní čas");
  EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(small.hourAxisTitle)),
            small.plot.width());
  EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(small.altitudeAxisTitle)),
            small.plot.height());
  EXPECT_FALSE(small.altitudeAxisTitle.empty());

  const SunClockDayScene usual = LayOutSunClockDay(picture, QRectF(0, 0, 760, 420));
  EXPECT_EQ(usual.hourAxisTitle, "místní čas (America/Argentina/Buenos_Aires)");
  EXPECT_EQ(usual.altitudeAxisTitle, "výška Slunce");

  const SunYearScene year = LayOutSunYear(picture, QRectF(0, 0, 200, 150));
  QFont yearFont(QStringLiteral("DejaVu Sans"));
  yearFont.setPixelSize(static_cast<int>(std::lround(0.9 * year.fontPixels)));
  EXPECT_LE(QFontMetricsF(yearFont).horizontalAdvance(QString::fromStdString(year.hourAxisTitle)),
            year.plot.height());
}

}  // namespace
}  // namespace velunor::charts
