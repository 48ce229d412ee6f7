#include "platform/editable_combo_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace velunor::ui {
namespace {

// The box as assistive technology sees it: a combo box named by its accessible name, whose
// value is its text; its children (the text field) are its child widgets.
class EditableComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit EditableComboBoxAccessible(QWidget* box)
      : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    const auto* box = static_cast<const QComboBox*>(widget());
    if (kind == QAccessible::Name && !box->accessibleName().isEmpty()) {
      return box->accessibleName();
    }
    if (kind == QAccessible::Value || kind == QAccessible::Name) return box->currentText();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* EditableComboBoxFactory(const QString& /*key*/, QObject* object) {
  if (auto* box = qobject_cast<EditableComboBox*>(object)) {
    return new EditableComboBoxAccessible(box);
  }
  return nullptr;
}

bool IsPlainEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

EditableComboBox::EditableComboBox(QWidget* parent) : QComboBox(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&EditableComboBoxFactory);
    return true;
  }();
  (void)installed;
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->installEventFilter(this);
  installEventFilter(this);
}

bool EditableComboBox::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* field = lineEdit();
  if (field != nullptr && (watched == field || watched == this) && IsPlainEnter(event)) {
    // The inline completion is the selected rest of the text: taking it as typed leaves Qt's
    // Enter nothing to accept, so that Enter goes on to the form.
    if (field->hasSelectedText() && field->selectionEnd() == field->text().size()) {
      field->deselect();
      field->end(false);
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void EditableComboBox::setAccessibleNames(const QString& name) {
  setAccessibleName(name);
  lineEdit()->setAccessibleName(name);
}

}  // namespace velunor::ui
