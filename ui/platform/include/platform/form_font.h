// The font of the program's forms, and labels that size themselves to their text.
#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace velunor::ui {

// The font of the forms' controls: 8 points (11 pixels) of a narrow sans face whose widths fit
// the gaps that the forms' fixed places leave between labels and fields. Falls back to the
// platform's sans face (which does not fit them) where the face is not installed.
QFont FormFont();

// Gives `form` and everything on it the form font.
void ApplyFormFont(QWidget& form);

// Sets the text of `label` and sizes the label to it, keeping its left edge, as a label that
// sizes itself to its text does: as wide as the text's ink and advance (QLabel's own size hint
// adds a pixel beyond the glyphs that the tightest gaps do not have), as high as a line.
void SetAutoSizedText(QLabel& label, const QString& text);

}  // namespace velunor::ui
