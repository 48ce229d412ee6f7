#include "charts/sun_day.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "calc/number_text.h"
#include "calc/solvers.h"
#include "paint_support.h"

namespace velunor::charts {
namespace {

using detail::DegreesLabel;
using detail::DrawHaloText;
using detail::kInk;
using detail::MonoFont;
using detail::SansFont;
using detail::Text;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kHalfDay = 180;  // hour angle of midnight, degrees
// Degrees of hour angle, or two minutes of time, which gives 721 samples over the whole day.
constexpr double kSampleStep = 0.5;
// The edges between the bands are the report's rows after the first: the horizon and the ends
// of civil, nautical and astronomical twilight.
constexpr double BandEdge(std::size_t i) { return static_cast<double>(kTwilightAltitudes[i]); }
constexpr double kAltitudeMargin = 6;
constexpr double kAltitudeGrain = 10;

// sin a = sin phi sin delta + cos phi cos delta cos t.
double Altitude(double latitude, double declination, double hourAngle) {
  const double phi = latitude * kRadiansPerDegree;
  const double delta = declination * kRadiansPerDegree;
  const double sine = std::sin(phi) * std::sin(delta) +
                      std::cos(phi) * std::cos(delta) * std::cos(hourAngle * kRadiansPerDegree);
  // Rounding can push the sine slightly past 1, for instance at noon with latitude equal to
  // declination, and asin would then return NaN.
  return std::asin(std::clamp(sine, -1.0, 1.0)) / kRadiansPerDegree;
}

std::string HourLabel(int hours) {
  if (hours == 0) return "0";
  return (hours > 0 ? "+" : "") + std::to_string(hours);
}

}  // namespace

// Midnight at -180 falls on the left edge, noon at 0 in the middle and midnight at 180 on the
// right edge.
double SunDayScene::xOfHourAngle(double degrees) const {
  return plot.left() + (degrees + kHalfDay) / (2 * kHalfDay) * plot.width();
}

// Needs both altitude limits and the plot, so the layout may call it only once these are set.
double SunDayScene::yOfAltitude(double degrees) const {
  return plot.top() + (topAltitude - degrees) / (topAltitude - bottomAltitude) * plot.height();
}

// The inverse of xOfHourAngle. It does not clamp, so a position outside the plot gives an angle
// beyond 180 degrees either way, and the plot must have a width.
double SunDayScene::hourAngleOfX(double x) const {
  return (x - plot.left()) / plot.width() * (2 * kHalfDay) - kHalfDay;
}

SunDayScene LayOutSunDay(const SunDayPicture& picture, QSizeF size) {
  size = detail::PictureSize(size);
  const TwilightSolution& solution = picture.solution;
  const double latitude = solution.latitude;
  const double declination = solution.declination;

  SunDayScene scene;
  scene.picture = QRectF(QPointF(0, 0), size);
  scene.legend.push_back(picture.header);
  scene.legend.insert(scene.legend.end(), picture.lines.begin(), picture.lines.end());
  // Above and below the plot stand the title, the hour axis and the report's lines.
  const double besidePlot = 2.6 + 3.4 + static_cast<double>(scene.legend.size()) * 1.25 + 0.8;
  scene.fontPixels = detail::FontPixelsWithin(size, besidePlot + detail::kLeastPlotFonts);
  const double f = scene.fontPixels;
  scene.title = "Výška Slunce během dne, zeměpisná šířka " + RealToText(solution.latitude, 0, 3) +
                "*, deklinace " + RealToText(solution.declination, 0, 3) + "*";
  // The hour axis's title as long as the picture's width holds it.
  scene.hourAxisTitle =
      detail::FirstThatFits({"hodinový úhel Slunce v hodinách (0 = poledne, ±12 = půlnoc)",
                             "hodinový úhel v hodinách (0 = poledne)", "hodinový úhel"},
                            SansFont(f * 0.9), size.width() - 2 * f);
  scene.altitudeAxisTitle = "výška Slunce";

  std::vector<QPointF> samples;
  double lowest = 90;
  double highest = -90;
  for (double t = -kHalfDay; t <= kHalfDay; t += kSampleStep) {
    const double altitude = Altitude(latitude, declination, t);
    samples.emplace_back(t, altitude);
    lowest = std::min(lowest, altitude);
    highest = std::max(highest, altitude);
  }
  // Every band shows, and h where it lies on the globe's altitudes.
  const double h = solution.altitude;
  const bool hOnScale = std::fabs(h) <= 90;
  lowest = std::min({lowest, BandEdge(3) - kAltitudeMargin, hOnScale ? h : lowest});
  highest = std::max({highest, BandEdge(0) + kAltitudeMargin, hOnScale ? h : highest});
  scene.bottomAltitude =
      std::max(-90.0, std::floor((lowest - 2) / kAltitudeGrain) * kAltitudeGrain);
  scene.topAltitude = std::min(90.0, std::ceil((highest + 2) / kAltitudeGrain) * kAltitudeGrain);

  const double legendHeight = (static_cast<double>(scene.legend.size()) * 1.25 + 0.8) * f;
  const detail::FittedTitle title =
      detail::FitTitle(scene.title, f * 1.2, size.width() - 4.2 * f - f);
  scene.titleLines = title.lines;
  scene.titlePixels = title.pixels;
  scene.plot = QRectF(QPointF(4.2 * f, 2.6 * f + title.extraHeight()),
                      QPointF(size.width() - 1.2 * f, size.height() - legendHeight - 3.4 * f));

  // The report's lines start at the plot's left edge and must end inside the picture.
  scene.legendFontPixels = 0.95 * f;
  const double legendRoom = size.width() - scene.plot.left() - 0.2 * f;
  const auto legendWidth = [&scene](double pixels) {
    const QFontMetricsF metrics(MonoFont(pixels));
    double widest = 0;
    for (const std::string& line : scene.legend) {
      widest = std::max(widest, metrics.horizontalAdvance(Text(line)));
    }
    return widest;
  };
  if (const double natural = legendWidth(scene.legendFontPixels); natural > legendRoom) {
    // Font sizes are whole pixels and widths do not scale exactly: step down until it fits.
    double pixels = std::max(1.0, std::floor(scene.legendFontPixels * legendRoom / natural));
    while (pixels > 1 && legendWidth(pixels) > legendRoom) pixels -= 1;
    scene.legendFontPixels = pixels;
  }

  for (const QPointF& sample : samples) {
    scene.curve << QPointF(scene.xOfHourAngle(sample.x()), scene.yOfAltitude(sample.y()));
  }

  const char* const bandNames[] = {"den", "občanský soumrak", "nautický soumrak",
                                   "astronomický soumrak", "noc"};
  const double edges[] = {scene.topAltitude, BandEdge(0), BandEdge(1),
                          BandEdge(2),       BandEdge(3), scene.bottomAltitude};
  for (std::size_t i = 0; i < scene.bands.size(); ++i) {
    const double top = std::min(edges[i], scene.topAltitude);
    const double bottom = std::max(edges[i + 1], scene.bottomAltitude);
    scene.bands[i].name = bandNames[i];
    if (top > bottom) {
      scene.bands[i].rect = QRectF(QPointF(scene.plot.left(), scene.yOfAltitude(top)),
                                   QPointF(scene.plot.right(), scene.yOfAltitude(bottom)));
    }
  }

  scene.altitudeLabel = "h = " + RealToText(solution.altitude, 0, 3) + "*";
  scene.altitudeLineShown = h <= scene.topAltitude && h >= scene.bottomAltitude;
  if (scene.altitudeLineShown) {
    const double y = scene.yOfAltitude(h);
    scene.altitudeLine = QLineF(scene.plot.left(), y, scene.plot.right(), y);
  }

  for (std::size_t row = 0; row < solution.rows.size(); ++row) {
    const TwilightRow& solved = solution.rows[row];
    if (!solved.hourAngle) continue;
    const double t = *solved.hourAngle;
    const double y = scene.yOfAltitude(solved.altitude);
    for (const double side : {-1.0, 1.0}) {
      scene.marks.push_back({QPointF(scene.xOfHourAngle(side * t), y), row});
    }
  }

  scene.curveHalfWidth = detail::kAltitudeCurveHalfWidth;
  scene.markRadius = detail::AltitudeMarkReach(f);
  std::vector<QPointF> markPoints;
  for (const HourAngleMark& mark : scene.marks) markPoints.push_back(mark.at);
  LabelPlacer placer = detail::AltitudePlotPlacer(scene.plot, scene.curve, scene.curveHalfWidth,
                                                  markPoints, scene.markRadius);
  if (scene.altitudeLineShown) {
    detail::PlaceAltitudeLabel(placer, scene.altitudeLine, scene.altitudeLabel, f * 0.9,
                               scene.labels);
  }
  detail::PlaceBandNames(placer, scene.bands, f * 0.85, scene.labels);

  for (int hours = -12; hours <= 12; hours += 3) {
    scene.hourTicks.push_back({scene.xOfHourAngle(hours * 15.0), HourLabel(hours)});
  }
  const double span = scene.topAltitude - scene.bottomAltitude;
  const double altitudeStep = span > 120 ? 30 : span > 60 ? 20 : 10;
  for (double altitude = std::ceil(scene.bottomAltitude / altitudeStep) * altitudeStep;
       altitude <= scene.topAltitude; altitude += altitudeStep) {
    scene.altitudeTicks.push_back({scene.yOfAltitude(altitude), DegreesLabel(altitude)});
  }
  return scene;
}

namespace {

const QColor kBandColours[] = {QColor(255, 246, 214), QColor(207, 226, 243), QColor(160, 193, 228),
                               QColor(104, 138, 190), QColor(52, 68, 112)};
const QColor kBandTextColours[] = {QColor(120, 100, 40), QColor(50, 80, 120), QColor(30, 55, 95),
                                   Qt::white, Qt::white};
// h, then the horizon, civil, nautical and astronomical twilight.
const QColor kRowColours[] = {QColor(198, 40, 40), QColor(239, 108, 0), QColor(46, 125, 50),
                              QColor(0, 131, 143), QColor(123, 31, 162)};

}  // namespace

void PaintSunDay(QPainter& painter, const SunDayScene& scene) {
  const double f = scene.fontPixels;
  const QRectF plot = scene.plot;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(scene.picture, Qt::white);

  painter.save();
  painter.setClipRect(plot);
  detail::PaintAltitudeBands(painter, scene.bands, kBandColours);
  painter.setPen(QPen(QColor(0, 0, 0, 40), 0.8));
  for (const AxisTick& tick : scene.hourTicks) {
    painter.drawLine(QPointF(tick.position, plot.top()), QPointF(tick.position, plot.bottom()));
  }
  if (scene.altitudeLineShown) {
    painter.setPen(QPen(kRowColours[0], 1.6, Qt::DashLine));
    painter.drawLine(scene.altitudeLine);
  }
  painter.setPen(
      QPen(kInk, detail::kAltitudeCurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(scene.curve);
  for (const HourAngleMark& mark : scene.marks) {
    painter.setPen(QPen(Qt::white, 1.2));
    painter.setBrush(kRowColours[mark.row]);
    painter.drawEllipse(mark.at, f * detail::kAltitudeMarkRadius, f * detail::kAltitudeMarkRadius);
  }
  for (const PlacedLabel& label : scene.labels) {
    const bool band = label.role >= 0 && label.role < static_cast<int>(std::size(kBandTextColours));
    PaintPlacedLabel(painter, label, band ? kBandTextColours[label.role] : kRowColours[0]);
  }
  painter.restore();
  detail::MaskOutside(painter, scene.picture, plot);
  painter.setPen(kInk);
  detail::DrawTitle(painter, QPointF(plot.left(), 1.7 * f), {scene.titleLines, scene.titlePixels});

  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  painter.setFont(SansFont(f * 0.9));
  const QFontMetricsF metrics(painter.font());
  painter.setPen(kInk);
  for (const AxisTick& tick : scene.hourTicks) {
    const QString label = Text(tick.label);
    painter.drawLine(QPointF(tick.position, plot.bottom()),
                     QPointF(tick.position, plot.bottom() + f / 3));
    painter.drawText(QPointF(tick.position - metrics.horizontalAdvance(label) / 2,
                             plot.bottom() + f / 3 + metrics.ascent()),
                     label);
  }
  detail::DrawLeftTicks(painter, plot, scene.altitudeTicks, f);
  detail::DrawTitleUnder(painter, plot, Text(scene.hourAxisTitle), f);
  detail::DrawTitleAlongLeft(painter, f, plot, Text(scene.altitudeAxisTitle));

  // The report's lines, each row beside the colour of its marks.
  painter.setFont(MonoFont(scene.legendFontPixels));
  const QFontMetricsF mono(painter.font());
  double baseline = plot.bottom() + 2.4 * f + metrics.height() + mono.ascent();
  for (std::size_t i = 0; i < scene.legend.size(); ++i) {
    if (i > 0) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kRowColours[i - 1]);
      painter.drawEllipse(QPointF(plot.left() - f, baseline - mono.ascent() / 3), f * 0.38,
                          f * 0.38);
    }
    painter.setPen(kInk);
    painter.drawText(QPointF(plot.left(), baseline), Text(scene.legend[i]));
    baseline += 1.25 * f;
  }
  painter.restore();
}

}  // namespace velunor::charts
