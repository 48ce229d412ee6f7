// The window of a planned passage, driven through its real controls inside a stand-in MDI
// frame: typing and pasting positions, moving and deleting rows, a cell the report cannot read,
// the table of waypoints and legs, GPX opened and saved, its picture window and its menu entry.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/gpx.h"
#include "calc/route.h"
#include "calc/route_table.h"
#include "calcwindow/position_table.h"
#include "calcwindow/route_form.h"
#include "mainwindow/mdi_zakl_form.h"
#include "picturewindow/picture_form.h"
#include "picturewindow/picture_view.h"
#include "platform/result_memo.h"
#include "ui_test_support.h"

using velunor::ReportOutcome;
using velunor::RouteRun;
using velunor::RouteTexts;
using velunor::ui::OpenRouteWindow;
using velunor::ui::PositionRow;
using velunor::ui::PositionTable;
using velunor::ui::TRouteForm;
using velunor::ui::WaypointTable;
using velunor::ui::testing::CalcWindowHost;
using velunor::ui::testing::Named;
using velunor::ui::testing::RecordedMessageBoxes;
using velunor::ui::testing::RunDeferredDeletes;
using velunor::ui::testing::ToQt;

namespace {

QStringList MemoLines(TRouteForm* form) {
  return Named<velunor::ui::ResultMemo>(form, QStringLiteral("ResultMemo"))->lines();
}

// The run the report gives for these positions (latitude, longitude, ...) and names, every 5
// degrees of longitude, on WGS84, as the window opens.
RouteRun ReportRun(const std::vector<std::string>& coordinates,
                   const std::vector<std::string>& names) {
  const std::vector<std::string_view> coordinateViews(coordinates.begin(), coordinates.end());
  const std::vector<std::string_view> nameViews(names.begin(), names.end());
  RouteTexts texts;
  texts.coordinates = coordinateViews;
  texts.names = nameViews;
  texts.every = "5deg";
  RouteRun run = velunor::RunRoute(texts);
  if (run.outcome != ReportOutcome::kLines) qFatal("no lines: %s", run.message.c_str());
  return run;
}

QStringList TableColumn(const QTableWidget* table, int column) {
  QStringList texts;
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* item = table->item(row, column);
    texts << (item != nullptr ? item->text() : QString());
  }
  return texts;
}

void TypeIntoCell(PositionTable* table, int row, int column, const QString& text) {
  table->setFocus();
  table->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(table, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor != nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, text);
}

}  // namespace

class RouteWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void enterComputesTheReportsLinesAndTheWaypointTable();
  void enterInACellKeepsTheEditAndTheNextComputes();
  void aPastedBlockAndMovedRowsAreTheRoute();
  void aBadCellIsMarkedAndNothingElseChanges();
  void theWaypointTableIsCopiedAsText();
  void gpxIsSavedAndOpenedAgain();
  void gpxFailuresSayWhyAndLeaveTheOldFile();
  void thePictureWindowShowsBothCharts();
  void theMenuEntryComesLastInAstronomy();
  void everyControlHasAName();

 private:
  CalcWindowHost host_;
};

void RouteWindowTest::enterComputesTheReportsLinesAndTheWaypointTable() {
  TRouteForm* form = OpenRouteWindow(host_.area());
  QVERIFY(QTest::qWaitForWindowActive(&host_.window()));
  QCOMPARE(QApplication::focusWidget(), Named<QPushButton>(form, QStringLiteral("ComputeButton")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  const RouteRun run =
      ReportRun({"38 42.0 N", "009 25.2 W", "13 06.0 N", "059 37.2 W"}, {"Lisabon", "Bridgetown"});
  QCOMPARE(MemoLines(form), ToQt(run.lines));
  const std::vector<velunor::RouteTableRow> rows =
      velunor::RouteTableRows(*run.read, *run.solution);
  const WaypointTable* table = form->waypointTable();
  QCOMPARE(table->rowCount(), static_cast<int>(rows.size()));
  QVERIFY(rows.size() > 10);  // Lisbon, the meridians 10 W to 55 W, Bridgetown
  QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Lisabon"));
  QCOMPARE(table->item(0, 2)->text(), QString::fromStdString(rows[0].position));
  QCOMPARE(table->item(0, 4)->text(), QString::fromStdString(rows[0].course));
  QCOMPARE(table->item(table->rowCount() - 1, 1)->text(), QStringLiteral("Bridgetown"));
  QCOMPARE(table->item(table->rowCount() - 1, 4)->text(), QString());  // no next point
  form->closeWindow();
  RunDeferredDeletes();
}

void RouteWindowTest::enterInACellKeepsTheEditAndTheNextComputes() {
  TRouteForm* form = OpenRouteWindow(host_.area());
  PositionTable* table = form->positionTable();
  TypeIntoCell(table, 1, PositionTable::kLongitudeColumn, QStringLiteral("59.62W"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(!table->isEditingCell());
  QVERIFY(MemoLines(form).isEmpty());  // the first Enter only kept the edit
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(MemoLines(form), ToQt(ReportRun({"38 42.0 N", "009 25.2 W", "13 06.0 N", "59.62W"},
                                           {"Lisabon", "Bridgetown"})
                                     .lines));
  form->closeWindow();
  RunDeferredDeletes();
}

void RouteWindowTest::aPastedBlockAndMovedRowsAreTheRoute() {
  TRouteForm* form = OpenRouteWindow(host_.area());
  PositionTable* table = form->positionTable();
  table->setFocus();
  table->setCurrentCell(1, PositionTable::kNameColumn, QItemSelectionModel::ClearAndSelect);
  // As LibreOffice Calc copies three rows of three cells.
  QGuiApplication::clipboard()->setText(QStringLiteral(
      "Madeira\t32°39'N\t16°54'W\nBridgetown\t13.10\t-59.62\nAntigua\t17.12N\t61.85W\n"));
  QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(table->rowCount(), 4);
  // Antigua before Bridgetown, by keys; then Madeira goes.
  table->setCurrentCell(3, 0, QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(table, Qt::Key_Up, Qt::AltModifier);
  table->setCurrentCell(1, 0, QItemSelectionModel::ClearAndSelect);
  QTest::mouseClick(Named<QPushButton>(form, QStringLiteral("DeleteRowButton")), Qt::LeftButton);
  QVERIFY(form->compute());
  QCOMPARE(MemoLines(form),
           ToQt(ReportRun({"38 42.0 N", "009 25.2 W", "17.12N", "61.85W", "13.10", "-59.62"},
                          {"Lisabon", "Antigua", "Bridgetown"})
                    .lines));
  // A blank row in the table is no position.
  QTest::mouseClick(Named<QPushButton>(form, QStringLiteral("AddRowButton")), Qt::LeftButton);
  QCOMPARE(table->rowCount(), 4);
  const QStringList before = MemoLines(form);
  QVERIFY(form->compute());
  QCOMPARE(MemoLines(form), before);
  form->closeWindow();
  RunDeferredDeletes();
}

void RouteWindowTest::aBadCellIsMarkedAndNothingElseChanges() {
  const RecordedMessageBoxes boxes;
  TRouteForm* form = OpenRouteWindow(host_.area());
  QVERIFY(form->compute());
  const QStringList lines = MemoLines(form);
  const QStringList table = TableColumn(form->waypointTable(), 2);
  PositionTable* positions = form->positionTable();
  positions->item(1, PositionTable::kLatitudeColumn)->setText(QStringLiteral("13 06.0 E"));
  QVERIFY(!form->compute());
  QCOMPARE(boxes.boxes().size(), std::size_t{1});
  QVERIFY2(boxes.boxes()[0].text.contains(QStringLiteral("13 06.0 E")),
           qPrintable(boxes.boxes()[0].text));
  QVERIFY(positions->hasMark());
  QCOMPARE(positions->currentRow(), 1);
  QCOMPARE(positions->currentColumn(), static_cast<int>(PositionTable::kLatitudeColumn));
  QCOMPARE(positions->item(1, 1)->toolTip(), boxes.boxes()[0].text);
  QCOMPARE(MemoLines(form), lines);
  QCOMPARE(TableColumn(form->waypointTable(), 2), table);
  // A longitude out of range is its own cell.
  positions->item(1, PositionTable::kLatitudeColumn)->setText(QStringLiteral("13 06.0 N"));
  positions->item(0, PositionTable::kLongitudeColumn)->setText(QStringLiteral("190"));
  QVERIFY(!form->compute());
  QCOMPARE(positions->currentRow(), 0);
  QCOMPARE(positions->currentColumn(), static_cast<int>(PositionTable::kLongitudeColumn));
  // An option the report cannot take marks no cell.
  positions->item(0, PositionTable::kLongitudeColumn)->setText(QStringLiteral("9.42W"));
  Named<QLineEdit>(form, QStringLiteral("SpeedEdit"))->setText(QStringLiteral("-3"));
  QVERIFY(!form->compute());
  QVERIFY(!positions->hasMark());
  QCOMPARE(boxes.boxes().size(), std::size_t{3});
  QCOMPARE(MemoLines(form), lines);
  Named<QLineEdit>(form, QStringLiteral("SpeedEdit"))->clear();
  // A letter of the other axis in a later row's longitude, past a blank row: the table's row
  // is marked, not the position's number.
  positions->setPositionRows(
      {{QStringLiteral("Lisabon"), QStringLiteral("38.7N"), QStringLiteral("9.42W")},
       {},
       {QStringLiteral("Madeira"), QStringLiteral("32.65N"), QStringLiteral("16.9W")},
       {QStringLiteral("Bridgetown"), QStringLiteral("13.1N"), QStringLiteral("59.62N")}});
  QVERIFY(!form->compute());
  QVERIFY2(boxes.boxes().back().text.contains(QStringLiteral("59.62N")),
           qPrintable(boxes.boxes().back().text));
  QCOMPARE(positions->currentRow(), 3);
  QCOMPARE(positions->currentColumn(), static_cast<int>(PositionTable::kLongitudeColumn));
  QCOMPARE(positions->item(3, PositionTable::kLongitudeColumn)->toolTip(),
           boxes.boxes().back().text);
  // A message about the positions together marks no cell, a bad one among them included.
  positions->setPositionRows(
      {{QStringLiteral("Lisabon"), QStringLiteral("38.7N"), QStringLiteral("x")}, {}});
  QVERIFY(!form->compute());
  QVERIFY2(boxes.boxes().back().text.contains(QStringLiteral("aspoň dva body")),
           qPrintable(boxes.boxes().back().text));
  QVERIFY(!positions->hasMark());
  QCOMPARE(MemoLines(form), lines);
  form->closeWindow();
  RunDeferredDeletes();
}

void RouteWindowTest::theWaypointTableIsCopiedAsText() {
  TRouteForm* form = OpenRouteWindow(host_.area());
  QVERIFY(form->compute());
  QTest::mouseClick(Named<QPushButton>(form, QStringLiteral("CopyTableButton")), Qt::LeftButton);
  const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(copied.size(), form->waypointTable()->rowCount() + 1);
  QCOMPARE(copied[0], QStringLiteral("Č.\tNázev\tPoloha\tUplynulo (nm)\tKurz k dalšímu (°)\t"
                                     "K dalšímu (nm)\tETA"));
  QVERIFY(copied[1].startsWith(QStringLiteral("1\tLisabon\t38°42.000' N 009°25.200' W\t0.000\t")));
  // Ctrl+C in the table copies its selected rows.
  WaypointTable* table = form->waypointTable();
  table->setFocus();
  table->setCurrentCell(2, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  const QStringList row = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(row.size(), 2);
  QVERIFY(row[1].startsWith(QStringLiteral("3\t")));
  form->closeWindow();
  RunDeferredDeletes();
}

void RouteWindowTest::gpxIsSavedAndOpenedAgain() {
  const RecordedMessageBoxes boxes;
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("trasa.gpx"));
  TRouteForm* form = OpenRouteWindow(host_.area());
  form->positionTable()->item(0, 0)->setText(QStringLiteral("Lisabon <přístav> & \"Tejo\""));
  QCOMPARE(form->saveGpx(path), QString());
  const velunor::GpxPositions read = velunor::ReadGpxFile(QFile::encodeName(path).toStdString());
  QCOMPARE(QString::fromStdString(read.message), QString());
  // The positions and the waypoints between them, named.
  QCOMPARE(static_cast<int>(read.names.size()), form->waypointTable()->rowCount());
  QCOMPARE(QString::fromStdString(read.names.front()),
           QStringLiteral("Lisabon <přístav> & \"Tejo\""));
  QCOMPARE(QString::fromStdString(read.names.back()), QStringLiteral("Bridgetown"));
  form->closeWindow();

  TRouteForm* opened = OpenRouteWindow(host_.area());
  QCOMPARE(opened->openGpx(path), QString());
  const std::vector<PositionRow> rows = opened->positionTable()->positionRows();
  QCOMPARE(static_cast<int>(rows.size()), static_cast<int>(read.names.size()));
  QCOMPARE(rows.front().name, QStringLiteral("Lisabon <přístav> & \"Tejo\""));
  QCOMPARE(rows.front().latitude, QString::fromStdString(read.coordinates[0]));
  QVERIFY(opened->compute());
  QVERIFY(boxes.boxes().empty());
  opened->closeWindow();
  RunDeferredDeletes();
}

void RouteWindowTest::gpxFailuresSayWhyAndLeaveTheOldFile() {
  const RecordedMessageBoxes boxes;
  QTemporaryDir folder;
  const QString old = folder.filePath(QStringLiteral("stara.gpx"));
  {
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old route");
  }
  TRouteForm* form = OpenRouteWindow(host_.area());
  const std::vector<PositionRow> before = form->positionTable()->positionRows();
  // Not GPX: the table stays.
  QVERIFY(!form->openGpx(old).isEmpty());
  QCOMPARE(form->positionTable()->positionRows().size(), before.size());
  QVERIFY(!form->openGpx(folder.filePath(QStringLiteral("none.gpx"))).isEmpty());
  // A route the report cannot compute is not saved; the old file stays.
  form->positionTable()->item(1, 1)->setText(QStringLiteral("x"));
  QVERIFY(!form->saveGpx(old).isEmpty());
  QFile file(old);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("old route"));
  // A folder is no file to write, and the window says so in Czech.
  form->positionTable()->item(1, 1)->setText(QStringLiteral("13.1N"));
  QCOMPARE(form->saveGpx(folder.path()),
           QStringLiteral("je to složka, ne soubor; nic nebylo zapsáno"));
  form->closeWindow();
  RunDeferredDeletes();
}

void RouteWindowTest::thePictureWindowShowsBothCharts() {
  TRouteForm* form = OpenRouteWindow(host_.area());
  QVERIFY(form->showPicture() == nullptr);  // nothing computed yet
  QVERIFY(form->compute());
  velunor::ui::TPictureForm* picture = form->showPicture();
  QVERIFY(picture != nullptr);
  const auto& shown = picture->view()->picture();
  QVERIFY(shown.has_value());
  const auto* passage = std::get_if<velunor::charts::PassagePicture>(&*shown);
  QVERIFY(passage != nullptr);
  QCOMPARE(static_cast<int>(passage->marks.size()), form->waypointTable()->rowCount());
  QCOMPARE(passage->marks.front().name, std::string("Lisabon"));
  // A later compute goes to the open picture window.
  form->positionTable()->item(1, 0)->setText(QStringLiteral("Barbados"));
  QVERIFY(form->compute());
  QCOMPARE(std::get<velunor::charts::PassagePicture>(*picture->view()->picture()).marks.back().name,
           std::string("Barbados"));
  picture->closeWindow();
  form->closeWindow();
  RunDeferredDeletes();
}

void RouteWindowTest::theMenuEntryComesLastInAstronomy() {
  auto* main = new velunor::ui::TMdiZaklForm;
  main->show();
  const QList<QAction*> items = Named<QMenu>(main, QStringLiteral("Astronomy1"))->actions();
  QCOMPARE(items.back()->objectName(), QStringLiteral("PlavebniTrasa1"));
  QCOMPARE(items.back()->text(), QStringLiteral("&Plavební trasa"));
  items.back()->trigger();
  QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
  QVERIFY(qobject_cast<TRouteForm*>(main->mdiArea()->subWindowList().front()->widget()) != nullptr);
  main->close();
  RunDeferredDeletes();
}

void RouteWindowTest::everyControlHasAName() {
  TRouteForm* form = OpenRouteWindow(host_.area());
  QVERIFY(form->compute());
  for (QWidget* control : form->findChildren<QWidget*>()) {
    const bool field = qobject_cast<QLineEdit*>(control) != nullptr ||
                       qobject_cast<QComboBox*>(control) != nullptr ||
                       qobject_cast<QAbstractButton*>(control) != nullptr ||
                       qobject_cast<QTableWidget*>(control) != nullptr;
    // The inner parts of a table or a combo box are theirs to name.
    bool inner = false;
    for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
      inner = inner || qobject_cast<QAbstractItemView*>(up) != nullptr ||
              qobject_cast<QComboBox*>(up) != nullptr;
    }
    if (!field || inner) continue;
    const bool named = !control->accessibleName().isEmpty() ||
                       (qobject_cast<QAbstractButton*>(control) != nullptr &&
                        !qobject_cast<QAbstractButton*>(control)->text().isEmpty());
    QVERIFY2(named, control->metaObject()->className());
  }
  for (const QTableWidget* table : {static_cast<QTableWidget*>(form->positionTable()),
                                    static_cast<QTableWidget*>(form->waypointTable())}) {
    for (int row = 0; row < table->rowCount(); ++row) {
      for (int column = 0; column < table->columnCount(); ++column) {
        QVERIFY(!table->item(row, column)->data(Qt::AccessibleTextRole).toString().isEmpty());
      }
    }
  }
  form->closeWindow();
  RunDeferredDeletes();
}

QTEST_MAIN(RouteWindowTest)
#include "route_window_test.moc"
