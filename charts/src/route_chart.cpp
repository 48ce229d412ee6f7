#include "charts/route_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "calc/report_text.h"
#include "chart_support.h"
#include "paint_support.h"

namespace velunor::charts {
namespace {

using detail::DrawHaloText;
using detail::kInk;
using detail::kRadiansPerDegree;
using detail::kUsualLatitudeLimit;
using detail::MonoFont;
using detail::SansFont;
using detail::Text;

constexpr int kOrthodromeSamples = 256;
// Below this sine of the angle between two positions their cross product is mostly rounding
// and gives no plane for the great circle through them.
constexpr double kLeastPlaneSine = 1e-9;

struct Vector3 {
  double x, y, z;
};

Vector3 ToVector(GeoPoint point) {
  const double phi = point.latitude * kRadiansPerDegree;
  const double lambda = point.longitude * kRadiansPerDegree;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

double Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(Vector3 a) { return std::sqrt(Dot(a, a)); }

Vector3 Combine(double s, Vector3 a, double t, Vector3 b) {
  return {s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z};
}

GeoPoint ToGeo(Vector3 v) {
  return {std::atan2(v.z, std::hypot(v.x, v.y)) / kRadiansPerDegree,
          std::atan2(v.y, v.x) / kRadiansPerDegree};
}

// Longitudes made continuous from the first point's, and both ends exactly the given ones; the
// last one whole turns away from `to` where the line came round the other way (half a turn
// over a pole, when either way is as short).
std::vector<GeoPoint> Continuous(std::vector<GeoPoint> points, GeoPoint from, GeoPoint to) {
  detail::UnwrapLongitudes(points, from.longitude);
  points.front() = from;
  const double turns = std::round((points.back().longitude - to.longitude) / 360);
  points.back() = {to.latitude, to.longitude + 360 * turns};
  return points;
}

// The shorter great-circle arc; between antipodes, the one through the northern pole side.
// `reportedAngle` is the report's own distance as an angle. Where the two ends' vectors give
// no plane to rotate in (their cross product is lost in rounding), only that distance tells a
// leg of next to nothing from one of half a turn: the geometry alone reads both as a sine near
// 0. A leg the report measures short is drawn straight between its ends, which at that length
// is the arc; a leg it measures long is half a great circle.
std::vector<GeoPoint> GreatCircle(GeoPoint from, GeoPoint to, double reportedAngle) {
  const Vector3 a = ToVector(from);
  const Vector3 b = ToVector(to);
  const double angle = std::atan2(Length(Cross(a, b)), Dot(a, b));
  const bool planeLost = std::sin(angle) < kLeastPlaneSine;
  const bool shortLeg = reportedAngle < std::numbers::pi / 2;
  if (planeLost && shortLeg) return {from, to};
  const bool antipodal = planeLost;
  Vector3 normal{0, 0, 1};
  if (antipodal) {
    normal = Combine(1, normal, -Dot(normal, a), a);
    if (Length(normal) < kLeastPlaneSine) normal = {1, 0, 0};
    normal = Combine(1 / Length(normal), normal, 0, normal);
  }
  std::vector<GeoPoint> points;
  for (int i = 0; i <= kOrthodromeSamples; ++i) {
    const double t = static_cast<double>(i) / kOrthodromeSamples;
    const Vector3 v = antipodal ? Combine(std::cos(std::numbers::pi * t), a,
                                          std::sin(std::numbers::pi * t), normal)
                                : Combine(std::sin((1 - t) * angle) / std::sin(angle), a,
                                          std::sin(t * angle) / std::sin(angle), b);
    points.push_back(ToGeo(v));
  }
  return Continuous(std::move(points), from, to);
}

// The legend's box at `f` pixels a line: the swatch, the longest line and a margin.
QSizeF LegendSize(const RouteChartScene& scene, double f) {
  const QFontMetricsF metrics(MonoFont(f));
  double textWidth = 0;
  for (const std::string& line : scene.legend) {
    textWidth = std::max(textWidth, metrics.horizontalAdvance(Text(line)));
  }
  return {2.2 * f + textWidth + f, metrics.height() * 4 + f};
}

// The corner of `inside` (the chart inside the graticule's labels, which run along its left
// and bottom edges) where a box of `boxSize` hides the least of the routes and none of the
// marks.
QRectF LegendCorner(const RouteChartScene& scene, QRectF inside, QSizeF boxSize) {
  const QRectF corners[] = {
      QRectF(QPointF(inside.left(), inside.bottom() - boxSize.height()), boxSize),
      QRectF(inside.topLeft(), boxSize),
      QRectF(QPointF(inside.right() - boxSize.width(), inside.top()), boxSize),
      QRectF(inside.bottomRight() - QPointF(boxSize.width(), boxSize.height()), boxSize),
  };
  const QRectF* best = &corners[0];
  int fewest = std::numeric_limits<int>::max();
  for (const QRectF& corner : corners) {
    int hidden = 0;
    for (const QPolygonF* line : {&scene.orthodrome, &scene.loxodrome}) {
      for (const QPointF& point : *line) hidden += corner.contains(point) ? 1 : 0;
    }
    for (const QPointF& mark : {scene.first, scene.second}) {
      hidden += corner.adjusted(-12, -12, 12, 12).contains(mark) ? 100 : 0;
    }
    if (hidden < fewest) {
      fewest = hidden;
      best = &corner;
    }
  }
  return *best;
}

// The legend beside the chart where a chart narrowed to the world's width leaves room at its
// right, else in a corner of the chart; at the chart's font where it fits there, else at the
// size that fits, so that a small picture keeps its whole legend.
void AddLegend(RouteChartScene& scene) {
  const double f = scene.fontPixels;
  const QRectF area = scene.frame.area();
  const QRectF inside = area.adjusted(3.6 * f, 6, -6, -1.6 * f);
  const QRectF beside(QPointF(area.right() + f, area.top()),
                      QPointF(scene.picture.right() - f, area.bottom()));
  const QSizeF natural = LegendSize(scene, f);
  const auto share = [&natural](QRectF room) {
    if (room.width() <= 0 || room.height() <= 0) return 0.0;
    return std::min({1.0, room.width() / natural.width(), room.height() / natural.height()});
  };
  const bool besideChart = share(beside) > 0 && share(beside) >= share(inside);
  const QRectF room = besideChart ? beside : inside;
  double pixels = f;
  if (share(room) < 1) {
    // Font sizes are whole pixels and widths do not scale exactly: step down until it fits.
    pixels = std::max(1.0, std::floor(f * share(room)));
    while (pixels > 1 && (LegendSize(scene, pixels).width() > room.width() ||
                          LegendSize(scene, pixels).height() > room.height())) {
      pixels -= 1;
    }
  }
  const QSizeF size = LegendSize(scene, pixels);
  scene.legendFontPixels = pixels;
  scene.legendBox =
      besideChart ? QRectF(beside.topLeft(), size) : LegendCorner(scene, inside, size);
}

}  // namespace

RouteChartScene LayOutRouteChart(const RoutePicture& picture, QSizeF size,
                                 const Coastlines* coastlines) {
  size = detail::PictureSize(size);
  RouteChartScene scene;
  scene.picture = QRectF(QPointF(0, 0), size);
  scene.fontPixels = detail::FontPixels(size);
  scene.title = "Loxodroma a ortodroma na Mercatorově mapě";
  // The report's distances, then the course to steer rather than the angle with the meridian.
  scene.legend = {picture.lines[0], picture.lines[1], picture.lines[2],
                  TrueCourseLine(picture.solution)};
  scene.notice = coastlines != nullptr ? "Pobřeží: World Data Bank II"
                                       : "Bez pobřeží: chybí data balíku marble-qt-data";

  const double f = scene.fontPixels;
  const QRectF area(f, 2.4 * f, size.width() - 2 * f, size.height() - 4.4 * f);

  // Real6 values are exact in double.
  const GeoPoint first{static_cast<double>(picture.first.latitude.Value()),
                       static_cast<double>(picture.first.longitude.Value())};
  const double longitude2 =
      first.longitude +
      std::remainder(static_cast<double>(picture.second.longitude.Value()) - first.longitude,
                     360.0);
  const std::vector<GeoPoint> orthodrome =
      GreatCircle(first, {static_cast<double>(picture.second.latitude.Value()), longitude2},
                  static_cast<double>(picture.solution.orthodrome.Value() / EarthRadiusKm));
  // Between antipodes the orthodrome decides which way round the chart goes.
  const GeoPoint second = orthodrome.back();
  const std::vector<GeoPoint> loxodrome = detail::RhumbLine(first, second);
  const double latitudeLimit =
      std::max({kUsualLatitudeLimit, std::fabs(first.latitude), std::fabs(second.latitude)});
  std::vector<GeoPoint> route = orthodrome;
  route.insert(route.end(), loxodrome.begin(), loxodrome.end());
  scene.frame = detail::FrameAround(area, route, latitudeLimit);

  detail::AddMercatorGraticule(scene.frame, scene.fontPixels, scene.meridians, scene.parallels);
  if (coastlines != nullptr) scene.land = detail::MercatorLand(scene.frame, *coastlines);
  scene.orthodrome = detail::Project(scene.frame, orthodrome);
  scene.loxodrome = detail::Project(scene.frame, loxodrome);
  scene.first = scene.frame.toPicture(first);
  scene.second = scene.frame.toPicture(second);
  AddLegend(scene);
  return scene;
}

namespace {

const QColor kLoxodromeColour(211, 47, 47);
const QColor kOrthodromeColour(21, 101, 192);

void PaintLegend(QPainter& painter, const RouteChartScene& scene) {
  const double f = scene.legendFontPixels;
  painter.setFont(MonoFont(f));
  const QFontMetricsF metrics(painter.font());
  const double swatch = 2.2 * f;
  const double lineHeight = metrics.height();
  const QRectF box = scene.legendBox;

  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRoundedRect(box, 3, 3);
  // The orthodrome's line first, then the loxodrome's, as the report writes them.
  const QColor swatches[] = {kOrthodromeColour, kLoxodromeColour};
  for (std::size_t i = 0; i < scene.legend.size(); ++i) {
    const double baseline =
        box.top() + f / 2 + lineHeight * static_cast<double>(i) + metrics.ascent();
    if (i < std::size(swatches)) {
      const double y = baseline - metrics.ascent() / 2 + metrics.descent() / 2;
      painter.setPen(QPen(swatches[i], 2.5, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(box.left() + f / 2, y), QPointF(box.left() + swatch - f / 3, y));
    }
    painter.setPen(kInk);
    painter.drawText(QPointF(box.left() + swatch, baseline), Text(scene.legend[i]));
  }
}

void PaintMark(QPainter& painter, const RouteChartScene& scene, QPointF at, const QString& name) {
  const double f = scene.fontPixels;
  painter.setPen(QPen(kInk, 1.5));
  painter.setBrush(Qt::white);
  painter.drawEllipse(at, f / 3, f / 3);
  painter.setFont(SansFont(f * 1.1, true));
  const double width = QFontMetricsF(painter.font()).horizontalAdvance(name);
  const bool roomRight = at.x() + f / 2 + width < scene.frame.area().right();
  const QPointF anchor(roomRight ? at.x() + f / 2 : at.x() - f / 2 - width, at.y() - f / 2);
  DrawHaloText(painter, anchor, name, kInk);
}

}  // namespace

void PaintRouteChart(QPainter& painter, const RouteChartScene& scene) {
  const double f = scene.fontPixels;
  const QRectF area = scene.frame.area();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(scene.picture, Qt::white);

  painter.save();
  painter.setClipRect(area);
  detail::PaintChartGround(painter, area, scene.land, scene.meridians, scene.parallels, f);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kOrthodromeColour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(scene.orthodrome);
  painter.setPen(QPen(kLoxodromeColour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(scene.loxodrome);
  PaintMark(painter, scene, scene.first, QStringLiteral("1."));
  PaintMark(painter, scene, scene.second, QStringLiteral("2."));
  painter.restore();
  detail::MaskOutside(painter, scene.picture, area);
  PaintLegend(painter, scene);

  painter.setPen(kInk);
  detail::DrawTitle(painter, QPointF(area.left(), 1.7 * f), Text(scene.title), f * 1.2,
                    scene.picture.right() - area.left() - f);
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);
  painter.setFont(SansFont(f * 0.8));
  painter.setPen(QColor(90, 90, 90));
  const QString notice = Text(scene.notice);
  const double width = QFontMetricsF(painter.font()).horizontalAdvance(notice);
  // Under a chart narrowed to the world's width it may run on to the picture's right.
  const double right =
      std::max(area.right(), std::min(area.left() + width, scene.picture.right() - f));
  painter.drawText(QPointF(right - width, area.bottom() + 1.3 * f), notice);
  painter.restore();
}

}  // namespace velunor::charts
