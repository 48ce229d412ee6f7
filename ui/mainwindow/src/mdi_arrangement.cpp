/*
 * Arranges the subwindows of a QMdiArea by cascading, tiling, lining up the minimized ones along
 * the bottom or minimizing them all. The layouts walk a snapshot of guarded pointers instead of
 * the area's live list, since moving or restoring windows can reorder that list. Tiling arranges
 * the icons first, because the top edge of their rows sets the height left for the tiles.
 */
#include "mainwindow/mdi_arrangement.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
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

// The top edge of the row of icons, or the area's bottom when there are none.
int IconRowsTop(const QMdiArea& area) {
  int top = area.viewport()->height();
  for (QMdiSubWindow* window : area.subWindowList()) {
    if (window->isVisible() && window->isMinimized()) top = std::min(top, window->y());
  }
  return top;
}

}  // namespace

void CascadeKeepingSizes(QMdiArea& area) {
  QList<std::pair<QPointer<QMdiSubWindow>, QSize>> sizes;
  for (const QPointer<QMdiSubWindow>& window : Snapshot(area, QMdiArea::CreationOrder)) {
    if (!IsArrangeable(window)) continue;
    // Restored first, so that the size recorded is the normal one and not the size of the whole
    // area.
    if (window->isMaximized()) window->showNormal();
    sizes.append({window, window->size()});
  }
  // Cascading also resizes the windows, so the recorded sizes are put back afterwards and only the
  // new positions remain.
  area.cascadeSubWindows();
  for (const auto& [window, size] : sizes) {
    if (window) window->resize(size);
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

  ArrangeIcons(area);
  const int width = area.viewport()->width();
  const int height = std::max(1, IconRowsTop(area));

  int lowest = 1;
  for (const QPointer<QMdiSubWindow>& window : windows) {
    if (window->isMaximized()) window->showNormal();
    // The tallest minimum among the windows sets the row height for all; starting from 1 keeps the
    // division below valid.
    lowest = std::max({lowest, window->minimumSizeHint().height(), window->minimumHeight()});
  }
  const int count = static_cast<int>(windows.size());
  // Rows are preferred, and columns are added only when rows get too low. Five windows, height 400
  // and lowest 150 give 2 rows that fit, 3 columns and 2 rows.
  const int rowsThatFit = std::clamp(height / lowest, 1, count);
  const int columns = (count + rowsThatFit - 1) / rowsThatFit;
  const int rows = (count + columns - 1) / columns;

  for (int i = 0; i < count; ++i) {
    const int column = i / rows;
    const int row = i % rows;
    const int left = width * column / columns;
    const int top = height * row / rows;
    // Sizes are differences of rounded edges, so cells meet without gaps: width 100 in 3 columns
    // gives 33, 33 and 34.
    const QRect cell(left, top, width * (column + 1) / columns - left,
                     height * (row + 1) / rows - top);
    if (windows[i]) windows[i]->setGeometry(cell);
  }
}

void ArrangeIcons(QMdiArea& area) {
  const int width = area.viewport()->width();
  int x = 0;
  int rowBottom = area.viewport()->height();
  for (const QPointer<QMdiSubWindow>& window : Snapshot(area, QMdiArea::CreationOrder)) {
    if (!window || !window->isVisible() || !window->isMinimized()) continue;
    const QSize size = window->size();
    // The x > 0 test lets an icon wider than the area stay at the start of its row.
    if (x > 0 && x + size.width() > width) {
      x = 0;
      rowBottom -= size.height();
    }
    window->move(x, rowBottom - size.height());
    x += size.width();
  }
}

void MinimizeAll(QMdiArea& area) {
  for (const QPointer<QMdiSubWindow>& window : Snapshot(area, QMdiArea::StackingOrder)) {
    if (window && window->isVisible()) window->showMinimized();
  }
}

}  // namespace velunor::ui
