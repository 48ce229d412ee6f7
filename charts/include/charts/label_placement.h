#pragma once

// Placing the labels of a picture so that none covers another, a mark or a drawn line: a label
// takes the first of its candidate places that is clear of everything placed or drawn before
// it, or, where all near places are taken, one further off with a leader line back to what it
// names. The scenes keep what was placed (PlacedLabel), so that painting and tests read the same
// rectangles.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QColor;
class QFont;
class QPainter;

namespace velunor::charts {

// The smallest text the pictures write, 8 points at the 96 pixels to an inch that picture
// coordinates stand for.
inline constexpr double kLeastTextPixels = 8.0 * 96.0 / 72.0;

// How a label's text runs.
enum class LabelTurn : unsigned char {
  kUpright,
  kUpwards,    // turned a quarter counter-clockwise, read from the bottom up
  kDownwards,  // turned a quarter clockwise
};

// A placed label: its text and the whole rectangle it covers in picture coordinates (the text's
// box with its pale ground, turned with the text).
struct PlacedLabel {
  std::string text{};
  QRectF rect{};
  double fontPixels = 0;
  bool bold = false;
  LabelTurn turn = LabelTurn::kUpright;
  // The point it names, when it stands away from it: a leader line runs from there to the
  // nearest point of `rect`.
  std::optional<QPointF> leaderFrom = std::nullopt;
  int role = 0;        // what it names, in the numbering of the picture that placed it
  bool ground = true;  // on a pale ground; without one over a plain fill of its own colour
};

// The box a text covers, with the margin of its pale ground, upright or turned.
QSizeF LabelSize(const QString& text, const QFont& font, LabelTurn turn);

// Paints `label`: the leader line if any, the pale ground and the text, in `ink`.
void PaintPlacedLabel(QPainter& painter, const PlacedLabel& label, const QColor& ink);

// Whether the segment from `a` to `b` passes within `halfWidth` of `rect` (touching counts).
bool SegmentMeetsRect(QPointF a, QPointF b, QRectF rect, double halfWidth = 0);

// The labels of one picture, placed in turn within `bounds` and clear of the obstacles given.
// Nothing here raises but std::bad_alloc.
class LabelPlacer {
 public:
  explicit LabelPlacer(QRectF bounds) : bounds_(bounds) {}

  // What no label may cover: a box (a mark, a legend, text placed by other means) or a drawn
  // line, given as its points and the half of its stroke's width.
  void avoid(QRectF box);
  void avoid(const QPolygonF& line, double halfWidth);

  // Whether `rect` lies within the bounds and clear of every obstacle and label so far.
  bool isClear(QRectF rect) const;

  // A place for a label, and whether it stands away from what it names.
  struct Candidate {
    QRectF rect;
    bool leader = false;
  };

  // The first of `candidates` that is clear and, where it needs a leader line, whose line from
  // `from` crosses no label (unless `leadersMayCross`, the last resort of a crowded plot); it is
  // then taken (kept clear of from now on).
  std::optional<Candidate> take(std::span<const Candidate> candidates, QPointF from = {},
                                bool leadersMayCross = false);

  // For a box of `size` naming the point `at`: the eight places touching a gap of `gap` round
  // it (upper right, upper left, lower right, lower left, right, left, above, below), then
  // places further off, ring by ring up to `farthest`, with leader lines.
  static std::vector<Candidate> Around(QPointF at, QSizeF size, double gap, double farthest);

 private:
  bool leaderIsClear(QPointF from, QRectF rect) const;

  QRectF bounds_;
  std::vector<QRectF> boxes_;
  struct Line {
    QPolygonF points;
    double halfWidth = 0;
    QRectF reach;  // its bounding box grown by halfWidth, to skip far lines at once
  };
  std::vector<Line> lines_;
  std::vector<QRectF> taken_;
};

// The point of `rect` nearest to `point`.
QPointF NearestPointOf(QRectF rect, QPointF point);

}  // namespace velunor::charts
