#include "platform/mdi_child_form.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace velunor::ui {
namespace {

bool IsEnterKey(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsEscapeKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

bool IsMultiLineTextBox(const QWidget* widget) {
  return qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
         qobject_cast<const QTextEdit*>(widget) != nullptr;
}

// Radio buttons that check one another out: auto-exclusive, with one parent.
const QAbstractButton* AsRadioButton(const QWidget* widget) {
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  return button != nullptr && button->isCheckable() && button->autoExclusive() ? button : nullptr;
}

bool InSameRadioGroup(const QWidget* one, const QWidget* other) {
  return one != other && AsRadioButton(one) != nullptr && AsRadioButton(other) != nullptr &&
         one->parentWidget() == other->parentWidget();
}

// The checked button of the radio group `widget` belongs to, or `widget` itself.
QWidget* CheckedInGroupOf(QWidget* widget) {
  if (AsRadioButton(widget) == nullptr || AsRadioButton(widget)->isChecked()) return widget;
  for (QAbstractButton* sibling :
       widget->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    if (InSameRadioGroup(sibling, widget) && sibling->isChecked() && sibling->isVisible() &&
        sibling->isEnabled()) {
      return sibling;
    }
  }
  return widget;
}

}  // namespace

MdiChildForm::MdiChildForm(QWidget* parent) : QWidget(parent) {}

QMdiSubWindow* MdiChildForm::subWindow() const {
  for (QWidget* widget = parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(widget)) return frame;
  }
  return nullptr;
}

void MdiChildForm::closeWindow() {
  if (QMdiSubWindow* frame = subWindow()) {
    frame->close();
  } else {
    close();
  }
}

void MdiChildForm::destroyOnClose() {
  if (QMdiSubWindow* frame = subWindow()) {
    frame->setAttribute(Qt::WA_DeleteOnClose);
  } else {
    setAttribute(Qt::WA_DeleteOnClose);
  }
}

bool MdiChildForm::event(QEvent* event) {
  // Enter and Escape come back here as key presses once the focused control has passed them
  // on.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnterKey(key) || IsEscapeKey(key)) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void MdiChildForm::keyPressEvent(QKeyEvent* event) {
  // Only keys the focused control did not use get here.
  if (IsEnterKey(event)) {
    event->accept();
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* button = focused != nullptr ? focused : defaultButton_;
    if (button != nullptr) button->click();
    return;
  }
  if (IsEscapeKey(event)) {
    event->accept();
    if (cancelButton_ != nullptr && !IsMultiLineTextBox(focusWidget())) cancelButton_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool MdiChildForm::focusNextPrevChild(bool next) {
  QWidget* const current = focusWidget();
  if (current == nullptr) return QWidget::focusNextPrevChild(next);
  QWidget* candidate = current;
  do {
    candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    if (candidate->focusProxy() != nullptr) continue;    // e.g. the page control's hidden tabs
    if (InSameRadioGroup(candidate, current)) continue;  // the group is one stop
    if (candidate != this && isAncestorOf(candidate) && candidate->isVisibleTo(this) &&
        candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
      // Qt focuses the button of a radio group that comes first; the group's stop is the
      // checked one, which Space then leaves checked.
      QWidget* const stop = CheckedInGroupOf(candidate);
      stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  } while (candidate != current);
  return QWidget::focusNextPrevChild(next);
}

}  // namespace velunor::ui
