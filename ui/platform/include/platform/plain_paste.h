#pragma once

#include <QString>

class QLineEdit;
class QMimeData;
class QPlainTextEdit;

namespace velunor::ui {

// Pasting takes the plain text of the clipboard (or of what is dropped) and nothing else.
//
// Qt's own paste into a QPlainTextEdit goes through its rich-text path, which on Qt 6.4.2 crashes
// when the clipboard holds data without any format (as an empty desktop clipboard reaches the
// program under X11), and reads a clipboard whose first format is "text/markdown" as Markdown
// instead of the text that was copied. A QLineEdit's own paste takes the clipboard's plain text
// only (QClipboard::text) and is kept: it makes a paste a step of Ctrl+Z of its own, apart from
// the typing before and after it, which an insertion through QLineEdit::insert would not.

// The text/plain contents of `source`; a null string when it has none or `source` is null.
QString PlainTextOf(const QMimeData* source);

// Whether `source` has a non-empty plain text to paste.
bool HasPlainTextToPaste(const QMimeData* source);

// Inserts `text` at the cursor of `box`, in place of its selection, as Qt's own paste inserts
// plain text (the same steps of Ctrl+Z), and shows the cursor. Of `text` go in as much as
// FitPasteToLines keeps; when that is not all, a plain message (PasteCutMessage) says so once the
// paste is done. A null `text` or a read-only box changes nothing.
void PastePlainText(QPlainTextEdit& box, const QString& text);

// The plain message after a paste into a multi-line box that had to be cut.
QString PasteCutMessage();

// The longest text a one-line field holds (QLineEdit's own default): a field of that length still
// answers each key within a few tens of milliseconds, while one of 1 MB takes half a second.
inline constexpr int kLongestFieldText = 32'767;

// Makes `field` hold kLongestFieldText characters and say when it could not take all of a text:
// whenever the field turns away input for want of room (a paste, a drop, a key typed into a full
// field), a plain message (FieldCutMessage) follows once the field has taken what fits. For
// fields without an input mask or validator, for which no other input is turned away.
void SayWhenFieldCutsText(QLineEdit& field);

// The plain message of a field that could not take all of a text.
QString FieldCutMessage();

}  // namespace velunor::ui
