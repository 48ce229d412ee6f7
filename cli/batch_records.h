#pragma once

// The records of a batch in its three formats: tab-separated values with a header, one JSON
// object a line, or the report's own lines.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "calc/report_run.h"
#include "cli/case_run.h"
#include "cli/command_line.h"

namespace velunor::cli {

// Appends records to a buffer. A writer holds no state of a run: one writer serves every
// thread of a batch at once.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;

  // Whether the records show the report's lines (the runner must keep them).
  virtual bool showsLines() const = 0;

  // What comes before the first record (the tsv header row); nothing for the other formats.
  virtual void AppendHeader(std::string& out) const = 0;

  // One case: its line number, its field texts as the line gave them, and how it ended.
  virtual void AppendRecord(std::string& out, std::uint64_t lineNumber,
                            std::span<const std::string_view> fields,
                            const CaseResult& result) const = 0;
};

std::unique_ptr<const RecordWriter> MakeRecordWriter(BatchFormat format, ReportIndex report,
                                                     AngleNotation kind);

}  // namespace velunor::cli
