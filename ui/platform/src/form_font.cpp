#include "platform/form_font.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace velunor::ui {
namespace {

constexpr int kFontPixels = 9;

}  // namespace

QFont FormFont() {
  QFont font = QApplication::font();
  font.setPixelSize(kFontPixels);
  return font;
}

void ApplyFormFont(QWidget& form) { form.setFont(FormFont()); }

void SetAutoSizedText(QLabel& label, const QString& text) {
  label.setText(text);
  const QFontMetrics metrics = label.fontMetrics();
  const int width =
      std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
  label.resize(width, label.sizeHint().height());
}

}  // namespace velunor::ui
