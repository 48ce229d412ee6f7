#pragma once

#include <QLineEdit>
#include <QString>

namespace velunor::ui {

// A field with an edit mask whose text keeps every position: maskedText() is as long as the
// mask, with a blank for each empty position (QLineEdit::text() drops them), and
// setMaskedText() fits any text to the mask position by position. Space leaves a position empty,
// and Escape brings back the text the field had when it took the focus, if it has changed since.
//
// The mask uses Qt's mask letters (QLineEdit::inputMask), e.g. " #000* 00' 00\";_".
class MaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit MaskEdit(QWidget* parent = nullptr);

  QString editMask() const;
  // Keeps the current text, fitted to the new mask.
  void setEditMask(const QString& mask);

  // The text with every position kept (QLineEdit::text() drops the empty ones), and a text set
  // position by position. Without a mask they are QLineEdit's text() and setText().
  QString maskedText() const;
  void setMaskedText(const QString& text);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString focusText_;  // displayText() when the field last took the focus
};

// Fits `text` to `mask` the way a program-set text is held: for each fixed character of the
// mask in turn, the text is searched for it from just after the previous fixed character; the
// characters in between fill the positions between the two fixed characters (extra ones are
// dropped, missing ones become blanks), and a fixed character the text lacks is added. The
// result has one character per mask position, a blank for each empty one.
QString FitTextToMask(const QString& text, const QString& mask);

}  // namespace velunor::ui
