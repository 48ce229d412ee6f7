#include "platform/tool_bar.h"

#include <QApplication>
#include <QLayout>
#include <QProxyStyle>
#include <QToolBar>
#include <QWidget>

namespace velunor::ui {
namespace {

// QToolBar's layout takes its margins and spacing from the style (item margin plus frame width
// on every side, item spacing between items) and sets them again at each style change, so
// setting them on the layout lasts only until then: the bar gets a style of its own that
// answers none. Its children keep the application's style.
class NoToolBarSpacingStyle : public QProxyStyle {
 public:
  explicit NoToolBarSpacingStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_ToolBarItemMargin:
      case PM_ToolBarFrameWidth:
      case PM_ToolBarItemSpacing:
        return 0;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace

void MakeGapsTheOnlySpacing(QToolBar& bar) {
  bar.setMovable(false);
  bar.setFloatable(false);
  auto* style = new NoToolBarSpacingStyle(QApplication::style()->name());
  style->setParent(&bar);  // a widget does not own its style
  bar.setStyle(style);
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
