#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

namespace velunor::ui {

// How a multi-line text box stays answering whatever it holds. Qt lays out a whole line (a text
// block) each time it changes, and wrapping an unbroken line at the widget's width costs time that
// grows with the square of its length (on Qt 6.4.2, a key in such a line of 5,000 characters
// takes about 10 ms, of 10,000 about 20 ms, of 65,536 about 350 ms, of 1 MB about 30 s). Without
// wrapping the cost only grows with the length (65,536 characters: about 25 ms). Inserting a line
// costs Qt some 5 to 10 microseconds however short it is (1 MB of line breaks: about 10 s). So:
// - a paste adds no more than kMostPastedLines lines and leaves none longer than
//   kLongestWrappedLine (FitPasteToLines);
// - a line that grows longer in other ways (typing on, joining lines) turns wrapping off while it
//   is there (LongLineWrapSwitch).

// The longest line, in UTF-16 code units, that a text box wraps at its width: a key in it takes
// a few milliseconds even when the machine is busy.
inline constexpr qsizetype kLongestWrappedLine = 5'000;

// The most lines one paste brings.
inline constexpr qsizetype kMostPastedLines = 10'000;

struct FittedPaste {
  QString text;      // what to insert
  bool cut = false;  // whether some of the pasted text had to go
};

// The part of `text` that can be pasted into a line holding `before` characters before the
// insertion point and `after` after it: its first `mostLines` lines, each without its characters
// beyond the room it has, so that no line ends up longer than `longestLine` (the first line shares
// its line with `before`, the last one kept with `after`). Lines end where QTextCursor::insertText
// starts a new block: at "\r\n", "\r", "\n", U+2029 and Qt's frame marks U+FDD0 and U+FDD1; the
// line breaks between the lines kept are kept, and a cut never splits a surrogate pair. A null
// `text` gives a null text; `mostLines` is at least 1.
FittedPaste FitPasteToLines(const QString& text, qsizetype before, qsizetype after,
                            qsizetype longestLine = kLongestWrappedLine,
                            qsizetype mostLines = kMostPastedLines);

// Turns wrapping off in `box` while it holds a line longer than `longestLine`, and gives the box
// its own wrap mode back once it holds none. It looks at the box once each edit is done (Qt is
// still in the middle of the edit when it reports the change), so the edit that makes a line too
// long is laid out wrapped once. Lives as a child of the box.
class LongLineWrapSwitch : public QObject {
  Q_OBJECT

 public:
  explicit LongLineWrapSwitch(QPlainTextEdit& box, qsizetype longestLine = kLongestWrappedLine);

 private:
  void contentsChanged(int position, int removed, int added);
  void switchWrapping();
  bool isLong(const QTextBlock& block) const;
  // The first block longer than the limit from `first` up to and including `last`.
  QTextBlock findLongLine(QTextBlock first, const QTextBlock& last) const;

  QPlainTextEdit& box_;
  const qsizetype longestLine_;
  const QPlainTextEdit::LineWrapMode ownWrapMode_;
  // The part of the document changed since the box was last looked at; changedFrom_ < 0 when
  // none.
  qsizetype changedFrom_ = -1;
  qsizetype changedTo_ = -1;
  // Follows the long line through edits while wrapping is off, so that most changes are checked
  // by looking at that one line.
  QTextCursor longLine_;
};

}  // namespace velunor::ui
