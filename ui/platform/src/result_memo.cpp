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

void ResultMemo::Lines::clear() { memo_.clear(); }

void ResultMemo::Lines::append(const std::string& line) { memo_.appendLine(line); }

void ResultMemo::Lines::insertFront(const std::string& line) { memo_.insertFrontLine(line); }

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
