/*
 * Turns one run of a report into a CaseResult. Run goes through VisitReport to the report's own
 * function, TakeEnd copies the outcome, message and lines, and the column table writes values only
 * when TakeEnd returns true. StatusWord and ValueColumns give the words and column names that go
 * with such a result.
 */
#include "cli/case_run.h"

#include <utility>

namespace velunor::cli {

namespace {

constexpr std::string_view kStoppedMessage = "the report stopped without a result";

}  // namespace

std::string_view StatusWord(const CaseResult& result) {
  switch (result.status) {
    case CaseStatus::kOk:
      return "ok";
    case CaseStatus::kMessage:
      return "message";
    case CaseStatus::kStopped:
      return "stopped";
    case CaseStatus::kFailure:
      return result.failureName;
    case CaseStatus::kBadLine:
      break;
  }
  return "bad-line";
}

std::span<const std::string_view> ValueColumns(Report report, AngleNotation kind) {
  return VisitReport(report,
                     [kind](const auto& calcReport) { return calcReport.columns(kind).names; });
}

// Reads fields[0] to fields[2] unchecked, so the caller must pass at least three. A fourth field
// wins over the zone of the settings, and UTC is the last resort.
SunRun RunSunCase(std::span<const std::string_view> fields, const CaseSettings& settings) {
  const bool masked = settings.notation == AngleNotation::kDms;
  SunFields sun;
  sun.date = fields[0];
  // Both defaults are the same angle: 51' is 51/60 = 0.85 degrees.
  sun.angles = {std::string(fields[1]), std::string(fields[2]),
                settings.sun.altitude.value_or(
                    std::string(masked ? kDefaultSunAltitudeMasked : kDefaultSunAltitude))};
  sun.zone = fields.size() > 3 ? std::string(fields[3]) : settings.sun.zone.value_or("UTC");
  return RunSun(settings.notation, sun, settings.writeLines, settings.zones);
}

// zones_ must stay declared before settings_, since members are initialized in that order and
// settings_ takes its pointer.
CaseRunner::CaseRunner(Report report, AngleNotation kind, bool keepLines, SunOptions sun)
    : report_(report), settings_{kind, std::move(sun), keepLines, zones_.get()} {}

void CaseRunner::Run(std::span<const std::string_view> fields, CaseResult& result) {
  // Callers reuse one result, so nothing of the previous case may remain; TakeEnd changes kOk only
  // when the run gave no values.
  result.status = CaseStatus::kOk;
  result.failureName = {};
  result.message.clear();
  result.values.clear();
  result.lines.clear();
  VisitReport(report_, [&](const auto& calcReport) {
    const auto run = calcReport.run(fields, settings_);
    if (TakeEnd(run, result)) calcReport.columns(settings_.notation).write(run, result.values);
  });
}

bool CaseRunner::TakeEnd(const RunEnd& run, CaseResult& result) const {
  // Copied before the outcome is looked at, so a failed run keeps its lines too.
  if (settings_.writeLines) result.lines = run.lines;
  switch (run.outcome) {
    case ReportOutcome::kLines:
      return true;
    case ReportOutcome::kMessage:
      result.status = CaseStatus::kMessage;
      result.message = run.message;
      return false;
    case ReportOutcome::kStopped:
      result.status = CaseStatus::kStopped;
      result.message = kStoppedMessage;
      return false;
    case ReportOutcome::kFailure:
      break;
  }
  result.status = CaseStatus::kFailure;
  result.failureName = run.failureName();
  result.message = run.message;
  return false;
}

}  // namespace velunor::cli
