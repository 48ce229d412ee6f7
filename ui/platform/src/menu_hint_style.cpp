/*
 * Lets the selection rest on disabled menu items and marks the one reached with a faint highlight,
 * leaving all other drawing and hints to the base style.
 */
#include "platform/menu_hint_style.h"

#include <QPainter>
#include <QStyleOption>

namespace velunor::ui {

MenuHintStyle::MenuHintStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

int MenuHintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
  if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void MenuHintStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  const bool highlightedButDisabled = element == CE_MenuItem &&
                                      option->state.testFlag(State_Selected) &&
                                      !option->state.testFlag(State_Enabled);
  if (highlightedButDisabled) {
    // A pale highlight, so that the pointer's place shows without the item looking available.
    QColor pale = option->palette.color(QPalette::Active, QPalette::Highlight);
    // 56 of 255 is about 22 percent opacity, so the menu's background still shows through.
    pale.setAlpha(56);
    painter->fillRect(option->rect, pale);
  }
  // Drawn after the fill, so that the item's text lies over the pale band.
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace velunor::ui
