// PositionTable, the editable table of a route's positions, and the text of any table for the
// clipboard.
#pragma once

#include <QString>
#include <QTableWidget>
#include <vector>

namespace velunor::ui {

// One row of a positions table, its cells' texts as typed.
struct PositionRow {
  QString name;
  QString latitude;
  QString longitude;

  bool isBlank() const;  // all three cells empty or blanks
};

// A table of positions: name, latitude, longitude, one position a row, each cell any text (the
// report reads it). Edited from the keyboard as a spreadsheet: typing or F2 edits the current
// cell and Enter keeps the edit (a second Enter is the window's); besides the arrows,
//   Insert          a new row before the current one,
//   Ctrl+Insert     a new row at the end,
//   Ctrl+Delete     the selected rows (or the current one) go,
//   Alt+Up/Alt+Down the current row moves up or down (with the cursor),
//   Ctrl+C          the selected cells as tab-separated text,
//   Ctrl+V          a tab-separated block (as a spreadsheet copies it) from the current cell
//                   on, rows added as needed.
// Tab leaves the table rather than walking its cells, so that the keyboard reaches the rest of
// the window. Each cell tells a screen reader its row and column with its text.
class PositionTable : public QTableWidget {
  Q_OBJECT

 public:
  enum Column { kNameColumn = 0, kLatitudeColumn = 1, kLongitudeColumn = 2 };

  explicit PositionTable(QWidget* parent = nullptr);

  std::vector<PositionRow> positionRows() const;
  // Replaces every row; the cursor goes to the first cell.
  void setPositionRows(const std::vector<PositionRow>& rows);

  void appendRow();
  void insertRowBefore();  // before the current row (at the end in an empty table)
  void deleteSelectedRows();
  // Moves the current row `by` places (-1 up, +1 down) where there is room; the cursor goes
  // with it. Returns whether it moved.
  bool moveCurrentRow(int by);

  // Puts a tab-separated block (lines of cells; a cell in double quotes may hold tabs, line
  // breaks and doubled quotes, as LibreOffice Calc writes them) into the table from the
  // current cell on, adding rows as needed, as one step. A block wider than the columns from
  // the current one on changes nothing: returns why, else an empty text.
  QString pasteBlock(const QString& text);

  // Marks a cell the report could not read (its background, its tooltip `why`) and makes it
  // current; any earlier mark goes. clearMark() takes it away.
  void markCell(int row, int column, const QString& why);
  void clearMark();
  bool hasMark() const { return markedRow_ >= 0; }
  // Whether a cell's editor is open.
  bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }

 signals:
  // Ctrl+V met a block that does not fit: why (the window shows it in a message).
  void pasteRefused(const QString& why);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setRowTexts(int row, const PositionRow& texts);
  void nameCells(int fromRow);
  void pasteClipboard();

  int markedRow_ = -1;
  int markedColumn_ = -1;
};

// A read-only table of a report's rows (the waypoints and legs of a route), whose cells tell a
// screen reader their column and row with their text. Ctrl+C copies the selected rows (all of
// them when none is selected) as TableText.
class WaypointTable : public QTableWidget {
  Q_OBJECT

 public:
  explicit WaypointTable(const QStringList& columns, QWidget* parent = nullptr);

  // Replaces every row with `rows` (each as many texts as there are columns).
  void setRows(const std::vector<QStringList>& rows);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The rows of `table` (its selected rows only when `selectedOnly` and there are some) as
// tab-separated text with its header line first, one line a row, each line ending in a line
// break: what a spreadsheet takes when pasted.
QString TableText(const QTableWidget& table, bool selectedOnly);

// Splits a tab-separated block into rows of cells as PositionTable::pasteBlock reads it. A last
// empty line (the line break that ends the block) is no row.
std::vector<std::vector<QString>> SplitTabSeparated(const QString& text);

}  // namespace velunor::ui
