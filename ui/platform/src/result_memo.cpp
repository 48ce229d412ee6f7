#include "platform/result_memo.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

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
  if (alignsPaddedColumns_) alignPaddedColumns();
}

void ResultMemo::alignPaddedColumns() {
  struct Padding {
    QTextBlock block;
    int start;   // of the blanks, in the block
    int length;  // of the blanks
    qreal labelWidth;
  };
  const QFontMetricsF metrics(font());
  const qreal blank = metrics.horizontalAdvance(u' ');
  std::vector<Padding> paddings;
  qreal widest = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    if (colon < 0) continue;
    const int start = static_cast<int>(colon) + 1;
    int end = start;
    while (end < text.size() && text[end] == u' ') ++end;
    if (end == text.size()) continue;
    const qreal labelWidth = metrics.horizontalAdvance(text.left(start));
    widest = std::max(widest, labelWidth);
    paddings.push_back({block, start, end - start, labelWidth});
  }
  if (paddings.empty()) return;
  // Formats change no text: the box's own record of what it holds stays.
  const bool oneEmptyLine = oneEmptyLine_;
  const qreal column = widest + 2 * blank;
  for (const Padding& padding : paddings) {
    QTextCharFormat spacing;
    spacing.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spacing.setFontLetterSpacing((column - padding.labelWidth) / padding.length - blank);
    QTextCursor cursor(padding.block);
    cursor.setPosition(padding.block.position() + padding.start);
    cursor.setPosition(padding.block.position() + padding.start + padding.length,
                       QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(spacing);
  }
  oneEmptyLine_ = oneEmptyLine;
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
