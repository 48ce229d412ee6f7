// The arrangements of an MDI area's subwindows that its Window menu offers.
#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace velunor::ui {

// Qt's own arrangements differ from those of a Windows MDI frame (QMdiArea's cascade shrinks
// the windows, its tile is a grid, and minimised windows are left where they fell); these are
// the frame's. Hidden subwindows are left where they are.

// Puts `window`, just added to `area`, at the first cascade place that no open window holds
// (QMdiArea puts a new window where it overlaps least, even past the visible area): the places
// step down and right by a title bar's height from the top left, start again from the top,
// further right, where the window would leave the visible area at the bottom, and end where it
// would leave it at the right. A window whose top left lies less than a step from a place, in
// both directions, holds it; hidden and minimised windows hold none. Only when every place is
// held does the window go over another, at the place the fewest hold (the first of them).
void PlaceNewWindow(QMdiArea& area, QMdiSubWindow& window);

// Qt's cascade, after which every window has its size back (Qt shrinks them to their size
// hints) as far as it fits in the area at its new place, but at least its size hint: a window
// made smaller than its content shows all of it again. Minimised windows stay icons; a
// maximised one is restored first.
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
