#include "mainwindow/pictures.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>
#include <utility>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(mainwindow_pictures); }

namespace velunor::ui {
namespace {

// Draws an SVG picture at whatever size and pixel ratio it is asked for. Qt's own SVG icon
// engine is a plugin that is found by scanning the plugin folders, and it parses every file
// once to check it and again to draw it; with the toolbar's pictures that was most of what the
// program's start costs beyond a bare main window. This one parses each picture once and
// keeps what it has drawn.
class SvgIconEngine : public QIconEngine {
 public:
  SvgIconEngine(const QString& path, const QString& disabledPath)
      : pictures_(std::make_shared<Pictures>()) {
    pictures_->normal.load(path);
    if (!disabledPath.isEmpty()) pictures_->disabled.load(disabledPath);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, drawn);
  }

  // The picture's own proportions, as large as fits `size`.
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
    QSize actual = PictureFor(mode).defaultSize();
    if (!actual.isNull()) actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const auto key = std::make_pair(size, mode);
    if (const auto cached = pictures_->drawn.constFind(key); cached != pictures_->drawn.cend()) {
      return *cached;
    }
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty()) return QPixmap();

    QImage image(actual, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PictureFor(mode).render(&painter);
    painter.end();
    QPixmap drawn = QPixmap::fromImage(std::move(image));
    // A mode without a picture of its own looks as the style makes it (greyed when disabled),
    // as with Qt's engines.
    if (mode != QIcon::Normal && !HasOwnPicture(mode)) {
      QStyleOption option;
      option.palette = QApplication::palette();
      drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }
    pictures_->drawn.insert(key, drawn);
    return drawn;
  }

  QIconEngine* clone() const override { return new SvgIconEngine(*this); }

  bool isNull() override { return !pictures_->normal.isValid(); }

 private:
  bool HasOwnPicture(QIcon::Mode mode) const {
    return mode == QIcon::Disabled && pictures_->disabled.isValid();
  }
  QSvgRenderer& PictureFor(QIcon::Mode mode) const {
    return HasOwnPicture(mode) ? pictures_->disabled : pictures_->normal;
  }

  struct Pictures {
    QSvgRenderer normal;
    QSvgRenderer disabled;
    QHash<std::pair<QSize, QIcon::Mode>, QPixmap> drawn;
  };
  std::shared_ptr<Pictures> pictures_;  // shared by the copies QIcon makes
};

}  // namespace

void LoadPictures() {
  static const bool loaded = (InitPictureResources(), true);
  (void)loaded;
}

QIcon PictureIcon(const QString& path, const QString& disabledPath) {
  LoadPictures();
  return QIcon(new SvgIconEngine(path, disabledPath));
}

QIcon ProgramIcon() { return PictureIcon(QString::fromLatin1(pictures::kProgramIcon)); }

}  // namespace velunor::ui
