#pragma once

// What the pictures share in drawing: their ink, their fonts, the size of their text and a
// few ways of writing it.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "charts/label_placement.h"
#include "charts/sun_day.h"

namespace velunor::charts::detail {

// The colour of every picture's text, curves and marks.
inline const QColor kInk(33, 33, 33);

// The size a picture is laid out for: at least the smallest one.
QSizeF PictureSize(QSizeF requested);

// Text grows with the picture, within readable bounds: the smallest share of it a picture
// writes in (kSmallestTextShare) is never below kLeastTextPixels.
inline constexpr double kSmallestTextShare = 0.8;
double FontPixels(QSizeF pictureSize);
// FontPixels, but small enough for `heightInFonts` font sizes to fit the picture's height: a
// picture too low for its text at the least legible size takes a smaller one.
double FontPixelsWithin(QSizeF pictureSize, double heightInFonts);
// The least height a plot keeps, in font sizes.
inline constexpr double kLeastPlotFonts = 4;

QFont SansFont(double pixels, bool bold = false);
// The reports' lines keep their blanks, which line up only in a fixed-pitch face.
QFont MonoFont(double pixels);

inline QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Whole degrees as the program writes them, "*" standing for the degree sign.
std::string DegreesLabel(double degrees);

// Text on a pale ground, legible over lines and land. `anchor` is the left end of the
// baseline.
void DrawHaloText(QPainter& painter, QPointF anchor, const QString& text, const QColor& color);

// A title in bold in one line, made smaller as needed to fit its width, but never below
// kLeastTextPixels: then in two lines, broken at the blank that leaves the longer line
// shortest.
struct FittedTitle {
  std::vector<std::string> lines;
  double pixels = 0;
  // How far the lines after the first push down what stands below the title.
  double extraHeight() const;
};
FittedTitle FitTitle(const std::string& text, double pixels, double width);

// Draws the title's lines, `anchor` the left end of the first baseline.
void DrawTitle(QPainter& painter, QPointF anchor, const FittedTitle& title);
// A title in one line, made smaller as needed to fit `width`, however small that makes it.
void DrawTitle(QPainter& painter, QPointF anchor, const QString& text, double pixels, double width);

// The first of `texts`, longest first, that fits `width` in `font`; empty when none does.
std::string FirstThatFits(std::initializer_list<std::string> texts, const QFont& font,
                          double width);

// The bands of altitude behind a plot, each filled in its colour.
void PaintAltitudeBands(QPainter& painter, std::span<const AltitudeBand> bands,
                        std::span<const QColor> fills);

// The Sun's altitude curve and the marks on it, as both plots of it draw them; a label keeps
// half a pixel beyond the curve's stroke and the marks' white outline.
inline constexpr double kAltitudeCurveWidth = 2.2;
inline constexpr double kAltitudeMarkRadius = 0.38;  // in font pixels
inline constexpr double kAltitudeCurveHalfWidth = kAltitudeCurveWidth / 2 + 0.5;
inline double AltitudeMarkReach(double fontPixels) {
  return kAltitudeMarkRadius * fontPixels + 0.6;
}

// What no label on a plot of the Sun's altitude may cover: the curve and the marks on it.
LabelPlacer AltitudePlotPlacer(QRectF plot, const QPolygonF& curve, double curveHalfWidth,
                               std::span<const QPointF> marks, double markRadius);

// The label of h on its line, near the plot's right end where it is clear, else further left,
// above the line or else below it.
void PlaceAltitudeLabel(LabelPlacer& placer, const QLineF& line, const std::string& text,
                        double fontPixels, std::vector<PlacedLabel>& labels);

// Each band's name inside its band, from its left end rightwards to the first place that is
// clear; a band too low for its name, or full, goes without.
void PlaceBandNames(LabelPlacer& placer, std::span<const AltitudeBand> bands, double fontPixels,
                    std::vector<PlacedLabel>& labels);

// The axis texts of a plot, in the painter's font and pen. Ticks on the plot's left edge, each
// with its label ending short of it; a title centred under the plot, below its row of tick
// labels; a title turned to read upwards, centred on the plot's height, its middle at `x`.
void DrawLeftTicks(QPainter& painter, QRectF plot, std::span<const AxisTick> ticks,
                   double fontPixels);
void DrawTitleUnder(QPainter& painter, QRectF plot, const QString& title, double fontPixels);
void DrawTitleAlongLeft(QPainter& painter, double x, QRectF plot, const QString& title);

// Two panels of a picture of `size`, each at least the smallest picture size: side by side
// where the picture is `sideBySideAspect` times as wide as high or wider, else one above the
// other.
struct TwoPanels {
  QRectF first;
  QRectF second;
};
TwoPanels LayOutTwoPanels(QSizeF size, double sideBySideAspect);

// Paints the picture white outside `keep`, hiding what was drawn beyond it (the SVG generator
// does not clip).
void MaskOutside(QPainter& painter, QRectF picture, QRectF keep);

// Paints `frame` white outside `keep`, and nothing beyond `frame`: for a picture of several
// panels, whose strokes stay inside their own frame.
void MaskFrameOutside(QPainter& painter, QRectF frame, QRectF keep);

}  // namespace velunor::charts::detail
