#include "picturewindow/picture_view.h"

#include <QPainter>
#include <QStringList>
#include <string>
#include <type_traits>
#include <variant>

#include "charts/paint_picture.h"

namespace velunor::ui {
namespace {

// What the picture shows, in words: its kind, and the report's lines it is drawn from.
struct Spoken {
  QString name;
  QString description;
};

// The picture's title where it has one of its own, then its report's lines that are not
// empty, each without its runs of blanks.
QString SpokenLines(const std::string& title, const charts::Picture& picture) {
  QStringList spoken;
  if (!title.empty()) spoken << QString::fromStdString(title);
  for (const std::string& line : charts::ReportLinesOf(picture)) {
    const QString text = QString::fromStdString(line).simplified();
    if (!text.isEmpty()) spoken << text;
  }
  return spoken.join(u'\n');
}

Spoken SpokenPicture(const charts::Picture& picture) {
  return std::visit(
      [&picture](const auto& shown) -> Spoken {
        using Shown = std::decay_t<decltype(shown)>;
        if constexpr (std::is_same_v<Shown, charts::RoutePicture>) {
          return {QStringLiteral("Mapa: ortodroma a loxodroma"), SpokenLines({}, picture)};
        } else if constexpr (std::is_same_v<Shown, charts::SunDayPicture>) {
          return {QStringLiteral("Výška Slunce během dne"), SpokenLines({}, picture)};
        } else if constexpr (std::is_same_v<Shown, charts::MonthPicture>) {
          return {QStringLiteral("Kalendář měsíce"), SpokenLines({}, picture)};
        } else if constexpr (std::is_same_v<Shown, charts::PassagePicture>) {
          return {QStringLiteral("Mapy trasy: Mercatorova a gnomonická"),
                  SpokenLines(shown.title, picture)};
        } else {
          return {QStringLiteral("Výška Slunce během dne a den, soumraky a noc v roce"),
                  SpokenLines(shown.title, picture)};
        }
      },
      picture);
}

const QString kNoPictureName = QStringLiteral("Obrázek");

}  // namespace

PictureView::PictureView(std::shared_ptr<const charts::Coastlines> coastlines, QWidget* parent)
    : QWidget(parent), coastlines_(std::move(coastlines)) {
  setObjectName(QStringLiteral("PictureView"));
  // Qt then skips erasing the background before paintEvent, so the painting has to cover the whole
  // widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(kNoPictureName);
}

void PictureView::setPicture(const charts::Picture& picture) {
  picture_ = picture;
  notice_.clear();
  const Spoken spoken = SpokenPicture(picture);
  setAccessibleName(spoken.name);
  setAccessibleDescription(spoken.description);
  // The size hint depends on the picture, so the layout has to be told to ask for it again.
  updateGeometry();
  update();
}

void PictureView::setNotice(const QString& notice) {
  picture_.reset();
  notice_ = notice;
  setAccessibleName(kNoPictureName);
  setAccessibleDescription(notice);
  update();
}

QSize PictureView::sizeHint() const {
  return picture_ ? charts::DefaultPictureSize(*picture_) : QSize(560, 400);
}

QSize PictureView::minimumSizeHint() const { return {240, 180}; }

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_) {
    // The widget's shared ownership keeps the coastlines alive while this raw pointer is in use.
    charts::PaintPicture(painter, *picture_, size(), coastlines_.get());
  } else {
    charts::PaintNotice(painter, size(), notice_);
  }
}

}  // namespace velunor::ui
