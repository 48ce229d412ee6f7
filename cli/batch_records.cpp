#include "cli/batch_records.h"

#include <vector>

#include "cli/json_text.h"
#include "cli/one_line_text.h"

namespace velunor::cli {

namespace {

// Texts as a JSON array of strings.
template <typename Texts>
void AppendArray(std::string& out, const Texts& texts) {
  out += '[';
  bool first = true;
  for (const std::string_view text : texts) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, text);
  }
  out += ']';
}

// line, status, the report's values in their columns, message. A message is shown escaped,
// so that it cannot break the row; the values hold no tab or line end.
class TsvWriter final : public RecordWriter {
 public:
  explicit TsvWriter(std::span<const std::string_view> columns) : columns_(columns) {}

  bool showsLines() const override { return false; }

  void AppendHeader(std::string& out) const override {
    out += "line\tstatus";
    for (const std::string_view column : columns_) {
      out += '\t';
      out += column;
    }
    out += "\tmessage\n";
  }

  void AppendRecord(std::string& out, std::uint64_t lineNumber, std::span<const std::string_view>,
                    const CaseResult& result) const override {
    AppendJsonNumber(out, lineNumber);
    out += '\t';
    out += StatusWord(result);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      out += '\t';
      if (const std::string* value = result.values.at(i)) out += *value;
    }
    out += '\t';
    AppendOneLineText(out, result.message);
    out += '\n';
  }

 private:
  std::span<const std::string_view> columns_;
};

// The lines as the single-case form prints them; a case that did not end in its lines adds
// one line with its status word and its message, as the single-case form would show them on
// standard error. An empty line closes each record.
class TextWriter final : public RecordWriter {
 public:
  bool showsLines() const override { return true; }

  void AppendHeader(std::string&) const override {}

  void AppendRecord(std::string& out, std::uint64_t, std::span<const std::string_view>,
                    const CaseResult& result) const override {
    for (const std::string& line : result.lines) {
      out += line;
      out += '\n';
    }
    if (result.status != CaseStatus::kOk) {
      out += StatusWord(result);
      out += '\t';
      AppendOneLineText(out, result.message);
      out += '\n';
    }
    out += '\n';
  }
};

// {"line", "fields", "status", "values", "lines", "message"}: the values by their column
// names, each the text the report prints (null where the case has none), so that no digit
// changes on the way through a JSON number. Written straight into the buffer (json_text.h).
class JsonlWriter final : public RecordWriter {
 public:
  // Each column's key is written once, here: its name as a JSON string and the colon, after a
  // comma but for the first.
  explicit JsonlWriter(std::span<const std::string_view> columns) {
    for (const std::string_view column : columns) {
      std::string& key = keys_.emplace_back(keys_.empty() ? "" : ",");
      AppendJsonString(key, column);
      key += ':';
    }
  }

  bool showsLines() const override { return true; }

  void AppendHeader(std::string&) const override {}

  void AppendRecord(std::string& out, std::uint64_t lineNumber,
                    std::span<const std::string_view> fields,
                    const CaseResult& result) const override {
    out += "{\"line\":";
    AppendJsonNumber(out, lineNumber);
    out += ",\"fields\":";
    AppendArray(out, fields);
    out += ",\"status\":";
    AppendJsonString(out, StatusWord(result));
    out += ",\"values\":{";
    if (result.status == CaseStatus::kOk) {
      for (std::size_t i = 0; i < keys_.size(); ++i) {
        out += keys_[i];
        if (const std::string* value = result.values.at(i)) {
          AppendJsonString(out, *value);
        } else {
          out += "null";
        }
      }
    }
    out += "},\"lines\":";
    AppendArray(out, result.lines);
    if (!result.message.empty()) {
      out += ",\"message\":";
      AppendJsonString(out, result.message);
    }
    out += "}\n";
  }

 private:
  std::vector<std::string> keys_;
};

}  // namespace

std::unique_ptr<const RecordWriter> MakeRecordWriter(BatchFormat format, ReportIndex report,
                                                     AngleNotation kind) {
  switch (format) {
    case BatchFormat::kTsv:
      return std::make_unique<TsvWriter>(ValueColumns(report, kind));
    case BatchFormat::kJsonl:
      return std::make_unique<JsonlWriter>(ValueColumns(report, kind));
    case BatchFormat::kText:
      break;
  }
  return std::make_unique<TextWriter>();
}

}  // namespace velunor::cli
