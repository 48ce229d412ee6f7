#include "platform/mdi_arrangement.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace velunor::ui {

namespace {

using Windows = QList<QPointer<QMdiSubWindow>>;

Windows Snapshot(const QMdiArea& area, QMdiArea::WindowOrder order) {
  Windows windows;
  for (QMdiSubWindow* window : area.subWindowList(order)) windows.append(window);
  return windows;
}

bool IsArrangeable(const QMdiSubWindow* window) {
  return window != nullptr && window->isVisible() && !window->isMinimized();
}

// The top edge of the row of icons, or `bottom` when there are none.
int IconRowsTop(const QMdiArea& area, int bottom) {
  int top = bottom;
  for (QMdiSubWindow* window : area.subWindowList()) {
    if (window->isVisible() && window->isMinimized()) top = std::min(top, window->y());
  }
  return top;
}

void PlaceIcons(QMdiArea& area, QSize space) {
  int x = 0;
  int rowBottom = space.height();
  for (const QPointer<QMdiSubWindow>& window : Snapshot(area, QMdiArea::CreationOrder)) {
    if (!window || !window->isVisible() || !window->isMinimized()) continue;
    const QSize size = window->size();
    if (x > 0 && x + size.width() > space.width()) {
      x = 0;
      rowBottom -= size.height();
    }
    window->move(x, rowBottom - size.height());
    x += size.width();
  }
}

// Once tiled, the windows fit and the area's scroll bars go: the tiling may use their room.
// Scrolled back to the origin first, so that the scroll bars leaving moves no window.
QSize SpaceWithoutScrollBars(QMdiArea& area) {
  area.horizontalScrollBar()->setValue(0);
  area.verticalScrollBar()->setValue(0);
  // The scroll bars stand right of and below the viewport.
  const QRect frame = area.contentsRect();
  const QPoint origin = area.viewport()->geometry().topLeft();
  return QSize(frame.right() + 1 - origin.x(), frame.bottom() + 1 - origin.y());
}

// A window tiled lower than this would not even show its whole title bar.
int TitleBarHeight(const QMdiSubWindow& window) {
  QStyleOptionTitleBar option;
  option.initFrom(&window);
  const QStyle* style = window.style();
  return style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window) +
         2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
}

// The places a new window of `size` may take in an area of `space`, in the order they are
// offered: down and right by `step` from the top left until the window would leave the area at
// the bottom, then again from the top, each further to the right than every place before it,
// until it would leave the area at the right. Only the top left when the window is larger than
// the area.
QList<QPoint> CascadePlaces(QSize space, QSize size, int step) {
  const int rows = std::max(1, (space.height() - size.height()) / step + 1);
  const int count = std::max(1, (space.width() - size.width()) / step + 1);
  QList<QPoint> places;
  for (int i = 0; i < count; ++i) places.append(QPoint(i * step, (i % rows) * step));
  return places;
}

}  // namespace

void PlaceNewWindow(QMdiArea& area, QMdiSubWindow& window) {
  const int step =
      std::max(1, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
  const QList<QPoint> places = CascadePlaces(area.viewport()->size(), window.size(), step);
  // How many open windows stand at each place: so near it that one title bar would hide the
  // other.
  QList<int> holders(places.size(), 0);
  for (const QMdiSubWindow* other : area.subWindowList()) {
    if (other == &window || !IsArrangeable(other)) continue;
    for (qsizetype i = 0; i < places.size(); ++i) {
      const QPoint offset = other->pos() - places[i];
      if (std::abs(offset.x()) < step && std::abs(offset.y()) < step) ++holders[i];
    }
  }
  const auto fewest = std::min_element(holders.cbegin(), holders.cend());
  window.move(places[fewest - holders.cbegin()]);
}

void CascadeKeepingSizes(QMdiArea& area) {
  QList<std::pair<QPointer<QMdiSubWindow>, QSize>> sizes;
  for (const QPointer<QMdiSubWindow>& window : Snapshot(area, QMdiArea::CreationOrder)) {
    if (!IsArrangeable(window)) continue;
    if (window->isMaximized()) window->showNormal();
    sizes.append({window, window->size()});
  }
  area.cascadeSubWindows();
  // A window keeps its size as far as the area has room for it where the cascade put it (a
  // tiled window is as wide as the whole area), and one made smaller than its content becomes
  // large enough again to show all of it.
  const QSize space = area.viewport()->size();
  for (const auto& [window, size] : sizes) {
    if (!window) continue;
    const QSize room(space.width() - window->x(), space.height() - window->y());
    window->resize(size.boundedTo(room).expandedTo(window->sizeHint()));
  }
}

void TileHorizontally(QMdiArea& area) {
  Windows windows;
  // StackingOrder ends with the topmost window; the active one goes to the top of the tiling.
  const Windows stack = Snapshot(area, QMdiArea::StackingOrder);
  for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
    if (IsArrangeable(*it)) windows.append(*it);
  }
  if (windows.isEmpty()) return;

  const QSize space = SpaceWithoutScrollBars(area);
  PlaceIcons(area, space);
  const int width = space.width();
  const int height = std::max(1, IconRowsTop(area, space.height()));

  int lowest = 1;
  for (const QPointer<QMdiSubWindow>& window : windows) {
    if (window->isMaximized()) window->showNormal();
    lowest = std::max(lowest, TitleBarHeight(*window));
  }
  const int count = static_cast<int>(windows.size());
  const int rowsThatFit = std::clamp(height / lowest, 1, count);
  const int columns = (count + rowsThatFit - 1) / rowsThatFit;
  // The windows that do not divide evenly go to the last columns, one each, so that every
  // column is filled from top to bottom.
  const int shortColumns = columns - count % columns;
  int next = 0;
  for (int column = 0; column < columns; ++column) {
    const int rows = count / columns + (column < shortColumns ? 0 : 1);
    const int left = width * column / columns;
    const int right = width * (column + 1) / columns;
    for (int row = 0; row < rows; ++row, ++next) {
      const int top = height * row / rows;
      const int bottom = height * (row + 1) / rows;
      if (windows[next]) windows[next]->setGeometry(left, top, right - left, bottom - top);
    }
  }
}

void ArrangeIcons(QMdiArea& area) { PlaceIcons(area, area.viewport()->size()); }

void MinimizeAll(QMdiArea& area) {
  const Windows windows = Snapshot(area, QMdiArea::StackingOrder);
  // Minimising a window activates it, and while a maximised window is active Qt maximises
  // whichever window becomes active: no window may stay maximised meanwhile.
  for (const QPointer<QMdiSubWindow>& window : windows) {
    if (window && window->isVisible() && window->isMaximized()) window->showNormal();
  }
  for (const QPointer<QMdiSubWindow>& window : windows) {
    if (window && window->isVisible()) window->showMinimized();
  }
}

}  // namespace velunor::ui
