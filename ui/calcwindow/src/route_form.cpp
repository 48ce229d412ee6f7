// The window of a planned passage: its controls, the hand-over of the cells' texts to the
// report, its tables, GPX and its picture window.
#include "calcwindow/route_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/gpx.h"
#include "calc/route_table.h"
#include "calcwindow/position_table.h"
#include "charts/picture.h"
#include "output/output_file.h"
#include "platform/editable_combo_box.h"
#include "platform/error_edge.h"
#include "platform/file_failure_text.h"
#include "platform/form_font.h"
#include "platform/message_boxes.h"
#include "platform/plain_paste.h"
#include "platform/result_memo.h"

namespace velunor::ui {
namespace {

const QString kCaption = QStringLiteral(" Plavební trasa ");
const QString kGpxFilter = QStringLiteral("Trasa GPX (*.gpx)");
constexpr int kResultLines = 8;
constexpr int kTableRows = 6;

// The spacings of the waypoints as the box offers them, and how each is handed to the report.
enum Spacing { kNoWaypoints, kMeridians, kNauticalMiles, kParts };

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

QPushButton* Button(QWidget* parent, const QString& text, const char* name, const QString& hint) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  button->setToolTip(hint);
  button->setStatusTip(hint);
  button->setAccessibleName(QString(text).remove(u'&').remove(u'…'));
  button->setAccessibleDescription(hint);
  return button;
}

}  // namespace

TRouteForm::TRouteForm(QWidget* parent) : CalcForm(parent) {
  setObjectName(QStringLiteral("RouteForm"));
  setWindowTitle(kCaption);
  ApplyFormFont(*this);
  buildControls();
}

TRouteForm::~TRouteForm() = default;

void TRouteForm::buildControls() {
  QWidget* content = ScrollingContent(*this, "RouteScrollBox", "RouteContent");
  content_ = content;

  positions_ = new PositionTable(content);
  positions_->setObjectName(QStringLiteral("PositionTable"));
  positions_->setMinimumHeight(positions_->verticalHeader()->defaultSectionSize() * kTableRows +
                               positions_->horizontalHeader()->sizeHint().height() + 4);
  positions_->setMinimumWidth(360);
  QLabel* positionsLabel =
      LabelFor(content, QStringLiteral("&Polohy:"), *positions_, QStringLiteral("Polohy trasy"));
  positions_->setAccessibleDescription(positions_->toolTip());

  QPushButton* add = Button(content, QStringLiteral("Př&idat"), "AddRowButton",
                            QStringLiteral("Nová poloha na konci (Ctrl+Insert)"));
  QPushButton* insert = Button(content, QStringLiteral("&Vložit"), "InsertRowButton",
                               QStringLiteral("Nová poloha před vybranou (Insert)"));
  QPushButton* remove = Button(content, QStringLiteral("Sm&azat"), "DeleteRowButton",
                               QStringLiteral("Smaže vybrané polohy (Ctrl+Delete)"));
  QPushButton* up = Button(content, QStringLiteral("Na&horu"), "MoveUpButton",
                           QStringLiteral("Posune polohu výš (Alt+šipka nahoru)"));
  QPushButton* down = Button(content, QStringLiteral("&Dolů"), "MoveDownButton",
                             QStringLiteral("Posune polohu níž (Alt+šipka dolů)"));
  QPushButton* openGpx = Button(content, QStringLiteral("&Otevřít GPX…"), "OpenGpxButton",
                                QStringLiteral("Načte polohy z trasy nebo bodů souboru GPX"));
  QPushButton* saveGpx = Button(content, QStringLiteral("&Uložit GPX…"), "SaveGpxButton",
                                QStringLiteral("Spočte a uloží trasu s body jako GPX"));

  auto* earth = new QGroupBox(QStringLiteral("Povrch"), content);
  earth->setObjectName(QStringLiteral("EarthGroup"));
  wgs84Button_ = new QRadioButton(QStringLiteral("WGS84"), earth);
  wgs84Button_->setObjectName(QStringLiteral("Wgs84Button"));
  wgs84Button_->setAccessibleName(QStringLiteral("Povrch elipsoid WGS84"));
  sphereButton_ = new QRadioButton(QStringLiteral("koule"), earth);
  sphereButton_->setObjectName(QStringLiteral("SphereButton"));
  sphereButton_->setAccessibleName(QStringLiteral("Povrch koule o poloměru 6371.116 km"));
  sphereButton_->setToolTip(QStringLiteral("Koule o poloměru 6371.116 km, jako loxodroma"));
  wgs84Button_->setChecked(true);
  auto* earthRow = new QHBoxLayout(earth);
  earthRow->setContentsMargins(6, 2, 6, 2);
  earthRow->addWidget(wgs84Button_);
  earthRow->addWidget(sphereButton_);

  spacingBox_ = new QComboBox(content);
  spacingBox_->setObjectName(QStringLiteral("SpacingBox"));
  spacingBox_->addItems({QStringLiteral("žádné"), QStringLiteral("na polednících po (°)"),
                         QStringLiteral("po vzdálenosti (nm)"), QStringLiteral("díly úseku")});
  spacingEdit_ = new QLineEdit(content);
  spacingEdit_->setObjectName(QStringLiteral("SpacingEdit"));
  spacingEdit_->setToolTip(QStringLiteral("Stupně délky, námořní míle nebo počet dílů"));
  spacingEdit_->setMaximumWidth(80);
  SayWhenFieldCutsText(*spacingEdit_);
  limitEdit_ = new QLineEdit(content);
  limitEdit_->setObjectName(QStringLiteral("LimitEdit"));
  limitEdit_->setToolTip(QStringLiteral("Např. 45N nebo 40°30'S; prázdné: bez omezení"));
  speedEdit_ = new QLineEdit(content);
  speedEdit_->setObjectName(QStringLiteral("SpeedEdit"));
  speedEdit_->setToolTip(QStringLiteral("Plánovaná rychlost v uzlech; prázdné: bez časů"));
  departEdit_ = new QLineEdit(content);
  departEdit_->setObjectName(QStringLiteral("DepartEdit"));
  departEdit_->setToolTip(
      QStringLiteral("Datum a čas odjezdu, např. 2027-01-15 08:00; prázdné: bez ETA"));
  for (QLineEdit* field : {limitEdit_, speedEdit_, departEdit_}) {
    field->setMaximumWidth(160);
    SayWhenFieldCutsText(*field);
  }
  auto* zoneBox = new EditableComboBox(content);
  zoneBox_ = zoneBox;
  zoneBox_->setObjectName(QStringLiteral("ZoneBox"));
  zoneBox_->setMaxVisibleItems(20);
  zoneBox_->setMinimumContentsLength(14);
  zoneBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  zoneBox_->setToolTip(QStringLiteral("Pásmo odjezdu a ETA: název IANA, UTC nebo posun (+01:00)"));
  for (const std::string& name : ClockZone::Names()) zoneBox_->addItem(FromUtf8(name));
  zoneBox_->setCurrentText(QStringLiteral("UTC"));

  auto* options = new QFormLayout;
  options->setContentsMargins(0, 0, 0, 0);
  options->setVerticalSpacing(3);
  options->addRow(
      LabelFor(content, QStringLiteral("&Body trasy:"), *spacingBox_, QStringLiteral("Body trasy")),
      spacingBox_);
  options->addRow(LabelFor(content, QStringLiteral("Ro&zestup:"), *spacingEdit_,
                           QStringLiteral("Rozestup bodů")),
                  spacingEdit_);
  options->addRow(LabelFor(content, QStringLiteral("Mezní ší&řka:"), *limitEdit_,
                           QStringLiteral("Mezní šířka")),
                  limitEdit_);
  options->addRow(LabelFor(content, QStringLiteral("&Rychlost (uzly):"), *speedEdit_,
                           QStringLiteral("Rychlost v uzlech")),
                  speedEdit_);
  options->addRow(
      LabelFor(content, QStringLiteral("Od&jezd:"), *departEdit_, QStringLiteral("Odjezd")),
      departEdit_);
  options->addRow(LabelFor(content, QStringLiteral("Časové pás&mo:"), *zoneBox_,
                           QStringLiteral("Časové pásmo")),
                  zoneBox_);
  zoneBox->setAccessibleNames(QStringLiteral("Časové pásmo"));

  makeResultPanel(content, ResultPanel::Names{"ResultMemo", nullptr}, QStringLiteral("Vý&sledky:"));
  ResultMemo* memo = resultPanel().memo();
  memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * kResultLines);
  resultPanel().label()->setBuddy(memo);
  memo->setAccessibleName(QStringLiteral("Výsledky"));

  waypoints_ =
      new WaypointTable({QStringLiteral("Č."), QStringLiteral("Název"), QStringLiteral("Poloha"),
                         QStringLiteral("Uplynulo (nm)"), QStringLiteral("Kurz k dalšímu (°)"),
                         QStringLiteral("K dalšímu (nm)"), QStringLiteral("ETA")},
                        content);
  waypoints_->setObjectName(QStringLiteral("WaypointTable"));
  waypoints_->setMinimumHeight(waypoints_->verticalHeader()->defaultSectionSize() * kTableRows +
                               waypoints_->horizontalHeader()->sizeHint().height() + 4);
  QLabel* waypointsLabel = LabelFor(content, QStringLiteral("Body a ús&eky:"), *waypoints_,
                                    QStringLiteral("Body a úseky"));
  waypoints_->setAccessibleDescription(
      QStringLiteral("Body trasy: poloha, uplynulá vzdálenost, kurz a vzdálenost k dalšímu, ETA; "
                     "Ctrl+C kopíruje jako text"));
  QPushButton* copyTable = Button(content, QStringLiteral("&Kopírovat tabulku"), "CopyTableButton",
                                  QStringLiteral("Zkopíruje body a úseky jako text do schránky"));

  makeButtons(content, {"ComputeButton", "CloseButton", true}, [this] { compute(); });

  // The positions with their buttons beside them; under them the options, the results and
  // the table of waypoints; the buttons of the window last.
  auto* rowButtons = new QVBoxLayout;
  for (QPushButton* button : {add, insert, remove, up, down}) rowButtons->addWidget(button);
  rowButtons->addSpacing(8);
  rowButtons->addWidget(openGpx);
  rowButtons->addWidget(saveGpx);
  rowButtons->addStretch();
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setVerticalSpacing(4);
  grid->setHorizontalSpacing(8);
  grid->addWidget(positionsLabel, 0, 0);
  grid->addWidget(positions_, 1, 0);
  grid->addLayout(rowButtons, 1, 1);
  auto* optionsRow = new QHBoxLayout;
  optionsRow->addLayout(options);
  optionsRow->addWidget(earth, 0, Qt::AlignTop);
  optionsRow->addStretch();
  grid->addLayout(optionsRow, 2, 0, 1, 2);
  grid->addWidget(resultPanel().label(), 3, 0, 1, 2);
  grid->addWidget(memo, 4, 0, 1, 2);
  auto* waypointsHead = new QHBoxLayout;
  waypointsHead->addWidget(waypointsLabel);
  waypointsHead->addStretch();
  waypointsHead->addWidget(copyTable);
  grid->addLayout(waypointsHead, 5, 0, 1, 2);
  grid->addWidget(waypoints_, 6, 0, 1, 2);
  grid->addLayout(ButtonRow(*this, nullptr), 7, 0, 1, 2);
  grid->setRowStretch(1, 2);
  grid->setRowStretch(4, 1);
  grid->setRowStretch(6, 2);
  grid->setColumnStretch(0, 1);

  QWidget* const tabOrder[] = {positions_,
                               add,
                               insert,
                               remove,
                               up,
                               down,
                               openGpx,
                               saveGpx,
                               spacingBox_,
                               spacingEdit_,
                               limitEdit_,
                               speedEdit_,
                               departEdit_,
                               zoneBox_,
                               wgs84Button_,
                               sphereButton_,
                               computeButton(),
                               memo,
                               waypoints_,
                               copyTable,
                               closeButton()};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  // Lisbon to Bridgetown, the example navigators know, on every meridian of 5 degrees.
  positions_->setPositionRows(
      {{QStringLiteral("Lisabon"), QStringLiteral("38 42.0 N"), QStringLiteral("009 25.2 W")},
       {QStringLiteral("Bridgetown"), QStringLiteral("13 06.0 N"), QStringLiteral("059 37.2 W")}});
  spacingBox_->setCurrentIndex(kMeridians);
  spacingEdit_->setText(QStringLiteral("5"));

  connect(add, &QPushButton::clicked, this, [this] { positions_->appendRow(); });
  connect(insert, &QPushButton::clicked, this, [this] { positions_->insertRowBefore(); });
  connect(remove, &QPushButton::clicked, this, [this] { positions_->deleteSelectedRows(); });
  connect(up, &QPushButton::clicked, this, [this] { positions_->moveCurrentRow(-1); });
  connect(down, &QPushButton::clicked, this, [this] { positions_->moveCurrentRow(1); });
  connect(openGpx, &QPushButton::clicked, this, Guarded([this] { openGpxWithDialog(); }));
  connect(saveGpx, &QPushButton::clicked, this, Guarded([this] { saveGpxWithDialog(); }));
  connect(copyTable, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(TableText(*waypoints_, false)); });
  connect(positions_, &PositionTable::pasteRefused, this,
          [this](const QString& why) { showMessage(why); });
  connect(spacingBox_, &QComboBox::currentIndexChanged, this,
          [this](int index) { spacingEdit_->setEnabled(index != kNoWaypoints); });
}

QSize TRouteForm::sizeHint() const { return content_->minimumSizeHint(); }

void TRouteForm::showMessage(const QString& text) {
  ShowMessageBox({MessageBoxKind::kPlain, QString(), text});
}

bool TRouteForm::compute() {
  // The rows that hold anything, in order, and the table row of each.
  std::vector<int> usedRows;
  std::vector<std::string> texts;  // latitude, longitude, ..., then the names
  const std::vector<PositionRow> rows = positions_->positionRows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].isBlank()) continue;
    usedRows.push_back(static_cast<int>(row));
    texts.push_back(rows[row].latitude.toStdString());
    texts.push_back(rows[row].longitude.toStdString());
  }
  bool anyName = false;
  for (const int row : usedRows) anyName = anyName || !rows[row].name.trimmed().isEmpty();
  for (const int row : usedRows) {
    // A row without a name is named by its number, as the report numbers them all.
    const QString name = rows[row].name.trimmed();
    texts.push_back(name.isEmpty() ? std::to_string(row + 1) : name.toStdString());
  }
  std::vector<std::string_view> coordinates(texts.begin(),
                                            texts.begin() + 2 * static_cast<long>(usedRows.size()));
  std::vector<std::string_view> names;
  if (anyName) names.assign(texts.begin() + 2 * static_cast<long>(usedRows.size()), texts.end());

  const std::string spacing = spacingEdit_->text().toStdString();
  const std::string every = spacingBox_->currentIndex() == kMeridians       ? spacing + "deg"
                            : spacingBox_->currentIndex() == kNauticalMiles ? spacing + "nm"
                                                                            : std::string();
  const std::string parts = spacingBox_->currentIndex() == kParts ? spacing : std::string();
  const std::string limit = limitEdit_->text().toStdString();
  const std::string speed = speedEdit_->text().toStdString();
  const std::string depart = departEdit_->text().toStdString();
  // The zone belongs to the departure: without one it is no text of the report's.
  const std::string zone = depart.empty() ? std::string() : zoneBox_->currentText().toStdString();

  RouteTexts routeTexts;
  routeTexts.coordinates = coordinates;
  routeTexts.names = names;
  routeTexts.earth = sphereButton_->isChecked() ? RouteEarth::kSphere : RouteEarth::kWgs84;
  routeTexts.every = every;
  routeTexts.parts = parts;
  routeTexts.limit = limit;
  routeTexts.speed = speed;
  routeTexts.depart = depart;
  routeTexts.zone = zone;
  const RouteRun run = RunRoute(routeTexts);

  positions_->clearMark();
  // A position's text the report could not take is marked in its cell; an option it refuses
  // is no cell of the table, its message says which.
  if (run.refused && run.refused->position < usedRows.size()) {
    const RouteTextKind kind = run.refused->kind;
    if (kind == RouteTextKind::kLatitude || kind == RouteTextKind::kLongitude) {
      positions_->markCell(usedRows[run.refused->position],
                           kind == RouteTextKind::kLatitude ? PositionTable::kLatitudeColumn
                                                            : PositionTable::kLongitudeColumn,
                           FromUtf8(run.message));
    }
  }
  if (run.replacesLines()) {
    std::vector<QStringList> table;
    if (run.read && run.solution) {
      for (const RouteTableRow& row : RouteTableRows(*run.read, *run.solution)) {
        table.push_back({FromUtf8(row.number), FromUtf8(row.name), FromUtf8(row.position),
                         FromUtf8(row.run), FromUtf8(row.course), FromUtf8(row.distance),
                         FromUtf8(row.eta)});
      }
    }
    waypoints_->setRows(table);
    lastRoute_.reset();
    if (run.outcome == ReportOutcome::kLines && run.read && run.solution) {
      lastRoute_.emplace(*run.read, *run.solution);
    }
  }
  resultPanel().show(run);
  return run.outcome == ReportOutcome::kLines;
}

QString TRouteForm::openGpx(const QString& path) {
  const GpxPositions read = ReadGpxFile(QFile::encodeName(path).toStdString());
  if (!read.message.empty()) return FromUtf8(read.message);
  std::vector<PositionRow> rows;
  for (std::size_t i = 0; i + 1 < read.coordinates.size(); i += 2) {
    const std::size_t position = i / 2;
    rows.push_back({position < read.names.size() ? FromUtf8(read.names[position]) : QString(),
                    FromUtf8(read.coordinates[i]), FromUtf8(read.coordinates[i + 1])});
  }
  positions_->setPositionRows(rows);
  return {};
}

QString TRouteForm::saveGpx(const QString& path) {
  // What is saved is what the window then shows: the route computed from the table as it is.
  if (!compute() || !lastRoute_) {
    return QStringLiteral("Trasu nelze spočítat, soubor nebyl zapsán.");
  }
  const std::string gpx = RouteGpx(lastRoute_->first, lastRoute_->second);
  const std::optional<output::OutputFailure> failure = output::WriteOutputFile(
      QFile::encodeName(path).toStdString(), gpx, output::OtherFiles::kRefuse);
  return failure ? FileFailureText(*failure) : QString();
}

void TRouteForm::openGpxWithDialog() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Otevřít trasu GPX"),
                                                    QString(), kGpxFilter);
  if (path.isEmpty()) return;
  const QString problem = openGpx(path);
  if (!problem.isEmpty()) {
    ShowMessageBox({MessageBoxKind::kError, QStringLiteral("Otevřít GPX"),
                    path + QStringLiteral(": ") + problem});
  }
}

void TRouteForm::saveGpxWithDialog() {
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit trasu GPX"),
                                              QStringLiteral("trasa.gpx"), kGpxFilter);
  if (path.isEmpty()) return;
  if (!path.endsWith(u".gpx", Qt::CaseInsensitive)) path += QStringLiteral(".gpx");
  const QString problem = saveGpx(path);
  if (!problem.isEmpty()) {
    ShowMessageBox({MessageBoxKind::kError, QStringLiteral("Uložit GPX"),
                    path + QStringLiteral(": ") + problem});
  }
}

TRouteForm* OpenRouteWindow(QMdiArea* area) {
  if (area == nullptr) throw std::invalid_argument("OpenRouteWindow: no MDI area to open in");
  auto* form = new TRouteForm;
  OpenCalcWindow(*area, form);
  return form;
}

}  // namespace velunor::ui
