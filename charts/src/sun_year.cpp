#include "charts/sun_year.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <chrono>

#include "charts/sun_clock_day.h"
#include "paint_support.h"

namespace velunor::charts {
namespace {

using detail::kInk;
using detail::SansFont;
using detail::Text;

constexpr double kClockHours = 24;
constexpr int kHourTickStep = 3;

}  // namespace

// Day i fills the column from xOfDay(i) to xOfDay(i + 1), so an index equal to dayCount gives the
// plot's right edge. With 365 days on a plot 730 wide, day 31 starts 62 from the left. A scene
// without days divides by 1 instead of 0.
double SunYearScene::xOfDay(double dayIndex) const {
  const double count = dayCount > 0 ? static_cast<double>(dayCount) : 1;
  return plot.left() + dayIndex / count * plot.width();
}

// Hour 0 lies on the bottom edge and 24 on the top, against the downward y of the painter: on a
// plot 240 high, 6 o'clock is 60 above the bottom.
double SunYearScene::yOfClock(double hours) const {
  return plot.bottom() - hours / kClockHours * plot.height();
}

namespace {

SunYearScene LayOutAt(const SunDatePicture& picture, QRectF frame, double fontPixels) {
  const SunYear& year = picture.year;
  SunYearScene scene;
  scene.frame = frame;
  scene.fontPixels = fontPixels;
  const double f = scene.fontPixels;
  scene.title = "Den, soumraky a noc v roce " + std::to_string(year.year);
  scene.dayCount = year.days.size();
  // The legend, a row of swatches under the axis, day first, takes a second row when the
  // picture is narrow.
  const QFontMetricsF metrics(SansFont(f * 0.9));
  const double left = frame.left() + 4.2 * f;
  const double right = frame.right() - 1.2 * f;
  std::array<double, kSunBandCount> widths{};
  std::array<int, kSunBandCount> rows{};
  double x = left;
  for (std::size_t band = 0; band < kSunBandCount; ++band) {
    scene.legendNames[band] = SunBandName(band);
    widths[band] = 1.6 * f + metrics.horizontalAdvance(Text(scene.legendNames[band]));
    if (band > 0 && x + widths[band] > right) {
      x = left;
      rows[band] = rows[band - 1] + 1;
    } else if (band > 0) {
      rows[band] = rows[band - 1];
    }
    x += widths[band] + 1.2 * f;
  }
  const double legendRows = rows.back() + 1;
  const detail::FittedTitle title = detail::FitTitle(scene.title, f * 1.2, right - left);
  scene.titleLines = title.lines;
  scene.titlePixels = title.pixels;
  scene.plot = QRectF(QPointF(left, frame.top() + 2.6 * f + title.extraHeight()),
                      QPointF(right, frame.bottom() - (2.6 + 1.4 * legendRows) * f));
  // Along the plot's height, where it fits.
  scene.hourAxisTitle =
      detail::FirstThatFits({"místní čas"}, SansFont(f * 0.9), scene.plot.height());
  x = left;
  for (std::size_t band = 0; band < kSunBandCount; ++band) {
    if (band > 0 && rows[band] != rows[band - 1]) x = left;
    scene.legendSwatches[band] =
        QRectF(x, scene.plot.bottom() + (2.9 + 1.4 * rows[band]) * f - 0.9 * f, 1.2 * f, 0.9 * f);
    x += widths[band] + 1.2 * f;
  }

  for (std::size_t day = 0; day < year.days.size(); ++day) {
    const double left = scene.xOfDay(static_cast<double>(day));
    const double right = scene.xOfDay(static_cast<double>(day + 1));
    for (std::size_t level = 0; level < kSunBandLevels.size(); ++level) {
      for (const ClockStretch& stretch : year.days[day].above[level]) {
        const double from = std::clamp(stretch.from, 0.0, kClockHours);
        const double to = std::clamp(stretch.to, 0.0, kClockHours);
        if (to <= from) continue;
        scene.stripes[level].emplace_back(QPointF(left, scene.yOfClock(to)),
                                          QPointF(right, scene.yOfClock(from)));
      }
    }
  }

  if (!year.days.empty()) {
    const double x = (scene.xOfDay(static_cast<double>(year.dateIndex)) +
                      scene.xOfDay(static_cast<double>(year.dateIndex + 1))) /
                     2;
    scene.dateLine = QLineF(x, scene.plot.top(), x, scene.plot.bottom());
  }

  // The months' first days: the calendar's own arithmetic, from the standard library.
  using namespace std::chrono;
  const sys_days newYear{std::chrono::year{year.year} / January / 1};
  for (unsigned month = 1; month <= 12; ++month) {
    const sys_days first{std::chrono::year{year.year} / std::chrono::month{month} / 1};
    scene.monthTicks.push_back(
        {scene.xOfDay(static_cast<double>((first - newYear).count())), std::to_string(month)});
  }
  for (int hour = 0; hour <= kClockHours; hour += kHourTickStep) {
    scene.hourTicks.push_back({scene.yOfClock(hour), std::to_string(hour)});
  }

  return scene;
}

}  // namespace

SunYearScene LayOutSunYear(const SunDatePicture& picture, QRectF frame) {
  frame.setSize(detail::PictureSize(frame.size()));
  // The title, the legend's rows and the month axis leave the plot a few lines' height at
  // least: a picture too low for them takes a smaller font.
  double pixels = detail::FontPixels(frame.size());
  SunYearScene scene = LayOutAt(picture, frame, pixels);
  while (pixels > 1 && scene.plot.height() < detail::kLeastPlotFonts * pixels) {
    pixels -= 1;
    scene = LayOutAt(picture, frame, pixels);
  }
  return scene;
}

void PaintSunYear(QPainter& painter, const SunYearScene& scene) {
  const double f = scene.fontPixels;
  const QRectF plot = scene.plot;
  painter.save();
  painter.fillRect(scene.frame, Qt::white);
  painter.fillRect(plot, SunBandColour(kSunBandCount - 1));
  // One path per level: its columns meet without seams, and an SVG holds five shapes, not
  // thousands.
  for (std::size_t level = kSunBandLevels.size(); level-- > 0;) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRectF& stripe : scene.stripes[level]) path.addRect(stripe);
    painter.fillPath(path, SunBandColour(level));
  }

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 0, 45), 0.8));
  for (const AxisTick& tick : scene.hourTicks) {
    painter.drawLine(QPointF(plot.left(), tick.position), QPointF(plot.right(), tick.position));
  }
  for (const AxisTick& tick : scene.monthTicks) {
    painter.drawLine(QPointF(tick.position, plot.top()), QPointF(tick.position, plot.bottom()));
  }
  if (!scene.dateLine.isNull()) {
    painter.setPen(QPen(SunEventColour(SunEventKind::kAltitudeH), 1.6, Qt::DashLine));
    painter.drawLine(scene.dateLine);
  }
  detail::MaskFrameOutside(painter, scene.frame, plot);

  painter.setPen(kInk);
  detail::DrawTitle(painter, QPointF(plot.left(), scene.frame.top() + 1.7 * f),
                    {scene.titleLines, scene.titlePixels});
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);

  painter.setFont(SansFont(f * 0.9));
  const QFontMetricsF metrics(painter.font());
  painter.setPen(kInk);
  for (std::size_t i = 0; i < scene.monthTicks.size(); ++i) {
    const AxisTick& tick = scene.monthTicks[i];
    const double next =
        i + 1 < scene.monthTicks.size() ? scene.monthTicks[i + 1].position : plot.right();
    painter.drawLine(QPointF(tick.position, plot.bottom()),
                     QPointF(tick.position, plot.bottom() + f / 3));
    const QString label = Text(tick.label);
    painter.drawText(QPointF((tick.position + next - metrics.horizontalAdvance(label)) / 2,
                             plot.bottom() + f / 3 + metrics.ascent()),
                     label);
  }
  detail::DrawLeftTicks(painter, plot, scene.hourTicks, f);
  detail::DrawTitleAlongLeft(painter, scene.frame.left() + f, plot, Text(scene.hourAxisTitle));

  for (std::size_t band = 0; band < kSunBandCount; ++band) {
    const QRectF& swatch = scene.legendSwatches[band];
    painter.setPen(QPen(QColor(90, 90, 90), 0.8));
    painter.setBrush(SunBandColour(band));
    painter.drawRect(swatch);
    painter.setPen(kInk);
    painter.drawText(QPointF(swatch.right() + f * 0.4, swatch.bottom()),
                     Text(scene.legendNames[band]));
  }
  painter.restore();
}

}  // namespace velunor::charts
