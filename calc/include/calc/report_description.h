#pragma once

// What a report is to those who run it: its name, its fields in order with their kinds and
// defaults, its options and whether it repeats a case over a range, in one plain value
// (ReportDescription), and the case its run takes (ReportCase). The command line (usage,
// arguments, batch lines, --days, --svg, the completion's list of reports) and the windows
// read these; none of them knows a report by name. The reports themselves are listed in
// reports.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/report_run.h"

namespace velunor {

class ClockZoneCache;

// What a field's text is.
enum class FieldKind : std::uint8_t {
  kAngle,   // degrees: a decimal text, or a masked text for AngleNotation::kDms
  kNumber,  // a decimal number, whatever the input kind
  kDate,    // a date, whatever the input kind
  kZone,    // a time zone's name or offset
  kText,    // any other text
  kSwitch,  // an option without a value: its text is the option's name when given, else empty
  // An option's value: the name of a file the report writes after its lines (a single case
  // only), under the rules of --svg; the report's traits give its bytes (reports.h).
  kOutputFile,
};

// A field's default text for each input kind. A zone field with no default text takes the
// system's zone (DefaultText).
struct FieldDefault {
  std::string_view decimal;
  std::string_view masked;  // for AngleNotation::kDms
};

struct ReportField {
  std::string_view name;  // "LAT1": in the usage, the messages and batch headers
  FieldKind kind = FieldKind::kText;
  // Empty: a field every case gives, in the order of the fields. Otherwise the option that
  // gives it ("--h"); such a field is optional, and without its option it has its default.
  std::string_view option = {};
  // An optional field that a batch line may give after the fields every case gives (a zone
  // after the place); the option then gives it for the lines that do not.
  bool lineMayAdd = false;
  // The default text (of an optional field; for the others the text a window opens with).
  FieldDefault byDefault = {};
  // A field that names a file: the usual ending of its name ("gpx"), which the completion
  // offers.
  std::string_view fileType = {};
  // An optional field that means something only beside another option (a route's zone beside
  // its departure): given without that option, the command line refuses it rather than
  // leaving it unread.
  std::string_view goesWith = {};
};

// A report that runs one case over consecutive values of one field (the Sun's report over
// dates: --days N). The field's text must read; then case i has the text Step gives.
struct ReportRepetition {
  std::string_view option;     // "--days"
  std::string_view valueName;  // "N", in the usage
  std::uint32_t most = 0;      // the most cases the option takes
  std::size_t field = 0;       // the field stepped, an index into the report's fields
  std::string_view withSvg;    // the usage message for the option with --svg
  std::string_view withBatch;  // and with --batch
  // The text of the field `steps` steps after `first`, written to `out`; false when `first`
  // does not read or lies outside the report's range, and then the single case runs for its
  // own message.
  bool (*step)(std::string_view first, std::uint32_t steps, std::string& out) = nullptr;
};

struct ReportDescription {
  std::string_view name;  // on the command line: "loxodrome"
  std::span<const ReportField> fields;
  std::optional<ReportRepetition> repetition;
  bool hasPicture = true;  // what the picture takes is the report's PictureRun (reports.h)
  // A single case may give the last `repeatedFields` of the fields every case gives again, as
  // often as it likes (a route's further positions); a batch line gives each once. The run
  // finds the further texts after those of the description's fields (ReportCase).
  std::size_t repeatedFields = 0;
  // An option whose field stands for all the fields every case gives (a route read from a
  // file): with it a single case gives none of them, and their texts are empty.
  std::string_view insteadOfGiven = {};

  // Whether any field is an angle: then the report takes --dms.
  bool takesAngles() const;
  // Whether any field is given by an option of the report's own; such a report also takes
  // options after its fields on the command line.
  bool hasOwnOptions() const;
  // The fields every case gives, in order ("LAT1 LON1 LAT2 LON2"), and how many.
  std::string fieldNames() const;
  // The same as a single case gives them, with the fields it may repeat: "LAT LON LAT LON
  // [LAT LON...]".
  std::string caseFieldNames() const;
  std::size_t givenFieldCount() const;
  // The optional fields a batch line may add, each as " [ZONE]", in order.
  std::string lineFieldNames() const;
  // The index of the field that `option` gives, or none.
  std::optional<std::size_t> fieldOfOption(std::string_view option) const;
};

// A field's default text for the input kind (the masked one only for an angle); for a zone
// field without one, the name of the system's zone (ClockZone::System). Raises nothing but
// std::bad_alloc.
std::string DefaultText(const ReportField& field, AngleNotation notation);

// One case as a report's run takes it.
struct ReportCase {
  AngleNotation notation = AngleNotation::kDecimal;
  // One text per field of the description, in its order: masked texts for the angles with
  // kDms, every optional field's text or its default; then the texts of the fields a single
  // case repeated (repeatedFields), in order.
  std::span<const std::string_view> texts;
  // false: the run writes no lines (a caller that shows only values spares their cost).
  bool writeLines = true;
  // The zones the cases have named so far, kept by a runner of many cases; none: each case
  // finds its own.
  ClockZoneCache* zones = nullptr;
  // Lines of an earlier run, kept by a runner of many cases, whose room this run may reuse: a
  // run that writes lines may take them for its own, and their texts are not read; none: the
  // run makes its lines anew.
  std::vector<std::string>* spareLines = nullptr;
};

}  // namespace velunor
