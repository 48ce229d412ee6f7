#include "cli/batch_records.h"

#include <cstring>
#include <vector>

#include "cli/json_text.h"
#include "cli/one_line_text.h"

namespace velunor::cli {

namespace {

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
    // The values, each after its tab, copied into room made for them at once: a batch writes
    // millions of records, a dozen values each.
    std::size_t length = columns_.size();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (const std::string* value = result.values.at(i)) length += value->size();
    }
    const std::size_t start = out.size();
    out.resize(start + length);
    char* at = out.data() + start;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      *at++ = '\t';
      if (const std::string* value = result.values.at(i)) {
        std::memcpy(at, value->data(), value->size());
        at += value->size();
      }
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
  // comma but for the first; then "null", which follows where the value is none.
  explicit JsonlWriter(std::span<const std::string_view> columns) {
    for (const std::string_view column : columns) {
      Key& key = keys_.emplace_back(Key{keys_.empty() ? "" : ","});
      AppendJsonString(key.text, column);
      key.text += ':';
      keysSize_ += key.text.size();
      if (key.fitsPadded()) {
        key.text.copy(key.padded, key.text.size());
        std::memcpy(key.padded + key.text.size(), "null", 4);
      }
    }
  }

  bool showsLines() const override { return true; }

  void AppendHeader(std::string&) const override {}

  // The record's room is made at once, for its texts as they are.
  void AppendRecord(std::string& out, std::uint64_t lineNumber,
                    std::span<const std::string_view> fields,
                    const CaseResult& result) const override {
    const bool hasValues = result.status == CaseStatus::kOk;
    std::size_t expected = kRecordFrame + result.message.size();
    for (const std::string_view field : fields) expected += field.size() + kStringRoom;
    for (const std::string& line : result.lines) expected += line.size() + kStringRoom;
    if (hasValues) {
      expected += keysSize_;
      for (std::size_t i = 0; i < keys_.size(); ++i) {
        const std::string* value = result.values.at(i);
        expected += value != nullptr ? value->size() + kStringRoom : 4;
      }
    }
    JsonTextWriter json(out, expected);
    json.Raw("{\"line\":");
    json.Number(lineNumber);
    json.Raw(",\"fields\":");
    Array(json, fields);
    json.Raw(",\"status\":");
    json.String(StatusWord(result));
    json.Raw(",\"values\":{");
    if (hasValues) {
      for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Key& key = keys_[i];
        const std::string* value = result.values.at(i);
        if (key.fitsPadded()) {
          json.RawPadded(key.padded, key.text.size() + (value != nullptr ? 0 : 4));
        } else {
          json.Raw(key.text);
          if (value == nullptr) json.Raw("null");
        }
        if (value != nullptr) json.String(*value);
      }
    }
    json.Raw("},\"lines\":");
    Array(json, result.lines);
    if (!result.message.empty()) {
      json.Raw(",\"message\":");
      json.String(result.message);
    }
    json.Raw("}\n");
  }

 private:
  // The keys and punctuation around the texts, the line number, the status and a message's
  // quotes, with the room a string's copying may step over at its end (json_text.h); and what
  // a text takes beyond its own bytes: quotes and a comma. Escapes make more when they come.
  static constexpr std::size_t kRecordFrame = 160;
  static constexpr std::size_t kStringRoom = 3;

  // Texts as a JSON array of strings.
  template <typename Texts>
  static void Array(JsonTextWriter& json, const Texts& texts) {
    json.Raw("[");
    bool first = true;
    for (const std::string_view text : texts) {
      if (!first) json.Raw(",");
      first = false;
      json.String(text);
    }
    json.Raw("]");
  }

  // A value's key, and where it fits, the same followed by "null" in a buffer copied whole.
  struct Key {
    std::string text;
    char padded[48] = {};

    bool fitsPadded() const { return text.size() + 4 <= sizeof padded; }
  };

  std::vector<Key> keys_;
  std::size_t keysSize_ = 0;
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
