#include "paint_support.h"

#include "charts/picture.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velunor::charts::detail {

QSizeF PictureSize(QSizeF requested) {
  return requested.expandedTo(QSizeF(kSmallestPictureWidth, kSmallestPictureHeight));
}

double FontPixels(QSizeF pictureSize) {
  return std::clamp(std::min(pictureSize.width(), pictureSize.height()) / 38.0, 9.0, 18.0);
}

QFont SansFont(double pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setBold(bold);
  return font;
}

QFont MonoFont(double pixels) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  return font;
}

std::string DegreesLabel(double degrees) {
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

void DrawTitle(QPainter& painter, QPointF anchor, const QString& text, double pixels,
               double width) {
  QFont font = SansFont(pixels, true);
  const double natural = QFontMetricsF(font).horizontalAdvance(text);
  if (natural > width && natural > 0) font = SansFont(pixels * width / natural, true);
  painter.setFont(font);
  painter.drawText(anchor, text);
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
  outside.setFillRule(Qt::OddEvenFill);
  outside.addRect(picture.adjusted(-50, -50, 50, 50));  // past the edge, where strokes bleed
  outside.addRect(keep);
  painter.fillPath(outside, Qt::white);
}

void PaintAltitudeBands(QPainter& painter, std::span<const AltitudeBand> bands,
                        std::span<const QColor> fills, std::span<const QColor> inks,
                        double fontPixels) {
  const double f = fontPixels;
  painter.setFont(SansFont(f * 0.85));
  const QFontMetricsF bandMetrics(painter.font());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const AltitudeBand& band = bands[i];
    if (band.rect.isEmpty()) continue;
    painter.fillRect(band.rect, fills[i]);
    if (band.rect.height() >= bandMetrics.height()) {
      painter.setPen(inks[i]);
      painter.drawText(band.rect.adjusted(f / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       Text(band.name));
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
    painter.drawText(QPointF(plot.left() - f / 2 - metrics.horizontalAdvance(label),
                             tick.position + metrics.ascent() / 2 - 1),
                     label);
  }
}

void DrawTitleUnder(QPainter& painter, QRectF plot, const QString& title, double fontPixels) {
  const QFontMetricsF metrics(painter.font());
  painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(title) / 2,
                           plot.bottom() + fontPixels / 3 + metrics.height() + metrics.ascent()),
                   title);
}

void DrawTitleAlongLeft(QPainter& painter, double x, QRectF plot, const QString& title) {
  const QFontMetricsF metrics(painter.font());
  painter.save();
  painter.translate(x, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2, metrics.ascent() / 2), title);
  painter.restore();
}

void MaskFrameOutside(QPainter& painter, QRectF frame, QRectF keep) {
  QPainterPath outside;
  outside.setFillRule(Qt::OddEvenFill);
  outside.addRect(frame);
  outside.addRect(keep);
  painter.fillPath(outside, Qt::white);
}

}  // namespace velunor::charts::detail
