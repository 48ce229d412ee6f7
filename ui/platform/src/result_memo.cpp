#include "platform/result_memo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/long_lines.h"
#include "platform/plain_paste.h"

namespace velunor::ui {

ResultMemo::ResultMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control, as in the other fields; the results never need one.
  setTabChangesFocus(true);
  // QPlainTextEdit::clear() is no virtual function; every way of changing the text, a clear()
  // through the base class included, ends in this signal.
  connect(this, &QPlainTextEdit::textChanged, this, [this] { oneEmptyLine_ = false; });
  new LongLineWrapSwitch(*this);
}

bool ResultMemo::holdsNoLines() const { return document()->isEmpty() && !oneEmptyLine_; }

void ResultMemo::showLines(const std::vector<std::string>& lines, bool firstLineLast) {
  clear();
  const bool frontLast = firstLineLast && !lines.empty();
  for (std::size_t i = frontLast ? 1 : 0; i < lines.size(); ++i) appendLine(lines[i]);
  if (frontLast) insertFrontLine(lines.front());
}

void ResultMemo::appendLine(const std::string& line) {
  const bool empty = holdsNoLines();
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  if (!empty) cursor.insertBlock();
  cursor.insertText(QString::fromStdString(line));
  oneEmptyLine_ = empty && line.empty();
}

void ResultMemo::insertFrontLine(const std::string& line) {
  const bool empty = holdsNoLines();
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::Start);
  cursor.insertText(QString::fromStdString(line));
  if (!empty) cursor.insertBlock();
  oneEmptyLine_ = empty && line.empty();
}

bool ResultMemo::canInsertFromMimeData(const QMimeData* source) const {
  return HasPlainTextToPaste(source);
}

// Every paste, drop and middle-click paste of the box arrives here.
void ResultMemo::insertFromMimeData(const QMimeData* source) {
  PastePlainText(*this, PlainTextOf(source));
}

QStringList ResultMemo::lines() const {
  QStringList result;
  if (holdsNoLines()) return result;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    result << block.text();
  }
  return result;
}

}  // namespace velunor::ui
