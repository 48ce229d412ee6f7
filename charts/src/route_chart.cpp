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
// The routes' stroke.
constexpr double kRouteWidth = 2.5;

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

// The largest whole pixel size, at most `f`, at which the legend fits `room`.
double LegendPixelsFor(const RouteChartScene& scene, QSizeF room, double f) {
  const QSizeF natural = LegendSize(scene, f);
  const double share =
      std::min({1.0, room.width() / natural.width(), room.height() / natural.height()});
  if (share >= 1) return f;
  // Font sizes are whole pixels and widths do not scale exactly: step down until it fits.
  double pixels = std::max(1.0, std::floor(f * share));
  while (pixels > 1 && (LegendSize(scene, pixels).width() > room.width() ||
                        LegendSize(scene, pixels).height() > room.height())) {
    pixels -= 1;
  }
  return pixels;
}

// Places on the chart for a box of `size`: the four corners, the chart's lower left first, then
// along the bottom and top edges.
std::vector<LabelPlacer::Candidate> LegendPlaces(QRectF inside, QSizeF size) {
  std::vector<LabelPlacer::Candidate> places = {
      {QRectF(QPointF(inside.left(), inside.bottom() - size.height()), size)},
      {QRectF(inside.topLeft(), size)},
      {QRectF(QPointF(inside.right() - size.width(), inside.top()), size)},
      {QRectF(inside.bottomRight() - QPointF(size.width(), size.height()), size)},
  };
  const double free = inside.width() - size.width();
  constexpr int kSteps = 8;
  for (int i = 1; i < kSteps; ++i) {
    const double x = inside.left() + free * i / kSteps;
    places.push_back({QRectF(QPointF(x, inside.bottom() - size.height()), size)});
    places.push_back({QRectF(QPointF(x, inside.top()), size)});
  }
  return places;
}

// What no label on the chart may cover: both routes and both marks.
LabelPlacer ChartPlacer(const RouteChartScene& scene) {
  LabelPlacer placer(scene.frame.area().adjusted(2, 2, -2, -2));
  placer.avoid(scene.orthodrome, scene.routeHalfWidth);
  placer.avoid(scene.loxodrome, scene.routeHalfWidth);
  for (const QPointF& mark : {scene.first, scene.second}) {
    const double r = scene.markRadius;
    placer.avoid(QRectF(mark - QPointF(r, r), QSizeF(2 * r, 2 * r)));
  }
  return placer;
}

// The names "1." and "2." next to their marks, clear of the routes leaving them.
void PlaceMarkNames(RouteChartScene& scene, LabelPlacer& placer) {
  const double f = scene.fontPixels;
  const QFont font = SansFont(f * 1.1, true);
  const QRectF area = scene.frame.area();
  const double farthest = std::hypot(area.width(), area.height());
  const std::pair<QPointF, const char*> marks[] = {{scene.first, "1."}, {scene.second, "2."}};
  for (const auto& [at, name] : marks) {
    const QSizeF size = LabelSize(Text(name), font, LabelTurn::kUpright);
    const auto places = LabelPlacer::Around(at, size, scene.markRadius + 1, farthest);
    if (const auto place = placer.take(places, at)) {
      scene.labels.push_back({.text = name,
                              .rect = place->rect,
                              .fontPixels = f * 1.1,
                              .bold = true,
                              .leaderFrom = place->leader ? std::optional(at) : std::nullopt,
                              .role = kMarkName});
    }
  }
}

// Each meridian's degrees along the chart's foot, right of the line or else left of it, or
// else along its head; each parallel's along its left edge, above the line or else below it,
// or else along its right edge.
void PlaceGraticuleLabels(RouteChartScene& scene, LabelPlacer& placer) {
  const double pixels = scene.fontPixels * 0.85;
  const QFont font = SansFont(pixels);
  const QRectF area = scene.frame.area();
  for (const GraticuleLine& line : scene.meridians) {
    const QSizeF size = LabelSize(Text(line.label), font, LabelTurn::kUpright);
    const double x = line.line.x1();
    const double foot = area.bottom() - 3 - size.height();
    const double head = area.top() + 3;
    const LabelPlacer::Candidate places[] = {{QRectF(QPointF(x + 2, foot), size)},
                                             {QRectF(QPointF(x - 2 - size.width(), foot), size)},
                                             {QRectF(QPointF(x + 2, head), size)},
                                             {QRectF(QPointF(x - 2 - size.width(), head), size)}};
    if (const auto place = placer.take(places)) {
      scene.labels.push_back({.text = line.label,
                              .rect = place->rect,
                              .fontPixels = pixels,
                              .role = kMeridianDegrees});
    }
  }
  for (const GraticuleLine& line : scene.parallels) {
    const QSizeF size = LabelSize(Text(line.label), font, LabelTurn::kUpright);
    const double y = line.line.y1();
    const double left = area.left() + 3;
    const double right = area.right() - 3 - size.width();
    const LabelPlacer::Candidate places[] = {{QRectF(QPointF(left, y - 2 - size.height()), size)},
                                             {QRectF(QPointF(left, y + 2), size)},
                                             {QRectF(QPointF(right, y - 2 - size.height()), size)},
                                             {QRectF(QPointF(right, y + 2), size)}};
    if (const auto place = placer.take(places)) {
      scene.labels.push_back({.text = line.label,
                              .rect = place->rect,
                              .fontPixels = pixels,
                              .role = kParallelDegrees});
    }
  }
}

// The legend on the chart where it covers neither route nor mark nor a mark's name, at the
// chart's font where it fits, else at the size that fits: its box, its font, and whether it
// found such a place (else its box is the chart's lower left corner).
struct LegendPlace {
  QRectF box;
  double pixels = 0;
  bool clear = false;
};
LegendPlace LegendOnChart(const RouteChartScene& scene, LabelPlacer& placer) {
  const QRectF inside = scene.frame.area().adjusted(4, 4, -4, -4);
  const double pixels = LegendPixelsFor(scene, inside.size(), scene.fontPixels);
  const std::vector<LabelPlacer::Candidate> places =
      LegendPlaces(inside, LegendSize(scene, pixels));
  const auto place = placer.take(places);
  return {place ? place->rect : places.front().rect, pixels, place.has_value()};
}

// The legend in `room` beside or under the chart, at its top left.
LegendPlace LegendIn(const RouteChartScene& scene, QRectF room) {
  if (room.width() <= 0 || room.height() <= 0) return {};
  const double pixels = LegendPixelsFor(scene, room.size(), scene.fontPixels);
  return {QRectF(room.topLeft(), LegendSize(scene, pixels)), pixels, true};
}

// The chart in `area`: its frame around both routes, the graticule, the routes and the marks.
void LayOutChart(RouteChartScene& scene, QRectF area, const std::vector<GeoPoint>& orthodrome,
                 const std::vector<GeoPoint>& loxodrome, double latitudeLimit) {
  std::vector<GeoPoint> route = orthodrome;
  route.insert(route.end(), loxodrome.begin(), loxodrome.end());
  scene.frame = detail::FrameAround(area, route, latitudeLimit);
  scene.meridians.clear();
  scene.parallels.clear();
  scene.labels.clear();
  detail::AddMercatorGraticule(scene.frame, scene.fontPixels, scene.meridians, scene.parallels);
  scene.orthodrome = detail::Project(scene.frame, orthodrome);
  scene.loxodrome = detail::Project(scene.frame, loxodrome);
  scene.first = scene.frame.toPicture(orthodrome.front());
  scene.second = scene.frame.toPicture(orthodrome.back());
}

}  // namespace

RouteChartScene LayOutRouteChart(const RoutePicture& picture, QSizeF size,
                                 const Coastlines* coastlines) {
  size = detail::PictureSize(size);
  RouteChartScene scene;
  scene.picture = QRectF(QPointF(0, 0), size);
  // Above and below the chart stand the title and the notice.
  scene.fontPixels = detail::FontPixelsWithin(size, 2.4 + 2 + detail::kLeastPlotFonts);
  scene.title = "Loxodroma a ortodroma na Mercatorově mapě";
  // The report's distances, then the course to steer rather than the angle with the meridian.
  scene.legend = {picture.lines[0], picture.lines[1], picture.lines[2],
                  TrueCourseLine(picture.solution)};
  scene.notice = coastlines != nullptr ? "Pobřeží: World Data Bank II"
                                       : "Bez pobřeží: chybí data balíku marble-qt-data";

  const double f = scene.fontPixels;
  scene.routeHalfWidth = kRouteWidth / 2 + 0.5;
  scene.markRadius = f / 3 + 1;
  const detail::FittedTitle title = detail::FitTitle(scene.title, f * 1.2, size.width() - 2 * f);
  scene.titleLines = title.lines;
  scene.titlePixels = title.pixels;
  const double top = 2.4 * f + title.extraHeight();
  const QRectF area(f, top, size.width() - 2 * f, size.height() - top - 2 * f);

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
  const std::vector<GeoPoint> loxodrome = detail::RhumbLine(first, orthodrome.back());
  const double latitudeLimit = std::max(
      {kUsualLatitudeLimit, std::fabs(first.latitude), std::fabs(orthodrome.back().latitude)});

  // The legend beside a chart narrowed to the world's width, else on the chart, else under
  // the chart (which gives it the room): the first where it is legible and covers no route;
  // in a picture too small for that, where its text is largest.
  LayOutChart(scene, area, orthodrome, loxodrome, latitudeLimit);
  LabelPlacer placer = ChartPlacer(scene);
  PlaceMarkNames(scene, placer);
  const auto legible = [f](const LegendPlace& place) {
    return place.clear && place.pixels >= std::min(f, kLeastTextPixels);
  };
  const QRectF chart = scene.frame.area();
  LegendPlace legend = LegendIn(scene, QRectF(QPointF(chart.right() + f, chart.top()),
                                              QPointF(scene.picture.right() - f, chart.bottom())));
  if (!legible(legend)) {
    LabelPlacer trial = placer;
    const LegendPlace onChart = LegendOnChart(scene, trial);
    const double height = LegendSize(scene, f).height();
    QRectF shorter = area;
    shorter.setBottom(std::max(area.top() + 2 * f, area.bottom() - height - 0.5 * f));
    const LegendPlace under =
        LegendIn(scene, QRectF(QPointF(shorter.left(), shorter.bottom() + 1.8 * f),
                               QPointF(scene.picture.right() - f, scene.picture.bottom() - 2)));
    if (legible(onChart) ||
        (!legible(under) && onChart.pixels >= std::max(under.pixels, legend.pixels))) {
      placer = trial;
      legend = onChart;
    } else if (legible(under) || under.pixels >= legend.pixels) {
      LayOutChart(scene, shorter, orthodrome, loxodrome, latitudeLimit);
      placer = ChartPlacer(scene);
      PlaceMarkNames(scene, placer);
      legend = under;
    }
  }
  scene.legendBox = legend.box;
  scene.legendFontPixels = legend.pixels;
  placer.avoid(scene.legendBox);
  PlaceGraticuleLabels(scene, placer);
  if (coastlines != nullptr) scene.land = detail::MercatorLand(scene.frame, *coastlines);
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

void PaintMark(QPainter& painter, const RouteChartScene& scene, QPointF at) {
  const double f = scene.fontPixels;
  painter.setPen(QPen(kInk, 1.5));
  painter.setBrush(Qt::white);
  painter.drawEllipse(at, f / 3, f / 3);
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
  // The graticule's labels are placed with the others.
  detail::PaintChartGround(painter, area, scene.land, scene.meridians, scene.parallels, f, false);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kOrthodromeColour, kRouteWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(scene.orthodrome);
  painter.setPen(QPen(kLoxodromeColour, kRouteWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(scene.loxodrome);
  PaintMark(painter, scene, scene.first);
  PaintMark(painter, scene, scene.second);
  for (const PlacedLabel& label : scene.labels) PaintPlacedLabel(painter, label, kInk);
  painter.restore();
  detail::MaskOutside(painter, scene.picture, area);
  PaintLegend(painter, scene);

  painter.setPen(kInk);
  detail::DrawTitle(painter, QPointF(area.left(), 1.7 * f), {scene.titleLines, scene.titlePixels});
  detail::PaintChartEdge(painter, area, scene.notice, f, scene.picture.right() - f);
  painter.restore();
}

}  // namespace velunor::charts
