#pragma once

#include <QProxyStyle>
#include <QString>

namespace velunor::ui {

// The application's style with one change: the pointer and the arrow keys can highlight a
// disabled menu item, so that its hint reaches the status bar. Such an item still cannot be
// chosen. (Qt's own styles skip disabled items altogether, and draw no highlight under one.)
class MenuHintStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // `baseStyle` names the style to build on (QStyleFactory keys; empty for Qt's default).
  explicit MenuHintStyle(const QString& baseStyle = QString());

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

}  // namespace velunor::ui
