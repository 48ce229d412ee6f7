#include "platform/scroll_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

namespace velunor::ui {
namespace {

// Room left beside a control scrolled into view, so that its frame and focus mark show.
constexpr int kMargin = 4;

// Along one scroll bar: the first value that shows the control at [first, last] in a view of
// `size` that now starts at `shown`, of content `extent` long. The view stays where it already
// shows the control with a margin beside it; otherwise it moves as little as shows it with the
// margin, or without where that does not fit, or its start where the control does not fit.
int ScrolledTo(int shown, int size, int extent, int first, int last) {
  if (last - first + 1 > size) return first;
  int from = std::max(0, first - kMargin);
  int to = std::min(extent - 1, last + kMargin);
  if (to - from + 1 > size) {
    from = first;
    to = last;
  }
  if (from < shown) return from;
  if (to >= shown + size) return to - size + 1;
  return shown;
}

}  // namespace

ScrollBox::ScrollBox(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  // A scroll bar only where the window is smaller than the controls.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { focusMoved(now); });
}

QSize ScrollBox::minimumSizeHint() const { return {0, 0}; }

void ScrollBox::scrollToShow(const QWidget& control) {
  const QWidget* content = widget();
  if (content == nullptr || !content->isAncestorOf(&control)) return;
  const QRect place(control.mapTo(content, QPoint(0, 0)), control.size());
  const QSize view = viewport()->size();
  QScrollBar* across = horizontalScrollBar();
  QScrollBar* down = verticalScrollBar();
  across->setValue(
      ScrolledTo(across->value(), view.width(), content->width(), place.left(), place.right()));
  down->setValue(
      ScrolledTo(down->value(), view.height(), content->height(), place.top(), place.bottom()));
}

void ScrollBox::keyPressEvent(QKeyEvent* event) { event->ignore(); }

bool ScrollBox::focusNextPrevChild(bool next) {
  // QWidget's own: handed on to the parent, where the form's Tab cycle runs.
  return QWidget::focusNextPrevChild(next);
}

void ScrollBox::focusMoved(QWidget* now) {
  // A click gives the focus to what the user sees; scrolling now would move the control away
  // from under the pointer before the button is released, and the click would be lost.
  if (now == nullptr || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  scrollToShow(*now);
}

}  // namespace velunor::ui
