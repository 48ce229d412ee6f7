// velunor-calc's batch runner against the reports it stands in for: on any field texts, the
// same outcome, the same lines (those left by a failure too), the same message, and a value
// for every column when the case gives lines. Input: a byte that picks the report (its value
// modulo 4: loxodrome, twilight, weekday, sun) and, for the angle reports, the input kind
// (odd: masked), then the field texts, one per line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fp_errors.h"
#include "calc/loxodrome.h"
#include "calc/result_lines.h"
#include "calc/sun.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "check.h"
#include "cli/case_run.h"

namespace {

using velunor::InputKind;
using velunor::cli::CaseResult;
using velunor::cli::CaseStatus;
using velunor::cli::Report;

struct ReportRun {
  CaseStatus status = CaseStatus::kOk;
  std::string failureName;
  std::string message;
  std::vector<std::string> lines;
};

template <std::size_t N>
velunor::AngleFields<N> AngleFieldsOf(InputKind kind, const std::vector<std::string>& texts) {
  velunor::AngleFields<N> fields;
  for (std::size_t i = 0; i < N; ++i) {
    (kind == InputKind::ikMinSec ? fields.masked : fields.plain)[i] = texts[i];
  }
  return fields;
}

// The report itself, on result lines that start empty as the single-case form's do.
ReportRun RunReport(Report report, InputKind kind, const std::vector<std::string>& texts) {
  ReportRun run;
  velunor::VectorResultLines lines;
  const velunor::ShowPlainMessage show = [&run](const std::string& text) { run.message = text; };
  try {
    velunor::ReportOutcome outcome = velunor::ReportOutcome::kStopped;
    switch (report) {
      case Report::kLoxodrome:
        outcome = velunor::ReportLoxodrome(kind, AngleFieldsOf<4>(kind, texts), lines, show);
        break;
      case Report::kTwilight:
        outcome = velunor::ReportTwilight(kind, AngleFieldsOf<3>(kind, texts), lines, show);
        break;
      case Report::kWeekday:
        outcome = velunor::ReportWeekday(texts[0], texts[1], texts[2], lines, show);
        break;
      case Report::kSun: {
        // As the runner takes it with no options: the zone UTC and the default h.
        velunor::SunFields fields;
        fields.date = texts[0];
        auto& angles = kind == InputKind::ikMinSec ? fields.angles.masked : fields.angles.plain;
        angles[0] = texts[1];
        angles[1] = texts[2];
        angles[2] =
            std::string(kind == InputKind::ikMinSec ? velunor::cli::kDefaultSunAltitudeMasked
                                                    : velunor::cli::kDefaultSunAltitude);
        fields.zone = "UTC";
        outcome = velunor::ReportSun(kind, fields, lines, show);
        break;
      }
    }
    run.status = outcome == velunor::ReportOutcome::kLines     ? CaseStatus::kOk
                 : outcome == velunor::ReportOutcome::kMessage ? CaseStatus::kMessage
                                                               : CaseStatus::kStopped;
  } catch (const velunor::FloatingPointError& error) {
    run.status = CaseStatus::kFailure;
    run.failureName = error.typeName();
    run.message = error.what();
  }
  run.lines = lines.lines();
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto report = static_cast<Report>(data[0] % 4);
  const InputKind kind = report != Report::kWeekday && (data[0] / 4) % 2 == 1
                             ? InputKind::ikMinSec
                             : InputKind::ikDecimal;
  const std::size_t count = report == Report::kLoxodrome ? 4 : 3;
  std::vector<std::string> texts(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      texts.emplace_back();
    } else {
      texts.back() += static_cast<char>(data[i]);
    }
  }
  texts.resize(count);
  const std::vector<std::string_view> fields(texts.begin(), texts.end());

  velunor::cli::CaseRunner runner(report, kind, true);
  CaseResult batch;
  runner.Run(fields, batch);
  const ReportRun expected = RunReport(report, kind, texts);

  const std::string context = " (report " + std::to_string(data[0] % 4) +
                              (kind == InputKind::ikMinSec ? ", masked" : ", decimal") +
                              ", fields " + fuzzcheck::Printable(texts) + ")";
  fuzzcheck::Require(batch.status == expected.status,
                     "another outcome than the report's" + context);
  if (batch.status == CaseStatus::kFailure) {
    fuzzcheck::Require(batch.failureName == expected.failureName,
                       "another failure than the report's" + context);
  }
  if (batch.status == CaseStatus::kMessage || batch.status == CaseStatus::kFailure) {
    fuzzcheck::Require(
        batch.message == expected.message,
        "another message than the report's: " + fuzzcheck::Printable(batch.message) + context);
  }
  fuzzcheck::Require(batch.lines == expected.lines,
                     "other lines than the report's: " + fuzzcheck::Printable(batch.lines) +
                         " instead of " + fuzzcheck::Printable(expected.lines) + context);
  if (batch.status == CaseStatus::kOk) {
    fuzzcheck::Require(batch.values.size() == velunor::cli::ValueColumns(report, kind).size(),
                       "not one value for each column" + context);
  }
  return 0;
}
