#include "calcwindow/position_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSet>
#include <QStyledItemDelegate>
#include <algorithm>

namespace velunor::ui {
namespace {

const QColor kMarkedCell(255, 205, 205);

QString ColumnTitle(const QTableWidget& table, int column) {
  const QTableWidgetItem* header = table.horizontalHeaderItem(column);
  return header != nullptr ? header->text() : QString();
}

// A cell that names itself for a screen reader by its column and row as well as its text, so
// that an empty cell is no nameless control and a full one says what it holds.
class NamedCell : public QTableWidgetItem {
 public:
  NamedCell() = default;
  explicit NamedCell(const QString& text) : QTableWidgetItem(text) {}

  QTableWidgetItem* clone() const override { return new NamedCell(*this); }

  QVariant data(int role) const override {
    if (role != Qt::AccessibleTextRole || tableWidget() == nullptr) {
      return QTableWidgetItem::data(role);
    }
    const QString text = QTableWidgetItem::data(Qt::DisplayRole).toString();
    return QStringLiteral("%1 %2: %3")
        .arg(ColumnTitle(*tableWidget(), column()))
        .arg(row() + 1)
        .arg(text.trimmed().isEmpty() ? QStringLiteral("prázdné") : text);
  }
};

// Enter keeps the edit of a cell and ends there: it does not go on to the window, whose Enter
// computes, before the cell's text is in the table.
class KeepEditOnEnter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }
};

}  // namespace

bool PositionRow::isBlank() const {
  return name.trimmed().isEmpty() && latitude.trimmed().isEmpty() && longitude.trimmed().isEmpty();
}

PositionTable::PositionTable(QWidget* parent) : QTableWidget(0, 3, parent) {
  setHorizontalHeaderLabels(
      {QStringLiteral("Název"), QStringLiteral("Zem. šířka"), QStringLiteral("Zem. délka")});
  setItemPrototype(new NamedCell);
  setItemDelegate(new KeepEditOnEnter(this));
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setToolTip(
      QStringLiteral("Insert: nový řádek, Ctrl+Delete: smazat řádky, Alt+šipky: posunout řádek, "
                     "Ctrl+V: vložit blok z tabulkového procesoru"));
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->row() == markedRow_ && item->column() == markedColumn_) clearMark();
  });
}

std::vector<PositionRow> PositionTable::positionRows() const {
  std::vector<PositionRow> rows;
  rows.reserve(static_cast<std::size_t>(rowCount()));
  const auto text = [this](int row, int column) {
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text() : QString();
  };
  for (int row = 0; row < rowCount(); ++row) {
    rows.push_back(
        {text(row, kNameColumn), text(row, kLatitudeColumn), text(row, kLongitudeColumn)});
  }
  return rows;
}

void PositionTable::setRowTexts(int row, const PositionRow& texts) {
  const QString cells[] = {texts.name, texts.latitude, texts.longitude};
  for (int column = 0; column < 3; ++column) setItem(row, column, new NamedCell(cells[column]));
}

void PositionTable::setPositionRows(const std::vector<PositionRow>& rows) {
  clearMark();
  setRowCount(0);
  setRowCount(static_cast<int>(rows.size()));
  for (std::size_t row = 0; row < rows.size(); ++row) setRowTexts(static_cast<int>(row), rows[row]);
  nameCells(0);
  if (!rows.empty()) setCurrentCell(0, kLatitudeColumn, QItemSelectionModel::ClearAndSelect);
}

// Rows get their numbers as headers, which a screen reader reads with each cell.
void PositionTable::nameCells(int fromRow) {
  for (int row = std::max(0, fromRow); row < rowCount(); ++row) {
    setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(row + 1)));
    for (int column = 0; column < 3; ++column) {
      if (item(row, column) == nullptr) setItem(row, column, new NamedCell);
    }
  }
}

void PositionTable::appendRow() {
  insertRow(rowCount());
  nameCells(rowCount() - 1);
  setCurrentCell(rowCount() - 1, std::max(static_cast<int>(kNameColumn), currentColumn()),
                 QItemSelectionModel::ClearAndSelect);
}

void PositionTable::insertRowBefore() {
  const int at = currentRow() < 0 ? rowCount() : currentRow();
  const int column = std::max(static_cast<int>(kNameColumn), currentColumn());
  clearMark();
  insertRow(at);
  nameCells(at);
  setCurrentCell(at, column, QItemSelectionModel::ClearAndSelect);
}

void PositionTable::deleteSelectedRows() {
  // The selection when it holds the current row, else the current row alone.
  QSet<int> rows;
  for (const QTableWidgetSelectionRange& range : selectedRanges()) {
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) rows.insert(row);
  }
  if (!rows.contains(currentRow())) rows.clear();
  if (rows.isEmpty() && currentRow() >= 0) rows.insert(currentRow());
  if (rows.isEmpty()) return;
  clearMark();
  QList<int> ordered(rows.begin(), rows.end());
  std::sort(ordered.begin(), ordered.end(), std::greater<>());
  const int column = std::max(static_cast<int>(kNameColumn), currentColumn());
  for (const int row : ordered) removeRow(row);
  nameCells(0);
  if (rowCount() > 0)
    setCurrentCell(std::min(ordered.back(), rowCount() - 1), column,
                   QItemSelectionModel::ClearAndSelect);
}

bool PositionTable::moveCurrentRow(int by) {
  const int from = currentRow();
  const int to = from + by;
  if (from < 0 || to < 0 || to >= rowCount()) return false;
  clearMark();
  const int column = currentColumn();
  for (int c = 0; c < 3; ++c) {
    QTableWidgetItem* a = takeItem(from, c);
    QTableWidgetItem* b = takeItem(to, c);
    setItem(from, c, b);
    setItem(to, c, a);
  }
  nameCells(std::min(from, to));
  setCurrentCell(to, column, QItemSelectionModel::ClearAndSelect);
  return true;
}

std::vector<std::vector<QString>> SplitTabSeparated(const QString& text) {
  std::vector<std::vector<QString>> rows;
  std::vector<QString> row;
  QString cell;
  bool quoted = false;
  bool cellStarted = false;  // a character of the cell was read (a quote may open it only first)
  const auto endCell = [&] {
    row.push_back(cell);
    cell.clear();
    cellStarted = false;
  };
  const auto endRow = [&] {
    endCell();
    rows.push_back(std::move(row));
    row.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        cell += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == u'"' && !cellStarted) {
      quoted = true;
      cellStarted = true;
    } else if (c == u'\t') {
      endCell();
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      endRow();
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  if (cellStarted || !row.empty()) endRow();
  return rows;
}

QString PositionTable::pasteBlock(const QString& text) {
  const std::vector<std::vector<QString>> block = SplitTabSeparated(text);
  if (block.empty()) return {};
  std::size_t width = 0;
  for (const auto& row : block) width = std::max(width, row.size());
  const int top = std::max(0, currentRow());
  const int left = std::max(0, currentColumn());
  if (left + static_cast<int>(width) > columnCount()) {
    return QStringLiteral(
               "Vkládaný blok má %1 sloupců, od sloupce „%2“ se jich do tabulky vejde jen %3.")
        .arg(width)
        .arg(ColumnTitle(*this, left))
        .arg(columnCount() - left);
  }
  clearMark();
  const int oldRows = rowCount();
  const int needed = top + static_cast<int>(block.size());
  if (needed > rowCount()) setRowCount(needed);
  for (std::size_t r = 0; r < block.size(); ++r) {
    for (std::size_t c = 0; c < block[r].size(); ++c) {
      setItem(top + static_cast<int>(r), left + static_cast<int>(c), new NamedCell(block[r][c]));
    }
  }
  nameCells(std::min(oldRows, top));
  setCurrentCell(top, left, QItemSelectionModel::ClearAndSelect);
  setRangeSelected(
      QTableWidgetSelectionRange(top, left, needed - 1, left + static_cast<int>(width) - 1), true);
  return {};
}

void PositionTable::markCell(int row, int column, const QString& why) {
  clearMark();
  QTableWidgetItem* cell = item(row, column);
  if (cell == nullptr) return;
  markedRow_ = row;
  markedColumn_ = column;
  const QSignalBlocker quiet(this);
  cell->setBackground(kMarkedCell);
  cell->setToolTip(why);
  cell->setData(Qt::AccessibleDescriptionRole, why);
  setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
  scrollToItem(cell);
}

void PositionTable::clearMark() {
  if (markedRow_ < 0) return;
  if (QTableWidgetItem* cell = item(markedRow_, markedColumn_)) {
    const QSignalBlocker quiet(this);
    cell->setData(Qt::BackgroundRole, QVariant());
    cell->setToolTip(QString());
    cell->setData(Qt::AccessibleDescriptionRole, QVariant());
  }
  markedRow_ = -1;
  markedColumn_ = -1;
}

void PositionTable::pasteClipboard() {
  const QString problem = pasteBlock(QGuiApplication::clipboard()->text());
  if (!problem.isEmpty()) emit pasteRefused(problem);
}

void PositionTable::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (state() != QAbstractItemView::EditingState) {
    if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
      insertRowBefore();
      return;
    }
    if (event->key() == Qt::Key_Insert && modifiers == Qt::ControlModifier) {
      appendRow();
      return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
      deleteSelectedRows();
      return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        modifiers == Qt::AltModifier) {
      moveCurrentRow(event->key() == Qt::Key_Up ? -1 : 1);
      return;
    }
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(TableText(*this, true));
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      pasteClipboard();
      return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
      // Delete empties the selected cells, as in a spreadsheet.
      for (QTableWidgetItem* cell : selectedItems()) cell->setText(QString());
      return;
    }
  }
  QTableWidget::keyPressEvent(event);
}

WaypointTable::WaypointTable(const QStringList& columns, QWidget* parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent) {
  setHorizontalHeaderLabels(columns);
  setItemPrototype(new NamedCell);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setStretchLastSection(true);
}

void WaypointTable::setRows(const std::vector<QStringList>& rows) {
  setRowCount(0);
  setRowCount(static_cast<int>(rows.size()));
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < columnCount() && column < rows[row].size(); ++column) {
      setItem(static_cast<int>(row), column, new NamedCell(rows[row][column]));
    }
  }
  resizeColumnsToContents();
  if (!rows.empty()) setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

void WaypointTable::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(TableText(*this, true));
    return;
  }
  QTableWidget::keyPressEvent(event);
}

QString TableText(const QTableWidget& table, bool selectedOnly) {
  QSet<int> chosen;
  if (selectedOnly) {
    for (const QTableWidgetSelectionRange& range : table.selectedRanges()) {
      for (int row = range.topRow(); row <= range.bottomRow(); ++row) chosen.insert(row);
    }
  }
  QString text;
  const auto addLine = [&text](const QStringList& cells) {
    text += cells.join(u'\t');
    text += u'\n';
  };
  QStringList header;
  for (int column = 0; column < table.columnCount(); ++column) {
    header << ColumnTitle(table, column);
  }
  addLine(header);
  for (int row = 0; row < table.rowCount(); ++row) {
    if (!chosen.isEmpty() && !chosen.contains(row)) continue;
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) {
      const QTableWidgetItem* cell = table.item(row, column);
      cells << (cell != nullptr ? cell->text() : QString());
    }
    addLine(cells);
  }
  return text;
}

}  // namespace velunor::ui
