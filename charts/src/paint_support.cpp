#include "paint_support.h"

#include "charts/picture.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velunor::charts::detail {

// Width and height are raised separately, so the result can be larger than the size asked for and
// of another shape.
QSizeF PictureSize(QSizeF requested) {
  return requested.expandedTo(QSizeF(kSmallestPictureWidth, kSmallestPictureHeight));
}

double FontPixels(QSizeF pictureSize) {
  return std::clamp(std::min(pictureSize.width(), pictureSize.height()) / 38.0,
                    kLeastTextPixels / kSmallestTextShare, 18.0);
}

double FontPixelsWithin(QSizeF pictureSize, double heightInFonts) {
  return std::min(FontPixels(pictureSize), pictureSize.height() / heightInFonts);
}

QFont SansFont(double pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Qt takes whole pixels above zero only, so 13.7 becomes 14 and a tiny or negative size becomes
  // 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setBold(bold);
  return font;
}

QFont MonoFont(double pixels) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  // Asks for another fixed-pitch face if the named one is not installed.
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  return font;
}

std::string DegreesLabel(double degrees) {
  // Rounding to an integer first keeps a small negative such as -0.4 from reading "-0".
  return std::to_string(static_cast<long>(std::lround(degrees))) + "*";
}

void DrawHaloText(QPainter& painter, QPointF anchor, const QString& text, const QColor& color) {
  const QFontMetricsF metrics(painter.font());
  const QRectF box(anchor.x() - 1, anchor.y() - metrics.ascent(),
                   metrics.horizontalAdvance(text) + 2, metrics.height());
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 200));
  painter.drawRoundedRect(box, 2, 2);
  painter.setPen(color);
  painter.drawText(anchor, text);
  painter.restore();
}

std::string FirstThatFits(std::initializer_list<std::string> texts, const QFont& font,
                          double width) {
  const QFontMetricsF metrics(font);
  for (const std::string& text : texts) {
    if (metrics.horizontalAdvance(Text(text)) <= width) return text;
  }
  return {};
}

double FittedTitle::extraHeight() const {
  return lines.size() < 2 ? 0
                          : QFontMetricsF(SansFont(pixels, true)).lineSpacing() *
                                static_cast<double>(lines.size() - 1);
}

FittedTitle FitTitle(const std::string& text, double pixels, double width) {
  const auto widthAt = [](const std::string& line, double size) {
    return QFontMetricsF(SansFont(size, true)).horizontalAdvance(Text(line));
  };
  // Font sizes are whole pixels and widths do not scale exactly: step down until it fits.
  const auto fitting = [&](const std::vector<std::string>& lines) {
    double size = std::round(pixels);
    const auto fits = [&](double at) {
      return std::all_of(lines.begin(), lines.end(),
                         [&](const std::string& line) { return widthAt(line, at) <= width; });
    };
    while (size > kLeastTextPixels && !fits(size)) size -= 1;
    return std::max(size, kLeastTextPixels);
  };
  const double oneLine = fitting({text});
  if (widthAt(text, oneLine) <= width) return {{text}, oneLine};
  std::vector<std::string> best = {text};
  double longest = widthAt(text, kLeastTextPixels);
  for (std::size_t blank = text.find(' '); blank != std::string::npos;
       blank = text.find(' ', blank + 1)) {
    std::vector<std::string> lines = {text.substr(0, blank), text.substr(blank + 1)};
    const double wider =
        std::max(widthAt(lines[0], kLeastTextPixels), widthAt(lines[1], kLeastTextPixels));
    if (wider < longest) {
      longest = wider;
      best = std::move(lines);
    }
  }
  return {best, fitting(best)};
}

void DrawTitle(QPainter& painter, QPointF anchor, const QString& text, double pixels,
               double width) {
  QFont font = SansFont(pixels, true);
  const double natural = QFontMetricsF(font).horizontalAdvance(text);
  // Width is taken as proportional to font size: 16 pixels measuring 400 for a width of 300 become
  // 12. The test for natural above 0 prevents a division by zero when the text is empty and the
  // width negative.
  if (natural > width && natural > 0) font = SansFont(pixels * width / natural, true);
  painter.setFont(font);
  painter.drawText(anchor, text);
}

void DrawTitle(QPainter& painter, QPointF anchor, const FittedTitle& title) {
  painter.setFont(SansFont(title.pixels, true));
  const double spacing = QFontMetricsF(painter.font()).lineSpacing();
  for (const std::string& line : title.lines) {
    painter.drawText(anchor, Text(line));
    anchor.ry() += spacing;
  }
}

TwoPanels LayOutTwoPanels(QSizeF size, double sideBySideAspect) {
  const bool sideBySide = size.width() >= sideBySideAspect * size.height();
  QSizeF panel = sideBySide ? QSizeF(size.width() / 2, size.height())
                            : QSizeF(size.width(), size.height() / 2);
  panel = panel.expandedTo(QSizeF(kSmallestPictureWidth, kSmallestPictureHeight));
  const QPointF second = sideBySide ? QPointF(panel.width(), 0) : QPointF(0, panel.height());
  return {QRectF(QPointF(0, 0), panel), QRectF(second, panel)};
}

void MaskOutside(QPainter& painter, QRectF picture, QRectF keep) {
  QPainterPath outside;
  // With the odd-even rule a point inside both rectangles is not filled, which leaves `keep` as a
  // hole. This needs `keep` to lie within the outer rectangle, and the mask to be painted before
  // anything that belongs outside `keep`, such as a legend or title.
  outside.setFillRule(Qt::OddEvenFill);
  outside.addRect(picture.adjusted(-50, -50, 50, 50));  // past the edge, where strokes bleed
  outside.addRect(keep);
  painter.fillPath(outside, Qt::white);
}

void PaintAltitudeBands(QPainter& painter, std::span<const AltitudeBand> bands,
                        std::span<const QColor> fills) {
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (!bands[i].rect.isEmpty()) painter.fillRect(bands[i].rect, fills[i]);
  }
}

LabelPlacer AltitudePlotPlacer(QRectF plot, const QPolygonF& curve, double curveHalfWidth,
                               std::span<const QPointF> marks, double markRadius) {
  LabelPlacer placer(plot.adjusted(1, 1, -1, -1));
  placer.avoid(curve, curveHalfWidth);
  for (const QPointF& mark : marks) {
    placer.avoid(
        QRectF(mark - QPointF(markRadius, markRadius), QSizeF(2 * markRadius, 2 * markRadius)));
  }
  return placer;
}

void PlaceAltitudeLabel(LabelPlacer& placer, const QLineF& line, const std::string& text,
                        double fontPixels, std::vector<PlacedLabel>& labels) {
  const QSizeF size = LabelSize(Text(text), SansFont(fontPixels, true), LabelTurn::kUpright);
  const double step = std::max(1.0, size.width() / 2);
  const double y = line.y1();
  std::vector<LabelPlacer::Candidate> places;
  for (double right = line.x2() - fontPixels / 2; right - size.width() >= line.x1();
       right -= step) {
    places.push_back({QRectF(QPointF(right - size.width(), y - 2 - size.height()), size)});
    places.push_back({QRectF(QPointF(right - size.width(), y + 2), size)});
  }
  if (const auto place = placer.take(places)) {
    labels.push_back({.text = text,
                      .rect = place->rect,
                      .fontPixels = fontPixels,
                      .bold = true,
                      .role = kAltitudeHRole});
  }
}

void PlaceBandNames(LabelPlacer& placer, std::span<const AltitudeBand> bands, double fontPixels,
                    std::vector<PlacedLabel>& labels) {
  const QFont font = SansFont(fontPixels);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const QRectF band = bands[i].rect;
    const QSizeF size = LabelSize(Text(bands[i].name), font, LabelTurn::kUpright);
    if (band.isEmpty() || band.height() < size.height()) continue;
    // Across the band at its middle height, and in a tall band also near its top and bottom.
    std::vector<double> tops = {band.center().y() - size.height() / 2};
    if (band.height() >= 3 * size.height()) {
      tops.push_back(band.top() + size.height() / 2);
      tops.push_back(band.bottom() - 1.5 * size.height());
    }
    std::vector<LabelPlacer::Candidate> places;
    for (double x = band.left() + fontPixels / 2; x + size.width() <= band.right();
         x += fontPixels) {
      for (const double top : tops) places.push_back({QRectF(QPointF(x, top), size)});
    }
    if (const auto place = placer.take(places)) {
      labels.push_back({.text = bands[i].name,
                        .rect = place->rect,
                        .fontPixels = fontPixels,
                        .role = static_cast<int>(i),
                        .ground = false});
    }
  }
}

void DrawLeftTicks(QPainter& painter, QRectF plot, std::span<const AxisTick> ticks,
                   double fontPixels) {
  const double f = fontPixels;
  const QFontMetricsF metrics(painter.font());
  for (const AxisTick& tick : ticks) {
    const QString label = Text(tick.label);
    painter.drawLine(QPointF(plot.left() - f / 3, tick.position),
                     QPointF(plot.left(), tick.position));
    // The label ends f / 2 left of the plot and the tick reaches f / 3, so at f = 12 a gap of 2
    // pixels stays between them. Half the ascent brings the text's middle near the tick.
    painter.drawText(QPointF(plot.left() - f / 2 - metrics.horizontalAdvance(label),
                             tick.position + metrics.ascent() / 2 - 1),
                     label);
  }
}

void DrawTitleUnder(QPainter& painter, QRectF plot, const QString& title, double fontPixels) {
  const QFontMetricsF metrics(painter.font());
  // The metrics' height skips the row of tick labels; the ascent then goes from the title's top to
  // its baseline.
  painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(title) / 2,
                           plot.bottom() + fontPixels / 3 + metrics.height() + metrics.ascent()),
                   title);
}

void DrawTitleAlongLeft(QPainter& painter, double x, QRectF plot, const QString& title) {
  const QFontMetricsF metrics(painter.font());
  painter.save();
  // Moving the origin before turning makes the text rotate about its own middle. After the turn
  // the text's x axis points up and its y axis right, so half the width centres it on the plot's
  // height and half the ascent centres it on `x`.
  painter.translate(x, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2, metrics.ascent() / 2), title);
  painter.restore();
}

void MaskFrameOutside(QPainter& painter, QRectF frame, QRectF keep) {
  QPainterPath outside;
  outside.setFillRule(Qt::OddEvenFill);
  // Unlike MaskOutside this adds no border, so neighbouring panels are not painted over.
  outside.addRect(frame);
  outside.addRect(keep);
  painter.fillPath(outside, Qt::white);
}

}  // namespace velunor::charts::detail
