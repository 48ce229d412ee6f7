#include "calc/report_description.h"

#include <algorithm>

#include "calc/clock_zone.h"

namespace velunor {

bool ReportDescription::takesAngles() const {
  return std::any_of(fields.begin(), fields.end(),
                     [](const ReportField& field) { return field.kind == FieldKind::kAngle; });
}

bool ReportDescription::hasOwnOptions() const {
  return std::any_of(fields.begin(), fields.end(),
                     [](const ReportField& field) { return !field.option.empty(); }) ||
         repetition.has_value();
}

std::string ReportDescription::fieldNames() const {
  std::string names;
  for (const ReportField& field : fields) {
    if (!field.option.empty()) continue;
    if (!names.empty()) names += ' ';
    names += field.name;
  }
  return names;
}

std::string ReportDescription::caseFieldNames() const {
  std::string names = fieldNames();
  if (repeatedFields == 0) return names;
  names += " [";
  std::size_t given = 0;
  const std::size_t firstRepeated = givenFieldCount() - repeatedFields;
  for (const ReportField& field : fields) {
    if (!field.option.empty()) continue;
    if (given++ < firstRepeated) continue;
    if (names.back() != '[') names += ' ';
    names += field.name;
  }
  return names + "...]";
}

std::size_t ReportDescription::givenFieldCount() const {
  return static_cast<std::size_t>(std::count_if(
      fields.begin(), fields.end(), [](const ReportField& field) { return field.option.empty(); }));
}

std::string ReportDescription::lineFieldNames() const {
  std::string names;
  for (const ReportField& field : fields) {
    if (!field.lineMayAdd) continue;
    names += " [";
    names += field.name;
    names += ']';
  }
  return names;
}

std::optional<std::size_t> ReportDescription::fieldOfOption(std::string_view option) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i].option.empty() && fields[i].option == option) return i;
  }
  return std::nullopt;
}

std::string DefaultText(const ReportField& field, AngleNotation notation) {
  // Only an angle is typed otherwise in the masked fields.
  const bool masked = notation == AngleNotation::kDms && field.kind == FieldKind::kAngle;
  const std::string_view text = masked ? field.byDefault.masked : field.byDefault.decimal;
  if (text.empty() && field.kind == FieldKind::kZone) return ClockZone::System().name();
  return std::string(text);
}

}  // namespace velunor
