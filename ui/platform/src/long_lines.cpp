#include "platform/long_lines.h"

#include <QMetaObject>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace velunor::ui {
namespace {

// Where the line starting at `from` ends, and how many characters the line break there takes
// (0 at the end of the text).
struct LineEnd {
  qsizetype position;
  qsizetype breakSize;
};

bool IsLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
         c == QChar(0xFDD1);
}

LineEnd FindLineEnd(const QString& text, qsizetype from) {
  for (qsizetype i = from; i < text.size(); ++i) {
    if (!IsLineBreak(text[i])) continue;
    const bool crLf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    return {i, crLf ? 2 : 1};
  }
  return {text.size(), 0};
}

// The first `room` characters of `line`, one fewer where the last would be the first half of a
// surrogate pair.
QStringView Keep(QStringView line, qsizetype room) {
  if (line.size() <= room) return line;
  qsizetype kept = std::max<qsizetype>(room, 0);
  if (kept > 0 && line[kept - 1].isHighSurrogate()) --kept;
  return line.first(kept);
}

}  // namespace

FittedPaste FitPasteToLines(const QString& text, qsizetype before, qsizetype after,
                            qsizetype longestLine, qsizetype mostLines) {
  FittedPaste fitted;
  if (text.isNull()) return fitted;
  fitted.text = QStringLiteral("");  // an empty paste still replaces a selection
  fitted.text.reserve(std::min(text.size(), longestLine + 1));
  qsizetype from = 0;
  for (qsizetype lines = 1;; ++lines) {
    const LineEnd end = FindLineEnd(text, from);
    const bool lastInText = end.breakSize == 0;
    const bool last = lastInText || lines >= mostLines;
    const qsizetype room = longestLine - (lines == 1 ? before : 0) - (last ? after : 0);
    const QStringView line = QStringView(text).sliced(from, end.position - from);
    const QStringView kept = Keep(line, room);
    fitted.text += kept;
    fitted.cut = fitted.cut || kept.size() < line.size() || (last && !lastInText);
    if (last) break;
    fitted.text += QStringView(text).sliced(end.position, end.breakSize);
    from = end.position + end.breakSize;
  }
  return fitted;
}

LongLineWrapSwitch::LongLineWrapSwitch(QPlainTextEdit& box, qsizetype longestLine)
    : QObject(&box), box_(box), longestLine_(longestLine), ownWrapMode_(box.lineWrapMode()) {
  connect(box.document(), &QTextDocument::contentsChange, this,
          &LongLineWrapSwitch::contentsChanged);
}

bool LongLineWrapSwitch::isLong(const QTextBlock& block) const {
  // A block's length counts the line break after it.
  return block.isValid() && block.length() - 1 > longestLine_;
}

QTextBlock LongLineWrapSwitch::findLongLine(QTextBlock first, const QTextBlock& last) const {
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    if (isLong(block)) return block;
    if (block == last) break;
  }
  return {};
}

void LongLineWrapSwitch::contentsChanged(int position, int removed, int added) {
  if (changedFrom_ < 0) {
    changedFrom_ = position;
    changedTo_ = position + added;
    QMetaObject::invokeMethod(this, &LongLineWrapSwitch::switchWrapping, Qt::QueuedConnection);
    return;
  }
  // What was changed before and lies behind this change has moved with it.
  changedTo_ = position <= changedTo_
                   ? std::max<qsizetype>(changedTo_ + added - removed, position + added)
                   : position + added;
  changedFrom_ = std::min<qsizetype>(changedFrom_, position);
}

void LongLineWrapSwitch::switchWrapping() {
  const QTextDocument* document = box_.document();
  const int from = static_cast<int>(changedFrom_);
  const int to = static_cast<int>(changedTo_);
  changedFrom_ = changedTo_ = -1;
  if (longLine_.isNull()) {
    // Only the lines the changes touched can have grown.
    const QTextBlock longLine = findLongLine(document->findBlock(from), document->findBlock(to));
    if (!longLine.isValid()) return;
    longLine_ = QTextCursor(longLine);
    box_.setLineWrapMode(QPlainTextEdit::NoWrap);
    return;
  }
  if (isLong(longLine_.block())) return;
  // The line followed so far got shorter or went; another may still be long.
  const QTextBlock longLine = findLongLine(document->firstBlock(), document->lastBlock());
  if (longLine.isValid()) {
    longLine_ = QTextCursor(longLine);
    return;
  }
  longLine_ = QTextCursor();
  box_.setLineWrapMode(ownWrapMode_);
}

}  // namespace velunor::ui
