#include "charts/month_calendar.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "calc/report_text.h"
#include "paint_support.h"

namespace velunor::charts {
namespace {

using detail::kInk;
using detail::MonoFont;
using detail::SansFont;
using detail::Text;

constexpr const char* kMonthNames[] = {"Leden",  "Únor",   "Březen",   "Duben",
                                       "Květen", "Červen", "Červenec", "Srpen",
                                       "Září",   "Říjen",  "Listopad", "Prosinec"};
// A 31-day month starting on Sunday takes slots 6 to 36, and 36 / 7 = 5 is the sixth row. Shorter
// layouts keep the same cell height and leave rows empty.
constexpr int kWeeksAtMost = 6;

// The solver counts 0 Sunday to 6 Saturday; the calendar's columns start on Monday.
int MondayFirstColumn(int weekday) { return (weekday + 6) % 7; }

std::string DateText(long day, long month, long year) {
  return std::to_string(day) + ". " + std::to_string(month) + ". " + std::to_string(year);
}

}  // namespace

MonthScene LayOutMonth(const MonthPicture& picture, QSizeF size) {
  size = detail::PictureSize(size);
  MonthScene scene;
  scene.picture = QRectF(QPointF(0, 0), size);
  // Above and below the grid stand the title, the weekdays' names and the date's line; each of
  // the six weeks wants a day's number and a margin, and each of seven columns two digits.
  scene.fontPixels =
      std::min(detail::FontPixelsWithin(size, 7.6 + 1.8 + kWeeksAtMost * 1.5), size.width() / 16);
  const double f = scene.fontPixels;
  scene.title = std::string(kMonthNames[picture.month - 1]) + " " + std::to_string(picture.year);
  scene.line = picture.line;
  if (picture.day != 0) scene.date = DateText(picture.day, picture.month, picture.year) + ":";
  for (int column = 0; column < 7; ++column) {
    scene.weekdayNames[static_cast<std::size_t>(column)] =
        std::string(WeekdayName((column + 1) % 7));
  }
  const std::string typed = DateText(picture.typedDay, picture.typedMonth, picture.typedYear);
  if (picture.day == 0) {
    scene.note = "Den " + typed + " leží mimo roky 1 až 9999.";
  } else if (picture.year != picture.typedYear || picture.month != picture.typedMonth ||
             picture.day != picture.typedDay) {
    scene.note = "Den " + typed + " je " + DateText(picture.day, picture.month, picture.year) + ".";
  }

  const QRectF grid(QPointF(f, 3.4 * f), QPointF(size.width() - f, size.height() - 4.2 * f));
  const double cellWidth = grid.width() / 7;
  const double headerHeight = 1.8 * f;
  const double cellHeight = (grid.height() - headerHeight) / kWeeksAtMost;
  for (int column = 0; column < 7; ++column) {
    scene.headerCells[static_cast<std::size_t>(column)] =
        QRectF(grid.left() + column * cellWidth, grid.top(), cellWidth, headerHeight);
  }
  // The weekdays' names, bold, each inside its cell with a little room.
  scene.headerFontPixels = f;
  const auto widestName = [&scene](double pixels) {
    const QFontMetricsF metrics(SansFont(pixels, true));
    double widest = 0;
    for (const std::string& name : scene.weekdayNames) {
      widest = std::max(widest, metrics.horizontalAdvance(Text(name)));
    }
    return widest;
  };
  const double nameRoom = cellWidth - 4;
  if (const double natural = widestName(f); natural > nameRoom) {
    // Font sizes are whole pixels and widths do not scale exactly: step down until it fits.
    double pixels = std::max(1.0, std::floor(f * nameRoom / natural));
    while (pixels > 1 && widestName(pixels) > nameRoom) pixels -= 1;
    scene.headerFontPixels = pixels;
  }
  const int firstColumn = MondayFirstColumn(picture.firstWeekday);
  for (int day = 1; day <= picture.dayCount; ++day) {
    const int slot = firstColumn + day - 1;
    DayCell cell;
    cell.day = day;
    cell.column = slot % 7;
    cell.marked = day == picture.day;
    cell.rect = QRectF(grid.left() + cell.column * cellWidth,
                       grid.top() + headerHeight + (slot / 7) * cellHeight, cellWidth, cellHeight);
    scene.days.push_back(cell);
  }
  return scene;
}

namespace {

const QColor kWeekend(190, 40, 40);
const QColor kMark(21, 101, 192);

}  // namespace

// Paints back to front: white ground, cells, the mark, then numbers, since later drawing covers
// earlier. The save and restore pair gives the caller its painter state back.
void PaintMonth(QPainter& painter, const MonthScene& scene) {
  const double f = scene.fontPixels;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(scene.picture, Qt::white);
  painter.setPen(kInk);
  painter.setFont(SansFont(f * 1.6, true));
  painter.drawText(QRectF(0, 0.6 * f, scene.picture.width(), 2.4 * f), Qt::AlignCenter,
                   Text(scene.title));

  painter.setFont(SansFont(scene.headerFontPixels, true));
  for (std::size_t column = 0; column < 7; ++column) {
    const QRectF& cell = scene.headerCells[column];
    // Insetting each cell by a pixel leaves a white gap of 2 pixels between neighbours.
    painter.fillRect(cell.adjusted(1, 1, -1, -1), QColor(235, 239, 244));
    painter.setPen(column >= 5 ? kWeekend : kInk);
    painter.drawText(cell, Qt::AlignCenter, Text(scene.weekdayNames[column]));
  }
  painter.setFont(SansFont(f * 1.3));
  for (const DayCell& cell : scene.days) {
    painter.setPen(QPen(QColor(215, 215, 215), 1));
    painter.setBrush(cell.column >= 5 ? QColor(252, 244, 244) : QColor(Qt::white));
    painter.drawRect(cell.rect.adjusted(1, 1, -1, -1));
    if (cell.marked) {
      // Taking the shorter side keeps the circle inside the cell, at 72 percent of that side.
      const double radius = std::min(cell.rect.width(), cell.rect.height()) * 0.36;
      painter.setPen(Qt::NoPen);
      painter.setBrush(kMark);
      painter.drawEllipse(cell.rect.center(), radius, radius);
      painter.setPen(Qt::white);
      painter.setFont(SansFont(f * 1.3, true));
    } else {
      painter.setPen(cell.column >= 5 ? kWeekend : kInk);
      // Sets the regular weight again, or the days after the marked one would stay bold.
      painter.setFont(SansFont(f * 1.3));
    }
    painter.drawText(cell.rect, Qt::AlignCenter, QString::number(cell.day));
  }

  painter.setPen(kInk);
  const double bottom = scene.picture.height();
  painter.setFont(SansFont(f * 1.1, true));
  const QString date = Text(scene.date);
  // Measured after the bold font is set, so that the weekday line starts right where the date
  // ends. An empty date has no width, and the line then starts at the left margin.
  const double dateWidth = QFontMetricsF(painter.font()).horizontalAdvance(date);
  painter.drawText(QRectF(f, bottom - 3.8 * f, dateWidth, 1.8 * f),
                   Qt::AlignLeft | Qt::AlignVCenter, date);
  painter.setFont(MonoFont(f * 1.1));
  painter.drawText(QRectF(f + dateWidth, bottom - 3.8 * f, scene.picture.width() - 2 * f, 1.8 * f),
                   Qt::AlignLeft | Qt::AlignVCenter, Text(scene.line));
  if (!scene.note.empty()) {
    painter.setFont(SansFont(f * 0.9));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(f, bottom - 2.0 * f, scene.picture.width() - 2 * f, 1.6 * f),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(scene.note));
  }
  painter.restore();
}

}  // namespace velunor::charts
