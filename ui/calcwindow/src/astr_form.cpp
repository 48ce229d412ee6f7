#include "calcwindow/astr_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <stdexcept>

#include "calc/loxodrome.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "calcwindow/clock.h"
#include "platform/application.h"
#include "platform/mask_edit.h"
#include "platform/message_boxes.h"
#include "platform/plain_paste.h"
#include "platform/result_memo.h"

// Resources of a static library are only linked in when something names them.
static void InitCalcWindowGlyphs() { Q_INIT_RESOURCE(calcwindow_glyphs); }

namespace velunor::ui {
namespace {

// The masked field of the form: " ____* __' __\"" (sign or digit, three digits of degrees,
// two of minutes, two of seconds, every position optional).
const QString kDegreesMask = QStringLiteral(" #000* 00' 00\";_");
const QString kMaskedDefault = QStringLiteral(" +000* 00'' 00\"");

// The grid of both input pages, in pixels from the page's top left corner.
constexpr int kHeadingTop = 6;
constexpr int kUpperRowTop = 32;
constexpr int kLowerRowTop = 56;
constexpr int kFieldHeight = 21;
constexpr int kMaskedFieldWidth = 73;
constexpr int kPlainFieldWidth = 51;
constexpr int kPanelHeight = 88;

constexpr QSize kOuterSize(362, 340);

// The input pages' grid was drawn for a narrow 8-point face; the default sans here (DejaVu Sans)
// is wider and fits the grid's label gaps only at this size.
constexpr int kFontPixels = 9;

QIcon Glyph(const QString& resource) {
  InitCalcWindowGlyphs();
  QSvgRenderer renderer(resource);
  QIcon icon;
  for (const int side : {16, 32, 48}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

bool IsEnterKey(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsEscapeKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

// Labels size themselves to their text, growing to the right of their left edge. QLabel's own
// size hint adds a pixel beyond the glyphs, which the tightest gaps of the grid do not have.
void SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  const QFontMetrics metrics = label->fontMetrics();
  const int width = qMax(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
  label->resize(width, label->sizeHint().height());
}

void MoveLeftEdge(QWidget* widget, int left) { widget->move(left, widget->y()); }

void Hide(std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) widget->hide();
}

QLabel* MakeLabel(QWidget* page, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(page);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  SetLabelText(label, text);
  label->move(left, top);
  return label;
}

// A label beside a field of the row at `rowTop`, centred on the field's height.
QLabel* MakeRowLabel(QWidget* page, const char* name, const QString& text, int left, int rowTop) {
  QLabel* label = MakeLabel(page, name, text, left, rowTop);
  label->move(left, rowTop + (kFieldHeight - label->height()) / 2);
  return label;
}

template <typename Field>
Field* MakeField(QWidget* page, const char* name, int left, int rowTop, int width) {
  auto* field = new Field(page);
  field->setObjectName(QLatin1String(name));
  field->setGeometry(left, rowTop, width, kFieldHeight);
  return field;
}

QWidget* MakePage(QTabWidget* pages, const char* name, const QString& caption) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  pages->addTab(page, caption);
  return page;
}

// What a report with both input kinds is handed: every masked and every plain field's text.
template <typename Fields>
Fields FieldTexts(const TAstrForm1& form) {
  Fields fields;
  for (std::size_t i = 0; i < fields.masked.size(); ++i) {
    const int field = static_cast<int>(i) + 1;
    fields.masked[i] = form.maskedText(field).toStdString();
    fields.plain[i] = form.plainText(field).toStdString();
  }
  return fields;
}

}  // namespace

TAstrForm1::TAstrForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AstrForm1"));
  setWindowTitle(QStringLiteral("Astronomie"));
  buildControls();
}

TAstrForm1::~TAstrForm1() = default;

void TAstrForm1::buildControls() {
  QFont formFont = font();
  formFont.setPixelSize(kFontPixels);
  setFont(formFont);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setFixedHeight(kPanelHeight);

  PageControl1 = new QTabWidget(Panel1);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setDocumentMode(true);
  PageControl1->tabBar()->hide();
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(Panel1->frameWidth(), Panel1->frameWidth(), Panel1->frameWidth(),
                                  Panel1->frameWidth());
  panelLayout->addWidget(PageControl1);

  TabSheet1 = MakePage(PageControl1, "TabSheet1", QStringLiteral("Loxodroma"));
  TabSheet2 = MakePage(PageControl1, "TabSheet2", QStringLiteral("Soumrak"));
  TabSheet3 = MakePage(PageControl1, "TabSheet3", QStringLiteral("Loxodroma des"));
  TabSheet4 = MakePage(PageControl1, "TabSheet4", QStringLiteral("Soumrak des"));

  const QString heading = QStringLiteral("Zadej zeměpisnou");
  const QString latitude = QStringLiteral("šířku :");
  const QString longitude = QStringLiteral("délku :");

  // The masked page.
  Label7 = MakeLabel(TabSheet1, "Label7", heading, 8, kHeadingTop);
  Label13 = MakeRowLabel(TabSheet1, "Label13", QStringLiteral("(1.)"), 8, kUpperRowTop);
  Label8 = MakeRowLabel(TabSheet1, "Label8", latitude, 30, kUpperRowTop);
  MaskEdit1 = MakeField<MaskEdit>(TabSheet1, "MaskEdit1", 64, kUpperRowTop, kMaskedFieldWidth);
  Label9 = MakeRowLabel(TabSheet1, "Label9", longitude, 30, kLowerRowTop);
  MaskEdit2 = MakeField<MaskEdit>(TabSheet1, "MaskEdit2", 64, kLowerRowTop, kMaskedFieldWidth);
  Label14 = MakeRowLabel(TabSheet1, "Label14", QStringLiteral("(2.)"), 160, kUpperRowTop);
  Label12 = MakeRowLabel(TabSheet1, "Label12", latitude, 184, kUpperRowTop);
  MaskEdit3 = MakeField<MaskEdit>(TabSheet1, "MaskEdit3", 216, kUpperRowTop, kMaskedFieldWidth);
  Label11 = MakeRowLabel(TabSheet1, "Label11", longitude, 184, kLowerRowTop);
  MaskEdit4 = MakeField<MaskEdit>(TabSheet1, "MaskEdit4", 216, kLowerRowTop, kMaskedFieldWidth);
  MaskEdit1->setEditMask(kDegreesMask);

  // The decimal page.
  Label5 = MakeLabel(TabSheet3, "Label5", heading, 8, kHeadingTop);
  Label15 = MakeRowLabel(TabSheet3, "Label15", QStringLiteral("(1.)"), 16, kUpperRowTop);
  Label1 = MakeRowLabel(TabSheet3, "Label1", latitude, 46, kUpperRowTop);
  Edit1 = MakeField<QLineEdit>(TabSheet3, "Edit1", 78, kUpperRowTop, kPlainFieldWidth);
  Label2 = MakeRowLabel(TabSheet3, "Label2", longitude, 46, kLowerRowTop);
  Edit2 = MakeField<QLineEdit>(TabSheet3, "Edit2", 78, kLowerRowTop, kPlainFieldWidth);
  Label16 = MakeRowLabel(TabSheet3, "Label16", QStringLiteral("(2.)"), 152, kUpperRowTop);
  Label3 = MakeRowLabel(TabSheet3, "Label3", latitude, 182, kUpperRowTop);
  Edit3 = MakeField<QLineEdit>(TabSheet3, "Edit3", 214, kUpperRowTop, kPlainFieldWidth);
  Label4 = MakeRowLabel(TabSheet3, "Label4", longitude, 182, kLowerRowTop);
  Edit4 = MakeField<QLineEdit>(TabSheet3, "Edit4", 214, kLowerRowTop, kPlainFieldWidth);
  for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4}) SayWhenFieldCutsText(*field);

  GroupBox1 = new QGroupBox(QStringLiteral("Zadávat"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  RadioButton1 = new QRadioButton(QStringLiteral("min. a sec."), GroupBox1);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2 = new QRadioButton(QStringLiteral("desetiny"), GroupBox1);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton2->setChecked(true);
  auto* radioLayout = new QHBoxLayout(GroupBox1);
  radioLayout->setContentsMargins(8, 2, 8, 4);
  radioLayout->addWidget(RadioButton1);
  radioLayout->addWidget(RadioButton2);

  Label6 = new QLabel(QStringLiteral("Výsledky:"), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  QFont bold = Label6->font();
  bold.setBold(true);
  Label6->setFont(bold);

  Memo1 = new ResultMemo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setPlainText(QStringLiteral("Memo1"));

  BitBtn1 =
      new QPushButton(Glyph(QStringLiteral(":/calcwindow/ok.svg")), QStringLiteral("Spočti"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(Glyph(QStringLiteral(":/calcwindow/cancel.svg")),
                            QStringLiteral("Zavři"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  for (QPushButton* button : {BitBtn1, BitBtn2}) {
    button->setAutoDefault(false);
    button->setMinimumWidth(75);
  }

  auto* middleRow = new QHBoxLayout;
  middleRow->addWidget(Label6, 0, Qt::AlignBottom);
  middleRow->addStretch();
  middleRow->addWidget(GroupBox1);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(BitBtn1);
  buttonRow->addStretch();
  buttonRow->addWidget(BitBtn2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(Panel1);
  layout->addLayout(middleRow);
  layout->addWidget(Memo1, 1);
  layout->addLayout(buttonRow);

  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, RadioButton1);
  setTabOrder(RadioButton1, RadioButton2);
  setTabOrder(RadioButton2, Memo1);
  setTabOrder(Memo1, MaskEdit1);
  setTabOrder(MaskEdit1, MaskEdit2);
  setTabOrder(MaskEdit2, MaskEdit3);
  setTabOrder(MaskEdit3, MaskEdit4);
  setTabOrder(MaskEdit4, Edit1);
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Edit4);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { computeGuarded(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // Only a button that becomes checked counts; clicking the checked one again changes nothing.
  for (QRadioButton* radio : {RadioButton1, RadioButton2}) {
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) RadioButton1Click();
    });
  }
}

InputKind TAstrForm1::inputKind() const {
  return RadioButton1->isChecked() ? InputKind::ikMinSec : InputKind::ikDecimal;
}

QString TAstrForm1::maskedText(int field) const {
  const MaskEdit* fields[] = {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4};
  if (field < 1 || field > 4) throw std::out_of_range("masked field number out of 1..4");
  return fields[field - 1]->text();
}

QString TAstrForm1::plainText(int field) const {
  const QLineEdit* fields[] = {Edit1, Edit2, Edit3, Edit4};
  if (field < 1 || field > 4) throw std::out_of_range("plain field number out of 1..4");
  return fields[field - 1]->text();
}

void TAstrForm1::ShowInputPage() {
  try {
    PageControl1->setCurrentWidget(RadioButton1->isChecked() ? TabSheet1 : TabSheet3);
    ClearInputs();
  } catch (const std::exception& error) {
    ShowWarningBox(error);
  }
}

void TAstrForm1::ClearInputs() {
  const QString mask = MaskEdit1->editMask();
  for (MaskEdit* field : TabSheet1->findChildren<MaskEdit*>()) {
    field->setEditMask(mask);
    field->setText(kMaskedDefault);
  }
  for (QLineEdit* field : TabSheet3->findChildren<QLineEdit*>()) {
    field->setText(QStringLiteral("0"));
  }
  Memo1->clear();
}

void TAstrForm1::Spocti1Click() {
  const velunor::ShowPlainMessage showPlainMessage = &velunor::ui::ShowPlainMessage;
  if (Mode() == AstrMode::amLoxodrome) {
    ReportLoxodrome(inputKind(), FieldTexts<LoxodromeFields>(*this), *Memo1, showPlainMessage);
  }
  if (Mode() == AstrMode::amTwilight) {
    ReportTwilight(inputKind(), FieldTexts<TwilightFields>(*this), *Memo1, showPlainMessage);
  }
  if (Mode() == AstrMode::amWeekday) {
    ReportWeekday(Edit1->text().toStdString(), Edit4->text().toStdString(),
                  Edit3->text().toStdString(), *Memo1, showPlainMessage);
  }
}

void TAstrForm1::computeGuarded() {
  try {
    Spocti1Click();
  } catch (const std::exception& error) {
    ShowDefaultError(error);
  }
}

void TAstrForm1::BitBtn2Click() {
  if (QMdiSubWindow* frame = subWindow()) {
    frame->close();
  } else {
    close();
  }
}

void TAstrForm1::RadioButton1Click() { ShowInputPage(); }

QMdiSubWindow* TAstrForm1::subWindow() const {
  for (QWidget* widget = parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(widget)) return frame;
  }
  return nullptr;
}

bool TAstrForm1::event(QEvent* event) {
  // Claim Enter and Escape before any shortcut of the main window can take them; they arrive
  // here as key presses once the focused control has passed them on.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnterKey(key) || IsEscapeKey(key)) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TAstrForm1::keyPressEvent(QKeyEvent* event) {
  // Only keys the focused control did not use get here.
  if (IsEnterKey(event)) {
    event->accept();
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button != BitBtn1) {
      button->click();  // a focused push button takes Enter for itself
    } else {
      computeGuarded();
    }
    return;
  }
  if (IsEscapeKey(event)) {
    event->accept();
    if (focusWidget() != Memo1) BitBtn2Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TAstrForm1::focusNextPrevChild(bool next) {
  // Tab cycles through the window's own controls; Qt would go on to the subwindow's frame,
  // which keeps the focus and lets Tab go no further.
  QWidget* const current = focusWidget();
  if (current == nullptr) return QWidget::focusNextPrevChild(next);
  QWidget* candidate = current;
  do {
    candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    if (candidate->focusProxy() != nullptr) continue;  // e.g. the page control's hidden tabs
    if (candidate != this && isAncestorOf(candidate) && candidate->isVisibleTo(this) &&
        candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
      candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  } while (candidate != current);
  return QWidget::focusNextPrevChild(next);
}

void TAstrForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TAstrForm1::FormClose(QCloseEvent* event) {
  // A closed calculation window is gone for good: its frame, or the form itself when it stands
  // alone.
  if (QMdiSubWindow* frame = subWindow()) {
    frame->setAttribute(Qt::WA_DeleteOnClose);
  } else {
    setAttribute(Qt::WA_DeleteOnClose);
  }
  event->accept();
}

void TAstrForm1::configureLoxodrome() {
  setWindowTitle(QStringLiteral(" Vypočet loxodromy a ortodromy "));
}

void TAstrForm1::configureTwilight() {
  setWindowTitle(QStringLiteral(" Soumrakové jevy "));
  SetLabelText(Label5, QStringLiteral(" Zadej: "));
  SetLabelText(Label1, QStringLiteral(" Zem.   šířku :"));
  SetLabelText(Label2, QStringLiteral(" Deklinaci Sl. :"));
  SetLabelText(Label3, QStringLiteral(" Oproti h :"));
  MoveLeftEdge(Edit1, 80);
  MoveLeftEdge(Edit2, Edit1->x());
  MoveLeftEdge(Label1, Label1->x() - 30);
  MoveLeftEdge(Label2, Label2->x() - 30);
  MoveLeftEdge(Label3, Label3->x() - 15);
  Edit3->setText(QStringLiteral("-0.85"));
  Hide({Label4, Edit4, Label15, Label16});
  SetLabelText(Label7, Label5->text());
  SetLabelText(Label8, Label1->text());
  SetLabelText(Label9, Label2->text());
  SetLabelText(Label12, Label3->text());
  MoveLeftEdge(MaskEdit1, 70);
  MoveLeftEdge(MaskEdit2, MaskEdit1->x());
  MoveLeftEdge(Label8, Label8->x() - 30);
  MoveLeftEdge(Label9, Label9->x() - 30);
  MoveLeftEdge(Label12, Label12->x() - 15);
  MaskEdit3->setText(QStringLiteral(" -000* 51'' 00\""));
  Hide({MaskEdit4, Label11, Label13, Label14});
}

void TAstrForm1::configureWeekday() {
  setWindowTitle(QStringLiteral(" Určeni dne v tydnu "));
  SetLabelText(Label5, QStringLiteral(" Zadej: "));
  SetLabelText(Label1, QStringLiteral(" rok  :"));
  SetLabelText(Label3, QStringLiteral(" den  :"));
  SetLabelText(Label4, QStringLiteral(" měsíc:"));
  Hide({GroupBox1, Label2, Edit2, Label15, Label16});
  const CalendarDate today = Today();
  Edit1->setText(QString::number(today.year));
  Edit4->setText(QString::number(today.month));
  Edit3->setText(QString::number(today.day));
  Spocti1Click();
}

TAstrForm1* OpenAstrWindow(QMdiArea* area, AstrMode mode) {
  if (area == nullptr) throw std::invalid_argument("OpenAstrWindow: no MDI area to open in");
  auto* form = new TAstrForm1;
  QMdiSubWindow* frame = area->addSubWindow(form);
  frame->resize(kOuterSize);
  frame->show();
  // A new window is the one the user works in next, starting on its first control.
  area->setActiveSubWindow(frame);
  form->BitBtn1->setFocus();

  // From here on the window exists; whatever goes wrong leaves it as far as it got.
  try {
    form->mode_ = static_cast<std::uint8_t>(mode);
    form->ShowInputPage();
    if (form->Mode() == AstrMode::amLoxodrome) form->configureLoxodrome();
    if (form->Mode() == AstrMode::amTwilight) form->configureTwilight();
    if (form->Mode() == AstrMode::amWeekday) form->configureWeekday();
  } catch (const std::exception& error) {
    ShowWarningBox(error);
  }
  return form;
}

}  // namespace velunor::ui
