// The calculation window: its controls, the settings of each mode, and the hand-over of its
// field texts to the reports.
#include "calcwindow/astr_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>
#include <stdexcept>
#include <string>

#include "calc/loxodrome.h"
#include "calc/sun.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "calcwindow/clock.h"
#include "calcwindow/result_picture.h"
#include "platform/accessible_names.h"
#include "platform/error_edge.h"
#include "platform/form_font.h"
#include "platform/mask_edit.h"
#include "platform/result_memo.h"
#include "platform/scroll_box.h"

namespace velunor::ui {
namespace {

constexpr QSize kOuterSize(362, 340);

// The controls stand at fixed places with fixed sizes, as on a form without layouts: a window
// made smaller than its content shows part of it with scroll bars, and never draws controls
// over one another. In pixels from the top left of the room they take, which is the window's inside
// while it is not scrolled (or, for the radio buttons, from their group box's).
struct FixedPlace {
  QWidget* AstrControls::*control;
  QRect geometry;
};

constexpr FixedPlace kFixedPlaces[] = {
    {&AstrControls::panel1, {4, 4, 346, 88}},         // at the top, holding the input pages
    {&AstrControls::groupBox1, {174, 96, 176, 44}},   // under the panel, at the right
    {&AstrControls::radioButton1, {10, 16, 80, 22}},  // "min. a sec."
    {&AstrControls::radioButton2, {96, 16, 72, 22}},  // "desetiny"
    {&AstrControls::label6, {4, 124, 80, 18}},        // "Výsledky:", above the result box
    {&AstrControls::memo1, {4, 144, 346, 134}},       // the result box
    {&AstrControls::bitBtn1, {4, 282, 80, 26}},       // "Spočti", bottom left
    {&AstrControls::bitBtn2, {270, 282, 80, 26}},     // "Zavři", bottom right
};

// The room the controls take, with the margin they keep from the window's edge.
constexpr QSize kContentSize(354, 312);

// The grid of both input pages, in pixels from the page's top left corner.
enum class Place { kHeading, kUpperRow, kLowerRow };
constexpr int kHeadingTop = 6;
constexpr int kUpperRowTop = 32;
constexpr int kLowerRowTop = 56;
constexpr int kFieldHeight = 21;
constexpr int kMaskedFieldWidth = 73;
constexpr int kPlainFieldWidth = 51;

// What stands at a place of the grid: a label, with the part it plays for the fields, or a
// field.
enum class Part {
  kHeading,     // the page's heading
  kPosition,    // the heading of a column of fields, which tells apart fields of one label text
  kFieldLabel,  // the label of the field that follows it
  kField,
};

// One place of the grid and the control standing there on each input page: a label (with its
// text) or a field. The fields come in the order field 1 to 4.
struct GridPlace {
  Part part;
  const char* text;  // null for a field
  Place place;
  const char* masked;  // on the masked page (TabSheet1)
  QWidget* AstrControls::*maskedControl;
  int maskedLeft;
  const char* decimal;  // on the decimal page (TabSheet3)
  QWidget* AstrControls::*decimalControl;
  int decimalLeft;
};

using C = AstrControls;
constexpr GridPlace kInputGrid[] = {
    {Part::kHeading, "Zadej zeměpisnou", Place::kHeading, "Label7", &C::label7, 8, "Label5",
     &C::label5, 8},
    {Part::kPosition, "(1.)", Place::kUpperRow, "Label13", &C::label13, 8, "Label15", &C::label15,
     16},
    {Part::kFieldLabel, "šířku :", Place::kUpperRow, "Label8", &C::label8, 30, "Label1", &C::label1,
     46},
    {Part::kField, nullptr, Place::kUpperRow, "MaskEdit1", &C::maskEdit1, 64, "Edit1", &C::edit1,
     78},
    {Part::kFieldLabel, "délku :", Place::kLowerRow, "Label9", &C::label9, 30, "Label2", &C::label2,
     46},
    {Part::kField, nullptr, Place::kLowerRow, "MaskEdit2", &C::maskEdit2, 64, "Edit2", &C::edit2,
     78},
    {Part::kPosition, "(2.)", Place::kUpperRow, "Label14", &C::label14, 160, "Label16", &C::label16,
     152},
    {Part::kFieldLabel, "šířku :", Place::kUpperRow, "Label12", &C::label12, 184, "Label3",
     &C::label3, 182},
    {Part::kField, nullptr, Place::kUpperRow, "MaskEdit3", &C::maskEdit3, 216, "Edit3", &C::edit3,
     214},
    {Part::kFieldLabel, "délku :", Place::kLowerRow, "Label11", &C::label11, 184, "Label4",
     &C::label4, 182},
    {Part::kField, nullptr, Place::kLowerRow, "MaskEdit4", &C::maskEdit4, 216, "Edit4", &C::edit4,
     214},
};

// What a mode changes in the window, one step after another, each from the state the steps
// before left. Controls are the window's own (AstrControls).
enum class Change {
  kCaption,      // the window's caption becomes `text`
  kText,         // `control` shows `text` (a label sizes itself to it)
  kTextOf,       // `control` shows the text that `source` shows
  kLeftEdge,     // the left edge of `control` becomes `pixels`
  kLeftEdgeOf,   // the left edge of `control` becomes that of `source`
  kMoveRightBy,  // `control` moves `pixels` to the right (to the left when negative)
  kHide,         // `control` is hidden
};

using Control = QWidget* AstrControls::*;

struct Step {
  Change change;
  Control control;
  const char* text;
  Control source;
  int pixels;
};

constexpr Step Caption(const char* text) { return {Change::kCaption, nullptr, text, nullptr, 0}; }
constexpr Step Text(Control control, const char* text) {
  return {Change::kText, control, text, nullptr, 0};
}
constexpr Step TextOf(Control control, Control source) {
  return {Change::kTextOf, control, nullptr, source, 0};
}
constexpr Step LeftEdge(Control control, int left) {
  return {Change::kLeftEdge, control, nullptr, nullptr, left};
}
constexpr Step LeftEdgeOf(Control control, Control source) {
  return {Change::kLeftEdgeOf, control, nullptr, source, 0};
}
constexpr Step MoveRightBy(Control control, int pixels) {
  return {Change::kMoveRightBy, control, nullptr, nullptr, pixels};
}
constexpr Step Hide(Control control) { return {Change::kHide, control, nullptr, nullptr, 0}; }

// The loxodrome keeps the form's labels: field 1 and 2 are the first position's latitude and
// longitude, field 3 and 4 the second's.
constexpr Step kLoxodromeSteps[] = {
    Caption(" Vypočet loxodromy a ortodromy "),
};

// Field 1 is the observer's latitude, field 2 the Sun's declination, field 3 the altitude h.
constexpr Step kTwilightSteps[] = {
    Caption(" Soumrakové jevy "),
    Text(&C::label5, " Zadej: "),
    Text(&C::label1, " Zem.   šířku :"),
    Text(&C::label2, " Deklinaci Sl. :"),
    Text(&C::label3, " Oproti h :"),
    LeftEdge(&C::edit1, 80),
    LeftEdgeOf(&C::edit2, &C::edit1),
    MoveRightBy(&C::label1, -30),
    MoveRightBy(&C::label2, -30),
    MoveRightBy(&C::label3, -15),
    Text(&C::edit3, kDefaultSunAltitude.decimal.data()),
    Hide(&C::label4),
    Hide(&C::edit4),
    Hide(&C::label15),
    Hide(&C::label16),
    TextOf(&C::label7, &C::label5),
    TextOf(&C::label8, &C::label1),
    TextOf(&C::label9, &C::label2),
    TextOf(&C::label12, &C::label3),
    LeftEdge(&C::maskEdit1, 70),
    LeftEdgeOf(&C::maskEdit2, &C::maskEdit1),
    MoveRightBy(&C::label8, -30),
    MoveRightBy(&C::label9, -30),
    MoveRightBy(&C::label12, -15),
    Text(&C::maskEdit3, kDefaultSunAltitude.masked.data()),
    Hide(&C::maskEdit4),
    Hide(&C::label11),
    Hide(&C::label13),
    Hide(&C::label14),
};

// Year in Edit1, day in Edit3, month in Edit4; the decimal page only.
constexpr Step kWeekdaySteps[] = {
    Caption(" Určeni dne v tydnu "),
    Text(&C::label5, " Zadej: "),
    Text(&C::label1, " rok  :"),
    Text(&C::label3, " den  :"),
    Text(&C::label4, " měsíc:"),
    Hide(&C::groupBox1),
    Hide(&C::label2),
    Hide(&C::edit2),
    Hide(&C::label15),
    Hide(&C::label16),
};

struct ModeSettings {
  AstrMode mode;
  std::span<const Step> steps;
  void (TAstrForm1::*lastly)();  // null when the steps are all
};

// A label's text, a masked field's text fitted to its mask, a plain field's text as it is.
void SetControlText(QWidget& control, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    SetAutoSizedText(*label, text);
  } else if (auto* masked = qobject_cast<MaskEdit*>(&control)) {
    masked->setMaskedText(text);
  } else if (auto* field = qobject_cast<QLineEdit*>(&control)) {
    field->setText(text);
  } else {
    throw std::logic_error("no text to set on " + control.objectName().toStdString());
  }
}

QString ControlText(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* masked = qobject_cast<const MaskEdit*>(&control)) return masked->maskedText();
  if (const auto* field = qobject_cast<const QLineEdit*>(&control)) return field->text();
  throw std::logic_error("no text to read from " + control.objectName().toStdString());
}

void MoveLeftEdge(QWidget& widget, int left) { widget.move(left, widget.y()); }

void Make(QWidget& form, const AstrControls& controls, const Step& step) {
  if (step.change == Change::kCaption) {
    form.setWindowTitle(QString::fromUtf8(step.text));
    return;
  }
  QWidget& control = *(controls.*step.control);
  switch (step.change) {
    case Change::kCaption:
      break;
    case Change::kText:
      SetControlText(control, QString::fromUtf8(step.text));
      break;
    case Change::kTextOf:
      SetControlText(control, ControlText(*(controls.*step.source)));
      break;
    case Change::kLeftEdge:
      MoveLeftEdge(control, step.pixels);
      break;
    case Change::kLeftEdgeOf:
      MoveLeftEdge(control, (controls.*step.source)->x());
      break;
    case Change::kMoveRightBy:
      MoveLeftEdge(control, control.x() + step.pixels);
      break;
    case Change::kHide:
      control.hide();
      break;
  }
}

int RowTop(Place place) {
  switch (place) {
    case Place::kHeading:
      return kHeadingTop;
    case Place::kUpperRow:
      return kUpperRowTop;
    case Place::kLowerRow:
      return kLowerRowTop;
  }
  return 0;
}

QLabel* MakeLabel(QWidget* page, const char* name, const QString& text, int left, Place place) {
  auto* label = new QLabel(page);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  SetAutoSizedText(*label, text);
  // A label of a row stands level with the middle of the row's fields.
  const int top = place == Place::kHeading ? RowTop(place)
                                           : RowTop(place) + (kFieldHeight - label->height()) / 2;
  label->move(left, top);
  return label;
}

QWidget* MakePage(QTabWidget* pages, const char* name, const QString& caption) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  pages->addTab(page, caption);
  return page;
}

}  // namespace

TAstrForm1::TAstrForm1(QWidget* parent) : CalcForm(parent) {
  setObjectName(QStringLiteral("AstrForm1"));
  setWindowTitle(QStringLiteral("Astronomie"));
  ApplyFormFont(*this);
  buildControls();
}

TAstrForm1::~TAstrForm1() = default;

void TAstrForm1::buildInputPages() {
  maskedPage_ = MakePage(pages_, "TabSheet1", QStringLiteral("Loxodroma"));
  MakePage(pages_, "TabSheet2", QStringLiteral("Soumrak"));
  decimalPage_ = MakePage(pages_, "TabSheet3", QStringLiteral("Loxodroma des"));
  MakePage(pages_, "TabSheet4", QStringLiteral("Soumrak des"));

  std::size_t field = 0;
  QLabel* maskedLabel = nullptr;
  QLabel* decimalLabel = nullptr;
  QString position;
  for (const GridPlace& at : kInputGrid) {
    if (at.part != Part::kField) {
      const QString text = QString::fromUtf8(at.text);
      QLabel* masked = MakeLabel(maskedPage_, at.masked, text, at.maskedLeft, at.place);
      QLabel* decimal = MakeLabel(decimalPage_, at.decimal, text, at.decimalLeft, at.place);
      controls_.*at.maskedControl = masked;
      controls_.*at.decimalControl = decimal;
      if (at.part == Part::kPosition) position = text;
      if (at.part == Part::kFieldLabel) {
        maskedLabel = masked;
        decimalLabel = decimal;
      }
      continue;
    }
    const AngleFieldPair pair(maskedPage_, decimalPage_, QLatin1String(at.masked),
                              QLatin1String(at.decimal));
    pair.masked()->setGeometry(at.maskedLeft, RowTop(at.place), kMaskedFieldWidth, kFieldHeight);
    pair.plain()->setGeometry(at.decimalLeft, RowTop(at.place), kPlainFieldWidth, kFieldHeight);
    angles_.at(field) = pair;
    controls_.*at.maskedControl = pair.masked();
    controls_.*at.decimalControl = pair.plain();
    maskedNaming_.at(field) = {pair.masked(), maskedLabel, position};
    plainNaming_.at(field) = {pair.plain(), decimalLabel, position};
    ++field;
  }
}

void TAstrForm1::buildControls() {
  // The controls stand on a content widget of their room's size, which the window scrolls where
  // it is smaller. The box and the content have no object names: they are no controls of the
  // form, and the box takes whatever size the window has.
  auto* scrollBox = new ScrollBox(this);
  auto* content = new QWidget;
  content->resize(kContentSize);
  scrollBox->setWidget(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollBox);

  panel_ = new QFrame(content);
  panel_->setObjectName(QStringLiteral("Panel1"));
  panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  pages_ = new QTabWidget(panel_);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  pages_->setDocumentMode(true);
  pages_->tabBar()->hide();
  buildInputPages();

  inputKind_ = new InputKindChoice(content, {"GroupBox1", "RadioButton1", "RadioButton2"});

  makeResultPanel(content, ResultPanel::Names{"Memo1", "Label6"}, QStringLiteral("Výsledky:"));
  resultPanel().label()->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  ResultMemo* memo = resultPanel().memo();
  memo->setPlainText(QStringLiteral("Memo1"));
  connect(this, &TAstrForm1::inputsCleared, resultPanel().pictureLink(),
          &ResultPictureLink::forgetCompute);

  makeButtons(content, {"BitBtn1", "BitBtn2", false}, [this] { Spocti1Click(); });

  controls_.panel1 = panel_;
  controls_.groupBox1 = inputKind_;
  controls_.radioButton1 = inputKind_->minSecButton();
  controls_.radioButton2 = inputKind_->decimalButton();
  controls_.label6 = resultPanel().label();
  controls_.memo1 = memo;
  controls_.bitBtn1 = computeButton();
  controls_.bitBtn2 = closeButton();
  for (const FixedPlace& place : kFixedPlaces)
    (controls_.*place.control)->setGeometry(place.geometry);
  pages_->setGeometry(panel_->contentsRect());
  resultNaming_ = {memo, resultPanel().label(), QString()};
  nameFields();

  // The buttons, the input kind, the results, then the fields of the input pages in their order.
  QWidget* const tabOrder[] = {computeButton(),
                               closeButton(),
                               inputKind_->minSecButton(),
                               inputKind_->decimalButton(),
                               memo,
                               angles_[0].masked(),
                               angles_[1].masked(),
                               angles_[2].masked(),
                               angles_[3].masked(),
                               angles_[0].plain(),
                               angles_[1].plain(),
                               angles_[2].plain(),
                               angles_[3].plain()};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  connect(inputKind_, &InputKindChoice::kindChosen, this, [this] { RadioButton1Click(); });
}

void TAstrForm1::nameFields() {
  NameFieldsAfterLabels(maskedNaming_);
  NameFieldsAfterLabels(plainNaming_);
  NameFieldsAfterLabels({&resultNaming_, 1});
}

QSize TAstrForm1::sizeHint() const { return kContentSize; }

InputKind TAstrForm1::inputKind() const { return inputKind_->kind(); }

AngleNotation TAstrForm1::angleNotation() const { return inputKind_->notation(); }

std::array<std::string, 4> TAstrForm1::maskedTexts() const {
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = angles_.at(i).text(InputKind::ikMinSec);
  return texts;
}

std::array<std::string, 4> TAstrForm1::plainTexts() const {
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    texts[i] = angles_.at(i).text(InputKind::ikDecimal);
  return texts;
}

std::array<std::string, 4> TAstrForm1::angleTexts() const {
  return inputKind() == InputKind::ikMinSec ? maskedTexts() : plainTexts();
}

void TAstrForm1::ShowInputPage() {
  RunCatching(ErrorEnd::kWarningBox, [this] {
    pages_->setCurrentWidget(inputKind() == InputKind::ikMinSec ? maskedPage_ : decimalPage_);
    ClearInputs();
  });
}

void TAstrForm1::ClearInputs() {
  for (const AngleFieldPair& angle : angles_) angle.setTexts(ZeroAngleTexts());
  resultPanel().memo()->clear();
  emit inputsCleared();
}

void TAstrForm1::Spocti1Click() {
  // The picture follows the run first; then the box takes its lines, or the message or the
  // failure's error box shows.
  const auto show = [this](const auto& run) { resultPanel().show(run); };
  if (Mode() == AstrMode::amLoxodrome) {
    const std::array<std::string, 4> texts = angleTexts();
    show(RunLoxodrome({angleNotation(), {texts[0], texts[1], texts[2], texts[3]}}));
  }
  if (Mode() == AstrMode::amTwilight) {
    const std::array<std::string, 4> texts = angleTexts();
    show(RunTwilight({angleNotation(), {texts[0], texts[1], texts[2]}}));
  }
  if (Mode() == AstrMode::amWeekday) {
    // Year in Edit1, month in Edit4, day in Edit3.
    const std::array<std::string, 4> texts = plainTexts();
    show(RunWeekday({texts[0], texts[3], texts[2]}));
  }
}

void TAstrForm1::BitBtn2Click() { closeWindow(); }

void TAstrForm1::RadioButton1Click() { ShowInputPage(); }

void TAstrForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TAstrForm1::FormClose(QCloseEvent* event) {
  // A closed calculation window is gone for good.
  destroyOnClose();
  event->accept();
}

void TAstrForm1::configureForMode() {
  // Each mode is compared in turn with the window's; a mode it is not changes nothing.
  const ModeSettings modes[] = {
      {AstrMode::amLoxodrome, kLoxodromeSteps, nullptr},
      {AstrMode::amTwilight, kTwilightSteps, nullptr},
      {AstrMode::amWeekday, kWeekdaySteps, &TAstrForm1::computeToday},
  };
  for (const ModeSettings& settings : modes) {
    if (Mode() != settings.mode) continue;
    for (const Step& step : settings.steps) Make(*this, controls_, step);
    if (settings.lastly != nullptr) (this->*settings.lastly)();
  }
}

void TAstrForm1::computeToday() {
  const CalendarDate today = Today();
  angles_[0].plain()->setText(QString::number(today.year));
  angles_[3].plain()->setText(QString::number(today.month));
  angles_[2].plain()->setText(QString::number(today.day));
  Spocti1Click();
}

TAstrForm1* OpenAstrWindow(QMdiArea* area, AstrMode mode) {
  if (area == nullptr) throw std::invalid_argument("OpenAstrWindow: no MDI area to open in");
  auto* form = new TAstrForm1;
  OpenCalcWindow(*area, form, kOuterSize);

  // From here on the window exists; whatever goes wrong leaves it as far as it got.
  RunCatching(ErrorEnd::kWarningBox, [form, mode] {
    form->mode_ = static_cast<std::uint8_t>(mode);
    form->ShowInputPage();
    form->configureForMode();
    form->nameFields();
  });
  return form;
}

}  // namespace velunor::ui
