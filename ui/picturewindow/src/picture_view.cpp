#include "picturewindow/picture_view.h"

#include <QPainter>

#include "charts/paint_picture.h"

namespace velunor::ui {

PictureView::PictureView(std::shared_ptr<const charts::Coastlines> coastlines, QWidget* parent)
    : QWidget(parent), coastlines_(std::move(coastlines)) {
  setObjectName(QStringLiteral("PictureView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureView::setPicture(const charts::Picture& picture) {
  picture_ = picture;
  notice_.clear();
  updateGeometry();
  update();
}

void PictureView::setNotice(const QString& notice) {
  picture_.reset();
  notice_ = notice;
  update();
}

QSize PictureView::sizeHint() const {
  return picture_ ? charts::DefaultPictureSize(*picture_) : QSize(560, 400);
}

QSize PictureView::minimumSizeHint() const { return {240, 180}; }

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_) {
    charts::PaintPicture(painter, *picture_, size(), coastlines_.get());
  } else {
    charts::PaintNotice(painter, size(), notice_);
  }
}

}  // namespace velunor::ui
