#pragma once

// The Sun's altitude through one local day in clock time: the curve calc sampled, over the bands
// of day, civil, nautical and astronomical twilight and night, the altitude h as a dashed line,
// and each event of the report marked where it happens, with its clock time.

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <array>
#include <string>
#include <vector>

#include "charts/label_placement.h"
#include "charts/sun_date.h"
#include "charts/sun_day.h"  // AltitudeBand, AxisTick

class QPainter;

namespace velunor::charts {

struct SunEventMark {
  QPointF at;
  SunEventKind kind = SunEventKind::kSunriseSunset;
  std::string label;  // the clock time
};

// Everything the day picture draws, in picture coordinates.
struct SunClockDayScene {
  QRectF frame;  // the part of the picture it fills
  double fontPixels = 0;
  std::string title;
  QRectF plot;
  double length = 24;  // hours across the plot
  double topAltitude = 0;
  double bottomAltitude = 0;
  std::array<AltitudeBand, kSunBandCount> bands;  // day to night, by kSunBandLevels
  QPolygonF curve;
  bool altitudeLineShown = false;  // false when h lies beyond the plot
  QLineF altitudeLine;
  std::string altitudeLabel;
  std::vector<SunEventMark> marks;  // in the order of the events
  // Every clock hour at its place; a label on every third and on an hour that does not follow
  // the one before (the clock was put forward or back).
  std::vector<AxisTick> hourTicks;
  std::vector<double> clockChanges;  // x where the clock was put forward or back
  std::vector<AxisTick> altitudeTicks;
  std::string hourAxisTitle;
  std::string altitudeAxisTitle;
  std::vector<std::string> titleLines;  // the title, in two lines where one would be too small
  double titlePixels = 0;
  // Each mark's clock time, turned to read upwards, above or below its mark or, where events
  // come close in time, moved aside with a leader line; the bands' names and the label of h.
  // Each is clear of the others, of the curve and of the marks (a band's name that finds no
  // such place is left out).
  std::vector<PlacedLabel> labels;
  double curveHalfWidth = 0;  // half the curve's stroke
  double markRadius = 0;      // the marks' circles, their outline included

  double xOfHours(double hours) const;
  double yOfAltitude(double degrees) const;
};

// Lays the day out in `frame` (at least the smallest picture size). Raises nothing.
SunClockDayScene LayOutSunClockDay(const SunDatePicture& picture, QRectF frame);

// Paints the scene. Raises nothing.
void PaintSunClockDay(QPainter& painter, const SunClockDayScene& scene);

// The colour of an event's marks, shared with the year picture's legend.
QColor SunEventColour(SunEventKind kind);
// The colour of band 0 (day) to kSunBandCount - 1 (night).
QColor SunBandColour(std::size_t band);
// The Czech name of band 0 (day) to kSunBandCount - 1 (night).
std::string SunBandName(std::size_t band);

}  // namespace velunor::charts
