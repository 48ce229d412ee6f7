#include "charts/label_placement.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint_support.h"

namespace velunor::charts {
namespace {

// The pale ground's margin round a text.
constexpr double kGroundMargin = 1;
// Directions of the rings beyond the nearest places.
constexpr int kRingDirections = 16;

}  // namespace

QSizeF LabelSize(const QString& text, const QFont& font, LabelTurn turn) {
  const QFontMetricsF metrics(font);
  const QSizeF upright(metrics.horizontalAdvance(text) + 2 * kGroundMargin, metrics.height());
  return turn == LabelTurn::kUpright ? upright : upright.transposed();
}

QPointF NearestPointOf(QRectF rect, QPointF point) {
  return {std::clamp(point.x(), rect.left(), rect.right()),
          std::clamp(point.y(), rect.top(), rect.bottom())};
}

void PaintPlacedLabel(QPainter& painter, const PlacedLabel& label, const QColor& ink) {
  painter.save();
  if (label.leaderFrom) {
    painter.setPen(QPen(ink, 0.8));
    painter.drawLine(*label.leaderFrom, NearestPointOf(label.rect, *label.leaderFrom));
  }
  if (label.ground) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(label.rect, 2, 2);
  }
  const QFont font = detail::SansFont(label.fontPixels, label.bold);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  // In the text's own frame: the box upright, the baseline one ascent below its top.
  const QRectF& r = label.rect;
  switch (label.turn) {
    case LabelTurn::kUpright:
      painter.translate(r.left() + kGroundMargin, r.top() + metrics.ascent());
      break;
    case LabelTurn::kUpwards:
      painter.translate(r.left() + metrics.ascent(), r.bottom() - kGroundMargin);
      painter.rotate(-90);
      break;
    case LabelTurn::kDownwards:
      painter.translate(r.right() - metrics.ascent(), r.top() + kGroundMargin);
      painter.rotate(90);
      break;
  }
  painter.setPen(ink);
  painter.drawText(QPointF(0, 0), QString::fromStdString(label.text));
  painter.restore();
}

bool SegmentMeetsRect(QPointF a, QPointF b, QRectF rect, double halfWidth) {
  rect.adjust(-halfWidth, -halfWidth, halfWidth, halfWidth);
  // Liang-Barsky: clip the segment's parameter range to the rectangle's four half-planes.
  double enter = 0;
  double leave = 1;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                      rect.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  return true;
}

void LabelPlacer::avoid(QRectF box) { boxes_.push_back(box); }

void LabelPlacer::avoid(const QPolygonF& line, double halfWidth) {
  if (line.isEmpty()) return;
  const QRectF reach = line.boundingRect().adjusted(-halfWidth, -halfWidth, halfWidth, halfWidth);
  lines_.push_back({line, halfWidth, reach});
}

bool LabelPlacer::isClear(QRectF rect) const {
  if (!bounds_.contains(rect)) return false;
  const auto meets = [&rect](const QRectF& box) { return box.intersects(rect); };
  if (std::any_of(boxes_.begin(), boxes_.end(), meets)) return false;
  if (std::any_of(taken_.begin(), taken_.end(), meets)) return false;
  for (const Line& line : lines_) {
    if (!line.reach.intersects(rect)) continue;
    if (line.points.size() == 1 &&
        SegmentMeetsRect(line.points[0], line.points[0], rect, line.halfWidth)) {
      return false;
    }
    for (qsizetype i = 1; i < line.points.size(); ++i) {
      if (SegmentMeetsRect(line.points[i - 1], line.points[i], rect, line.halfWidth)) return false;
    }
  }
  return true;
}

bool LabelPlacer::leaderIsClear(QPointF from, QRectF rect) const {
  const QPointF to = NearestPointOf(rect, from);
  return std::none_of(taken_.begin(), taken_.end(),
                      [&](const QRectF& label) { return SegmentMeetsRect(from, to, label); });
}

std::optional<LabelPlacer::Candidate> LabelPlacer::take(std::span<const Candidate> candidates,
                                                        QPointF from, bool leadersMayCross) {
  for (const Candidate& candidate : candidates) {
    if (!isClear(candidate.rect)) continue;
    if (candidate.leader && !leadersMayCross && !leaderIsClear(from, candidate.rect)) continue;
    taken_.push_back(candidate.rect);
    return candidate;
  }
  return std::nullopt;
}

std::vector<LabelPlacer::Candidate> LabelPlacer::Around(QPointF at, QSizeF size, double gap,
                                                        double farthest) {
  const double w = size.width();
  const double h = size.height();
  const double x = at.x();
  const double y = at.y();
  std::vector<Candidate> candidates = {
      {QRectF(x + gap, y - gap - h, w, h)},   {QRectF(x - gap - w, y - gap - h, w, h)},
      {QRectF(x + gap, y + gap, w, h)},       {QRectF(x - gap - w, y + gap, w, h)},
      {QRectF(x + gap, y - h / 2, w, h)},     {QRectF(x - gap - w, y - h / 2, w, h)},
      {QRectF(x - w / 2, y - gap - h, w, h)}, {QRectF(x - w / 2, y + gap, w, h)},
  };
  // Rings: the box's centre on circles round `at`, each a box's height further out.
  const double first = gap + std::hypot(w, h) / 2 + h;
  for (double radius = first; radius <= farthest; radius += h) {
    for (int i = 0; i < kRingDirections; ++i) {
      const double angle = 2 * std::numbers::pi * i / kRingDirections;
      const QPointF centre(x + radius * std::cos(angle), y - radius * std::sin(angle));
      candidates.push_back({QRectF(centre - QPointF(w / 2, h / 2), size), true});
    }
  }
  return candidates;
}

}  // namespace velunor::charts
