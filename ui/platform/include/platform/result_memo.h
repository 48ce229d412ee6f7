#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <string>

#include "calc/result_lines.h"

namespace velunor::ui {

// A wrapping, editable text box whose lines are a report's result lines (UTF-8). A paste takes
// plain text only (PastePlainText), and a line too long to wrap cheaply turns wrapping off while
// it is there (LongLineWrapSwitch).
class ResultMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ResultMemo(QWidget* parent = nullptr);

  // What a report writes into: its clear() is QPlainTextEdit::clear(), its append() and
  // insertFront() add one line at the end or at the front.
  velunor::ResultLines& resultLines() { return resultLines_; }

  // The box's lines, without wrapping; an empty box has none.
  QStringList lines() const;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  class Lines : public velunor::ResultLines {
   public:
    explicit Lines(ResultMemo& memo) : memo_(memo) {}
    void clear() override;
    void append(const std::string& line) override;
    void insertFront(const std::string& line) override;

   private:
    ResultMemo& memo_;
  };

  void appendLine(const std::string& line);
  void insertFrontLine(const std::string& line);
  bool holdsNoLines() const;

  Lines resultLines_{*this};
  // QTextDocument cannot tell no lines from one empty line; this tells them apart. Any change
  // of the text but our own adding of that line (a clear() however reached, typing, a paste)
  // ends it.
  bool oneEmptyLine_ = false;
};

}  // namespace velunor::ui
