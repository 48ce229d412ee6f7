#include "platform/form_font.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace velunor::ui {
namespace {

// 8 points at the 96 dots per inch the fixed pixel places were drawn for; in pixels, so that
// the text keeps fitting them on a screen of any other density.
constexpr int kFontPixels = 11;

// Of the sans faces Debian packages, this narrow one (URW's metric twin of Helvetica Narrow,
// from fonts-urw-base35) is the one that at 11 pixels leaves every label at least 2 pixels from
// the field beside it and every twilight result line on one line of the result box: DejaVu
// Sans, Liberation Sans (Arimo), Liberation Sans Narrow, Nimbus Sans, Roboto and DejaVu Sans
// Condensed overrun up to 14 pixels, Carlito and Roboto Condensed leave " měsíc:" 0 and 1.
const char* const kFontFamily = "Nimbus Sans Narrow";

}  // namespace

QFont FormFont() {
  QFont font(QString::fromLatin1(kFontFamily));
  font.setPixelSize(kFontPixels);
  font.setStyleHint(QFont::SansSerif);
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
