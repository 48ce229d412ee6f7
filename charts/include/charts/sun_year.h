#pragma once

// The year at one place: for each day, the clock hours of day, civil, nautical and astronomical
// twilight and night, one column a day (the classic sunrise and sunset graph). The clock is the
// zone's, so a change to or from daylight-saving time shows as a step in every edge.

#include <QLineF>
#include <QRectF>
#include <array>
#include <string>
#include <vector>

#include "charts/sun_date.h"
#include "charts/sun_day.h"  // AxisTick

class QPainter;

namespace velunor::charts {

// Everything the year picture draws, in picture coordinates.
struct SunYearScene {
  QRectF frame;  // the part of the picture it fills
  double fontPixels = 0;
  std::string title;
  std::vector<std::string> titleLines;  // the title, in two lines where one would be too small
  double titlePixels = 0;
  QRectF plot;  // the plot is night; the stripes lie over it
  std::size_t dayCount = 0;
  // For each of kSunBandLevels, one rectangle per day and stretch in which the Sun stands above
  // that level, painted from the lowest level up, each in the colour of the band above it.
  std::array<std::vector<QRectF>, kSunBandLevels.size()> stripes;
  QLineF dateLine;                   // the requested date
  std::vector<AxisTick> monthTicks;  // x of each month's first day, with the month's number
  std::vector<AxisTick> hourTicks;   // y of every third clock hour
  std::array<QRectF, kSunBandCount> legendSwatches;
  std::array<std::string, kSunBandCount> legendNames;
  std::string hourAxisTitle;

  double xOfDay(double dayIndex) const;  // the left edge of a day's column
  double yOfClock(double hours) const;   // 0 at the bottom, 24 at the top
};

// Lays the year out in `frame` (at least the smallest picture size). Raises nothing.
SunYearScene LayOutSunYear(const SunDatePicture& picture, QRectF frame);

// Paints the scene. Raises nothing.
void PaintSunYear(QPainter& painter, const SunYearScene& scene);

}  // namespace velunor::charts
