// The calculation window: its controls, the settings of each mode, and the hand-over of its
// field texts to the reports.
#include "calcwindow/astr_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>
#include <stdexcept>
#include <string>

#include "angle_field_texts.h"
#include "calc/loxodrome.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "calcwindow/clock.h"
#include "calcwindow/result_picture.h"
#include "platform/accessible_names.h"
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
static void InitCalcWindowGlyphs() { Q_INIT_RESOURCE(calcwindow_glyphs); }

namespace velunor::ui {
namespace {

constexpr QSize kOuterSize(362, 340);

// The controls stand at fixed places with fixed sizes, as on a form without layouts: a window
// made smaller than its content shows part of it with scroll bars, and never draws controls
// over one another. In pixels from the top left of the room they take, which is the window's inside
// while it is not scrolled (or, for the radio buttons, from their group box's).
struct FixedPlace {
  const char* name;
  QRect geometry;
};

constexpr FixedPlace kFixedPlaces[] = {
    {"Panel1", {4, 4, 346, 88}},         // at the top, holding the input pages
    {"GroupBox1", {174, 96, 176, 44}},   // under the panel, at the right
    {"RadioButton1", {10, 16, 80, 22}},  // "min. a sec."
    {"RadioButton2", {96, 16, 72, 22}},  // "desetiny"
    {"Label6", {4, 124, 80, 18}},        // "Výsledky:", above the result box
    {"Memo1", {4, 144, 346, 134}},       // the result box
    {"BitBtn1", {4, 282, 80, 26}},       // "Spočti", bottom left
    {"BitBtn2", {270, 282, 80, 26}},     // "Zavři", bottom right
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
  int maskedLeft;
  const char* decimal;  // on the decimal page (TabSheet3)
  int decimalLeft;
};

constexpr GridPlace kInputGrid[] = {
    {Part::kHeading, "Zadej zeměpisnou", Place::kHeading, "Label7", 8, "Label5", 8},
    {Part::kPosition, "(1.)", Place::kUpperRow, "Label13", 8, "Label15", 16},
    {Part::kFieldLabel, "šířku :", Place::kUpperRow, "Label8", 30, "Label1", 46},
    {Part::kField, nullptr, Place::kUpperRow, "MaskEdit1", 64, "Edit1", 78},
    {Part::kFieldLabel, "délku :", Place::kLowerRow, "Label9", 30, "Label2", 46},
    {Part::kField, nullptr, Place::kLowerRow, "MaskEdit2", 64, "Edit2", 78},
    {Part::kPosition, "(2.)", Place::kUpperRow, "Label14", 160, "Label16", 152},
    {Part::kFieldLabel, "šířku :", Place::kUpperRow, "Label12", 184, "Label3", 182},
    {Part::kField, nullptr, Place::kUpperRow, "MaskEdit3", 216, "Edit3", 214},
    {Part::kFieldLabel, "délku :", Place::kLowerRow, "Label11", 184, "Label4", 182},
    {Part::kField, nullptr, Place::kLowerRow, "MaskEdit4", 216, "Edit4", 214},
};

// What a screen reader tells of a masked field besides its name: how its positions are filled.
const QString kDegreesMaskDescription = QStringLiteral(
    "Úhel ve stupních, minutách a vteřinách: znaménko + nebo -, tři číslice stupňů, dvě číslice "
    "minut, dvě číslice vteřin");

// What a mode changes in the window, one step after another, each from the state the steps
// before left. Controls are named by their object names.
enum class Change {
  kCaption,      // the window's caption becomes `text`
  kText,         // `control` shows `text` (a label sizes itself to it)
  kTextOf,       // `control` shows the text that the control named `text` shows
  kLeftEdge,     // the left edge of `control` becomes `pixels`
  kLeftEdgeOf,   // the left edge of `control` becomes that of the control named `text`
  kMoveRightBy,  // `control` moves `pixels` to the right (to the left when negative)
  kHide,         // `control` is hidden
};

struct Step {
  Change change;
  const char* control;
  const char* text;
  int pixels;
};

constexpr Step Caption(const char* text) { return {Change::kCaption, nullptr, text, 0}; }
constexpr Step Text(const char* control, const char* text) {
  return {Change::kText, control, text, 0};
}
constexpr Step TextOf(const char* control, const char* source) {
  return {Change::kTextOf, control, source, 0};
}
constexpr Step LeftEdge(const char* control, int left) {
  return {Change::kLeftEdge, control, nullptr, left};
}
constexpr Step LeftEdgeOf(const char* control, const char* source) {
  return {Change::kLeftEdgeOf, control, source, 0};
}
constexpr Step MoveRightBy(const char* control, int pixels) {
  return {Change::kMoveRightBy, control, nullptr, pixels};
}
constexpr Step Hide(const char* control) { return {Change::kHide, control, nullptr, 0}; }

// The loxodrome keeps the form's labels: field 1 and 2 are the first position's latitude and
// longitude, field 3 and 4 the second's.
constexpr Step kLoxodromeSteps[] = {
    Caption(" Vypočet loxodromy a ortodromy "),
};

// Field 1 is the observer's latitude, field 2 the Sun's declination, field 3 the altitude h.
constexpr Step kTwilightSteps[] = {
    Caption(" Soumrakové jevy "),
    Text("Label5", " Zadej: "),
    Text("Label1", " Zem.   šířku :"),
    Text("Label2", " Deklinaci Sl. :"),
    Text("Label3", " Oproti h :"),
    LeftEdge("Edit1", 80),
    LeftEdgeOf("Edit2", "Edit1"),
    MoveRightBy("Label1", -30),
    MoveRightBy("Label2", -30),
    MoveRightBy("Label3", -15),
    Text("Edit3", "-0.85"),
    Hide("Label4"),
    Hide("Edit4"),
    Hide("Label15"),
    Hide("Label16"),
    TextOf("Label7", "Label5"),
    TextOf("Label8", "Label1"),
    TextOf("Label9", "Label2"),
    TextOf("Label12", "Label3"),
    LeftEdge("MaskEdit1", 70),
    LeftEdgeOf("MaskEdit2", "MaskEdit1"),
    MoveRightBy("Label8", -30),
    MoveRightBy("Label9", -30),
    MoveRightBy("Label12", -15),
    Text("MaskEdit3", " -000* 51'' 00\""),
    Hide("MaskEdit4"),
    Hide("Label11"),
    Hide("Label13"),
    Hide("Label14"),
};

// Year in Edit1, day in Edit3, month in Edit4; the decimal page only.
constexpr Step kWeekdaySteps[] = {
    Caption(" Určeni dne v tydnu "),
    Text("Label5", " Zadej: "),
    Text("Label1", " rok  :"),
    Text("Label3", " den  :"),
    Text("Label4", " měsíc:"),
    Hide("GroupBox1"),
    Hide("Label2"),
    Hide("Edit2"),
    Hide("Label15"),
    Hide("Label16"),
};

struct ModeSettings {
  AstrMode mode;
  std::span<const Step> steps;
  void (TAstrForm1::*lastly)();  // null when the steps are all
};

template <typename T>
T& Named(const QWidget& form, const char* name) {
  T* child = form.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) throw std::logic_error(std::string("no control named ") + name);
  return *child;
}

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

void Make(QWidget& form, const Step& step) {
  if (step.change == Change::kCaption) {
    form.setWindowTitle(QString::fromUtf8(step.text));
    return;
  }
  QWidget& control = Named<QWidget>(form, step.control);
  switch (step.change) {
    case Change::kCaption:
      break;
    case Change::kText:
      SetControlText(control, QString::fromUtf8(step.text));
      break;
    case Change::kTextOf:
      SetControlText(control, ControlText(Named<QWidget>(form, step.text)));
      break;
    case Change::kLeftEdge:
      MoveLeftEdge(control, step.pixels);
      break;
    case Change::kLeftEdgeOf:
      MoveLeftEdge(control, Named<QWidget>(form, step.text).x());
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

template <typename Field>
Field* MakeField(QWidget* page, const char* name, int left, Place place, int width) {
  auto* field = new Field(page);
  field->setObjectName(QLatin1String(name));
  field->setGeometry(left, RowTop(place), width, kFieldHeight);
  return field;
}

QWidget* MakePage(QTabWidget* pages, const char* name, const QString& caption) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  pages->addTab(page, caption);
  return page;
}

QIcon Glyph(const QString& resource) {
  InitCalcWindowGlyphs();
  return SvgIcon(resource);
}

}  // namespace

TAstrForm1::TAstrForm1(QWidget* parent) : MdiChildForm(parent) {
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
      if (at.part == Part::kPosition) position = text;
      if (at.part == Part::kFieldLabel) {
        maskedLabel = masked;
        decimalLabel = decimal;
      }
      continue;
    }
    maskedFields_.at(field) =
        MakeField<MaskEdit>(maskedPage_, at.masked, at.maskedLeft, at.place, kMaskedFieldWidth);
    plainFields_.at(field) =
        MakeField<QLineEdit>(decimalPage_, at.decimal, at.decimalLeft, at.place, kPlainFieldWidth);
    maskedNaming_.at(field) = {maskedFields_[field], maskedLabel, position};
    plainNaming_.at(field) = {plainFields_[field], decimalLabel, position};
    maskedFields_[field]->setAccessibleDescription(kDegreesMaskDescription);
    ++field;
  }
  maskedFields_[0]->setEditMask(kDegreesMask);
  for (QLineEdit* plain : plainFields_) SayWhenFieldCutsText(*plain);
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

  inputKindGroup_ = new QGroupBox(QStringLiteral("Zadávat"), content);
  inputKindGroup_->setObjectName(QStringLiteral("GroupBox1"));
  minSecButton_ = new QRadioButton(QStringLiteral("min. a sec."), inputKindGroup_);
  minSecButton_->setObjectName(QStringLiteral("RadioButton1"));
  decimalButton_ = new QRadioButton(QStringLiteral("desetiny"), inputKindGroup_);
  decimalButton_->setObjectName(QStringLiteral("RadioButton2"));
  decimalButton_->setChecked(true);

  auto* resultsLabel = new QLabel(QStringLiteral("Výsledky:"), content);
  resultsLabel->setObjectName(QStringLiteral("Label6"));
  QFont bold = resultsLabel->font();
  bold.setBold(true);
  resultsLabel->setFont(bold);
  resultsLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

  memo_ = new ResultMemo(content);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setPlainText(QStringLiteral("Memo1"));
  pictureLink_ = new ResultPictureLink(*this, *memo_);
  connect(this, &TAstrForm1::inputsCleared, pictureLink_, &ResultPictureLink::forgetCompute);

  computeButton_ = new QPushButton(Glyph(QStringLiteral(":/calcwindow/ok.svg")),
                                   QStringLiteral("Spočti"), content);
  computeButton_->setObjectName(QStringLiteral("BitBtn1"));
  closeButton_ = new QPushButton(Glyph(QStringLiteral(":/calcwindow/cancel.svg")),
                                 QStringLiteral("Zavři"), content);
  closeButton_->setObjectName(QStringLiteral("BitBtn2"));
  for (QPushButton* button : {computeButton_, closeButton_}) button->setAutoDefault(false);
  setDefaultButton(computeButton_);
  setCancelButton(closeButton_);

  for (const FixedPlace& place : kFixedPlaces)
    Named<QWidget>(*this, place.name).setGeometry(place.geometry);
  pages_->setGeometry(panel_->contentsRect());
  resultNaming_ = {memo_, resultsLabel, QString()};
  nameFields();

  // The buttons, the input kind, the results, then the fields of the input pages in their order.
  QWidget* const tabOrder[] = {
      computeButton_,   closeButton_,     minSecButton_,    decimalButton_,   memo_,
      maskedFields_[0], maskedFields_[1], maskedFields_[2], maskedFields_[3], plainFields_[0],
      plainFields_[1],  plainFields_[2],  plainFields_[3]};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  connect(computeButton_, &QPushButton::clicked, this, Guarded([this] { Spocti1Click(); }));
  connect(closeButton_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // Only a button that becomes checked counts; clicking the checked one again changes nothing.
  for (QRadioButton* radio : {minSecButton_, decimalButton_}) {
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) RadioButton1Click();
    });
  }
}

void TAstrForm1::nameFields() {
  NameFieldsAfterLabels(maskedNaming_);
  NameFieldsAfterLabels(plainNaming_);
  NameFieldsAfterLabels({&resultNaming_, 1});
}

QSize TAstrForm1::sizeHint() const { return kContentSize; }

InputKind TAstrForm1::inputKind() const {
  return minSecButton_->isChecked() ? InputKind::ikMinSec : InputKind::ikDecimal;
}

AngleNotation TAstrForm1::angleNotation() const {
  return inputKind() == InputKind::ikMinSec ? AngleNotation::kDms : AngleNotation::kDecimal;
}

std::array<std::string, 4> TAstrForm1::maskedTexts() const {
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = maskedFields_.at(i)->maskedText().toStdString();
  }
  return texts;
}

std::array<std::string, 4> TAstrForm1::plainTexts() const {
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    texts[i] = plainFields_.at(i)->text().toStdString();
  return texts;
}

std::array<std::string, 4> TAstrForm1::angleTexts() const {
  return inputKind() == InputKind::ikMinSec ? maskedTexts() : plainTexts();
}

void TAstrForm1::ShowInputPage() {
  RunCatching(ErrorEnd::kWarningBox, [this] {
    pages_->setCurrentWidget(minSecButton_->isChecked() ? maskedPage_ : decimalPage_);
    ClearInputs();
  });
}

void TAstrForm1::ClearInputs() {
  const QString mask = maskedFields_[0]->editMask();
  for (MaskEdit* field : maskedPage_->findChildren<MaskEdit*>()) {
    field->setEditMask(mask);
    field->setMaskedText(kMaskedZeroAngle);
  }
  for (QLineEdit* field : decimalPage_->findChildren<QLineEdit*>()) field->setText(kPlainZeroAngle);
  memo_->clear();
  emit inputsCleared();
}

void TAstrForm1::Spocti1Click() {
  // The picture follows the run first; then the box takes its lines, or the message or the
  // failure's error box shows.
  const auto show = [this](const auto& run) {
    pictureLink_->followRun(charts::PictureOf(run));
    PutRunInBox(run, memo_->resultLines(), &velunor::ui::ShowPlainMessage);
  };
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
    for (const Step& step : settings.steps) Make(*this, step);
    if (settings.lastly != nullptr) (this->*settings.lastly)();
  }
}

void TAstrForm1::computeToday() {
  const CalendarDate today = Today();
  plainFields_[0]->setText(QString::number(today.year));
  plainFields_[3]->setText(QString::number(today.month));
  plainFields_[2]->setText(QString::number(today.day));
  Spocti1Click();
}

TAstrForm1* OpenAstrWindow(QMdiArea* area, AstrMode mode) {
  if (area == nullptr) throw std::invalid_argument("OpenAstrWindow: no MDI area to open in");
  auto* form = new TAstrForm1;
  QMdiSubWindow* frame = area->addSubWindow(form);
  frame->resize(kOuterSize);
  frame->show();
  PlaceNewWindow(*area, *frame);
  // A new window is the one the user works in next, starting on its first control.
  area->setActiveSubWindow(frame);
  form->computeButton_->setFocus();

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
