// What assistive technology (a screen reader, through Qt's accessibility layer) is told about a
// form's controls, where their visible texts do not say it.
#pragma once

#include <QString>
#include <span>

class QLabel;
class QWidget;

namespace velunor::ui {

// A label's text as a name to read out: without the blanks around it and the colon that ends
// it, runs of blanks as one (" Zem.   šířku :" gives "Zem. šířku").
QString NameFromLabelText(const QString& text);

// A field, the label that names it on its form, and what tells it apart from other fields with
// a label of the same text (the heading of its column, "(1.)").
struct LabelledField {
  QWidget* field = nullptr;
  QLabel* label = nullptr;
  QString position;
};

// Ties each field to its label (the label's buddy, which a screen reader reads with the field),
// and names it after the label's text as it stands now. Where labels of two fields that are
// not hidden themselves read the same, both names add the field's position ("šířku (1.)");
// fields hidden by setHidden take no part in that, fields on a page not shown now do. A null
// field or label is skipped. Called again after labels change or fields are hidden.
void NameFieldsAfterLabels(std::span<const LabelledField> fields);

}  // namespace velunor::ui
