/*
 * Draws SVG files as icons and as a plain widget. An icon engine renders the picture for each size
 * and mode asked for and keeps the pixmap, so later paints only copy it. Disabled icons use their
 * own file if it loaded, and otherwise the style's version of the normal picture. The widget
 * paints through the same engine, so it shares this path.
 */
#include "platform/svg_picture.h"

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

namespace velunor::ui {
namespace {

class SvgIconEngine : public QIconEngine {
 public:
  SvgIconEngine(const QString& path, const QString& disabledPath)
      : pictures_(std::make_shared<Pictures>()) {
    pictures_->normal.load(path);
    if (!disabledPath.isEmpty()) pictures_->disabled.load(disabledPath);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
    // Asked for in device pixels to stay sharp: a 24x24 rect at ratio 2 needs a 48x48 pixmap.
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, drawn);
  }

  // The picture's own proportions, as large as fits `size`.
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
    // A picture of 100x50 asked to fit 32x32 comes out as 32x16.
    QSize actual = pictureFor(mode).defaultSize();
    if (!actual.isNull()) actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // The on/off state is left out of the key because it does not change the drawing.
    const auto key = std::make_pair(size, mode);
    if (const auto cached = pictures_->drawn.constFind(key); cached != pictures_->drawn.cend()) {
      return *cached;
    }
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty()) return QPixmap();

    QImage image(actual, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    pictureFor(mode).render(&painter);
    // Ended before the image is moved from, as a painter must not outlive its device.
    painter.end();
    QPixmap drawn = QPixmap::fromImage(std::move(image));
    // A mode without a picture of its own looks as the style makes it (greyed when disabled),
    // as with Qt's engines.
    if (mode != QIcon::Normal && !hasOwnPicture(mode)) {
      QStyleOption option;
      option.palette = QApplication::palette();
      drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }
    pictures_->drawn.insert(key, drawn);
    return drawn;
  }

  // The copy shares the loaded files and the drawn pixmaps, so cloning reads nothing again.
  QIconEngine* clone() const override { return new SvgIconEngine(*this); }

  bool isNull() override { return !pictures_->normal.isValid(); }

 private:
  bool hasOwnPicture(QIcon::Mode mode) const {
    return mode == QIcon::Disabled && pictures_->disabled.isValid();
  }
  QSvgRenderer& pictureFor(QIcon::Mode mode) const {
    return hasOwnPicture(mode) ? pictures_->disabled : pictures_->normal;
  }

  struct Pictures {
    QSvgRenderer normal;
    QSvgRenderer disabled;
    // Keyed by the size asked for, not the fitted one; entries stay until the last engine sharing
    // them goes.
    QHash<std::pair<QSize, QIcon::Mode>, QPixmap> drawn;
  };
  std::shared_ptr<Pictures> pictures_;  // shared by the copies QIcon makes
};

}  // namespace

QIcon SvgIcon(const QString& path, const QString& disabledPath) {
  return QIcon(new SvgIconEngine(path, disabledPath));
}

SvgPicture::SvgPicture(const QString& path, QWidget* parent)
    : QWidget(parent), picture_(SvgIcon(path)) {
  // Clicks pass through to whatever lies beneath the picture.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SvgPicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  picture_.paint(&painter, rect());
}

}  // namespace velunor::ui
