#pragma once

#include <QPlainTextEdit>
#include <string>

#include "calc/result_lines.h"

namespace velunor::ui {

// A wrapping, editable text box whose lines are a report's result lines (UTF-8). A paste takes
// plain text only (PastePlainText), and a line too long to wrap cheaply turns wrapping off while
// it is there (LongLineWrapSwitch).
class ResultMemo : public QPlainTextEdit, public velunor::ResultLines {
  Q_OBJECT

 public:
  explicit ResultMemo(QWidget* parent = nullptr);

  void clear() override;
  void append(const std::string& line) override;
  void insertFront(const std::string& line) override;

  // The box's lines, without wrapping; an empty box has none.
  QStringList lines() const;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool holdsNoLines() const;

  // QTextDocument cannot tell no lines from one empty line; this tells them apart.
  bool oneEmptyLine_ = false;
};

}  // namespace velunor::ui
