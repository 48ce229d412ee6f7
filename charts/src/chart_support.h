#pragma once

// What the Mercator charts share: their frame around a route, their graticule and land, the
// rhumb line as they draw it, and their ground painted under the routes.

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <numbers>
#include <string>
#include <vector>

#include "charts/coastlines.h"
#include "charts/mercator.h"

class QPainter;

namespace velunor::charts::detail {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// A Mercator chart ends short of the poles; it goes further only for a position beyond this.
inline constexpr double kUsualLatitudeLimit = 85;

inline const QColor kSea(219, 234, 245);
inline const QColor kLand(242, 236, 214);
inline const QColor kCoast(140, 128, 98);
inline const QColor kGraticule(90, 110, 130, 120);

// Makes the longitudes of `points` continuous, the first within half a turn of `previous`;
// returns the last one.
double UnwrapLongitudes(std::vector<GeoPoint>& points, double previous);

// The line straight on a Mercator chart from one point to another, sampled: along it the
// longitude grows in proportion to the northing (or, along a parallel, to the distance). Its
// ends are exactly the points given.
std::vector<GeoPoint> RhumbLine(GeoPoint from, GeoPoint to);
// The same in `intervals` steps (at least 1).
std::vector<GeoPoint> RhumbLine(GeoPoint from, GeoPoint to, int intervals);

QPolygonF Project(const MercatorFrame& frame, const std::vector<GeoPoint>& points);

// The chart's frame: the points of the routes with a margin, widened to fill `area` at one
// scale in both directions, at most the world's width (narrowed at the left), and kept short
// of the poles where the points are.
MercatorFrame FrameAround(QRectF area, const std::vector<GeoPoint>& route, double latitudeLimit);

// The finest step of kGraticuleSteps that gives at most a few lines, at least `leastPixels`
// apart, over a span of `spanDegrees` drawn `spanPixels` long.
double GraticuleStep(double spanDegrees, double spanPixels, double leastPixels);

// A longitude taken into -180 up to 180, 180 for both of its ends.
double WrappedLongitude(double longitude);

// The meridians and parallels of the chart, with their labels, spaced for `fontPixels`.
void AddMercatorGraticule(const MercatorFrame& frame, double fontPixels,
                          std::vector<GraticuleLine>& meridians,
                          std::vector<GraticuleLine>& parallels);

// The coastlines on the chart as closed outlines, each copy a turn east or west that shows,
// thinned to the picture's resolution.
std::vector<QPolygonF> MercatorLand(const MercatorFrame& frame, const Coastlines& coastlines);

// The sea, the land and the graticule, with its labels along the left and bottom of `area`
// unless the chart places them itself (`labelled` false).
void PaintChartGround(QPainter& painter, QRectF area, const std::vector<QPolygonF>& land,
                      const std::vector<GraticuleLine>& meridians,
                      const std::vector<GraticuleLine>& parallels, double fontPixels,
                      bool labelled = true);

// The chart's edge round `area`, and under it `notice` ending at the area's right edge; under a
// chart narrower than its notice, running on as far as `rightLimit`.
void PaintChartEdge(QPainter& painter, QRectF area, const std::string& notice, double fontPixels,
                    double rightLimit);

}  // namespace velunor::charts::detail
