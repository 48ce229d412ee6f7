#include "charts/sun_clock_day.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "calc/sun_text.h"
#include "paint_support.h"

namespace velunor::charts {
namespace {

using detail::DegreesLabel;
using detail::DrawHaloText;
using detail::kInk;
using detail::SansFont;
using detail::Text;

// Degrees kept above altitude 0 and below the last band level, so that the outer bands have some
// height even when the curve never enters them.
constexpr double kAltitudeMargin = 6;
constexpr double kAltitudeGrain = 10;
constexpr int kLabelledHourStep = 3;
// The length of an upright clock time beside its mark, in font pixels.
constexpr double kLabelRoom = 3.6;

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The altitude h as the picture labels it: degrees with up to three decimals, no trailing zeros.
std::string AltitudeText(double degrees) { return DegreesText(degrees, 3, DecimalZeros::kDropped); }

// Places for a clock time turned upright, its box `size`, naming the mark at `at`: just above
// the mark, a little right or left of it, then just below; then moved aside and further up or
// down, step by step as far as `reach` either way, with a leader line.
std::vector<LabelPlacer::Candidate> TimePlaces(QPointF at, QSizeF size, double gap, QSizeF reach) {
  const double w = size.width();
  const double h = size.height();
  std::vector<LabelPlacer::Candidate> places;
  for (const double top : {at.y() - gap - h, at.y() + gap}) {
    for (const double left : {at.x() - w / 2, at.x() + gap / 2, at.x() - gap / 2 - w}) {
      places.push_back({QRectF(QPointF(left, top), size)});
    }
  }
  for (double shift = 0; shift <= reach.width(); shift += w / 2 + 1) {
    for (double lift = gap; lift <= reach.height(); lift += h / 2) {
      for (const double top : {at.y() - lift - h, at.y() + lift}) {
        for (const double side : {-1.0, 1.0}) {
          places.push_back({QRectF(QPointF(at.x() - w / 2 + side * shift, top), size), true});
        }
      }
    }
  }
  return places;
}

// Clock times first, which must stand by their marks; then h's label and the bands' names,
// which may stand anywhere along their line or band.
void PlaceLabels(SunClockDayScene& scene) {
  const double f = scene.fontPixels;
  scene.curveHalfWidth = detail::kAltitudeCurveHalfWidth;
  scene.markRadius = detail::AltitudeMarkReach(f);
  std::vector<QPointF> marks;
  for (const SunEventMark& mark : scene.marks) marks.push_back(mark.at);
  LabelPlacer placer = detail::AltitudePlotPlacer(scene.plot, scene.curve, scene.curveHalfWidth,
                                                  marks, scene.markRadius);
  const QFont timeFont = SansFont(f * 0.8);
  for (std::size_t i = 0; i < scene.marks.size(); ++i) {
    const SunEventMark& mark = scene.marks[i];
    const QSizeF size = LabelSize(Text(mark.label), timeFont, LabelTurn::kUpwards);
    const auto places = TimePlaces(mark.at, size, scene.markRadius + 1, scene.plot.size());
    auto place = placer.take(places, mark.at);
    if (!place) place = placer.take(places, mark.at, true);
    if (place) {
      scene.labels.push_back({.text = mark.label,
                              .rect = place->rect,
                              .fontPixels = f * 0.8,
                              .turn = LabelTurn::kUpwards,
                              .leaderFrom = place->leader ? std::optional(mark.at) : std::nullopt,
                              .role = kEventTimeRole + static_cast<int>(i)});
    }
  }
  if (scene.altitudeLineShown) {
    detail::PlaceAltitudeLabel(placer, scene.altitudeLine, scene.altitudeLabel, f * 0.9,
                               scene.labels);
  }
  detail::PlaceBandNames(placer, scene.bands, f * 0.85, scene.labels);
}

}  // namespace

QColor SunEventColour(SunEventKind kind) {
  switch (kind) {
    case SunEventKind::kSunriseSunset:
      return {239, 108, 0};
    case SunEventKind::kCivil:
      return {46, 125, 50};
    case SunEventKind::kNautical:
      return {0, 131, 143};
    case SunEventKind::kAstronomical:
      return {123, 31, 162};
    case SunEventKind::kAltitudeH:
      return {198, 40, 40};
    case SunEventKind::kNoon:
      return {180, 130, 0};
  }
  // Reached only by a value outside the cases above. The switch has no default, so a compiler can
  // warn when a new kind lacks a colour.
  return kInk;
}

QColor SunBandColour(std::size_t band) {
  static const QColor colours[kSunBandCount] = {QColor(255, 246, 214), QColor(207, 226, 243),
                                                QColor(160, 193, 228), QColor(104, 138, 190),
                                                QColor(52, 68, 112)};
  // An index past the end takes the last band's colour.
  return colours[std::min(band, kSunBandCount - 1)];
}

std::string SunBandName(std::size_t band) {
  static const char* const names[kSunBandCount] = {"den", "občanský soumrak", "nautický soumrak",
                                                   "astronomický soumrak", "noc"};
  return names[std::min(band, kSunBandCount - 1)];
}

// Hours are elapsed time since the date began, not clock readings: on a 23-hour date, hour 6 lies
// at 6/23 of the width. The length must not be zero.
double SunClockDayScene::xOfHours(double hours) const {
  return plot.left() + hours / length * plot.width();
}

// Pixels grow downwards, so the top altitude maps to the plot's top. With limits 60 and -30,
// altitude 0 lies 60/90, or two thirds, of the way down.
double SunClockDayScene::yOfAltitude(double degrees) const {
  return plot.top() + (topAltitude - degrees) / (topAltitude - bottomAltitude) * plot.height();
}

SunClockDayScene LayOutSunClockDay(const SunDatePicture& picture, QRectF frame) {
  frame.setSize(detail::PictureSize(frame.size()));
  const SunClockDay& day = picture.day;
  SunClockDayScene scene;
  scene.frame = frame;
  // Above and below the plot stand the title and the hour axis.
  scene.fontPixels = detail::FontPixelsWithin(frame.size(), 2.6 + 3.6 + detail::kLeastPlotFonts);
  const double f = scene.fontPixels;
  scene.title = "Výška Slunce " + picture.title;
  scene.length = day.length > 0 ? day.length : 24;

  // Every band shows, and h where it lies on the globe's altitudes.
  double lowest = kSunBandLevels.back() - kAltitudeMargin;
  double highest = kAltitudeMargin;
  for (const double altitude : day.sampleAltitudes) {
    lowest = std::min(lowest, altitude);
    highest = std::max(highest, altitude);
  }
  const double h = day.altitudeH;
  if (std::fabs(h) <= 90) {
    lowest = std::min(lowest, h);
    highest = std::max(highest, h);
  }
  const detail::FittedTitle title =
      detail::FitTitle(scene.title, f * 1.2, frame.width() - 4.2 * f - f);
  scene.titleLines = title.lines;
  scene.titlePixels = title.pixels;
  scene.plot = QRectF(QPointF(frame.left() + 4.2 * f, frame.top() + 2.6 * f + title.extraHeight()),
                      QPointF(frame.right() - 1.2 * f, frame.bottom() - 3.6 * f));
  // An axis title names the zone where there is room, else the clock only; in a picture too
  // small for even that the axis goes without.
  const QFont axisFont = SansFont(f * 0.9);
  scene.hourAxisTitle = detail::FirstThatFits({"místní čas (" + picture.zone + ")", "místní čas"},
                                              axisFont, scene.plot.width());
  scene.altitudeAxisTitle =
      detail::FirstThatFits({"výška Slunce", "výška"}, axisFont, scene.plot.height());
  scene.bottomAltitude =
      std::max(-90.0, std::floor((lowest - 2) / kAltitudeGrain) * kAltitudeGrain);
  scene.topAltitude = std::min(90.0, std::ceil((highest + 2) / kAltitudeGrain) * kAltitudeGrain);
  // Room above the highest point for the clock time of noon standing there.
  while (scene.topAltitude < 90 && scene.yOfAltitude(highest) - scene.plot.top() < kLabelRoom * f) {
    scene.topAltitude += kAltitudeGrain;
  }

  const std::size_t samples = std::min(day.sampleHours.size(), day.sampleAltitudes.size());
  for (std::size_t i = 0; i < samples; ++i) {
    scene.curve << QPointF(scene.xOfHours(day.sampleHours[i]),
                           scene.yOfAltitude(day.sampleAltitudes[i]));
  }

  for (std::size_t i = 0; i < scene.bands.size(); ++i) {
    const double top =
        i == 0 ? scene.topAltitude : std::min(kSunBandLevels[i - 1], scene.topAltitude);
    const double bottom = i < kSunBandLevels.size()
                              ? std::max(kSunBandLevels[i], scene.bottomAltitude)
                              : scene.bottomAltitude;
    scene.bands[i].name = SunBandName(i);
    if (top > bottom) {
      scene.bands[i].rect = QRectF(QPointF(scene.plot.left(), scene.yOfAltitude(top)),
                                   QPointF(scene.plot.right(), scene.yOfAltitude(bottom)));
    }
  }

  scene.altitudeLabel = "h = " + AltitudeText(h) + "*";
  scene.altitudeLineShown = h <= scene.topAltitude && h >= scene.bottomAltitude;
  if (scene.altitudeLineShown) {
    const double y = scene.yOfAltitude(h);
    scene.altitudeLine = QLineF(scene.plot.left(), y, scene.plot.right(), y);
  }

  for (const SunDayEvent& event : day.events) {
    const QPointF at(scene.xOfHours(event.hours), scene.yOfAltitude(event.altitude));
    scene.marks.push_back({at, event.kind, event.clock});
  }
  PlaceLabels(scene);

  int previousClock = -1;
  for (const SunClockHour& hour : day.hours) {
    const bool follows = previousClock < 0 || hour.clockHour == (previousClock + 1) % 24;
    if (!follows) scene.clockChanges.push_back(scene.xOfHours(hour.hours));
    const bool labelled = !follows || hour.clockHour % kLabelledHourStep == 0;
    scene.hourTicks.push_back(
        {scene.xOfHours(hour.hours), labelled ? TwoDigits(hour.clockHour) : std::string()});
    previousClock = hour.clockHour;
  }

  const double span = scene.topAltitude - scene.bottomAltitude;
  const double altitudeStep = span > 120 ? 30 : span > 60 ? 20 : 10;
  for (double altitude = std::ceil(scene.bottomAltitude / altitudeStep) * altitudeStep;
       altitude <= scene.topAltitude; altitude += altitudeStep) {
    scene.altitudeTicks.push_back({scene.yOfAltitude(altitude), DegreesLabel(altitude)});
  }
  return scene;
}

void PaintSunClockDay(QPainter& painter, const SunClockDayScene& scene) {
  const double f = scene.fontPixels;
  const QRectF plot = scene.plot;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(scene.frame, Qt::white);

  painter.save();
  painter.setClipRect(plot);
  std::array<QColor, kSunBandCount> fills;
  std::array<QColor, kSunBandCount> inks;
  for (std::size_t i = 0; i < kSunBandCount; ++i) {
    fills[i] = SunBandColour(i);
    inks[i] = i < 3 ? QColor(40, 60, 100) : QColor(Qt::white);
  }
  detail::PaintAltitudeBands(painter, scene.bands, fills);
  painter.setPen(QPen(QColor(0, 0, 0, 40), 0.8));
  for (const AxisTick& tick : scene.hourTicks) {
    if (!tick.label.empty())
      painter.drawLine(QPointF(tick.position, plot.top()), QPointF(tick.position, plot.bottom()));
  }
  painter.setPen(QPen(QColor(198, 40, 40), 1.2, Qt::DotLine));
  for (const double x : scene.clockChanges) {
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  }
  const QColor hColour = SunEventColour(SunEventKind::kAltitudeH);
  if (scene.altitudeLineShown) {
    painter.setPen(QPen(hColour, 1.6, Qt::DashLine));
    painter.drawLine(scene.altitudeLine);
  }
  painter.setPen(
      QPen(kInk, detail::kAltitudeCurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(scene.curve);
  for (const PlacedLabel& label : scene.labels) {
    QColor ink = hColour;
    if (label.role >= kEventTimeRole) {
      ink = SunEventColour(scene.marks[static_cast<std::size_t>(label.role - kEventTimeRole)].kind)
                .darker(130);
    } else if (label.role < static_cast<int>(kSunBandCount)) {
      ink = inks[static_cast<std::size_t>(label.role)];
    }
    PaintPlacedLabel(painter, label, ink);
  }
  for (const SunEventMark& mark : scene.marks) {
    painter.setPen(QPen(Qt::white, 1.2));
    painter.setBrush(SunEventColour(mark.kind));
    painter.drawEllipse(mark.at, f * detail::kAltitudeMarkRadius, f * detail::kAltitudeMarkRadius);
  }
  painter.restore();

  detail::MaskFrameOutside(painter, scene.frame, plot);
  painter.setPen(kInk);
  detail::DrawTitle(painter, QPointF(plot.left(), scene.frame.top() + 1.7 * f),
                    {scene.titleLines, scene.titlePixels});

  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  painter.setFont(SansFont(f * 0.9));
  const QFontMetricsF metrics(painter.font());
  for (const AxisTick& tick : scene.hourTicks) {
    painter.setPen(kInk);
    painter.drawLine(QPointF(tick.position, plot.bottom()),
                     QPointF(tick.position, plot.bottom() + (tick.label.empty() ? f / 5 : f / 3)));
    if (tick.label.empty()) continue;
    const QString label = Text(tick.label);
    painter.drawText(QPointF(tick.position - metrics.horizontalAdvance(label) / 2,
                             plot.bottom() + f / 3 + metrics.ascent()),
                     label);
  }
  painter.setPen(kInk);
  detail::DrawLeftTicks(painter, plot, scene.altitudeTicks, f);
  detail::DrawTitleUnder(painter, plot, Text(scene.hourAxisTitle), f);
  detail::DrawTitleAlongLeft(painter, scene.frame.left() + f, plot, Text(scene.altitudeAxisTitle));
  painter.restore();
}

}  // namespace velunor::charts
