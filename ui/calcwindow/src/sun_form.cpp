// The window of the Sun on a given day: its controls, the hand-over of its field texts to the
// report, and its picture window.
#include "calcwindow/sun_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "calc/sun.h"
#include "calc/sun_year_run.h"
#include "calcwindow/clock.h"
#include "calcwindow/result_picture.h"
#include "charts/picture.h"
#include "picturewindow/picture_form.h"
#include "platform/editable_combo_box.h"
#include "platform/error_edge.h"
#include "platform/form_font.h"
#include "platform/mask_edit.h"
#include "platform/plain_paste.h"
#include "platform/result_memo.h"

namespace velunor::ui {
namespace {

const QString kCaption = QStringLiteral(" Slunce v daný den ");

constexpr int kMaskedFieldWidth = 90;
constexpr int kDateFieldWidth = kMaskedFieldWidth;
// The report's fourteen lines whole (a title that a long zone name wraps scrolls by a line);
// the box grows with the window. Wide enough for the lines of a day with their times lined up.
constexpr int kResultLines = 14;
constexpr int kResultWidth = 400;

QString FieldText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString IsoDate(const CalendarDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year, 4, 10, QLatin1Char('0'))
      .arg(date.month, 2, 10, QLatin1Char('0'))
      .arg(date.day, 2, 10, QLatin1Char('0'));
}

struct AngleRow {
  AngleFieldStack::Names names;
  const char* label;
  const char* accessibleName;
  const char* hint;
};

constexpr AngleRow kAngleRows[] = {
    {{"LatitudePages", "LatitudeMaskEdit", "LatitudeEdit"},
     "Zem. &šířka:",
     "Zeměpisná šířka",
     "Severní šířka kladně, jižní záporně"},
    {{"LongitudePages", "LongitudeMaskEdit", "LongitudeEdit"},
     "Zem. &délka:",
     "Zeměpisná délka",
     "Východní délka kladně, západní záporně"},
    {{"AltitudePages", "AltitudeMaskEdit", "AltitudeEdit"},
     "Výška &h:",
     "Výška Slunce h",
     "Výška středu Slunce, jejíž průchody se počítají (-0.85 jako v soumrakových jevech)"},
};

}  // namespace

TSunForm::TSunForm(QWidget* parent) : CalcForm(parent) {
  setObjectName(QStringLiteral("SunForm"));
  setWindowTitle(kCaption);
  ApplyFormFont(*this);
  buildControls();
}

TSunForm::~TSunForm() = default;

void TSunForm::buildControls() {
  // The controls fill the window, and scroll where it is smaller than they need.
  QWidget* content = ScrollingContent(*this, "SunScrollBox", "SunContent");
  content_ = content;

  dateEdit_ = new QLineEdit(content);
  dateEdit_->setObjectName(QStringLiteral("DateEdit"));
  dateEdit_->setFixedWidth(kDateFieldWidth);
  dateEdit_->setToolTip(QStringLiteral("Rok-měsíc-den, např. 2026-12-15"));
  SayWhenFieldCutsText(*dateEdit_);
  QLabel* dateLabel =
      LabelFor(content, QStringLiteral("D&atum:"), *dateEdit_, QStringLiteral("Datum"));

  zoneBox_ = new EditableComboBox(content);
  zoneBox_->setObjectName(QStringLiteral("ZoneBox"));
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
  QLabel* zoneLabel = LabelFor(content, QStringLiteral("Časové &pásmo:"), *zoneBox_,
                               QStringLiteral("Časové pásmo"));
  zoneBox_->setAccessibleNames(QStringLiteral("Časové pásmo"));

  // Each angle has a masked field and a decimal one, each with its own label, in a stack that
  // shows the pair of the input kind.
  for (std::size_t row = 0; row < angles_.size(); ++row) {
    const AngleRow& at = kAngleRows[row];
    angles_[row] = new AngleFieldStack(content, at.names, QString::fromUtf8(at.label),
                                       QString::fromUtf8(at.accessibleName),
                                       QString::fromUtf8(at.hint), kMaskedFieldWidth);
  }

  inputKind_ = new InputKindChoice(content, {"InputKindGroup", "MinSecButton", "DecimalButton"});
  inputKind_->minSecButton()->setAccessibleName(QStringLiteral("Zadávat v minutách a vteřinách"));
  inputKind_->decimalButton()->setAccessibleName(QStringLiteral("Zadávat v desetinách stupně"));
  inputKind_->arrangeInRow();

  placeNote_ = new QLabel(content);
  placeNote_->setObjectName(QStringLiteral("PlaceNote"));
  placeNote_->setTextFormat(Qt::PlainText);

  makeResultPanel(content, ResultPanel::Names{"ResultMemo", nullptr}, QStringLiteral("&Výsledky:"));
  ResultMemo* memo = resultPanel().memo();
  memo->setAlignsPaddedColumns(true);
  // Every line of a day at once: the box's frame and its document's margins around the lines, and
  // the pixel a line's layout may round up to.
  const int frame = 2 * (memo->frameWidth() + static_cast<int>(memo->document()->documentMargin()));
  memo->setMinimumSize(kResultWidth,
                       (memo->fontMetrics().lineSpacing() + 1) * kResultLines + frame);
  resultPanel().label()->setBuddy(memo);
  memo->setAccessibleName(QStringLiteral("Výsledky"));

  makeButtons(content, {"ComputeButton", "CloseButton", true}, [this] { compute(); });

  // The date and the zone, the latitude, the longitude and h, and beside them the input kind;
  // under them where the position comes from, the results and the buttons.
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setVerticalSpacing(4);
  grid->setHorizontalSpacing(12);
  grid->addWidget(LabelledCell(content, dateLabel, *dateEdit_), 0, 0);
  grid->addWidget(LabelledCell(content, zoneLabel, *zoneBox_), 0, 1, 1, 2);
  grid->addWidget(angles_[0], 1, 0);
  grid->addWidget(angles_[1], 1, 1);
  grid->addWidget(angles_[2], 1, 2);
  grid->addWidget(inputKind_, 0, 3, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
  // The note keeps its room while hidden, so that the window's size does not depend on it.
  QSizePolicy notePolicy = placeNote_->sizePolicy();
  notePolicy.setRetainSizeWhenHidden(true);
  placeNote_->setSizePolicy(notePolicy);
  grid->addWidget(placeNote_, 2, 0, 1, 4);
  grid->addWidget(resultPanel().label(), 3, 0, 1, 4);
  grid->addWidget(memo, 4, 0, 1, 4);
  grid->addLayout(ButtonRow(*this, nullptr), 5, 0, 1, 4);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(3, 1);
  // The fields of a column line up: its labels take the width of the widest.
  const auto alignLabels = [](std::initializer_list<QLabel*> labels) {
    int width = 0;
    for (QLabel* label : labels) width = std::max(width, label->sizeHint().width());
    for (QLabel* label : labels) label->setMinimumWidth(width);
  };
  using enum InputKind;
  alignLabels({dateLabel, angles_[0]->label(ikMinSec), angles_[0]->label(ikDecimal)});
  alignLabels({zoneLabel, angles_[1]->label(ikMinSec), angles_[1]->label(ikDecimal)});
  alignLabels({angles_[2]->label(ikMinSec), angles_[2]->label(ikDecimal)});

  // The fields in reading order, then the input kind, the results and the buttons.
  QWidget* const tabOrder[] = {dateEdit_,
                               zoneBox_,
                               angles_[0]->fields().masked(),
                               angles_[1]->fields().masked(),
                               angles_[2]->fields().masked(),
                               angles_[0]->fields().plain(),
                               angles_[1]->fields().plain(),
                               angles_[2]->fields().plain(),
                               inputKind_->minSecButton(),
                               inputKind_->decimalButton(),
                               memo,
                               computeButton(),
                               closeButton()};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  dateEdit_->setText(IsoDate(Today()));
  zoneBox_->setCurrentText(QString::fromStdString(ClockZone::System().name()));
  showInputPage();

  connect(inputKind_, &InputKindChoice::kindChosen, this,
          [this] { RunCatching(ErrorEnd::kWarningBox, [this] { showInputPage(); }); });
  // A position the user gave stays; until then the position follows the zone.
  for (std::size_t row = 0; row < 2; ++row) {
    for (QLineEdit* field : {static_cast<QLineEdit*>(angles_[row]->fields().masked()),
                             angles_[row]->fields().plain()}) {
      connect(field, &QLineEdit::textChanged, this, [this] {
        if (settingPosition_) return;
        positionGiven_ = true;
        placeNote_->hide();
      });
    }
  }
  connect(zoneBox_, &QComboBox::currentTextChanged, this, [this] {
    if (!positionGiven_) RunCatching(ErrorEnd::kWarningBox, [this] { followZone(); });
  });
}

void TSunForm::followZone() {
  const QString zone = zoneBox_->currentText();
  const std::optional<ZonePlace> place = zonePlaces_.find(zone.toStdString());
  placeNote_->setVisible(place.has_value());
  if (!place) return;
  const ZonePlaceTexts texts = PlaceTexts(*place);
  settingPosition_ = true;
  angles_[0]->fields().setTexts({QString::fromStdString(texts.maskedLatitude),
                                 QString::fromStdString(texts.decimalLatitude)});
  angles_[1]->fields().setTexts({QString::fromStdString(texts.maskedLongitude),
                                 QString::fromStdString(texts.decimalLongitude)});
  settingPosition_ = false;
  placeNote_->setText(
      QStringLiteral("Poloha: hlavní místo pásma %1 podle databáze časových pásem").arg(zone));
}

void TSunForm::resetAngleFields() {
  settingPosition_ = true;
  angles_[0]->fields().setTexts(ZeroAngleTexts());
  angles_[1]->fields().setTexts(ZeroAngleTexts());
  settingPosition_ = false;
  angles_[2]->fields().setTexts(
      {FieldText(kDefaultSunAltitude.masked), FieldText(kDefaultSunAltitude.decimal)});
  // The position starts afresh: at the zone's principal place where the tz database names one.
  positionGiven_ = false;
  followZone();
}

// As in the other calculation windows, a change of the input kind starts the angles afresh (the
// position at the zone's place again) and empties the result box, and the picture goes with the
// lines; the date and the zone, which the kind does not touch, stay.
void TSunForm::showInputPage() {
  for (AngleFieldStack* angle : angles_) angle->showKind(inputKind());
  resetAngleFields();
  resultPanel().forget();
}

// The least room in which every control shows whole, the box with all its lines: the window
// opens so inside the main window's area at its default size, and grows from there.
QSize TSunForm::sizeHint() const { return content_->minimumSizeHint(); }

InputKind TSunForm::inputKind() const { return inputKind_->kind(); }

void TSunForm::compute() {
  const InputKind kind = inputKind();
  const std::string date = dateEdit_->text().toStdString();
  const std::string zone = zoneBox_->currentText().toStdString();
  const std::array<std::string, 3> angles = {angles_[0]->fields().text(kind),
                                             angles_[1]->fields().text(kind),
                                             angles_[2]->fields().text(kind)};
  // The date, its curve and its year are solved here, once; the picture only draws them. The
  // picture follows the run first; then the box takes its lines, or the message shows, which
  // sends the user to the zone box's list for the names.
  SunTexts texts{NotationOf(kind), date, {angles[0], angles[1], angles[2]}, zone};
  texts.zoneNamesAt = ZoneNamesAt::kFieldList;
  resultPanel().show(RunSunYear(texts));
}

TSunForm* OpenSunWindow(QMdiArea* area) {
  if (area == nullptr) throw std::invalid_argument("OpenSunWindow: no MDI area to open in");
  auto* form = new TSunForm;
  OpenCalcWindow(*area, form);
  return form;
}

}  // namespace velunor::ui
