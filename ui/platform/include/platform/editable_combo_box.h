#pragma once

#include <QComboBox>

namespace velunor::ui {

// An editable combo box (a text field with a list of the texts it takes, NoInsert) that behaves
// as the other fields of a form:
// - one Enter takes the completion the field offers inline and goes on to the form (which
//   clicks its default button); Qt's own box takes the first Enter for the completion alone;
// - a screen reader hears the box and its text field by the name setAccessibleNames gives
//   both (from the box's label, as for the other fields); Qt names an editable box on Linux by
//   its current text and leaves its text field without a name.
class EditableComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit EditableComboBox(QWidget* parent = nullptr);

  // The accessible name of the box and of its text field.
  void setAccessibleNames(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velunor::ui
