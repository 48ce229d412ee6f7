#pragma once

// Drawing any of the pictures (picture.h), on a painter or into an SVG or a raster image.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

#include "charts/coastlines.h"
#include "charts/picture.h"

class QPainter;

namespace velunor::charts {

// Lays the picture out for `size` and paints it from the painter's origin. `coastlines` is
// used by the route and passage charts only and may be null. Raises nothing, as the functions
// below.
void PaintPicture(QPainter& painter, const Picture& picture, QSizeF size,
                  const Coastlines* coastlines);

// A white picture with one line of text in its middle, for when there is no result to draw.
void PaintNotice(QPainter& painter, QSizeF size, const QString& text);

// Whether the picture draws coastlines (the route chart): only then need they be loaded.
bool NeedsCoastlines(const Picture& picture);

// The size a picture is drawn at when nothing else decides it.
QSize DefaultPictureSize(const Picture& picture);

// Whether at `size` every text of the picture is at least kLeastTextPixels (label_placement.h):
// its font, its legend's and its title's. The passage charts, which size their own text, are
// legible at any size.
bool IsLegibleAt(const Picture& picture, QSizeF size);

// The least size, in the proportions of DefaultPictureSize, at which the picture is legible
// (DefaultPictureSize itself where no smaller one is).
QSize LegibleSize(const Picture& picture);

// The picture as an SVG document of `size` pixels.
QByteArray PictureSvg(const Picture& picture, QSize size, const Coastlines* coastlines);

QImage RenderPicture(const Picture& picture, QSize size, const Coastlines* coastlines);
// The picture laid out at `layout` and drawn into an image of `image` pixels, scaled to fill it:
// the same picture, sharper, for a document or a slide. An empty size gives a null image.
QImage RenderPicture(const Picture& picture, QSize layout, QSize image,
                     const Coastlines* coastlines);

// The report's lines that the picture is drawn from, each as the report writes it.
std::vector<std::string> ReportLinesOf(const Picture& picture);

}  // namespace velunor::charts
