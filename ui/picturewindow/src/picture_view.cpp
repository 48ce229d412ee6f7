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

QString LinesAsText(std::initializer_list<std::string> lines) {
  QStringList trimmed;
  for (const std::string& line : lines) {
    const QString text = QString::fromStdString(line).simplified();
    if (!text.isEmpty()) trimmed << text;
  }
  return trimmed.join(u'\n');
}

// A picture's title, then its report's lines that are not empty, each without its runs of
// blanks.
QString TitleAndLines(const std::string& title, const std::vector<std::string>& lines) {
  QStringList spoken{QString::fromStdString(title)};
  for (const std::string& line : lines) {
    const QString text = QString::fromStdString(line).simplified();
    if (!text.isEmpty()) spoken << text;
  }
  return spoken.join(u'\n');
}

Spoken SpokenPicture(const charts::Picture& picture) {
  return std::visit(
      [](const auto& shown) -> Spoken {
        using Shown = std::decay_t<decltype(shown)>;
        if constexpr (std::is_same_v<Shown, charts::RoutePicture>) {
          return {QStringLiteral("Mapa: ortodroma a loxodroma"),
                  LinesAsText({shown.lines[0], shown.lines[1], shown.lines[2], shown.lines[3]})};
        } else if constexpr (std::is_same_v<Shown, charts::SunDayPicture>) {
          return {QStringLiteral("Výška Slunce během dne"),
                  LinesAsText({shown.header, shown.lines[0], shown.lines[1], shown.lines[2],
                               shown.lines[3], shown.lines[4]})};
        } else if constexpr (std::is_same_v<Shown, charts::MonthPicture>) {
          return {QStringLiteral("Kalendář měsíce"), LinesAsText({shown.line})};
        } else if constexpr (std::is_same_v<Shown, charts::PassagePicture>) {
          return {QStringLiteral("Mapy trasy: Mercatorova a gnomonická"),
                  TitleAndLines(shown.title, shown.lines)};
        } else {
          return {QStringLiteral("Výška Slunce během dne a den, soumraky a noc v roce"),
                  TitleAndLines(shown.title, shown.lines)};
        }
      },
      picture);
}

const QString kNoPictureName = QStringLiteral("Obrázek");

}  // namespace

PictureView::PictureView(std::shared_ptr<const charts::Coastlines> coastlines, QWidget* parent)
    : QWidget(parent), coastlines_(std::move(coastlines)) {
  setObjectName(QStringLiteral("PictureView"));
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
    charts::PaintPicture(painter, *picture_, size(), coastlines_.get());
  } else {
    charts::PaintNotice(painter, size(), notice_);
  }
}

}  // namespace velunor::ui
