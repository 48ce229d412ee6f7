#include "platform/plain_paste.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/long_lines.h"
#include "platform/message_boxes.h"

namespace velunor::ui {
namespace {

// The message waits until the event that brought the text has been handled: a modal box opened
// in the middle of Qt's own editing would run the event loop under it.
void ShowPlainMessageLater(QObject& context, const QString& text) {
  QMetaObject::invokeMethod(
      &context,
      [text] {
        ShowMessageBox({MessageBoxKind::kPlain, QString(), text});
      },
      Qt::QueuedConnection);
}

}  // namespace

QString PlainTextOf(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return QString();
  return source->text();
}

bool HasPlainTextToPaste(const QMimeData* source) { return !PlainTextOf(source).isEmpty(); }

void PastePlainText(QPlainTextEdit& box, const QString& text) {
  if (text.isNull() || box.isReadOnly()) return;
  const QTextCursor cursor = box.textCursor();
  const QTextDocument* document = box.document();
  const QTextBlock first = document->findBlock(cursor.selectionStart());
  const QTextBlock last = document->findBlock(cursor.selectionEnd());
  const qsizetype before = cursor.selectionStart() - first.position();
  // A block's length counts the line break after it.
  const qsizetype after = last.position() + last.length() - 1 - cursor.selectionEnd();
  const FittedPaste fitted = FitPasteToLines(text, before, after);
  // Inserted as Qt's own paste inserts plain text, so that Ctrl+Z takes it back in the same steps.
  QTextCursor pasting = cursor;
  pasting.insertFragment(QTextDocumentFragment::fromPlainText(fitted.text));
  box.setTextCursor(pasting);
  box.ensureCursorVisible();
  if (fitted.cut) ShowPlainMessageLater(box, PasteCutMessage());
}

QString PasteCutMessage() {
  return QStringLiteral("Vložený text byl zkrácen na nejvýše %1 řádků o nejvýše %2 znacích.")
      .arg(kMostPastedLines)
      .arg(kLongestWrappedLine);
}

void SayWhenFieldCutsText(QLineEdit& field) {
  field.setMaxLength(kLongestFieldText);
  // QLineEdit takes what fits and turns the rest away in the same step, so the message follows
  // every cut text once.
  QObject::connect(&field, &QLineEdit::inputRejected, &field,
                   [&field] { ShowPlainMessageLater(field, FieldCutMessage()); });
}

QString FieldCutMessage() {
  return QStringLiteral("Text se do pole nevešel celý: pole pojme nejvýše %1 znaků.")
      .arg(kLongestFieldText);
}

}  // namespace velunor::ui
