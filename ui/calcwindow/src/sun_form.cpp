// The window of the Sun on a given day: its controls, the hand-over of its field texts to the
// report, and its picture window.
#include "calcwindow/sun_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "angle_field_texts.h"
#include "calc/sun_year_run.h"
#include "calcwindow/clock.h"
#include "calcwindow/result_picture.h"
#include "charts/picture.h"
#include "picturewindow/picture_form.h"
#include "platform/error_edge.h"
#include "platform/form_font.h"
#include "platform/mask_edit.h"
#include "platform/mdi_arrangement.h"
#include "platform/message_boxes.h"
#include "platform/plain_paste.h"
#include "platform/result_memo.h"
#include "platform/scroll_box.h"
#include "platform/svg_picture.h"

// Resources of a static library are only linked in when something names them.
static void InitSunFormGlyphs() { Q_INIT_RESOURCE(calcwindow_glyphs); }

namespace velunor::ui {
namespace {

const QString kCaption = QStringLiteral(" Slunce v daný den ");
const QString kMaskedAltitudeDefault = QStringLiteral(" -000* 51'' 00\"");
const QString kPlainAltitudeDefault = QStringLiteral("-0.85");

constexpr int kMaskedFieldWidth = 90;
constexpr int kDateFieldWidth = kMaskedFieldWidth;
// Enough lines of the report's fourteen to read a day at a glance; the box scrolls to the rest
// and grows with the window.
constexpr int kResultLines = 10;
constexpr int kResultWidth = 340;

QString IsoDate(const CalendarDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year, 4, 10, QLatin1Char('0'))
      .arg(date.month, 2, 10, QLatin1Char('0'))
      .arg(date.day, 2, 10, QLatin1Char('0'));
}

// A label tied to its field: a screen reader names the field by it, and its mnemonic focuses it.
QLabel* Buddy(QWidget* parent, const QString& text, QWidget& field, const QString& name) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(&field);
  field.setAccessibleName(name);
  return label;
}

struct AngleRow {
  const char* label;
  const char* accessibleName;
  const char* hint;
  const char* stackName;
  const char* maskedName;
  const char* plainName;
};

constexpr AngleRow kAngleRows[] = {
    {"Zem. &šířka:", "Zeměpisná šířka", "Severní šířka kladně, jižní záporně", "LatitudePages",
     "LatitudeMaskEdit", "LatitudeEdit"},
    {"Zem. &délka:", "Zeměpisná délka", "Východní délka kladně, západní záporně", "LongitudePages",
     "LongitudeMaskEdit", "LongitudeEdit"},
    {"Výška &h:", "Výška Slunce h",
     "Výška středu Slunce, jejíž průchody se počítají (-0.85 jako v soumrakových jevech)",
     "AltitudePages", "AltitudeMaskEdit", "AltitudeEdit"},
};

// A label and its field side by side, as one cell of the window's grid.
QWidget* LabelledCell(QWidget* parent, QLabel* label, QWidget& field) {
  auto* cell = new QWidget(parent);
  auto* row = new QHBoxLayout(cell);
  row->setContentsMargins(0, 0, 0, 0);
  label->setParent(cell);
  field.setParent(cell);
  row->addWidget(label);
  row->addWidget(&field);
  row->addStretch();
  return cell;
}

}  // namespace

TSunForm::TSunForm(QWidget* parent) : MdiChildForm(parent) {
  setObjectName(QStringLiteral("SunForm"));
  setWindowTitle(kCaption);
  ApplyFormFont(*this);
  buildControls();
}

TSunForm::~TSunForm() = default;

void TSunForm::buildControls() {
  // The controls fill the window, and scroll where it is smaller than they need.
  auto* scroll = new ScrollBox(this);
  scroll->setObjectName(QStringLiteral("SunScrollBox"));
  scroll->setWidgetResizable(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  auto* content = new QWidget;
  content_ = content;
  content->setObjectName(QStringLiteral("SunContent"));
  scroll->setWidget(content);

  dateEdit_ = new QLineEdit(content);
  dateEdit_->setObjectName(QStringLiteral("DateEdit"));
  dateEdit_->setFixedWidth(kDateFieldWidth);
  dateEdit_->setToolTip(QStringLiteral("Rok-měsíc-den, např. 2026-12-15"));
  SayWhenFieldCutsText(*dateEdit_);
  QLabel* dateLabel =
      Buddy(content, QStringLiteral("D&atum:"), *dateEdit_, QStringLiteral("Datum"));

  zoneBox_ = new QComboBox(content);
  zoneBox_->setObjectName(QStringLiteral("ZoneBox"));
  zoneBox_->setEditable(true);
  zoneBox_->setInsertPolicy(QComboBox::NoInsert);
  zoneBox_->setMaxVisibleItems(20);
  // Wide enough for most names; a longer one scrolls in the field, and the list is as wide as
  // its longest name.
  zoneBox_->setMinimumContentsLength(16);
  zoneBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  zoneBox_->setToolTip(
      QStringLiteral("Název pásma z databáze IANA (např. Europe/Prague), UTC nebo posun "
                     "(+01:00)"));
  for (const std::string& name : ClockZone::Names())
    zoneBox_->addItem(QString::fromStdString(name));
  QLabel* zoneLabel =
      Buddy(content, QStringLiteral("Časové &pásmo:"), *zoneBox_, QStringLiteral("Časové pásmo"));

  // Each angle has a masked field and a decimal one, each with its own label, in a stack that
  // shows the pair of the input kind.
  MaskEdit* masked[3] = {};
  QLineEdit* plain[3] = {};
  QLabel* maskedLabels[3] = {};
  QLabel* plainLabels[3] = {};
  QWidget* maskedCells[3] = {};
  QWidget* plainCells[3] = {};
  for (int row = 0; row < 3; ++row) {
    const AngleRow& at = kAngleRows[row];
    const QString label = QString::fromUtf8(at.label);
    const QString name = QString::fromUtf8(at.accessibleName);
    const QString hint = QString::fromUtf8(at.hint);
    auto* stack = new QStackedWidget(content);
    stack->setObjectName(QLatin1String(at.stackName));
    angleStacks_[row] = stack;
    masked[row] = new MaskEdit(stack);
    masked[row]->setObjectName(QLatin1String(at.maskedName));
    masked[row]->setEditMask(kDegreesMask);
    masked[row]->setFixedWidth(kMaskedFieldWidth);
    masked[row]->setToolTip(hint);
    plain[row] = new QLineEdit(stack);
    plain[row]->setObjectName(QLatin1String(at.plainName));
    plain[row]->setFixedWidth(kMaskedFieldWidth);
    plain[row]->setToolTip(hint);
    SayWhenFieldCutsText(*plain[row]);
    maskedLabels[row] =
        Buddy(stack, label, *masked[row], name + QStringLiteral(" (stupně, minuty, vteřiny)"));
    plainLabels[row] = Buddy(stack, label, *plain[row], name + QStringLiteral(" (stupně)"));
    maskedCells[row] = LabelledCell(stack, maskedLabels[row], *masked[row]);
    plainCells[row] = LabelledCell(stack, plainLabels[row], *plain[row]);
    stack->addWidget(maskedCells[row]);
    stack->addWidget(plainCells[row]);
  }
  latitudeMasked_ = masked[0];
  longitudeMasked_ = masked[1];
  altitudeMasked_ = masked[2];
  latitudeEdit_ = plain[0];
  longitudeEdit_ = plain[1];
  altitudeEdit_ = plain[2];
  maskedCells_ = {maskedCells[0], maskedCells[1], maskedCells[2]};
  plainCells_ = {plainCells[0], plainCells[1], plainCells[2]};

  inputKindGroup_ = new QGroupBox(QStringLiteral("Zadávat"), content);
  inputKindGroup_->setObjectName(QStringLiteral("InputKindGroup"));
  minSecButton_ = new QRadioButton(QStringLiteral("min. a sec."), inputKindGroup_);
  minSecButton_->setObjectName(QStringLiteral("MinSecButton"));
  minSecButton_->setAccessibleName(QStringLiteral("Zadávat v minutách a vteřinách"));
  decimalButton_ = new QRadioButton(QStringLiteral("desetiny"), inputKindGroup_);
  decimalButton_->setObjectName(QStringLiteral("DecimalButton"));
  decimalButton_->setAccessibleName(QStringLiteral("Zadávat v desetinách stupně"));
  decimalButton_->setChecked(true);
  auto* kinds = new QHBoxLayout(inputKindGroup_);
  kinds->setContentsMargins(6, 2, 6, 2);
  kinds->addWidget(minSecButton_);
  kinds->addWidget(decimalButton_);

  memo_ = new ResultMemo(content);
  memo_->setObjectName(QStringLiteral("ResultMemo"));
  memo_->setMinimumSize(kResultWidth, memo_->fontMetrics().lineSpacing() * kResultLines);
  auto* resultsLabel =
      Buddy(content, QStringLiteral("&Výsledky:"), *memo_, QStringLiteral("Výsledky"));
  QFont bold = resultsLabel->font();
  bold.setBold(true);
  resultsLabel->setFont(bold);
  pictureLink_ = new ResultPictureLink(*this, *memo_);

  InitSunFormGlyphs();
  computeButton_ = new QPushButton(SvgIcon(QStringLiteral(":/calcwindow/ok.svg")),
                                   QStringLiteral("Spočti"), content);
  computeButton_->setObjectName(QStringLiteral("ComputeButton"));
  computeButton_->setAccessibleName(QStringLiteral("Spočti"));
  closeButton_ = new QPushButton(SvgIcon(QStringLiteral(":/calcwindow/cancel.svg")),
                                 QStringLiteral("Zavři"), content);
  closeButton_->setObjectName(QStringLiteral("CloseButton"));
  closeButton_->setAccessibleName(QStringLiteral("Zavři"));
  for (QPushButton* button : {computeButton_, closeButton_}) button->setAutoDefault(false);
  setDefaultButton(computeButton_);
  setCancelButton(closeButton_);

  // Two columns of labelled fields: the date and the zone, the latitude and the longitude, h
  // and the input kind; under them the results and the buttons.
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setVerticalSpacing(4);
  grid->setHorizontalSpacing(12);
  grid->addWidget(LabelledCell(content, dateLabel, *dateEdit_), 0, 0);
  grid->addWidget(LabelledCell(content, zoneLabel, *zoneBox_), 0, 1);
  grid->addWidget(angleStacks_[0], 1, 0);
  grid->addWidget(angleStacks_[1], 1, 1);
  grid->addWidget(angleStacks_[2], 2, 0, Qt::AlignTop);
  grid->addWidget(inputKindGroup_, 2, 1, Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(resultsLabel, 3, 0, 1, 2);
  grid->addWidget(memo_, 4, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(computeButton_);
  buttons->addStretch();
  buttons->addWidget(closeButton_);
  grid->addLayout(buttons, 5, 0, 1, 2);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(1, 1);
  // The fields of a column line up: its labels take the width of the widest.
  const auto alignLabels = [](std::initializer_list<QLabel*> labels) {
    int width = 0;
    for (QLabel* label : labels) width = std::max(width, label->sizeHint().width());
    for (QLabel* label : labels) label->setMinimumWidth(width);
  };
  alignLabels({dateLabel, maskedLabels[0], plainLabels[0], maskedLabels[2], plainLabels[2]});
  alignLabels({zoneLabel, maskedLabels[1], plainLabels[1]});

  // The fields in reading order, then the input kind, the results and the buttons.
  QWidget* const tabOrder[] = {dateEdit_,       zoneBox_,       latitudeMasked_, longitudeMasked_,
                               altitudeMasked_, latitudeEdit_,  longitudeEdit_,  altitudeEdit_,
                               minSecButton_,   decimalButton_, memo_,           computeButton_,
                               closeButton_};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  dateEdit_->setText(IsoDate(Today()));
  zoneBox_->setCurrentText(QString::fromStdString(ClockZone::System().name()));
  showInputPage();

  connect(computeButton_, &QPushButton::clicked, this, Guarded([this] { compute(); }));
  connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });
  for (QRadioButton* radio : {minSecButton_, decimalButton_}) {
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) RunCatching(ErrorEnd::kWarningBox, [this] { showInputPage(); });
    });
  }
}

void TSunForm::resetAngleFields() {
  latitudeMasked_->setMaskedText(kMaskedZeroAngle);
  longitudeMasked_->setMaskedText(kMaskedZeroAngle);
  altitudeMasked_->setMaskedText(kMaskedAltitudeDefault);
  latitudeEdit_->setText(kPlainZeroAngle);
  longitudeEdit_->setText(kPlainZeroAngle);
  altitudeEdit_->setText(kPlainAltitudeDefault);
}

// As in the other calculation windows, a change of the input kind starts the angles afresh and
// empties the result box, and the picture goes with the lines; the date and the zone, which the
// kind does not touch, stay.
void TSunForm::showInputPage() {
  const bool masked = minSecButton_->isChecked();
  for (std::size_t row = 0; row < angleStacks_.size(); ++row) {
    angleStacks_[row]->setCurrentWidget(masked ? maskedCells_[row] : plainCells_[row]);
  }
  resetAngleFields();
  memo_->clear();
  pictureLink_->forgetCompute();
}

// The least room in which every control shows whole, the box with its ten lines: the window
// opens so inside the main window's area at its default size, and grows from there.
QSize TSunForm::sizeHint() const { return content_->minimumSizeHint(); }

InputKind TSunForm::inputKind() const {
  return minSecButton_->isChecked() ? InputKind::ikMinSec : InputKind::ikDecimal;
}

void TSunForm::compute() {
  const bool masked = inputKind() == InputKind::ikMinSec;
  const std::string date = dateEdit_->text().toStdString();
  const std::string zone = zoneBox_->currentText().toStdString();
  const std::array<std::string, 3> angles =
      masked ? std::array<std::string, 3>{latitudeMasked_->maskedText().toStdString(),
                                          longitudeMasked_->maskedText().toStdString(),
                                          altitudeMasked_->maskedText().toStdString()}
             : std::array<std::string, 3>{latitudeEdit_->text().toStdString(),
                                          longitudeEdit_->text().toStdString(),
                                          altitudeEdit_->text().toStdString()};
  // The date, its curve and its year are solved here, once; the picture only draws them. The
  // picture follows the run first; then the box takes its lines, or the message shows.
  const SunYearRun run = RunSunYear({masked ? AngleNotation::kDms : AngleNotation::kDecimal,
                                     date,
                                     {angles[0], angles[1], angles[2]},
                                     zone});
  pictureLink_->followRun(charts::PictureOf(run));
  PutRunInBox(run, memo_->resultLines(), &velunor::ui::ShowPlainMessage);
}

QMenu* TSunForm::createResultMenu(QWidget* parent) { return pictureLink_->createMenu(parent); }

TPictureForm* TSunForm::showPicture() { return pictureLink_->showPicture(); }

TPictureForm* TSunForm::pictureWindow() const { return pictureLink_->pictureWindow(); }

bool TSunForm::hasResult() const { return pictureLink_->hasComputed(); }

void TSunForm::closeEvent(QCloseEvent* event) {
  // A closed calculation window is gone for good; its picture window stays.
  destroyOnClose();
  event->accept();
}

TSunForm* OpenSunWindow(QMdiArea* area) {
  if (area == nullptr) throw std::invalid_argument("OpenSunWindow: no MDI area to open in");
  auto* form = new TSunForm;
  QMdiSubWindow* frame = area->addSubWindow(form);
  frame->resize(frame->sizeHint());
  frame->show();
  PlaceNewWindow(*area, *frame);
  area->setActiveSubWindow(frame);
  form->computeButton_->setFocus();
  return form;
}

}  // namespace velunor::ui
