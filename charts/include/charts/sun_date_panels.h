#pragma once

// Both pictures of the Sun on a date in one: the day and the year, side by side in a wide
// picture, one above the other in a tall one.

#include <QRectF>
#include <QSizeF>

#include "charts/sun_date.h"

class QPainter;

namespace velunor::charts {

struct SunDatePanels {
  QRectF day;
  QRectF year;
};

// Where each picture goes in a picture of `size` (at least the smallest picture size each).
// Raises nothing.
SunDatePanels LayOutSunDatePanels(QSizeF size);

// Paints both pictures from the painter's origin. Raises nothing.
void PaintSunDate(QPainter& painter, const SunDatePicture& picture, QSizeF size);

}  // namespace velunor::charts
