// The arrangements of an MDI area's subwindows that its Window menu offers.
#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace velunor::ui {

// Qt's own arrangements differ from those of a Windows MDI frame (QMdiArea's cascade shrinks
// the windows, its tile is a grid, and minimised windows are left where they fell); these are
// the frame's. Hidden subwindows are left where they are.

// Puts `window`, just added to `area`, where a frame puts a new child (QMdiArea puts it where
// it overlaps least, even beside the others past the visible area): a title bar's height right
// of and below the window opened before it that is shown and not minimised, or at the top left
// when there is none or when the window would not lie wholly in the visible area there.
void PlaceNewWindow(QMdiArea& area, QMdiSubWindow& window);

// Qt's cascade, after which every window has its size back (Qt shrinks them to their size
// hints), but at least its size hint: a window made smaller than its content shows all of it
// again. Minimised windows stay icons; a maximised one is restored first.
void CascadeKeepingSizes(QMdiArea& area);

// Horizontal tiling: the windows that are not minimised, the active one first, stacked one
// above another, each as wide as the area, above the row of icons. A window may end up lower
// than its contents need; only when not even the title bars would show do the windows fill
// further columns side by side.
void TileHorizontally(QMdiArea& area);

// Lines up the minimised windows along the bottom of the area, in the order they were opened,
// from left to right, starting a new row above when a row is full.
void ArrangeIcons(QMdiArea& area);

// Minimises every window, from the bottom of the stack to the top, so that the active window
// is minimised last.
void MinimizeAll(QMdiArea& area);

}  // namespace velunor::ui
