#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <string>
#include <vector>

namespace velunor::ui {

// A wrapping, editable text box whose lines are a report's result lines (UTF-8). A paste takes
// plain text only (PastePlainText), and a line too long to wrap cheaply turns wrapping off while
// it is there (LongLineWrapSwitch).
class ResultMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ResultMemo(QWidget* parent = nullptr);

  // Replaces the box's text by `lines`, in the steps of a report that writes its first line
  // last when `firstLineLast`: the box is cleared, takes the lines from the second on, then the
  // first in front (where the text cursor ends differs, the text does not).
  void showLines(const std::vector<std::string>& lines, bool firstLineLast);

  // Whether showLines lines up the columns the lines pad with blanks for a fixed-width font: in
  // each line the blanks after its first colon followed by a blank ("Východ Slunce:      07:54")
  // are widened or narrowed (the text stays as it is) so that what follows them starts at one
  // place in every line, two blanks right of the widest label. Off by default.
  void setAlignsPaddedColumns(bool align) { alignsPaddedColumns_ = align; }

  // The box's lines, without wrapping; an empty box has none.
  QStringList lines() const;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void appendLine(const std::string& line);
  void insertFrontLine(const std::string& line);
  bool holdsNoLines() const;
  void alignPaddedColumns();

  // QTextDocument cannot tell no lines from one empty line; this tells them apart. Any change
  // of the text but our own adding of that line (a clear() however reached, typing, a paste)
  // ends it.
  bool oneEmptyLine_ = false;
  bool alignsPaddedColumns_ = false;
};

}  // namespace velunor::ui
