// A toolbar whose buttons and gaps stand side by side at the widths they are given.
#pragma once

#include <QSize>
#include <QString>

class QToolBar;
class QWidget;

namespace velunor::ui {

// Takes away what Qt puts around and between a toolbar's items (layout spacing, the style's
// item margin and frame width, the handle of a movable toolbar), so that the gaps added with
// AddToolBarGap are the whole spacing and every item starts where the one before it ends.
void MakeGapsTheOnlySpacing(QToolBar& bar);

// Adds an empty widget of `size`, named `name`, as a gap after the toolbar's last item.
QWidget* AddToolBarGap(QToolBar& bar, const QString& name, QSize size);

}  // namespace velunor::ui
