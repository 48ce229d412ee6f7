/*
 * Gives a window a size that counts its frame. The size is first applied to the inside, then an
 * event filter waits for the frame's margins and shrinks the inside by them, once. A visible
 * window found maximized, minimized or full-screen ends the wait unresized.
 */
#include "platform/outer_size.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace velunor::ui {
namespace {

// Watches the window until its frame's margins are known, then fits the inside once.
class OuterSizeKeeper : public QObject {
 public:
  OuterSizeKeeper(QWidget& window, QSize outer) : QObject(&window), window_(window), outer_(outer) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool mayKnowFrame = type == QEvent::Show || type == QEvent::Move ||
                              type == QEvent::Resize || type == QEvent::Expose;
    if (watched == &window_ && mayKnowFrame) fitInside();
    return QObject::eventFilter(watched, event);
  }

 private:
  void fitInside() {
    const QWindow* handle = window_.windowHandle();
    if (handle == nullptr || !window_.isVisible()) return;
    if (window_.windowState() &
        (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
      deleteLater();
      return;
    }
    const QMargins margins = handle->frameMargins();
    if (margins.isNull()) return;
    // Removed first, since the resize below sends events that would enter this filter again.
    window_.removeEventFilter(this);
    deleteLater();
    // With margins of 1, 30, 1 and 1, an outer 800x600 leaves 798x569 inside.
    window_.resize(outer_.shrunkBy(margins));
  }

  QWidget& window_;
  QSize outer_;
};

}  // namespace

void KeepOuterSize(QWidget& window, QSize outer) {
  window.resize(outer);
  new OuterSizeKeeper(window, outer);
}

}  // namespace velunor::ui
