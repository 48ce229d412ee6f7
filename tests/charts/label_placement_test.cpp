// The pictures' labels never collide: over the picture tables and a few hundred random inputs,
// no two labels placed on a picture overlap, and none covers the drawn curve or routes, a mark,
// or the route chart's legend; the clock time of every event stands by its mark. The checks
// read the rectangles the layouts hand to the painting, and measure them against the drawn
// lines by sampling those lines finely, not with the placement's own geometry.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "calc/sun_year_run.h"
#include "charts/label_placement.h"
#include "charts/picture.h"
#include "charts/route_chart.h"
#include "charts/sun_clock_day.h"
#include "charts/sun_day.h"
#include "picture_fields.h"

namespace velunor::charts {
namespace {

// The picture window's size when it opens beside a calculation window in the main window at
// its first size, and the sizes the pictures are drawn at when nothing else decides.
const QSizeF kSizes[] = {{309, 280}, {480, 360}, {760, 520}, {980, 410}};

double DistanceToRect(QPointF point, QRectF rect) {
  const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
  const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
  return std::hypot(dx, dy);
}

// The least distance from `rect` to the drawn line through `points`, sampled every tenth of a
// pixel along each piece.
double DistanceToLine(const QPolygonF& points, QRectF rect) {
  double least = DistanceToRect(points.isEmpty() ? QPointF() : points.front(), rect);
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QLineF piece(points[i - 1], points[i]);
    const int steps = std::max(1, static_cast<int>(std::ceil(piece.length() * 10)));
    for (int k = 0; k <= steps; ++k) {
      least = std::min(least, DistanceToRect(piece.pointAt(static_cast<double>(k) / steps), rect));
    }
  }
  return least;
}

std::string Describe(const PlacedLabel& label) {
  char text[160];
  std::snprintf(text, sizeof text, "\"%s\" at %.1f,%.1f %.1fx%.1f", label.text.c_str(),
                label.rect.x(), label.rect.y(), label.rect.width(), label.rect.height());
  return text;
}

// No two of `labels` overlap; none comes nearer to a line than its stroke's half, nor to a mark
// than its radius; each lies within `bounds`.
void ExpectApart(const std::vector<PlacedLabel>& labels, QRectF bounds,
                 const std::vector<const QPolygonF*>& lines, double halfWidth,
                 const std::vector<QPointF>& marks, double markRadius, const std::string& what) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const PlacedLabel& label = labels[i];
    EXPECT_TRUE(bounds.contains(label.rect)) << what << ": " << Describe(label);
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(label.rect.intersects(labels[j].rect))
          << what << ": " << Describe(label) << " over " << Describe(labels[j]);
    }
    for (const QPolygonF* line : lines) {
      EXPECT_GE(DistanceToLine(*line, label.rect), halfWidth) << what << ": " << Describe(label);
    }
    for (const QPointF& mark : marks) {
      EXPECT_GE(DistanceToRect(mark, label.rect), markRadius) << what << ": " << Describe(label);
    }
  }
}

// ---- The route chart ----------------------------------------------------------------------

RoutePicture Route(const std::array<std::string, 4>& texts) {
  PictureFields fields;
  fields.kind = PictureKind::kRouteChart;
  fields.plain = texts;
  return std::get<RoutePicture>(std::get<Picture>(SolvePicture(fields)));
}

void ExpectRouteLabelsApart(const std::array<std::string, 4>& leg, QSizeF size) {
  const RouteChartScene scene = LayOutRouteChart(Route(leg), size, nullptr);
  const std::string what = leg[0] + " " + leg[1] + " " + leg[2] + " " + leg[3] + " at " +
                           std::to_string(static_cast<int>(size.width())) + "x" +
                           std::to_string(static_cast<int>(size.height()));
  const QRectF area = scene.frame.area();
  ExpectApart(scene.labels, area, {&scene.orthodrome, &scene.loxodrome}, scene.routeHalfWidth,
              {scene.first, scene.second}, scene.markRadius, what);
  // The legend is whole within the picture, over no label, and where it stands on the chart it
  // leaves both routes and the marks whole.
  EXPECT_TRUE(scene.picture.contains(scene.legendBox)) << what;
  EXPECT_GE(std::lround(scene.legendFontPixels), std::lround(kLeastTextPixels)) << what;
  for (const PlacedLabel& label : scene.labels) {
    EXPECT_FALSE(label.rect.intersects(scene.legendBox)) << what << ": " << Describe(label);
  }
  if (scene.legendBox.intersects(area)) {
    EXPECT_TRUE(area.contains(scene.legendBox)) << what;
    EXPECT_GE(DistanceToLine(scene.orthodrome, scene.legendBox), scene.routeHalfWidth) << what;
    EXPECT_GE(DistanceToLine(scene.loxodrome, scene.legendBox), scene.routeHalfWidth) << what;
    for (const QPointF& mark : {scene.first, scene.second}) {
      EXPECT_GE(DistanceToRect(mark, scene.legendBox), scene.markRadius) << what;
    }
  }
  // Both marks are named, where they lie on the chart (a pole lies beyond a Mercator chart)
  // and the chart is wide enough for a name beside a route (a chart narrowed to the world's
  // width, from pole to pole, may not be).
  if (area.width() >= 6 * scene.fontPixels) {
    const QRectF inner =
        area.adjusted(scene.markRadius, scene.markRadius, -scene.markRadius, -scene.markRadius);
    EXPECT_EQ(std::count_if(scene.labels.begin(), scene.labels.end(),
                            [](const PlacedLabel& label) { return label.role == kMarkName; }),
              (inner.contains(scene.first) ? 1 : 0) + (inner.contains(scene.second) ? 1 : 0))
        << what;
  }
}

TEST(RouteChartLabels, NeverCollideOnTheTableOfLegs) {
  const std::array<std::string, 4> legs[] = {
      {"50.08", "14.42", "40.71", "-74.01"},  // Prague to New York, the README's picture
      {"50", "14", "40", "-74"},
      {"40", "-74", "50", "14"},
      {"35.7", "139.7", "37.8", "-122.4"},
      {"-33.9", "151.2", "-33.4", "-70.7"},
      {"60", "0", "60", "10"},
      {"10", "20", "50", "20"},
      {"95", "0", "10", "20"},
      {"10", "190", "20", "-150"},
      {"50", "14", "50", "14"},
      {"90", "0", "-90", "0"},
      {"0", "0", "0", "180"},
  };
  for (const auto& leg : legs) {
    for (const QSizeF size : kSizes) ExpectRouteLabelsApart(leg, size);
  }
}

TEST(RouteChartLabels, NeverCollideOnRandomLegs) {
  std::mt19937_64 random(20270101);
  std::uniform_real_distribution<double> latitude(-89, 89);
  std::uniform_real_distribution<double> longitude(-180, 180);
  std::uniform_real_distribution<double> near(-3, 3);
  const auto text = [](double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    return std::string(buffer);
  };
  for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
    const double lat1 = latitude(random);
    const double lon1 = longitude(random);
    // One leg in three is short, as many a navigator's is.
    const bool shortLeg = trial % 3 == 0;
    const double lat2 = shortLeg ? std::clamp(lat1 + near(random), -89.0, 89.0) : latitude(random);
    const double lon2 = shortLeg ? lon1 + near(random) : longitude(random);
    ExpectRouteLabelsApart({text(lat1), text(lon1), text(lat2), text(lon2)},
                           kSizes[static_cast<std::size_t>(trial) % std::size(kSizes)]);
  }
}

// ---- The Sun's day by hour angle ----------------------------------------------------------

void ExpectSunDayLabelsApart(const std::array<std::string, 3>& fields, QSizeF size) {
  PictureFields typed;
  typed.kind = PictureKind::kSunDay;
  typed.plain = {fields[0], fields[1], fields[2], ""};
  const PictureOutcome outcome = SolvePicture(typed);
  const auto* picture = std::get_if<Picture>(&outcome);
  const std::string what = fields[0] + " " + fields[1] + " " + fields[2] + " at " +
                           std::to_string(static_cast<int>(size.width())) + "x" +
                           std::to_string(static_cast<int>(size.height()));
  ASSERT_NE(picture, nullptr) << what;
  const SunDayScene scene = LayOutSunDay(std::get<SunDayPicture>(*picture), size);
  std::vector<QPointF> marks;
  for (const HourAngleMark& mark : scene.marks) marks.push_back(mark.at);
  ExpectApart(scene.labels, scene.plot, {&scene.curve}, scene.curveHalfWidth, marks,
              scene.markRadius, what);
}

TEST(SunDayLabels, NeverCollideOnTheTableOfDays) {
  const std::array<std::string, 3> days[] = {
      {"50", "20", "-0.85"}, {"60", "20", "-0.85"},  {"80", "20", "-0.85"}, {"80", "-20", "-0.85"},
      {"0", "0", "90"},      {"45", "23.5", "80"},   {"-60", "20", "150"},  {"90", "10", "-0.85"},
      {"-35", "23", "-6"},   {"50", "-20", "-0.85"}, {"50", "0", "-3"},     {"65", "-23", "-12"},
  };
  for (const auto& day : days) {
    for (const QSizeF size : kSizes) ExpectSunDayLabelsApart(day, size);
  }
}

TEST(SunDayLabels, NeverCollideOnRandomDays) {
  std::mt19937_64 random(20270102);
  std::uniform_real_distribution<double> latitude(-90, 90);
  std::uniform_real_distribution<double> declination(-23.44, 23.44);
  std::uniform_real_distribution<double> altitude(-20, 20);
  for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
    char lat[16], decl[16], h[16];
    std::snprintf(lat, sizeof lat, "%.2f", latitude(random));
    std::snprintf(decl, sizeof decl, "%.2f", declination(random));
    std::snprintf(h, sizeof h, "%.2f", altitude(random));
    ExpectSunDayLabelsApart({lat, decl, h},
                            kSizes[static_cast<std::size_t>(trial) % std::size(kSizes)]);
  }
}

// ---- The Sun on a date, in clock time -----------------------------------------------------

struct Place {
  std::string date;
  double latitude, longitude;
  std::string zone;
  std::string h = "-0.85";
};

SunDatePicture Solved(const Place& place) {
  char lat[32], lon[32];
  std::snprintf(lat, sizeof lat, "%.4f", place.latitude);
  std::snprintf(lon, sizeof lon, "%.4f", place.longitude);
  const PictureOutcome outcome =
      PictureOf(RunSunYear({AngleNotation::kDecimal, place.date, {lat, lon, place.h}, place.zone}));
  const auto* picture = std::get_if<Picture>(&outcome);
  if (picture == nullptr || !std::holds_alternative<SunDatePicture>(*picture)) return {};
  return std::get<SunDatePicture>(*picture);
}

void ExpectClockDayLabelsApart(const Place& place, QSizeF size) {
  const std::string what = place.date + " " + std::to_string(place.latitude) + " " +
                           std::to_string(place.longitude) + " " + place.zone + " h " + place.h +
                           " at " + std::to_string(static_cast<int>(size.width())) + "x" +
                           std::to_string(static_cast<int>(size.height()));
  const SunDatePicture picture = Solved(place);
  ASSERT_FALSE(picture.day.sampleHours.empty()) << what << " gives no picture";
  const SunClockDayScene scene = LayOutSunClockDay(picture, QRectF(QPointF(0, 0), size));
  std::vector<QPointF> marks;
  for (const SunEventMark& mark : scene.marks) marks.push_back(mark.at);
  ExpectApart(scene.labels, scene.plot, {&scene.curve}, scene.curveHalfWidth, marks,
              scene.markRadius, what);
  // Every event has its clock time, next to its mark or led back to it.
  for (std::size_t i = 0; i < scene.marks.size(); ++i) {
    const auto label = std::find_if(scene.labels.begin(), scene.labels.end(), [i](const auto& l) {
      return l.role == kEventTimeRole + static_cast<int>(i);
    });
    ASSERT_NE(label, scene.labels.end()) << what << ": no label for " << scene.marks[i].label;
    EXPECT_EQ(label->text, scene.marks[i].label) << what;
    const double reach = DistanceToRect(scene.marks[i].at, label->rect);
    EXPECT_TRUE(label->leaderFrom.has_value() || reach <= 2 * scene.markRadius + 2)
        << what << ": " << Describe(*label);
  }
}

TEST(SunClockDayLabels, PragueInJanuaryKeepsTheMorningsTimesApart) {
  // Twilights and sunrise minutes apart: 06:42, 07:23 and 08:01 stand side by side.
  const Place prague{"2027-01-10", 50.0833, 14.4333, "Europe/Prague"};
  for (const QSizeF size : kSizes) ExpectClockDayLabelsApart(prague, size);
  const SunClockDayScene scene =
      LayOutSunClockDay(Solved(prague), QRectF(QPointF(0, 0), kSizes[0]));
  EXPECT_GE(scene.marks.size(), 9U);
}

TEST(SunClockDayLabels, NeverCollideOnTheTableOfPlaces) {
  const Place places[] = {
      {"2026-12-15", 50.0875, 14.4214, "Europe/Prague"},
      {"2026-03-29", 50.0875, 14.4214, "Europe/Prague"},
      {"2026-10-25", 50.0875, 14.4214, "Europe/Prague"},
      {"2026-06-21", 50.0875, 14.4214, "Europe/Prague"},
      {"2026-06-21", 69.65, 18.96, "Europe/Oslo"},  // midnight sun
      {"2026-12-21", 69.65, 18.96, "Europe/Oslo"},  // polar night, twilight at noon
      {"2026-03-20", 0, 0, "Etc/UTC", "60"},        // h high above the curve's middle
      {"2026-09-23", -33.87, 151.21, "Australia/Sydney", "-3"},
      {"2026-06-21", 59.94, 30.31, "Europe/Moscow"},  // white nights
  };
  for (const Place& place : places) {
    for (const QSizeF size : kSizes) ExpectClockDayLabelsApart(place, size);
  }
}

TEST(SunClockDayLabels, NeverCollideOnRandomPlacesAndDates) {
  std::mt19937_64 random(20270103);
  std::uniform_real_distribution<double> latitude(-70, 70);
  std::uniform_real_distribution<double> longitude(-180, 180);
  std::uniform_int_distribution<int> month(1, 12);
  std::uniform_int_distribution<int> day(1, 28);
  for (int trial = 0; trial < 200 && !HasFailure(); ++trial) {
    char date[16];
    std::snprintf(date, sizeof date, "2027-%02d-%02d", month(random), day(random));
    ExpectClockDayLabelsApart({date, latitude(random), longitude(random), "Etc/UTC"},
                              kSizes[static_cast<std::size_t>(trial) % std::size(kSizes)]);
  }
}

}  // namespace
}  // namespace velunor::charts
