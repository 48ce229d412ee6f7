/*
 * Loads an SVG once and redraws it on each paint at the widget's current size.
 */
#include "mainwindow/svg_picture.h"

#include <QPainter>

#include "mainwindow/pictures.h"

namespace velunor::ui {

SvgPicture::SvgPicture(const QString& path, QWidget* parent) : QWidget(parent) {
  LoadPictures();
  renderer_.load(path);
  // Without this the drawing would be stretched to the widget's shape.
  renderer_.setAspectRatioMode(Qt::KeepAspectRatio);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SvgPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_.render(&painter, QRectF(rect()));
}

}  // namespace velunor::ui
