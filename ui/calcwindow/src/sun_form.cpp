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
#include <stdexcept>

#include "calcwindow/clock.h"
#include "charts/sun_date_solve.h"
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
const QString kShowPicture = QStringLiteral("Zobrazit obrázek");
const QString kDegreesMask = QStringLiteral(" #000* 00' 00\";_");
const QString kMaskedAngleDefault = QStringLiteral(" +000* 00'' 00\"");
const QString kMaskedAltitudeDefault = QStringLiteral(" -000* 51'' 00\"");
const QString kPlainAngleDefault = QStringLiteral("0");
const QString kPlainAltitudeDefault = QStringLiteral("-0.85");

constexpr int kMaskedFieldWidth = 90;
constexpr int kDateFieldWidth = kMaskedFieldWidth;
constexpr int kResultLines = 18;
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
  const char* maskedName;
  const char* plainName;
};

constexpr AngleRow kAngleRows[] = {
    {"Zem. &šířka:", "Zeměpisná šířka", "Severní šířka kladně, jižní záporně", "LatitudeMaskEdit",
     "LatitudeEdit"},
    {"Zem. &délka:", "Zeměpisná délka", "Východní délka kladně, západní záporně",
     "LongitudeMaskEdit", "LongitudeEdit"},
    {"Výška &h:", "Výška Slunce h",
     "Výška středu Slunce, jejíž průchody se počítají (-0.85 jako v soumrakových jevech)",
     "AltitudeMaskEdit", "AltitudeEdit"},
};

QMdiArea* AreaOf(const QWidget& form) {
  for (QWidget* widget = form.parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(widget)) return frame->mdiArea();
  }
  return nullptr;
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
  auto* dateLabel = Buddy(content, QStringLiteral("D&atum:"), *dateEdit_, QStringLiteral("Datum"));

  zoneBox_ = new QComboBox(content);
  zoneBox_->setObjectName(QStringLiteral("ZoneBox"));
  zoneBox_->setEditable(true);
  zoneBox_->setInsertPolicy(QComboBox::NoInsert);
  zoneBox_->setMaxVisibleItems(20);
  zoneBox_->setToolTip(
      QStringLiteral("Název pásma z databáze IANA (např. Europe/Prague), UTC nebo posun "
                     "(+01:00)"));
  for (const std::string& name : ClockZone::Names())
    zoneBox_->addItem(QString::fromStdString(name));
  auto* zoneLabel =
      Buddy(content, QStringLiteral("Časové &pásmo:"), *zoneBox_, QStringLiteral("Časové pásmo"));

  pages_ = new QStackedWidget(content);
  pages_->setObjectName(QStringLiteral("SunPages"));
  maskedPage_ = new QWidget;
  maskedPage_->setObjectName(QStringLiteral("MaskedPage"));
  decimalPage_ = new QWidget;
  decimalPage_->setObjectName(QStringLiteral("DecimalPage"));
  pages_->addWidget(maskedPage_);
  pages_->addWidget(decimalPage_);
  auto* maskedGrid = new QGridLayout(maskedPage_);
  auto* decimalGrid = new QGridLayout(decimalPage_);
  MaskEdit* masked[3] = {};
  QLineEdit* plain[3] = {};
  for (int row = 0; row < 3; ++row) {
    const AngleRow& at = kAngleRows[row];
    const QString label = QString::fromUtf8(at.label);
    const QString name = QString::fromUtf8(at.accessibleName);
    const QString hint = QString::fromUtf8(at.hint);
    masked[row] = new MaskEdit(maskedPage_);
    masked[row]->setObjectName(QLatin1String(at.maskedName));
    masked[row]->setEditMask(kDegreesMask);
    masked[row]->setFixedWidth(kMaskedFieldWidth);
    masked[row]->setToolTip(hint);
    plain[row] = new QLineEdit(decimalPage_);
    plain[row]->setObjectName(QLatin1String(at.plainName));
    plain[row]->setFixedWidth(kMaskedFieldWidth);
    plain[row]->setToolTip(hint);
    SayWhenFieldCutsText(*plain[row]);
    maskedGrid->addWidget(Buddy(maskedPage_, label, *masked[row],
                                name + QStringLiteral(" (stupně, minuty, vteřiny)")),
                          row, 0);
    maskedGrid->addWidget(masked[row], row, 1);
    decimalGrid->addWidget(
        Buddy(decimalPage_, label, *plain[row], name + QStringLiteral(" (stupně)")), row, 0);
    decimalGrid->addWidget(plain[row], row, 1);
  }
  latitudeMasked_ = masked[0];
  longitudeMasked_ = masked[1];
  altitudeMasked_ = masked[2];
  latitudeEdit_ = plain[0];
  longitudeEdit_ = plain[1];
  altitudeEdit_ = plain[2];
  for (QGridLayout* grid : {maskedGrid, decimalGrid}) {
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(2, 1);
  }

  inputKindGroup_ = new QGroupBox(QStringLiteral("Zadávat"), content);
  inputKindGroup_->setObjectName(QStringLiteral("InputKindGroup"));
  minSecButton_ = new QRadioButton(QStringLiteral("min. a sec."), inputKindGroup_);
  minSecButton_->setObjectName(QStringLiteral("MinSecButton"));
  minSecButton_->setAccessibleName(QStringLiteral("Zadávat v minutách a vteřinách"));
  decimalButton_ = new QRadioButton(QStringLiteral("desetiny"), inputKindGroup_);
  decimalButton_->setObjectName(QStringLiteral("DecimalButton"));
  decimalButton_->setAccessibleName(QStringLiteral("Zadávat v desetinách stupně"));
  decimalButton_->setChecked(true);
  auto* kinds = new QVBoxLayout(inputKindGroup_);
  kinds->addWidget(minSecButton_);
  kinds->addWidget(decimalButton_);

  memo_ = new ResultMemo(content);
  memo_->setObjectName(QStringLiteral("ResultMemo"));
  memo_->setMinimumSize(kResultWidth, memo_->fontMetrics().lineSpacing() * kResultLines);
  memo_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* resultsLabel =
      Buddy(content, QStringLiteral("&Výsledky:"), *memo_, QStringLiteral("Výsledky"));
  QFont bold = resultsLabel->font();
  bold.setBold(true);
  resultsLabel->setFont(bold);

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

  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->addWidget(dateLabel, 0, 0);
  grid->addWidget(dateEdit_, 0, 1, Qt::AlignLeft);
  grid->addWidget(pages_, 1, 0, 1, 2);
  grid->addWidget(zoneLabel, 2, 0);
  grid->addWidget(zoneBox_, 2, 1, 1, 2);
  grid->addWidget(inputKindGroup_, 0, 2, 2, 1, Qt::AlignTop | Qt::AlignRight);
  grid->addWidget(resultsLabel, 3, 0, 1, 3);
  grid->addWidget(memo_, 4, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(computeButton_);
  buttons->addStretch();
  buttons->addWidget(closeButton_);
  grid->addLayout(buttons, 5, 0, 1, 3);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(1, 1);
  // The labels of the pages line up with those of the date and the zone.
  int labelWidth = 0;
  for (QLabel* label : content->findChildren<QLabel*>()) {
    if (label != resultsLabel) labelWidth = std::max(labelWidth, label->sizeHint().width());
  }
  grid->setColumnMinimumWidth(0, labelWidth);
  for (QGridLayout* page : {maskedGrid, decimalGrid}) page->setColumnMinimumWidth(0, labelWidth);
  for (QGridLayout* page : {maskedGrid, decimalGrid})
    page->setHorizontalSpacing(grid->horizontalSpacing());

  // The fields in reading order, then the input kind, the results and the buttons.
  QWidget* const tabOrder[] = {
      dateEdit_,      latitudeMasked_, longitudeMasked_, altitudeMasked_, latitudeEdit_,
      longitudeEdit_, altitudeEdit_,   zoneBox_,         minSecButton_,   decimalButton_,
      memo_,          computeButton_,  closeButton_};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  dateEdit_->setText(IsoDate(Today()));
  zoneBox_->setCurrentText(QString::fromStdString(ClockZone::System().name()));
  resetAngleFields();
  showInputPage();

  connect(computeButton_, &QPushButton::clicked, this, Guarded([this] { compute(); }));
  connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });
  for (QRadioButton* radio : {minSecButton_, decimalButton_}) {
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) RunCatching(ErrorEnd::kWarningBox, [this] { showInputPage(); });
    });
  }
  connect(memo_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { showResultMenu(position); });
}

void TSunForm::resetAngleFields() {
  latitudeMasked_->setMaskedText(kMaskedAngleDefault);
  longitudeMasked_->setMaskedText(kMaskedAngleDefault);
  altitudeMasked_->setMaskedText(kMaskedAltitudeDefault);
  latitudeEdit_->setText(kPlainAngleDefault);
  longitudeEdit_->setText(kPlainAngleDefault);
  altitudeEdit_->setText(kPlainAltitudeDefault);
}

// As in the other calculation windows, a change of the input kind starts the angles afresh;
// the date and the zone stay.
void TSunForm::showInputPage() {
  pages_->setCurrentWidget(minSecButton_->isChecked() ? maskedPage_ : decimalPage_);
  resetAngleFields();
}

QSize TSunForm::sizeHint() const { return content_->sizeHint(); }

InputKind TSunForm::inputKind() const {
  return minSecButton_->isChecked() ? InputKind::ikMinSec : InputKind::ikDecimal;
}

void TSunForm::compute() {
  SunFields fields;
  fields.date = dateEdit_->text().toStdString();
  fields.zone = zoneBox_->currentText().toStdString();
  if (inputKind() == InputKind::ikMinSec) {
    fields.angles = {latitudeMasked_->maskedText().toStdString(),
                     longitudeMasked_->maskedText().toStdString(),
                     altitudeMasked_->maskedText().toStdString()};
  } else {
    fields.angles = {latitudeEdit_->text().toStdString(), longitudeEdit_->text().toStdString(),
                     altitudeEdit_->text().toStdString()};
  }
  SunRun run = RunSun(
      inputKind() == InputKind::ikMinSec ? AngleNotation::kDms : AngleNotation::kDecimal, fields);
  if (run.outcome != ReportOutcome::kLines) {
    // The box keeps its lines, and the picture its result.
    if (run.outcome == ReportOutcome::kMessage) velunor::ui::ShowPlainMessage(run.message);
    return;
  }
  ResultLines& lines = memo_->resultLines();
  lines.clear();
  for (const std::string& line : run.lines) lines.append(line);
  lastRun_ = std::move(run);
  if (picture_ != nullptr) showLastRunIn(*picture_);
}

void TSunForm::showLastRunIn(TPictureForm& picture) const {
  if (const std::optional<charts::SunDatePicture> shown = charts::SunDatePictureOf(*lastRun_)) {
    picture.showResultOf(charts::PictureOutcome{charts::Picture{*shown}});
  }
}

QMenu* TSunForm::createResultMenu(QWidget* parent) {
  QMenu* menu = memo_->createStandardContextMenu();
  menu->setParent(parent, menu->windowFlags());
  menu->addSeparator();
  QAction* show = menu->addAction(kShowPicture);
  show->setObjectName(QStringLiteral("ShowPictureAction"));
  show->setEnabled(hasResult());
  connect(show, &QAction::triggered, this, Guarded([this] { showPicture(); }));
  return menu;
}

void TSunForm::showResultMenu(const QPoint& position) {
  QMenu* menu = createResultMenu(memo_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The position is in the box's viewport, as for every scroll area.
  menu->popup(memo_->viewport()->mapToGlobal(position));
}

TPictureForm* TSunForm::showPicture() {
  if (!lastRun_) return nullptr;
  if (picture_ == nullptr) {
    const std::optional<charts::SunDatePicture> shown = charts::SunDatePictureOf(*lastRun_);
    if (!shown) return nullptr;
    const QString title = QStringLiteral("Obrázek: ") + windowTitle().trimmed();
    picture_ =
        OpenPictureWindow(AreaOf(*this), title, charts::PictureOutcome{charts::Picture{*shown}},
                          nullptr, subWindow());
  } else if (auto* frame = qobject_cast<QMdiSubWindow*>(picture_->parentWidget())) {
    frame->showNormal();
    if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
  } else {
    picture_->raise();
    picture_->activateWindow();
  }
  return picture_;
}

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
