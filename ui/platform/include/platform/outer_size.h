// A top-level window whose size is given with its frame.
#pragma once

#include <QSize>

class QWidget;

namespace velunor::ui {

// Gives the top-level `window` the outer size `outer`, its frame included. Qt sizes a window by
// its inside, and the window manager adds the frame only once the window is shown; so the
// inside is `outer` now and shrinks by the frame's margins the first time the platform reports
// them. A window shown maximised, minimised or full screen keeps the size it is given; a size
// the user gives it afterwards stays.
void KeepOuterSize(QWidget& window, QSize outer);

}  // namespace velunor::ui
