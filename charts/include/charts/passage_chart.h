#pragma once

// The two charts of a planned passage. On a Mercator chart, over the coastlines: the track
// actually sailed (the rhumb lines between the waypoints, straight there) over the true great
// circle, the single rhumb line of each leg for comparison, a composite sailing's path, the
// limiting parallel, the vertex, and every waypoint marked and numbered. On a gnomonic chart
// centred on the route, where every great circle is straight, the same lines and marks. Labels
// are placed clear of the lines, the marks and one another; the legend gives the report's
// own words.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "charts/coastlines.h"
#include "charts/gnomonic.h"
#include "charts/mercator.h"
#include "charts/passage.h"

class QPainter;

namespace velunor::charts {

// A text placed on a chart: `box` is what it covers, `anchor` the left end of its baseline.
struct ChartLabel {
  QRectF box;
  QPointF anchor;
  std::string text;
  bool bold = false;
};

// Everything one chart draws, in picture coordinates. The lines of a leg are lists of pieces:
// on the gnomonic chart a line is cut where it leaves the chart's reach.
struct PassageChartScene {
  QRectF frame;  // the part of the picture it fills
  QRectF area;   // the chart
  double fontPixels = 0;
  std::string title;
  std::vector<QPolygonF> land;  // closed outlines, filled
  std::vector<QPolygonF> graticule;
  std::vector<ChartLabel> graticuleLabels;
  std::vector<QPolygonF> greatCircles;
  std::vector<QPolygonF> tracks;  // per leg, from its start mark to its end mark
  std::vector<QPolygonF> rhumbLines;
  std::vector<QPolygonF> composites;
  std::vector<QPolygonF> limit;
  // Each mark of the picture in its order; none where the gnomonic chart does not reach.
  std::vector<std::optional<QPointF>> marks;
  std::vector<bool> positionMarks;  // which of them are the route's positions
  std::vector<QPointF> vertices;
  std::vector<ChartLabel> labels;  // of the marks and vertices
  std::size_t labelsLeftOut = 0;   // marks too crowded for a label of their own
  std::vector<PassageLegendLine> legend;
  QRectF legendBox;
  double legendFontPixels = 0;
  std::string notice;
};

// The Mercator chart in `frame` (at least the smallest picture size). `coastlines` may be
// null. Raises nothing but std::bad_alloc.
PassageChartScene LayOutPassageMercator(const PassagePicture& picture, QRectF frame,
                                        const Coastlines* coastlines);
// The gnomonic chart centred on the route, and its projection. Raises nothing but
// std::bad_alloc.
PassageChartScene LayOutPassageGnomonic(const PassagePicture& picture, QRectF frame,
                                        const Coastlines* coastlines,
                                        GnomonicFrame* projection = nullptr);

void PaintPassageChart(QPainter& painter, const PassageChartScene& scene);

// Both charts from the painter's origin: side by side in a wide picture, the Mercator chart
// above the gnomonic one in a tall one. Raises nothing but std::bad_alloc.
void PaintPassage(QPainter& painter, const PassagePicture& picture, QSizeF size,
                  const Coastlines* coastlines);

}  // namespace velunor::charts
