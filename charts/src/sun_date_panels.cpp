/*
 * Splits one canvas into two equal panels and gives the day's picture the first and the year's
 * picture the second, each laid out and painted in its own rectangle.
 */
#include "charts/sun_date_panels.h"

#include <QPainter>

#include "charts/picture.h"
#include "charts/sun_clock_day.h"
#include "charts/sun_year.h"

namespace velunor::charts {
namespace {

// Wider than this (width over height), the pictures stand side by side.
constexpr double kSideBySideAspect = 1.6;

}  // namespace

SunDatePanels LayOutSunDatePanels(QSizeF size) {
  const bool sideBySide = size.width() >= kSideBySideAspect * size.height();
  QSizeF panel = sideBySide ? QSizeF(size.width() / 2, size.height())
                            : QSizeF(size.width(), size.height() / 2);
  // On a small canvas the enlarged panels may reach past its edge. The second starts where the
  // enlarged first one ends, so they do not overlap.
  panel = panel.expandedTo(QSizeF(kSmallestPictureWidth, kSmallestPictureHeight));
  const QPointF second = sideBySide ? QPointF(panel.width(), 0) : QPointF(0, panel.height());
  return {QRectF(QPointF(0, 0), panel), QRectF(second, panel)};
}

void PaintSunDate(QPainter& painter, const SunDatePicture& picture, QSizeF size) {
  const SunDatePanels panels = LayOutSunDatePanels(size);
  PaintSunClockDay(painter, LayOutSunClockDay(picture, panels.day));
  PaintSunYear(painter, LayOutSunYear(picture, panels.year));
}

}  // namespace velunor::charts
