#include "charts/passage_chart.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "chart_support.h"
#include "charts/picture.h"
#include "paint_support.h"

namespace velunor::charts {
namespace {

using detail::DrawHaloText;
using detail::kInk;
using detail::kRadiansPerDegree;
using detail::SansFont;
using detail::Text;

// Beside a chart at least this much wider than high the pictures stand side by side.
constexpr double kSideBySideAspect = 1.5;
// The gnomonic chart's margin around the route, as a share of its extent, and the least extent
// it shows (radii of the sphere), so that a short route is not blown up to a few metres.
constexpr double kGnomonicMarginShare = 0.12;
constexpr double kLeastGnomonicExtent = 0.05;
// Samples of a graticule line or the limiting parallel, a degree apart.
constexpr double kSampleDegrees = 1;
// Coastline points closer than this (pixels) to the last one kept add nothing visible.
constexpr double kThinningPixels = 0.7;
// More marks than this get labels for the positions and an even share of the waypoints only.
constexpr std::size_t kMostLabels = 250;

// The steps, in pixels, in which a rhumb line between waypoints is drawn on the gnomonic chart.
constexpr double kTrackStepPixels = 4;
// The legend's room in the chart, and its least text size.
constexpr double kLegendWidthShare = 0.98;
constexpr double kLegendHeightShare = 0.5;
constexpr double kLeastLegendPixels = 8;

const QColor kTrackColour(0, 121, 107);
const QColor kGreatCircleColour(21, 101, 192);
const QColor kRhumbColour(211, 47, 47);
const QColor kCompositeColour(123, 31, 162);
const QColor kLimitColour(230, 100, 0);
const QColor kVertexColour(255, 193, 7);

struct Vector3 {
  double x, y, z;
};

Vector3 UnitOf(GeoPoint point) {
  const double phi = point.latitude * kRadiansPerDegree;
  const double lambda = point.longitude * kRadiansPerDegree;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// The picture's lines and marks with their longitudes made continuous along the route, from
// the first mark's on, so that a chart across the date line is one piece.
struct RouteOnChart {
  std::vector<PassageLeg> legs;
  std::vector<std::vector<GeoPoint>> rhumbLines;
  std::vector<GeoPoint> marks;
  std::vector<GeoPoint> all;  // every point, for the chart's extent
};

RouteOnChart Unwrapped(const PassagePicture& picture) {
  RouteOnChart route;
  double previous = picture.marks.empty() ? 0 : picture.marks.front().point.longitude;
  for (const PassageMark& mark : picture.marks) {
    std::vector<GeoPoint> one{mark.point};
    previous = detail::UnwrapLongitudes(one, previous);
    route.marks.push_back(one.front());
  }
  previous = route.marks.empty() ? 0 : route.marks.front().longitude;
  for (PassageLeg leg : picture.legs) {
    const double start = previous;
    detail::UnwrapLongitudes(leg.greatCircle, start);
    detail::UnwrapLongitudes(leg.composite, start);
    previous = detail::UnwrapLongitudes(leg.track, start);
    if (leg.vertex) {
      std::vector<GeoPoint> one{*leg.vertex};
      detail::UnwrapLongitudes(one, start);
      leg.vertex = one.front();
    }
    if (!leg.rhumbLine.empty()) {
      detail::UnwrapLongitudes(leg.rhumbLine, start);
      route.rhumbLines.push_back(leg.rhumbLine);
    } else {
      route.rhumbLines.push_back(leg.track.size() >= 2
                                     ? detail::RhumbLine(leg.track.front(), leg.track.back())
                                     : leg.track);
    }
    for (const auto* line : {&leg.greatCircle, &leg.track, &leg.composite}) {
      route.all.insert(route.all.end(), line->begin(), line->end());
    }
    route.all.insert(route.all.end(), route.rhumbLines.back().begin(),
                     route.rhumbLines.back().end());
    route.legs.push_back(std::move(leg));
  }
  route.all.insert(route.all.end(), route.marks.begin(), route.marks.end());
  return route;
}

// The chart's area inside its frame: room for the title above and the notice below.
QRectF ChartArea(QRectF frame, double f) {
  return QRectF(frame.left() + f, frame.top() + 2.4 * f, frame.width() - 2 * f,
                frame.height() - 4.4 * f);
}

bool SegmentMeetsRect(QPointF a, QPointF b, const QRectF& rect) {
  if (rect.contains(a) || rect.contains(b)) return true;
  const QRectF bounds = QRectF(a, b).normalized();
  if (!bounds.intersects(rect) && bounds.width() > 0 && bounds.height() > 0) return false;
  const QLineF line(a, b);
  const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                          {rect.topRight(), rect.bottomRight()},
                          {rect.bottomRight(), rect.bottomLeft()},
                          {rect.bottomLeft(), rect.topLeft()}};
  for (const QLineF& edge : edges) {
    if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
  }
  return false;
}

// The lines the labels keep clear of, in short pieces with their bounds.
class Obstacles {
 public:
  void addLines(const std::vector<QPolygonF>& lines, QRectF within) {
    for (const QPolygonF& line : lines) {
      for (qsizetype i = 1; i < line.size(); ++i) {
        const QRectF bounds = QRectF(line[i - 1], line[i]).normalized().adjusted(-1, -1, 1, 1);
        if (bounds.intersects(within)) segments_.push_back({line[i - 1], line[i], bounds});
      }
    }
  }
  void addRect(QRectF rect) { rects_.push_back(rect); }

  bool meets(const QRectF& box) const {
    for (const QRectF& rect : rects_) {
      if (rect.intersects(box)) return true;
    }
    for (const Segment& segment : segments_) {
      if (segment.bounds.intersects(box) && SegmentMeetsRect(segment.a, segment.b, box)) {
        return true;
      }
    }
    return false;
  }

 private:
  struct Segment {
    QPointF a, b;
    QRectF bounds;
  };
  std::vector<Segment> segments_;
  std::vector<QRectF> rects_;
};

double MarkRadius(double f, bool position) { return position ? f / 2.6 : f / 4; }

// Labels beside their marks, each where it covers no line, mark, legend or other label: of the
// places around the mark the first free one, nearer first; none when all are taken.
void PlaceLabels(PassageChartScene& scene, const PassagePicture& picture) {
  const double f = scene.fontPixels;
  Obstacles obstacles;
  const QRectF area = scene.area;
  for (const auto* lines :
       {&scene.greatCircles, &scene.tracks, &scene.rhumbLines, &scene.composites, &scene.limit}) {
    obstacles.addLines(*lines, area);
  }
  for (std::size_t i = 0; i < scene.marks.size(); ++i) {
    if (!scene.marks[i]) continue;
    const double r = MarkRadius(f, !picture.marks[i].name.empty()) + 1;
    obstacles.addRect(QRectF(*scene.marks[i] - QPointF(r, r), QSizeF(2 * r, 2 * r)));
  }
  for (const QPointF& vertex : scene.vertices) {
    obstacles.addRect(QRectF(vertex - QPointF(f / 2, f / 2), QSizeF(f, f)));
  }
  if (!scene.legendBox.isEmpty()) obstacles.addRect(scene.legendBox);

  struct Wanted {
    QPointF at;
    std::string text;
    bool bold;
    double radius;
  };
  std::vector<Wanted> wanted;
  const std::size_t shown = static_cast<std::size_t>(
      std::count_if(scene.marks.begin(), scene.marks.end(), [](const auto& m) { return m; }));
  const std::size_t every = shown > kMostLabels ? (shown + kMostLabels - 1) / kMostLabels : 1;
  // Positions first, which matter most, then the vertices and the waypoints.
  for (std::size_t i = 0; i < scene.marks.size(); ++i) {
    const PassageMark& mark = picture.marks[i];
    if (scene.marks[i] && !mark.name.empty()) {
      wanted.push_back({*scene.marks[i], mark.number + " " + mark.name, true, MarkRadius(f, true)});
    }
  }
  for (const QPointF& vertex : scene.vertices) wanted.push_back({vertex, "V", true, f / 2});
  for (std::size_t i = 0; i < scene.marks.size(); ++i) {
    const PassageMark& mark = picture.marks[i];
    if (!scene.marks[i] || !mark.name.empty()) continue;
    if (i % every != 0) {
      ++scene.labelsLeftOut;
      continue;
    }
    wanted.push_back({*scene.marks[i], mark.number, false, MarkRadius(f, false)});
  }

  for (const Wanted& label : wanted) {
    const QFont font = SansFont(f * (label.bold ? 1.0 : 0.85), label.bold);
    const QFontMetricsF metrics(font);
    const QString text = Text(label.text);
    const QSizeF size(metrics.horizontalAdvance(text) + 2, metrics.height());
    bool placed = false;
    for (const double gap : {f * 0.3, f * 1.0, f * 2.0}) {
      const double d = label.radius + gap;
      const QPointF c = label.at;
      const QPointF corners[] = {
          {c.x() + d, c.y() - size.height() / 2},                 // east
          {c.x() + d * 0.7, c.y() - d * 0.7 - size.height()},     // north-east
          {c.x() - size.width() / 2, c.y() - d - size.height()},  // north
          {c.x() - d * 0.7 - size.width(), c.y() - d * 0.7 - size.height()},
          {c.x() - d - size.width(), c.y() - size.height() / 2},  // west
          {c.x() - d * 0.7 - size.width(), c.y() + d * 0.7},      // south-west
          {c.x() - size.width() / 2, c.y() + d},                  // south
          {c.x() + d * 0.7, c.y() + d * 0.7},                     // south-east
      };
      for (const QPointF& corner : corners) {
        const QRectF box(corner, size);
        if (!area.contains(box) || obstacles.meets(box)) continue;
        scene.labels.push_back(
            {box, QPointF(box.left() + 1, box.top() + metrics.ascent()), label.text, label.bold});
        obstacles.addRect(box);
        placed = true;
        break;
      }
      if (placed) break;
    }
    if (!placed) ++scene.labelsLeftOut;
  }
}

QSizeF LegendSize(const std::vector<PassageLegendLine>& legend, double f) {
  const QFontMetricsF metrics(SansFont(f));
  double width = 0;
  for (const PassageLegendLine& line : legend) {
    width = std::max(width, metrics.horizontalAdvance(Text(line.text)));
  }
  return {2.6 * f + width + f, metrics.height() * static_cast<double>(legend.size()) + f};
}

// The legend in the corner of the chart that hides the fewest of its lines' points, at the
// chart's text size where it fits, else smaller.
void PlaceLegend(PassageChartScene& scene) {
  scene.legend.erase(std::remove_if(scene.legend.begin(), scene.legend.end(),
                                    [](const PassageLegendLine& l) { return l.text.empty(); }),
                     scene.legend.end());
  if (scene.legend.empty()) return;
  const double f = scene.fontPixels * 0.9;
  const QRectF inside = scene.area.adjusted(4, 4, -4, -1.6 * scene.fontPixels);
  // As wide as the chart at most, and half as high; the text no smaller than kLeastLegendPixels
  // (a small picture's legend may then cover more of the chart, and the labels keep clear).
  const double roomWidth = inside.width() * kLegendWidthShare;
  const double roomHeight = inside.height() * kLegendHeightShare;
  double pixels = f;
  while (pixels > kLeastLegendPixels && (LegendSize(scene.legend, pixels).width() > roomWidth ||
                                         LegendSize(scene.legend, pixels).height() > roomHeight)) {
    pixels -= 0.5;
  }
  const QSizeF size = LegendSize(scene.legend, pixels);
  const QRectF corners[] = {
      QRectF(QPointF(inside.right() - size.width(), inside.top()), size),
      QRectF(inside.topLeft(), size),
      QRectF(QPointF(inside.left(), inside.bottom() - size.height()), size),
      QRectF(inside.bottomRight() - QPointF(size.width(), size.height()), size),
  };
  int fewest = std::numeric_limits<int>::max();
  for (const QRectF& corner : corners) {
    int hidden = 0;
    for (const auto* lines :
         {&scene.greatCircles, &scene.tracks, &scene.rhumbLines, &scene.composites}) {
      for (const QPolygonF& line : *lines) {
        for (const QPointF& point : line) hidden += corner.contains(point) ? 1 : 0;
      }
    }
    for (const auto& mark : scene.marks) {
      hidden += mark && corner.adjusted(-8, -8, 8, 8).contains(*mark) ? 100 : 0;
    }
    if (hidden < fewest) {
      fewest = hidden;
      scene.legendBox = corner;
    }
  }
  scene.legendFontPixels = pixels;
}

template <typename ToPicture>
std::vector<QPolygonF> Pieces(const std::vector<GeoPoint>& points, ToPicture toPicture) {
  std::vector<QPolygonF> pieces;
  QPolygonF piece;
  for (const GeoPoint& point : points) {
    const std::optional<QPointF> at = toPicture(point);
    if (at) {
      piece << *at;
    } else if (!piece.isEmpty()) {
      pieces.push_back(std::move(piece));
      piece = QPolygonF();
    }
  }
  if (!piece.isEmpty()) pieces.push_back(std::move(piece));
  return pieces;
}

template <typename ToPicture>
void AddPieces(std::vector<QPolygonF>& to, const std::vector<GeoPoint>& points,
               ToPicture toPicture) {
  for (QPolygonF& piece : Pieces(points, toPicture)) to.push_back(std::move(piece));
}

std::string CoastNotice(const Coastlines* coastlines) {
  return coastlines != nullptr ? "Pobřeží: World Data Bank II"
                               : "Bez pobřeží: chybí data balíku marble-qt-data";
}

// A chart's scene in `frame` (at least the smallest picture size) before anything is on it.
PassageChartScene StartScene(QRectF frame, std::string title, const Coastlines* coastlines) {
  frame.setSize(detail::PictureSize(frame.size()));
  PassageChartScene scene;
  scene.frame = frame;
  scene.fontPixels = detail::FontPixels(frame.size());
  scene.title = std::move(title);
  scene.notice = CoastNotice(coastlines);
  scene.area = ChartArea(frame, scene.fontPixels);
  return scene;
}

// What both charts do once their lines and marks are in place.
void Finish(PassageChartScene& scene, const PassagePicture& picture) {
  for (const PassageMark& mark : picture.marks) scene.positionMarks.push_back(!mark.name.empty());
  scene.legend = picture.legend;
  PlaceLegend(scene);
  PlaceLabels(scene, picture);
  if (scene.labelsLeftOut > 0) {
    scene.notice += "; bez čísla pro nedostatek místa: " + std::to_string(scene.labelsLeftOut);
  }
}

// The coastlines on the gnomonic chart as closed outlines. Where a coastline goes beyond the
// chart's reach it follows the reach's edge, far outside the chart, which closes the land
// that the chart shows; a coastline wholly beyond it is left out.
std::vector<QPolygonF> GnomonicLand(const GnomonicFrame& chart, const Coastlines& coastlines) {
  const GnomonicProjection& plane = chart.projection();
  const double edgeStep = plane.edgeRadius() * 5 * kRadiansPerDegree;
  std::vector<QPolygonF> land;
  for (const Coastline& line : coastlines.lines()) {
    QPolygonF outline;
    bool anyWithin = false;
    QPointF last;
    bool lastOnEdge = false;
    for (std::size_t i = 0; i < line.points.size(); ++i) {
      const bool within = plane.toPlane(line.points[i]).has_value();
      const QPointF at = plane.toPlaneOrEdge(line.points[i]);
      anyWithin = anyWithin || within;
      if (i > 0 && !within && lastOnEdge) {
        // Along the edge's arc, not its chord, which would cross the chart.
        const double from = std::atan2(last.y(), last.x());
        const double turn = std::remainder(std::atan2(at.y(), at.x()) - from, 2 * std::numbers::pi);
        const int steps = static_cast<int>(std::fabs(turn) * plane.edgeRadius() / edgeStep);
        for (int k = 1; k < steps; ++k) {
          const double angle = from + turn * k / steps;
          outline << chart.pictureOfPlane(
              {plane.edgeRadius() * std::cos(angle), plane.edgeRadius() * std::sin(angle)});
        }
      }
      const QPointF picture = chart.pictureOfPlane(at);
      if (outline.isEmpty() || !within ||
          std::fabs(picture.x() - outline.back().x()) >= kThinningPixels ||
          std::fabs(picture.y() - outline.back().y()) >= kThinningPixels) {
        outline << picture;
      }
      last = at;
      lastOnEdge = !within;
    }
    if (anyWithin && outline.size() > 2 && outline.boundingRect().intersects(chart.area())) {
      land.push_back(std::move(outline));
    }
  }
  return land;
}

std::vector<GeoPoint> Parallel(double latitude, double west, double east) {
  std::vector<GeoPoint> points;
  for (double longitude = west; longitude < east; longitude += kSampleDegrees) {
    points.push_back({latitude, longitude});
  }
  points.push_back({latitude, east});
  return points;
}

}  // namespace

PassageChartScene LayOutPassageMercator(const PassagePicture& picture, QRectF frame,
                                        const Coastlines* coastlines) {
  PassageChartScene scene = StartScene(frame, "Trasa na Mercatorově mapě", coastlines);
  const RouteOnChart route = Unwrapped(picture);
  if (route.all.empty()) return scene;

  double latitudeLimit = detail::kUsualLatitudeLimit;
  for (const GeoPoint& point : route.all) {
    latitudeLimit = std::max(latitudeLimit, std::fabs(point.latitude));
  }
  const MercatorFrame chart = detail::FrameAround(scene.area, route.all, latitudeLimit);
  scene.area = chart.area();  // narrowed to the world's width where that is less
  std::vector<GraticuleLine> meridians;
  std::vector<GraticuleLine> parallels;
  detail::AddMercatorGraticule(chart, scene.fontPixels, meridians, parallels);
  const QFontMetricsF labelMetrics(SansFont(scene.fontPixels * 0.85));
  for (const GraticuleLine& line : meridians) {
    scene.graticule.push_back(QPolygonF({line.line.p1(), line.line.p2()}));
    const QPointF anchor(line.line.x1() + 3, scene.area.bottom() - labelMetrics.descent() - 3);
    scene.graticuleLabels.push_back({{}, anchor, line.label, false});
  }
  for (const GraticuleLine& line : parallels) {
    scene.graticule.push_back(QPolygonF({line.line.p1(), line.line.p2()}));
    scene.graticuleLabels.push_back(
        {{}, QPointF(scene.area.left() + 3, line.line.y1() - 3), line.label, false});
  }
  if (coastlines != nullptr) scene.land = detail::MercatorLand(chart, *coastlines);

  for (std::size_t i = 0; i < route.legs.size(); ++i) {
    const PassageLeg& leg = route.legs[i];
    scene.greatCircles.push_back(detail::Project(chart, leg.greatCircle));
    // Rhumb lines are straight on the Mercator chart: the track is its waypoints joined.
    scene.tracks.push_back(detail::Project(chart, leg.track));
    scene.rhumbLines.push_back(detail::Project(chart, route.rhumbLines[i]));
    if (!leg.composite.empty()) scene.composites.push_back(detail::Project(chart, leg.composite));
    if (leg.vertex) scene.vertices.push_back(chart.toPicture(*leg.vertex));
  }
  for (const GeoPoint& mark : route.marks) scene.marks.emplace_back(chart.toPicture(mark));
  if (picture.limitLatitude) {
    const double y = chart.yOfLatitude(*picture.limitLatitude);
    scene.limit.push_back(
        QPolygonF({QPointF(scene.area.left(), y), QPointF(scene.area.right(), y)}));
  }
  Finish(scene, picture);
  return scene;
}

PassageChartScene LayOutPassageGnomonic(const PassagePicture& picture, QRectF frame,
                                        const Coastlines* coastlines, GnomonicFrame* projection) {
  PassageChartScene scene =
      StartScene(frame, "Trasa na gnomonické mapě: velké kružnice jsou přímky", coastlines);
  const RouteOnChart route = Unwrapped(picture);
  if (route.all.empty()) return scene;

  // Centred on the route: the direction of the mean of its points.
  Vector3 sum{0, 0, 0};
  for (const GeoPoint& point : route.all) {
    const Vector3 v = UnitOf(point);
    sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
  }
  const GeoPoint centre =
      std::hypot(sum.x, sum.y, sum.z) < 1e-9
          ? route.all.front()
          : GeoPoint{std::atan2(sum.z, std::hypot(sum.x, sum.y)) / kRadiansPerDegree,
                     std::atan2(sum.y, sum.x) / kRadiansPerDegree};
  const GnomonicProjection plane(centre);
  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  double bottom = left;
  double top = right;
  std::size_t beyond = 0;
  for (const GeoPoint& point : route.all) {
    const std::optional<QPointF> at = plane.toPlane(point);
    if (!at) {
      ++beyond;
      continue;
    }
    left = std::min(left, at->x());
    right = std::max(right, at->x());
    bottom = std::min(bottom, at->y());
    top = std::max(top, at->y());
  }
  if (left > right) left = right = bottom = top = 0;
  const double width =
      std::max(right - left, kLeastGnomonicExtent) * (1 + 2 * kGnomonicMarginShare);
  const double height =
      std::max(top - bottom, kLeastGnomonicExtent) * (1 + 2 * kGnomonicMarginShare);
  const double pixelsPerRadius = std::min(scene.area.width() / width, scene.area.height() / height);
  const GnomonicFrame chart(scene.area, plane, QPointF((left + right) / 2, (top + bottom) / 2),
                            pixelsPerRadius);
  if (projection != nullptr) *projection = chart;
  const auto toPicture = [&chart](GeoPoint point) { return chart.toPicture(point); };
  if (beyond > 0) scene.notice += "; část trasy je od středu mapy dál než 80°";

  // The graticule over what the chart shows: its longitudes and latitudes found along its edges.
  double west = std::numeric_limits<double>::max();
  double east = std::numeric_limits<double>::lowest();
  double south = 90;
  double north = -90;
  const QRectF area = scene.area;
  for (int i = 0; i <= 32; ++i) {
    const double t = i / 32.0;
    for (const QPointF& edge : {QPointF(area.left() + t * area.width(), area.top()),
                                QPointF(area.left() + t * area.width(), area.bottom()),
                                QPointF(area.left(), area.top() + t * area.height()),
                                QPointF(area.right(), area.top() + t * area.height())}) {
      const GeoPoint at = chart.toGeo(edge);
      const double longitude =
          centre.longitude + std::remainder(at.longitude - centre.longitude, 360.0);
      west = std::min(west, longitude);
      east = std::max(east, longitude);
      south = std::min(south, at.latitude);
      north = std::max(north, at.latitude);
    }
  }
  for (const double pole : {90.0, -90.0}) {
    const std::optional<QPointF> at = chart.toPicture({pole, centre.longitude});
    if (at && area.contains(*at)) {
      west = centre.longitude - 180;
      east = centre.longitude + 180;
      (pole > 0 ? north : south) = pole;
    }
  }
  const double f = scene.fontPixels;
  const double step = detail::GraticuleStep(std::max({east - west, north - south, 1.0}),
                                            std::min(area.width(), area.height()), 4 * f);
  const QFontMetricsF labelMetrics(SansFont(f * 0.85));
  std::vector<QRectF> labelBoxes;
  const auto addLabel = [&](QPointF anchor, const std::string& text) {
    const QRectF box(anchor.x() - 1, anchor.y() - labelMetrics.ascent(),
                     labelMetrics.horizontalAdvance(Text(text)) + 2, labelMetrics.height());
    if (!area.contains(box)) return;
    for (const QRectF& other : labelBoxes) {
      if (other.intersects(box)) return;
    }
    labelBoxes.push_back(box);
    scene.graticuleLabels.push_back({box, anchor, text, false});
  };
  for (double longitude = std::ceil(west / step) * step; longitude <= east; longitude += step) {
    std::vector<GeoPoint> meridian;
    for (double latitude = std::max(-89.0, south - 1); latitude <= std::min(89.0, north + 1);
         latitude += kSampleDegrees) {
      meridian.push_back({latitude, longitude});
    }
    for (QPolygonF& piece : Pieces(meridian, toPicture)) {
      // Labelled where it meets the chart's bottom edge.
      for (qsizetype i = 1; i < piece.size(); ++i) {
        const QPointF a = piece[i - 1];
        const QPointF b = piece[i];
        if ((a.y() - area.bottom()) * (b.y() - area.bottom()) <= 0 && a.y() != b.y()) {
          const double x = a.x() + (area.bottom() - a.y()) / (b.y() - a.y()) * (b.x() - a.x());
          addLabel(QPointF(x + 3, area.bottom() - labelMetrics.descent() - 3),
                   detail::DegreesLabel(detail::WrappedLongitude(longitude)));
          break;
        }
      }
      scene.graticule.push_back(std::move(piece));
    }
  }
  for (double latitude = std::ceil(south / step) * step; latitude <= north; latitude += step) {
    if (std::fabs(latitude) >= 90) continue;
    for (QPolygonF& piece : Pieces(Parallel(latitude, west, east), toPicture)) {
      for (qsizetype i = 1; i < piece.size(); ++i) {
        const QPointF a = piece[i - 1];
        const QPointF b = piece[i];
        if ((a.x() - area.left()) * (b.x() - area.left()) <= 0 && a.x() != b.x()) {
          const double y = a.y() + (area.left() - a.x()) / (b.x() - a.x()) * (b.y() - a.y());
          addLabel(QPointF(area.left() + 3, y - 3), detail::DegreesLabel(latitude));
          break;
        }
      }
      scene.graticule.push_back(std::move(piece));
    }
  }

  if (coastlines != nullptr) scene.land = GnomonicLand(chart, *coastlines);

  for (std::size_t i = 0; i < route.legs.size(); ++i) {
    const PassageLeg& leg = route.legs[i];
    AddPieces(scene.greatCircles, leg.greatCircle, toPicture);
    // The rhumb lines between waypoints curve on this chart: each is drawn as the Mercator
    // chart's straight line between them, in steps of a few pixels (waypoints close together
    // need none between them).
    std::vector<GeoPoint> track;
    for (std::size_t k = 1; k < leg.track.size(); ++k) {
      const std::optional<QPointF> a = chart.toPicture(leg.track[k - 1]);
      const std::optional<QPointF> b = chart.toPicture(leg.track[k]);
      const double pixels = a && b ? QLineF(*a, *b).length() : area.width();
      const int intervals =
          static_cast<int>(std::clamp(std::ceil(pixels / kTrackStepPixels), 1.0, 64.0));
      std::vector<GeoPoint> step = detail::RhumbLine(leg.track[k - 1], leg.track[k], intervals);
      track.insert(track.end(), step.begin() + (k == 1 ? 0 : 1), step.end());
    }
    if (leg.track.size() == 1) track = leg.track;
    AddPieces(scene.tracks, track, toPicture);
    AddPieces(scene.rhumbLines, route.rhumbLines[i], toPicture);
    if (!leg.composite.empty()) AddPieces(scene.composites, leg.composite, toPicture);
    if (leg.vertex) {
      if (const std::optional<QPointF> at = chart.toPicture(*leg.vertex)) {
        scene.vertices.push_back(*at);
      }
    }
  }
  for (const GeoPoint& mark : route.marks) scene.marks.push_back(chart.toPicture(mark));
  if (picture.limitLatitude) {
    AddPieces(scene.limit, Parallel(*picture.limitLatitude, west, east), toPicture);
  }
  Finish(scene, picture);
  return scene;
}

namespace {

struct LineStyle {
  QColor colour;
  double width;
  Qt::PenStyle style;
};

LineStyle StyleOf(PassageLegendKind kind) {
  switch (kind) {
    case PassageLegendKind::kTrack:
      return {kTrackColour, 2.6, Qt::SolidLine};
    case PassageLegendKind::kGreatCircle:
      return {kGreatCircleColour, 1.4, Qt::SolidLine};
    case PassageLegendKind::kRhumbLine:
      return {kRhumbColour, 1.4, Qt::DashLine};
    case PassageLegendKind::kComposite:
      return {kCompositeColour, 2.6, Qt::SolidLine};
    case PassageLegendKind::kLimit:
      return {kLimitColour, 1.6, Qt::DashDotLine};
    default:
      return {kInk, 1, Qt::SolidLine};
  }
}

void PaintLines(QPainter& painter, const std::vector<QPolygonF>& lines, PassageLegendKind kind) {
  const LineStyle style = StyleOf(kind);
  painter.setPen(QPen(style.colour, style.width, style.style, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  for (const QPolygonF& line : lines) painter.drawPolyline(line);
}

void PaintVertex(QPainter& painter, QPointF at, double f) {
  const double r = f / 2;
  const QPolygonF triangle(
      {at + QPointF(0, -r), at + QPointF(r * 0.87, r / 2), at + QPointF(-r * 0.87, r / 2)});
  painter.setPen(QPen(kInk, 1.2));
  painter.setBrush(kVertexColour);
  painter.drawPolygon(triangle);
}

void PaintMark(QPainter& painter, QPointF at, double f, bool position) {
  const double r = MarkRadius(f, position);
  painter.setPen(QPen(position ? kInk : kTrackColour, position ? 1.6 : 1.2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(at, r, r);
}

void PaintLegend(QPainter& painter, const PassageChartScene& scene) {
  if (scene.legend.empty()) return;
  const double f = scene.legendFontPixels;
  painter.setFont(SansFont(f));
  const QFontMetricsF metrics(painter.font());
  const QRectF box = scene.legendBox;
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.setBrush(QColor(255, 255, 255, 235));
  painter.drawRoundedRect(box, 3, 3);
  for (std::size_t i = 0; i < scene.legend.size(); ++i) {
    const PassageLegendLine& line = scene.legend[i];
    const double baseline =
        box.top() + f / 2 + metrics.height() * static_cast<double>(i) + metrics.ascent();
    const double y = baseline - metrics.ascent() / 2 + metrics.descent() / 2;
    const QPointF swatch(box.left() + 1.3 * f, y);
    if (line.kind == PassageLegendKind::kVertex) {
      PaintVertex(painter, swatch, f);
    } else if (line.kind == PassageLegendKind::kWaypoint) {
      PaintMark(painter, swatch, f, false);
    } else {
      const LineStyle style = StyleOf(line.kind);
      painter.setPen(QPen(style.colour, style.width, style.style, Qt::FlatCap));
      painter.drawLine(QPointF(box.left() + f / 2, y), QPointF(box.left() + 2.2 * f, y));
    }
    painter.setPen(kInk);
    painter.drawText(QPointF(box.left() + 2.6 * f, baseline), Text(line.text));
  }
}

}  // namespace

void PaintPassageChart(QPainter& painter, const PassageChartScene& scene) {
  const double f = scene.fontPixels;
  const QRectF area = scene.area;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(scene.frame, Qt::white);
  painter.save();
  painter.setClipRect(area);
  painter.fillRect(area, detail::kSea);
  painter.setPen(QPen(detail::kCoast, 0.7));
  painter.setBrush(detail::kLand);
  for (const QPolygonF& outline : scene.land) painter.drawPolygon(outline);
  painter.setPen(QPen(detail::kGraticule, 0.8));
  for (const QPolygonF& line : scene.graticule) painter.drawPolyline(line);
  painter.setFont(SansFont(f * 0.85));
  for (const ChartLabel& label : scene.graticuleLabels) {
    DrawHaloText(painter, label.anchor, Text(label.text), kInk);
  }

  PaintLines(painter, scene.limit, PassageLegendKind::kLimit);
  PaintLines(painter, scene.rhumbLines, PassageLegendKind::kRhumbLine);
  PaintLines(painter, scene.greatCircles, PassageLegendKind::kGreatCircle);
  PaintLines(painter, scene.composites, PassageLegendKind::kComposite);
  PaintLines(painter, scene.tracks, PassageLegendKind::kTrack);
  for (const QPointF& vertex : scene.vertices) PaintVertex(painter, vertex, f);
  // Waypoints first, positions over them.
  for (const bool positions : {false, true}) {
    for (std::size_t i = 0; i < scene.marks.size(); ++i) {
      if (scene.marks[i] && scene.positionMarks[i] == positions) {
        PaintMark(painter, *scene.marks[i], f, positions);
      }
    }
  }
  for (const ChartLabel& label : scene.labels) {
    painter.setFont(SansFont(f * (label.bold ? 1.0 : 0.85), label.bold));
    DrawHaloText(painter, label.anchor, Text(label.text), kInk);
  }
  painter.restore();
  detail::MaskFrameOutside(painter, scene.frame, area);
  PaintLegend(painter, scene);

  painter.setPen(kInk);
  detail::DrawTitle(painter, QPointF(area.left(), scene.frame.top() + 1.7 * f), Text(scene.title),
                    f * 1.1, scene.frame.right() - area.left() - f);
  detail::PaintChartEdge(painter, area, scene.notice, f, scene.frame.right() - f);
  painter.restore();
}

void PaintPassage(QPainter& painter, const PassagePicture& picture, QSizeF size,
                  const Coastlines* coastlines) {
  const detail::TwoPanels panels = detail::LayOutTwoPanels(size, kSideBySideAspect);
  PaintPassageChart(painter, LayOutPassageMercator(picture, panels.first, coastlines));
  PaintPassageChart(painter, LayOutPassageGnomonic(picture, panels.second, coastlines));
}

}  // namespace velunor::charts
