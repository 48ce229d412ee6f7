// The positions table of the route window, driven by its keys: typing into cells, rows
// inserted, moved and deleted, a block pasted as a spreadsheet copies it, and its text copied.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "calcwindow/position_table.h"

using velunor::ui::PositionRow;
using velunor::ui::PositionTable;
using velunor::ui::SplitTabSeparated;
using velunor::ui::TableText;

namespace {

QStringList Column(const PositionTable& table, int column) {
  QStringList texts;
  for (const PositionRow& row : table.positionRows()) {
    texts << (column == 0 ? row.name : column == 1 ? row.latitude : row.longitude);
  }
  return texts;
}

// A table of three named rows, shown and focused, the cursor in the first latitude.
struct Shown {
  PositionTable table;
  Shown() {
    table.setPositionRows(
        {{QStringLiteral("Lisabon"), QStringLiteral("38.70N"), QStringLiteral("9.42W")},
         {QStringLiteral("Madeira"), QStringLiteral("32.6"), QStringLiteral("-16.9")},
         {QStringLiteral("Bridgetown"), QStringLiteral("13.10N"), QStringLiteral("59.62W")}});
    table.resize(420, 300);
    table.show();
    table.activateWindow();
    table.setFocus();
    (void)QTest::qWaitForWindowActive(&table);
  }
};

}  // namespace

class PositionTableTest : public QObject {
  Q_OBJECT

 private slots:
  void typingReplacesACellAndEnterKeepsIt() {
    Shown shown;
    PositionTable& table = shown.table;
    table.setCurrentCell(1, PositionTable::kLongitudeColumn);
    // The first key opens the cell's editor, which takes the others.
    QTest::keyClick(&table, '0');
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16 54.0 W"));
    QVERIFY(table.isEditingCell());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!table.isEditingCell());
    QCOMPARE(Column(table, 2), QStringList({"9.42W", "016 54.0 W", "59.62W"}));
    // F2 edits the cell as it stands; Escape leaves it unchanged.
    QTest::keyClick(&table, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xyz"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(Column(table, 2)[1], QStringLiteral("016 54.0 W"));
  }

  void rowsAreInsertedMovedAndDeletedByKeys() {
    Shown shown;
    PositionTable& table = shown.table;
    table.setCurrentCell(1, PositionTable::kNameColumn);
    QTest::keyClick(&table, Qt::Key_Insert);  // before Madeira
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.currentRow(), 1);
    QCOMPARE(Column(table, 0), QStringList({"Lisabon", "", "Madeira", "Bridgetown"}));
    QTest::keyClick(&table, Qt::Key_Down, Qt::AltModifier);  // the new row below Madeira
    QCOMPARE(Column(table, 0), QStringList({"Lisabon", "Madeira", "", "Bridgetown"}));
    QCOMPARE(table.currentRow(), 2);
    QTest::keyClick(&table, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(&table, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(&table, Qt::Key_Up, Qt::AltModifier);  // no room above the first: stays
    QCOMPARE(Column(table, 0), QStringList({"", "Lisabon", "Madeira", "Bridgetown"}));
    QCOMPARE(table.currentRow(), 0);
    QTest::keyClick(&table, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Column(table, 0), QStringList({"Lisabon", "Madeira", "Bridgetown"}));
    QCOMPARE(Column(table, 1), QStringList({"38.70N", "32.6", "13.10N"}));
    // Ctrl+Insert adds a row at the end; the rows keep their numbers in order.
    QTest::keyClick(&table, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.currentRow(), 3);
    QCOMPARE(table.verticalHeaderItem(3)->text(), QStringLiteral("4"));
    // Two selected rows go together.
    table.setCurrentCell(1, 0, QItemSelectionModel::ClearAndSelect);
    table.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 2), true);
    table.deleteSelectedRows();
    QCOMPARE(Column(table, 0), QStringList({"Lisabon", ""}));
  }

  // A block as LibreOffice Calc copies it: tab-separated cells, lines ending in a line break,
  // a cell with a tab or a quote in double quotes.
  void aSpreadsheetBlockIsPastedFromTheCurrentCell() {
    QCOMPARE(SplitTabSeparated(QStringLiteral("a\tb\r\nc\t\"d\"\"\te\"\n")),
             (std::vector<std::vector<QString>>{{"a", "b"}, {"c", "d\"\te"}}));
    QCOMPARE(SplitTabSeparated(QStringLiteral("38 42.0 N\t009 25.2 W")),
             (std::vector<std::vector<QString>>{{"38 42.0 N", "009 25.2 W"}}));
    QVERIFY(SplitTabSeparated(QString()).empty());

    Shown shown;
    PositionTable& table = shown.table;
    table.setCurrentCell(2, PositionTable::kNameColumn);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Barbados\t13°06'N\t59°37'W\nAntigua\t17.12\t-61.85\n"));
    QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Column(table, 0), QStringList({"Lisabon", "Madeira", "Barbados", "Antigua"}));
    QCOMPARE(Column(table, 1), QStringList({"38.70N", "32.6", "13°06'N", "17.12"}));
    QCOMPARE(Column(table, 2), QStringList({"9.42W", "-16.9", "59°37'W", "-61.85"}));
    QCOMPARE(table.verticalHeaderItem(3)->text(), QStringLiteral("4"));

    // Two columns pasted at the latitude fill the latitude and the longitude; the names stay.
    table.setCurrentCell(0, PositionTable::kLatitudeColumn);
    QCOMPARE(table.pasteBlock(QStringLiteral("1\t2\n3\t4\n")), QString());
    QCOMPARE(Column(table, 0), QStringList({"Lisabon", "Madeira", "Barbados", "Antigua"}));
    QCOMPARE(Column(table, 1), QStringList({"1", "3", "13°06'N", "17.12"}));
    QCOMPARE(Column(table, 2), QStringList({"2", "4", "59°37'W", "-61.85"}));

    // Too wide a block changes nothing and says why.
    table.setCurrentCell(0, PositionTable::kLongitudeColumn);
    const std::vector<PositionRow> before = table.positionRows();
    QSignalSpy refused(&table, &PositionTable::pasteRefused);
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n"));
    QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(refused.count(), 1);
    QVERIFY(refused.at(0).at(0).toString().contains(QStringLiteral("Zem. délka")));
    QCOMPARE(Column(table, 2), QStringList({"2", "4", "59°37'W", "-61.85"}));
    QCOMPARE(table.rowCount(), static_cast<int>(before.size()));
  }

  void theSelectionIsCopiedAsTabSeparatedText() {
    Shown shown;
    PositionTable& table = shown.table;
    table.setCurrentCell(1, 0);
    table.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 2), true);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Název\tZem. šířka\tZem. délka\nMadeira\t32.6\t-16.9\n"
                            "Bridgetown\t13.10N\t59.62W\n"));
    // What was copied pastes back as the same rows.
    table.setCurrentCell(2, 0);
    QTest::keyClick(&table, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(table.pasteBlock(QStringLiteral("Madeira\t32.6\t-16.9\n")), QString());
    QCOMPARE(Column(table, 0), QStringList({"Lisabon", "Madeira", "Bridgetown", "Madeira"}));
    QCOMPARE(TableText(table, false).count(u'\n'), 5);
  }

  // A screen reader hears each cell's column, row and text, an empty cell too; a marked cell
  // also why it was marked, until it is edited.
  void cellsAreNamedAndAMarkGoesWithAnEdit() {
    Shown shown;
    PositionTable& table = shown.table;
    table.insertRowBefore();
    QCOMPARE(table.item(0, 1)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Zem. šířka 1: prázdné"));
    QCOMPARE(table.item(1, 0)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Název 2: Lisabon"));
    table.markCell(2, PositionTable::kLongitudeColumn, QStringLiteral("špatná délka"));
    QVERIFY(table.hasMark());
    QCOMPARE(table.currentRow(), 2);
    QCOMPARE(table.item(2, 2)->toolTip(), QStringLiteral("špatná délka"));
    table.item(2, 2)->setText(QStringLiteral("16.9W"));
    QVERIFY(!table.hasMark());
    QCOMPARE(table.item(2, 2)->toolTip(), QString());
  }

  void tabLeavesTheTable() {
    QWidget window;
    auto* table = new PositionTable(&window);
    auto* after = new QWidget(&window);
    after->setFocusPolicy(Qt::StrongFocus);
    table->setPositionRows({{"a", "1", "2"}, {"b", "3", "4"}});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
  }
};

QTEST_MAIN(PositionTableTest)
#include "position_table_test.moc"
