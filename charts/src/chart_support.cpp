#include "chart_support.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "paint_support.h"

namespace velunor::charts::detail {
namespace {

constexpr int kLoxodromeSamples = 64;
constexpr double kMarginShare = 0.15;
constexpr double kLeastMarginDegrees = 3;
constexpr double kPoleForClosing = 89.99;
// Coastline points closer than this to the last one kept add nothing visible; beyond the
// chart's edge by kOutsideMargin, where only the fill's shape matters, much less does.
constexpr double kThinningPixels = 0.7;
constexpr double kOutsideThinningPixels = 12;
constexpr double kOutsideMargin = 30;
constexpr double kGraticuleSteps[] = {1, 2, 5, 10, 15, 20, 30, 45, 60, 90, 180};
constexpr double kMostGraticuleLines = 7;

}  // namespace

// Along a rhumb line the longitude grows in proportion to the Mercator northing (or, along a
// parallel, to the distance).
std::vector<GeoPoint> RhumbLine(GeoPoint from, GeoPoint to) {
  return RhumbLine(from, to, kLoxodromeSamples);
}

std::vector<GeoPoint> RhumbLine(GeoPoint from, GeoPoint to, int intervals) {
  intervals = std::max(intervals, 1);
  const double northing1 = MercatorNorthing(from.latitude);
  const double northing2 = MercatorNorthing(to.latitude);
  const bool alongParallel = std::fabs(northing2 - northing1) < 1e-12;
  std::vector<GeoPoint> points;
  for (int i = 0; i <= intervals; ++i) {
    const double t = static_cast<double>(i) / intervals;
    const double latitude = from.latitude + t * (to.latitude - from.latitude);
    const double share =
        alongParallel ? t : (MercatorNorthing(latitude) - northing1) / (northing2 - northing1);
    points.push_back({latitude, from.longitude + share * (to.longitude - from.longitude)});
  }
  points.front() = from;
  points.back() = to;
  return points;
}

QPolygonF Project(const MercatorFrame& frame, const std::vector<GeoPoint>& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const GeoPoint& point : points) polygon << frame.toPicture(point);
  return polygon;
}

// The chart's frame: the routes with a margin, widened to fill `area` at one scale in both
// directions, and kept short of the poles where it can be.
MercatorFrame FrameAround(QRectF area, const std::vector<GeoPoint>& route, double latitudeLimit) {
  double west = std::numeric_limits<double>::max();
  double east = std::numeric_limits<double>::lowest();
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (const GeoPoint& point : route) {
    west = std::min(west, point.longitude);
    east = std::max(east, point.longitude);
    const double northing =
        MercatorNorthing(std::clamp(point.latitude, -latitudeLimit, latitudeLimit));
    low = std::min(low, northing);
    high = std::max(high, northing);
  }
  const double leastMargin = kLeastMarginDegrees * kRadiansPerDegree;
  const double spanX = (east - west) * kRadiansPerDegree;
  const double spanY = high - low;
  const double wantedX = spanX + 2 * std::max(kMarginShare * spanX, leastMargin);
  const double wantedY = spanY + 2 * std::max(kMarginShare * spanY, leastMargin);

  const double pixelsPerRadian = std::min(area.width() / wantedX, area.height() / wantedY);
  // At most the whole world's width: a taller view narrows the chart instead, at the left, so
  // that the legend has the room at its right.
  const double worldWidth = 2 * std::numbers::pi * pixelsPerRadian;
  if (area.width() > worldWidth) area.setWidth(worldWidth);
  const double viewX = area.width() / pixelsPerRadian;
  const double viewY = area.height() / pixelsPerRadian;

  // Kept short of the poles, unless a position lies nearer to them.
  const double limit = std::max(MercatorNorthing(kUsualLatitudeLimit),
                                std::max(std::fabs(low), std::fabs(high)) + (wantedY - spanY) / 2);
  double top = (low + high) / 2 + viewY / 2;
  if (viewY >= 2 * limit) {
    top = viewY / 2;
  } else {
    top = std::clamp(top, -limit + viewY, limit);
  }
  const double west0 = (west + east) / 2 - viewX / 2 / kRadiansPerDegree;
  return MercatorFrame(area, west0, top, pixelsPerRadian);
}

double GraticuleStep(double spanDegrees, double spanPixels, double leastPixels) {
  for (const double step : kGraticuleSteps) {
    const double lines = spanDegrees / step;
    if (lines <= kMostGraticuleLines && spanPixels / lines >= leastPixels) return step;
  }
  return kGraticuleSteps[std::size(kGraticuleSteps) - 1];
}

namespace {

// The parallels of a step on the chart; the poles, which Mercator never reaches, excluded.
std::vector<double> Parallels(const MercatorFrame& frame, double step) {
  std::vector<double> latitudes;
  for (double latitude = std::ceil(frame.south() / step) * step; latitude <= frame.north();
       latitude += step) {
    if (std::fabs(latitude) < 90) latitudes.push_back(latitude);
  }
  return latitudes;
}

// The finest step that gives at most a few parallels, each at least `leastPixels` from the
// next. Mercator spreads parallels apart towards the poles, so the spacing is measured on the
// chart: a chart reaching far towards a pole leaves the parallels near the equator close.
double ParallelStep(const MercatorFrame& frame, double leastPixels) {
  for (const double step : kGraticuleSteps) {
    const std::vector<double> latitudes = Parallels(frame, step);
    if (static_cast<double>(latitudes.size()) > kMostGraticuleLines) continue;
    bool apart = true;
    for (std::size_t i = 1; i < latitudes.size() && apart; ++i) {
      apart = frame.yOfLatitude(latitudes[i - 1]) - frame.yOfLatitude(latitudes[i]) >= leastPixels;
    }
    if (apart) return step;
  }
  return kGraticuleSteps[std::size(kGraticuleSteps) - 1];
}

}  // namespace

double WrappedLongitude(double longitude) {
  const double wrapped = std::remainder(longitude, 360.0);
  return wrapped == -180 ? 180 : wrapped;
}

void AddMercatorGraticule(const MercatorFrame& frame, double fontPixels,
                          std::vector<GraticuleLine>& meridians,
                          std::vector<GraticuleLine>& parallels) {
  const QRectF area = frame.area();
  const double meridianStep =
      GraticuleStep(frame.east() - frame.west(), area.width(), 4 * fontPixels);
  for (double longitude = std::ceil(frame.west() / meridianStep) * meridianStep;
       longitude <= frame.east(); longitude += meridianStep) {
    const double x = frame.xOfLongitude(longitude);
    meridians.push_back(
        {QLineF(x, area.top(), x, area.bottom()), DegreesLabel(WrappedLongitude(longitude))});
  }
  const double parallelStep = ParallelStep(frame, 2 * fontPixels);
  for (const double latitude : Parallels(frame, parallelStep)) {
    const double y = frame.yOfLatitude(latitude);
    parallels.push_back({QLineF(area.left(), y, area.right(), y), DegreesLabel(latitude)});
  }
}

namespace {

// One copy of a coastline, `shift` degrees east, thinned to what the picture can show.
QPolygonF LandOutline(const MercatorFrame& frame, const Coastline& line, double shift) {
  const QRectF near =
      frame.area().adjusted(-kOutsideMargin, -kOutsideMargin, kOutsideMargin, kOutsideMargin);
  QPolygonF outline;
  QPointF last;
  bool lastNear = true;
  const auto add = [&](QPointF at, bool always) {
    const bool atNear = near.contains(at);
    const double threshold = atNear || lastNear ? kThinningPixels : kOutsideThinningPixels;
    if (outline.isEmpty() || always || std::fabs(at.x() - last.x()) >= threshold ||
        std::fabs(at.y() - last.y()) >= threshold) {
      outline << at;
      last = at;
      lastNear = atNear;
    }
  };
  for (std::size_t i = 0; i < line.points.size(); ++i) {
    add(QPointF(frame.xOfLongitude(line.points[i].longitude + shift),
                frame.yOfNorthing(line.northings[i])),
        i + 1 == line.points.size());
  }
  if (line.circledPole != 0) {
    // Round the pole: down (or up) to it at the last longitude, back at the first.
    const double pole = line.circledPole * kPoleForClosing;
    add(frame.toPicture({pole, line.points.back().longitude + shift}), true);
    add(frame.toPicture({pole, line.points.front().longitude + shift}), true);
  }
  return outline;
}

}  // namespace

std::vector<QPolygonF> MercatorLand(const MercatorFrame& frame, const Coastlines& coastlines) {
  std::vector<QPolygonF> land;
  const double south = frame.south();
  const double north = frame.north();
  for (const Coastline& line : coastlines.lines()) {
    const double lineSouth = line.circledPole < 0 ? -90 : line.south;
    const double lineNorth = line.circledPole > 0 ? 90 : line.north;
    if (lineNorth < south || lineSouth > north) continue;
    for (int turns = -2; turns <= 2; ++turns) {
      const double shift = 360.0 * turns;
      if (line.east + shift < frame.west() || line.west + shift > frame.east()) continue;
      const QPolygonF outline = LandOutline(frame, line, shift);
      const QRectF bounds = outline.boundingRect();
      if (bounds.width() < kThinningPixels && bounds.height() < kThinningPixels) continue;
      land.push_back(outline);
    }
  }
  return land;
}

double UnwrapLongitudes(std::vector<GeoPoint>& points, double previous) {
  for (GeoPoint& point : points) {
    point.longitude = previous + std::remainder(point.longitude - previous, 360.0);
    previous = point.longitude;
  }
  return previous;
}

void PaintChartGround(QPainter& painter, QRectF area, const std::vector<QPolygonF>& land,
                      const std::vector<GraticuleLine>& meridians,
                      const std::vector<GraticuleLine>& parallels, double fontPixels,
                      bool labelled) {
  painter.fillRect(area, kSea);
  painter.setPen(QPen(kCoast, 0.7));
  painter.setBrush(kLand);
  for (const QPolygonF& outline : land) painter.drawPolygon(outline);

  painter.setPen(QPen(kGraticule, 0.8));
  for (const auto* lines : {&meridians, &parallels}) {
    for (const GraticuleLine& line : *lines) painter.drawLine(line.line);
  }
  if (!labelled) return;
  painter.setFont(SansFont(fontPixels * 0.85));
  const QFontMetricsF labelMetrics(painter.font());
  for (const GraticuleLine& line : meridians) {
    DrawHaloText(painter, QPointF(line.line.x1() + 3, area.bottom() - labelMetrics.descent() - 3),
                 Text(line.label), kInk);
  }
  for (const GraticuleLine& line : parallels) {
    DrawHaloText(painter, QPointF(area.left() + 3, line.line.y1() - 3), Text(line.label), kInk);
  }
}

void PaintChartEdge(QPainter& painter, QRectF area, const std::string& notice, double fontPixels,
                    double rightLimit) {
  const double f = fontPixels;
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);
  painter.setFont(SansFont(f * 0.8));
  painter.setPen(QColor(90, 90, 90));
  const QString text = Text(notice);
  const double width = QFontMetricsF(painter.font()).horizontalAdvance(text);
  const double right = std::max(area.right(), std::min(area.left() + width, rightLimit));
  painter.drawText(QPointF(right - width, area.bottom() + 1.3 * f), text);
}

}  // namespace velunor::charts::detail
