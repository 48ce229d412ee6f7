/*
 * Pins a tool bar in place without spacing of its own, so that empty fixed-size widgets make the
 * gaps between its items.
 */
#include "platform/tool_bar.h"

#include <QLayout>
#include <QToolBar>
#include <QWidget>

namespace velunor::ui {

void MakeGapsTheOnlySpacing(QToolBar& bar) {
  bar.setMovable(false);
  bar.setFloatable(false);
  bar.layout()->setSpacing(0);
  bar.setContentsMargins(0, 0, 0, 0);
}

QWidget* AddToolBarGap(QToolBar& bar, const QString& name, QSize size) {
  auto* gap = new QWidget(&bar);
  gap->setObjectName(name);
  gap->setFixedSize(size);
  bar.addWidget(gap);
  return gap;
}

}  // namespace velunor::ui
