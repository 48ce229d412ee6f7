#pragma once

// The route chart: the two positions on a Mercator chart, the loxodrome as the straight line
// between them and the orthodrome as the great circle through the same two ends, over the
// coastlines of the world and a graticule, with the report's distances and the true course as
// its legend.

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <string>
#include <vector>

#include "charts/coastlines.h"
#include "charts/label_placement.h"
#include "charts/mercator.h"
#include "charts/picture.h"

class QPainter;

namespace velunor::charts {

// Everything the chart draws, in picture coordinates.
struct RouteChartScene {
  QRectF picture;
  double fontPixels = 0;
  std::string title;
  // The chart's area and projection. Around both routes with a margin; the second position's
  // longitude is taken within 180 degrees of the first's, so the chart crosses the date line
  // when that is the short way, as both routes do.
  MercatorFrame frame;
  std::vector<QPolygonF> land;  // closed outlines, thinned to the picture's resolution
  std::vector<GraticuleLine> meridians;
  std::vector<GraticuleLine> parallels;
  QPolygonF loxodrome;   // from the first position to the second
  QPolygonF orthodrome;  // likewise
  QPointF first;         // the marks "1." and "2."
  QPointF second;
  std::array<std::string, 4> legend;  // the report's distance lines, then TrueCourseLine
  // Within the picture: on the chart where it covers neither route nor mark, else beside or
  // under the chart.
  QRectF legendBox;
  double legendFontPixels = 0;          // smaller than fontPixels where the box would not fit
  std::string notice;                   // where the coastlines come from, or that there are none
  std::vector<std::string> titleLines;  // the title, in two lines where one would be too small
  double titlePixels = 0;
  // The names of the marks and the graticule's degrees, each clear of the others, of both
  // routes, the marks and the legend (a graticule label that finds no such place is left out).
  std::vector<PlacedLabel> labels;
  double routeHalfWidth = 0;  // half the routes' stroke
  double markRadius = 0;      // the marks' circles, their outline included
};

// What each of the chart's labels names (PlacedLabel::role).
enum RouteLabelRole : int { kMarkName = 0, kMeridianDegrees = 1, kParallelDegrees = 2 };

// `coastlines` may be null: the chart then has the graticule alone and says so in its notice.
// A size below kSmallestPicture is taken as kSmallestPictureWidth x kSmallestPictureHeight. Raises
// nothing.
RouteChartScene LayOutRouteChart(const RoutePicture& picture, QSizeF size,
                                 const Coastlines* coastlines);

// Paints the scene from the painter's origin. Raises nothing.
void PaintRouteChart(QPainter& painter, const RouteChartScene& scene);

}  // namespace velunor::charts
