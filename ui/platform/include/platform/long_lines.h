#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

namespace velunor::ui {

// How a multi-line text box stays answering whatever it holds. Qt lays out a whole line (a text
// block) each time it changes, and wrapping an unbroken line at the widget's width costs time that
// grows with the square of its length (on Qt 6.4.2: 10,000 characters about 15 ms per key, 65,536
// about 350 ms, 1 MB about 30 s). Without wrapping the cost only grows with the length (65,536
// characters about 25 ms per key), so:
// - a paste leaves no line longer than kLongestWrappedLine (FitPasteToLineLength);
// - a line that grows longer in other ways (typing on, joining lines) turns wrapping off while it
//   is there (LongLineWrapSwitch).

// The longest line, in UTF-16 code units, that a text box wraps at its width.
inline constexpr qsizetype kLongestWrappedLine = 10'000;

struct FittedPaste {
  QString text;      // what to insert
  bool cut = false;  // whether some of the pasted text had to go
};

// The part of `text` that can be pasted into a line holding `before` characters before the
// insertion point and `after` after it, so that no line ends up longer than `longestLine`: each
// line of `text` loses its characters beyond the room it has (the first line shares its line with
// `before`, the last with `after`). Lines end where QTextCursor::insertText starts a new block: at
// "\r\n", "\r", "\n", U+2029 and Qt's frame marks U+FDD0 and U+FDD1; the line breaks themselves are
// kept, and a cut never splits a surrogate pair. A null `text` gives a null text.
FittedPaste FitPasteToLineLength(const QString& text, qsizetype before, qsizetype after,
                                 qsizetype longestLine = kLongestWrappedLine);

// Turns wrapping off in `box` while it holds a line longer than `longestLine`, and gives the box
// its own wrap mode back once it holds none. Lives as a child of the box.
class LongLineWrapSwitch : public QObject {
  Q_OBJECT

 public:
  explicit LongLineWrapSwitch(QPlainTextEdit& box, qsizetype longestLine = kLongestWrappedLine);

 private:
  void contentsChanged(int position, int removed, int added);
  bool isLong(const QTextBlock& block) const;
  // The first block longer than the limit from `first` up to and including `last`.
  QTextBlock findLongLine(QTextBlock first, const QTextBlock& last) const;

  QPlainTextEdit& box_;
  const qsizetype longestLine_;
  const QPlainTextEdit::LineWrapMode ownWrapMode_;
  // Follows the long line through edits while wrapping is off, so that most changes are checked
  // by looking at that one line.
  QTextCursor longLine_;
};

}  // namespace velunor::ui
