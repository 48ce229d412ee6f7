#include "calcwindow/kit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "angle_field_texts.h"
#include "platform/application.h"
#include "platform/error_edge.h"
#include "platform/mask_edit.h"
#include "platform/mdi_arrangement.h"
#include "platform/message_boxes.h"
#include "platform/plain_paste.h"
#include "platform/result_memo.h"
#include "platform/scroll_box.h"
#include "platform/svg_picture.h"

// Resources of a static library are only linked in when something names them.
static void InitKitGlyphs() { Q_INIT_RESOURCE(calcwindow_glyphs); }

namespace velunor::ui {
namespace {

// What a screen reader tells of a masked field besides its name: how its positions are filled.
const QString kDegreesMaskDescription = QStringLiteral(
    "Úhel ve stupních, minutách a vteřinách: znaménko + nebo -, tři číslice stupňů, dvě číslice "
    "minut, dvě číslice vteřin");

QIcon Glyph(const QString& resource) {
  InitKitGlyphs();
  return SvgIcon(resource);
}

}  // namespace

QLabel* LabelFor(QWidget* parent, const QString& text, QWidget& field,
                 const QString& accessibleName) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(&field);
  field.setAccessibleName(accessibleName);
  return label;
}

QWidget* LabelledCell(QWidget* parent, QLabel* label, QWidget& field) {
  auto* cell = new QWidget(parent);
  auto* row = new QHBoxLayout(cell);
  row->setContentsMargins(0, 0, 0, 0);
  label->setParent(cell);
  field.setParent(cell);
  label->setBuddy(&field);
  row->addWidget(label);
  row->addWidget(&field);
  row->addStretch();
  return cell;
}

QWidget* ScrollingContent(QWidget& form, const char* scrollName, const char* contentName) {
  auto* scroll = new ScrollBox(&form);
  scroll->setObjectName(QLatin1String(scrollName));
  scroll->setWidgetResizable(true);
  auto* outer = new QVBoxLayout(&form);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  auto* content = new QWidget;
  content->setObjectName(QLatin1String(contentName));
  scroll->setWidget(content);
  return content;
}

AngleNotation NotationOf(InputKind kind) {
  return kind == InputKind::ikMinSec ? AngleNotation::kDms : AngleNotation::kDecimal;
}

InputKindChoice::InputKindChoice(QWidget* parent, const Names& names)
    : QGroupBox(QStringLiteral("Zadávat"), parent),
      minSec_(new QRadioButton(QStringLiteral("min. a sec."), this)),
      decimal_(new QRadioButton(QStringLiteral("desetiny"), this)) {
  setObjectName(QLatin1String(names.group));
  minSec_->setObjectName(QLatin1String(names.minSec));
  decimal_->setObjectName(QLatin1String(names.decimal));
  decimal_->setChecked(true);
  // Only a button that becomes checked counts.
  connect(minSec_, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) emit kindChosen(InputKind::ikMinSec);
  });
  connect(decimal_, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) emit kindChosen(InputKind::ikDecimal);
  });
}

InputKind InputKindChoice::kind() const {
  return minSec_->isChecked() ? InputKind::ikMinSec : InputKind::ikDecimal;
}

void InputKindChoice::arrangeInRow() {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 2, 6, 2);
  row->addWidget(minSec_);
  row->addWidget(decimal_);
}

AngleTexts ZeroAngleTexts() { return {kMaskedZeroAngle, kPlainZeroAngle}; }

AngleFieldPair::AngleFieldPair(QWidget* maskedPage, QWidget* plainPage, const QString& maskedName,
                               const QString& plainName)
    : masked_(new MaskEdit(maskedPage)), plain_(new QLineEdit(plainPage)) {
  masked_->setObjectName(maskedName);
  masked_->setEditMask(kDegreesMask);
  masked_->setAccessibleDescription(kDegreesMaskDescription);
  plain_->setObjectName(plainName);
  SayWhenFieldCutsText(*plain_);
}

QLineEdit* AngleFieldPair::field(InputKind kind) const {
  if (kind == InputKind::ikMinSec) return masked_;
  return plain_;
}

std::string AngleFieldPair::text(InputKind kind) const {
  return (kind == InputKind::ikMinSec ? masked_->maskedText() : plain_->text()).toStdString();
}

void AngleFieldPair::setTexts(const AngleTexts& texts) const {
  masked_->setMaskedText(texts.masked);
  plain_->setText(texts.plain);
}

AngleFieldStack::AngleFieldStack(QWidget* parent, const Names& names, const QString& label,
                                 const QString& accessibleName, const QString& hint, int fieldWidth)
    : QStackedWidget(parent),
      fields_(this, this, QLatin1String(names.masked), QLatin1String(names.plain)) {
  setObjectName(QLatin1String(names.stack));
  for (QLineEdit* field : {static_cast<QLineEdit*>(fields_.masked()), fields_.plain()}) {
    field->setFixedWidth(fieldWidth);
    field->setToolTip(hint);
  }
  fields_.masked()->setAccessibleName(accessibleName +
                                      QStringLiteral(" (stupně, minuty, vteřiny)"));
  fields_.plain()->setAccessibleName(accessibleName + QStringLiteral(" (stupně)"));
  maskedLabel_ = new QLabel(label, this);
  plainLabel_ = new QLabel(label, this);
  for (QLabel* one : {maskedLabel_, plainLabel_}) one->setTextFormat(Qt::PlainText);
  maskedCell_ = LabelledCell(this, maskedLabel_, *fields_.masked());
  plainCell_ = LabelledCell(this, plainLabel_, *fields_.plain());
  addWidget(maskedCell_);
  addWidget(plainCell_);
}

QLabel* AngleFieldStack::label(InputKind kind) const {
  return kind == InputKind::ikMinSec ? maskedLabel_ : plainLabel_;
}

void AngleFieldStack::showKind(InputKind kind) {
  setCurrentWidget(kind == InputKind::ikMinSec ? maskedCell_ : plainCell_);
}

void ShowRunInBox(const RunEnd& run, ResultMemo& box) {
  if (run.outcome == ReportOutcome::kMessage) ShowPlainMessage(run.message);
  if (!run.replacesLines()) return;
  box.showLines(run.lines, run.firstLineLast);
  if (run.outcome == ReportOutcome::kFailure) {
    ShowDefaultErrorMessage(QString::fromStdString(run.message));
  }
}

ResultPanel::ResultPanel(MdiChildForm& form, QWidget* parent, const Names& names,
                         const QString& labelText)
    : label_(new QLabel(labelText, parent)), memo_(new ResultMemo(parent)) {
  memo_->setObjectName(QLatin1String(names.memo));
  if (names.label != nullptr) label_->setObjectName(QLatin1String(names.label));
  QFont bold = label_->font();
  bold.setBold(true);
  label_->setFont(bold);
  link_ = new ResultPictureLink(form, *memo_);
}

void ResultPanel::forget() const {
  memo_->clear();
  link_->forgetCompute();
}

void CalcForm::makeButtons(QWidget* parent, const ButtonNames& names,
                           std::function<void()> compute) {
  computeButton_ = new QPushButton(Glyph(QStringLiteral(":/calcwindow/ok.svg")),
                                   QStringLiteral("Spočti"), parent);
  computeButton_->setObjectName(QLatin1String(names.compute));
  closeButton_ = new QPushButton(Glyph(QStringLiteral(":/calcwindow/cancel.svg")),
                                 QStringLiteral("Zavři"), parent);
  closeButton_->setObjectName(QLatin1String(names.close));
  for (QPushButton* button : {computeButton_, closeButton_}) {
    button->setAutoDefault(false);
    if (names.accessibleNames) button->setAccessibleName(button->text());
  }
  setDefaultButton(computeButton_);
  setCancelButton(closeButton_);
  connect(computeButton_, &QPushButton::clicked, this, Guarded(std::move(compute)));
  connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });
}

ResultPanel& CalcForm::makeResultPanel(QWidget* parent, const ResultPanel::Names& names,
                                       const QString& labelText) {
  return result_.emplace(*this, parent, names, labelText);
}

QMenu* CalcForm::createResultMenu(QWidget* parent) {
  return result_->pictureLink()->createMenu(parent);
}

TPictureForm* CalcForm::showPicture() { return result_->pictureLink()->showPicture(); }

TPictureForm* CalcForm::pictureWindow() const { return result_->pictureLink()->pictureWindow(); }

bool CalcForm::hasResult() const { return result_->pictureLink()->hasComputed(); }

void CalcForm::closeEvent(QCloseEvent* event) {
  // A closed calculation window is gone for good; a picture window it opened stays.
  destroyOnClose();
  event->accept();
}

QHBoxLayout* ButtonRow(const CalcForm& form, QWidget* middle) {
  auto* row = new QHBoxLayout;
  row->addWidget(form.computeButton());
  row->addStretch();
  if (middle != nullptr) {
    row->addWidget(middle);
    row->addStretch();
  }
  row->addWidget(form.closeButton());
  return row;
}

QMdiSubWindow* OpenCalcWindow(QMdiArea& area, CalcForm* form, QSize outerSize) {
  QMdiSubWindow* frame = area.addSubWindow(form);
  frame->resize(outerSize.isEmpty() ? frame->sizeHint() : outerSize);
  frame->show();
  PlaceNewWindow(area, *frame);
  // A new window is the one the user works in next, starting on "Spočti".
  area.setActiveSubWindow(frame);
  if (form->computeButton() != nullptr) form->computeButton()->setFocus();
  return frame;
}

}  // namespace velunor::ui
