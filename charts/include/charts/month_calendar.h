#pragma once

// The month of a date as a calendar, Monday first, with the date marked.

#include <QRectF>
#include <QSizeF>
#include <array>
#include <string>
#include <vector>

#include "charts/picture.h"

class QPainter;

namespace velunor::charts {

struct DayCell {
  QRectF rect;
  int day = 0;
  int column = 0;  // 0 Monday to 6 Sunday
  bool marked = false;
};

// Everything the calendar draws, in picture coordinates.
struct MonthScene {
  QRectF picture;
  double fontPixels = 0;
  std::string title;  // the month's Czech name and the year
  std::array<QRectF, 7> headerCells;
  std::array<std::string, 7> weekdayNames;  // Monday first, as the report names them
  double headerFontPixels = 0;  // smaller than fontPixels where a name would not fit its cell
  std::vector<DayCell> days;    // the month's days in order
  std::string date;             // the marked date, "1. 1. 2000:"
  std::string line;             // the report's weekday line
  std::string note;             // how the typed date came to this month, when it is not its own
};

// A size below kSmallestPicture is taken as kSmallestPictureWidth x kSmallestPictureHeight. Raises
// nothing.
MonthScene LayOutMonth(const MonthPicture& picture, QSizeF size);

// Paints the scene from the painter's origin. Raises nothing.
void PaintMonth(QPainter& painter, const MonthScene& scene);

}  // namespace velunor::charts
