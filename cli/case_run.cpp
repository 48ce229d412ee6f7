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

std::span<const std::string_view> ValueColumns(ReportIndex report, AngleNotation kind) {
  return VisitReport(report, [kind](auto traits) { return decltype(traits)::Columns(kind).names; });
}

CaseTexts::CaseTexts(ReportIndex report, AngleNotation kind, const OptionTexts& options) {
  const std::span<const ReportField> fields = ReportDescriptions()[report]->fields;
  optional_.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].option.empty() || fields[i].lineMayAdd) {
      fromCase_.push_back({i, !fields[i].option.empty()});
    }
    if (fields[i].option.empty()) continue;
    optional_[i] = i < options.size() && options[i] ? *options[i] : DefaultText(fields[i], kind);
  }
  texts_.assign(optional_.begin(), optional_.end());
}

std::span<const std::string_view> CaseTexts::Of(std::span<const std::string_view> given) {
  // Without the repeated fields the last call put after the description's.
  texts_.resize(optional_.size());
  std::size_t next = 0;
  for (const FromCase& from : fromCase_) {
    if (next < given.size()) {
      texts_[from.field] = given[next++];
    } else {
      // A case whose fields an option stands for gives none of them; one that gives fewer
      // than every case gives has the rest empty.
      texts_[from.field] =
          from.lineMayAdd ? std::string_view(optional_[from.field]) : std::string_view();
    }
  }
  // The fields a single case repeated follow the description's.
  texts_.insert(texts_.end(), given.begin() + static_cast<std::ptrdiff_t>(next), given.end());
  return texts_;
}

CaseRunner::CaseRunner(ReportIndex report, AngleNotation kind, bool keepLines,
                       const OptionTexts& options)
    : report_(report), kind_(kind), keepLines_(keepLines), texts_(report, kind, options) {}

ReportCase CaseRunner::Case(std::span<const std::string_view> fields,
                            std::vector<std::string>* spareLines) {
  return {kind_, texts_.Of(fields), keepLines_, zones_.get(), spareLines};
}

void CaseRunner::Run(std::span<const std::string_view> fields, CaseResult& result) {
  result.status = CaseStatus::kOk;
  result.failureName = {};
  result.message.clear();
  result.values.clear();
  // The last case's lines lend their room to this case's run; a case that wrote none left
  // the spare it was lent.
  if (spareLines_.empty()) spareLines_.swap(result.lines);
  result.lines.clear();
  RunAndUse(Case(fields, &spareLines_), [&](auto traits, auto&& run) {
    if (TakeEnd(run, result)) decltype(traits)::Columns(kind_).write(run, result.values);
  });
}

bool CaseRunner::TakeEnd(RunEnd& run, CaseResult& result) const {
  if (keepLines_) result.lines = std::move(run.lines);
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
