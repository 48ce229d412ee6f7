/*
 * Ties form fields to their labels: the pair become buddies, and the field's accessible name is
 * the label's text without its trailing colon.
 */
#include "platform/accessible_names.h"

#include <QLabel>
#include <QWidget>

namespace velunor::ui {
QString NameFromLabelText(const QString& text) {
  QString name = text.simplified();
  if (name.endsWith(u':')) name = name.chopped(1).trimmed();
  return name;
}

void NameFieldsAfterLabels(std::span<const LabelledField> fields) {
  for (const LabelledField& one : fields) {
    if (one.field == nullptr || one.label == nullptr) continue;
    one.label->setBuddy(one.field);
    const QString name = NameFromLabelText(one.label->text());
    bool shared = false;
    for (const LabelledField& other : fields) {
      if (&other == &one || other.field == nullptr || other.label == nullptr) continue;
      // Fields sharing a name are told apart by position: two labelled "Width:" at "left" and
      // "right" become "Width left" and "Width right". Explicitly hidden fields don't count.
      shared = shared || (!one.field->isHidden() && !other.field->isHidden() &&
                          NameFromLabelText(other.label->text()) == name);
    }
    one.field->setAccessibleName(shared ? name + u' ' + one.position.trimmed() : name);
  }
}

}  // namespace velunor::ui
