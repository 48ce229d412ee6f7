#include "charts/sun_date_panels.h"

#include <QPainter>

#include "charts/picture.h"
#include "charts/sun_clock_day.h"
#include "charts/sun_year.h"
#include "paint_support.h"

namespace velunor::charts {
namespace {

// Wider than this (width over height), the pictures stand side by side.
constexpr double kSideBySideAspect = 1.6;

}  // namespace

SunDatePanels LayOutSunDatePanels(QSizeF size) {
  const detail::TwoPanels panels = detail::LayOutTwoPanels(size, kSideBySideAspect);
  return {panels.first, panels.second};
}

void PaintSunDate(QPainter& painter, const SunDatePicture& picture, QSizeF size) {
  const SunDatePanels panels = LayOutSunDatePanels(size);
  PaintSunClockDay(painter, LayOutSunClockDay(picture, panels.day));
  PaintSunYear(painter, LayOutSunYear(picture, panels.year));
}

}  // namespace velunor::charts
