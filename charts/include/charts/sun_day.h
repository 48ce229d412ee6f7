#pragma once

// The Sun's day: its altitude over the 24 hours of hour angle, for the latitude and declination
// of a twilight solution, over the bands of day, civil, nautical and astronomical twilight and
// night, with the altitude h as a line and the report's hour angles marked on the curve.

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <string>
#include <vector>

#include "charts/label_placement.h"
#include "charts/picture.h"

class QPainter;

namespace velunor::charts {

struct AltitudeBand {
  QRectF rect;  // within the plot; empty when the band lies outside it
  std::string name;
};

// Where the Sun passes an altitude of the report: at minus and plus the row's hour angle.
struct HourAngleMark {
  QPointF at;
  std::size_t row = 0;  // index into the solution's rows
};

// What a label on a plot of the Sun's altitude names (PlacedLabel::role): a band's name (the
// band's index), the altitude h, or an event's clock time (kEventTimeRole plus the mark's index).
inline constexpr int kAltitudeHRole = 100;
inline constexpr int kEventTimeRole = 200;

struct AxisTick {
  double position = 0;  // x for hour ticks, y for altitude ticks
  std::string label;
};

// Everything the picture draws, in picture coordinates.
struct SunDayScene {
  QRectF picture;
  double fontPixels = 0;
  std::string title;
  QRectF plot;
  double topAltitude = 0;  // degrees at the plot's top and bottom edges
  double bottomAltitude = 0;
  std::array<AltitudeBand, 5> bands;  // day, civil, nautical, astronomical twilight, night
  QPolygonF curve;  // the altitude, sampled by the picture itself, from hour angle -180 to 180
  bool altitudeLineShown = false;  // false when h lies beyond the plot
  QLineF altitudeLine;
  std::string altitudeLabel;
  std::vector<HourAngleMark> marks;
  std::vector<AxisTick> hourTicks;
  std::vector<AxisTick> altitudeTicks;
  std::string hourAxisTitle;
  std::string altitudeAxisTitle;
  std::vector<std::string> legend;      // the report's header and rows
  double legendFontPixels = 0;          // smaller than the usual where the lines would not fit
  std::vector<std::string> titleLines;  // the title, in two lines where one would be too small
  double titlePixels = 0;
  // The bands' names and the label of h, each clear of the others, of the curve and of the
  // marks (a name that finds no such place is left out).
  std::vector<PlacedLabel> labels;
  double curveHalfWidth = 0;  // half the curve's stroke
  double markRadius = 0;      // the marks' circles, their outline included

  double xOfHourAngle(double degrees) const;
  double yOfAltitude(double degrees) const;
  double hourAngleOfX(double x) const;
};

// A size below kSmallestPicture is taken as kSmallestPictureWidth x kSmallestPictureHeight. Raises
// nothing.
SunDayScene LayOutSunDay(const SunDayPicture& picture, QSizeF size);

// Paints the scene from the painter's origin. Raises nothing.
void PaintSunDay(QPainter& painter, const SunDayScene& scene);

}  // namespace velunor::charts
