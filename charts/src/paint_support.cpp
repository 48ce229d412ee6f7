#include "paint_support.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace velunor::charts::detail {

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
  QPainterPath path;
  path.addText(anchor, painter.font(), text);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(
      path, QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(path, color);
  painter.restore();
}

void DrawTitle(QPainter& painter, QPointF anchor, const QString& text, double pixels,
               double width) {
  QFont font = SansFont(pixels, true);
  const double natural = QFontMetricsF(font).horizontalAdvance(text);
  if (natural > width && natural > 0) font = SansFont(pixels * width / natural, true);
  painter.setFont(font);
  painter.drawText(anchor, text);
}

void MaskOutside(QPainter& painter, QRectF picture, QRectF keep) {
  QPainterPath outside;
  outside.setFillRule(Qt::OddEvenFill);
  outside.addRect(picture);
  outside.addRect(keep);
  painter.fillPath(outside, Qt::white);
}

}  // namespace velunor::charts::detail
