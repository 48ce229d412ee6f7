#include "cli/batch_run.h"

#include <unistd.h>

#include <oneapi/tbb/concurrent_queue.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <utf8/core.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "calc/angles.h"
#include "cli/batch_input.h"
#include "cli/batch_records.h"
#include "cli/case_run.h"
#include "cli/x87_control.h"

namespace velunor::cli {

namespace {

// A chunk is what one token carries through the pipeline: up to this many lines, or about
// this many bytes of them. Small enough that records of the longest kind (the longest
// report's lines in JSON) stay well below a megabyte a chunk, large enough that a token's
// own cost is lost in the cases'.
constexpr std::size_t kLinesPerChunk = 256;
constexpr std::size_t kChunkInputBytes = 32 * 1024;

// A chunk of lines with the scratch to run them and the records they gave. Chunks are made
// once and go round: one thread at a time works on a chunk.
struct Chunk {
  struct Line {
    std::uint64_t number;
    std::size_t offset;
    std::size_t length;
    bool tooLong;
  };

  Chunk(const RunBatch& batch, bool keepLines)
      : runner(batch.report, batch.kind, keepLines, batch.options) {
    input.reserve(kChunkInputBytes + kMaxLineBytes);
  }

  std::string input;
  std::vector<Line> lines;
  std::uint64_t bytesReadAfter = 0;  // of the whole input, after the chunk's last line

  CaseRunner runner;
  CaseResult result;
  std::vector<std::string_view> fields;
  std::vector<std::string> maskedTexts;
  std::vector<std::string_view> caseFields;

  std::string output;
  std::vector<std::size_t> recordEnds;  // offset in `output` just past each record
  BatchTotals totals;
};

bool IsAscii(std::string_view text) {
  unsigned char high = 0;
  for (const char c : text) high |= static_cast<unsigned char>(c);
  return high < 0x80;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// What a batch line may hold, from the report's description: the fields every case gives,
// then those a line may add, each with its number among the line's angles (0: no angle).
struct LineSyntax {
  explicit LineSyntax(const RunBatch& batch) : description(*ReportDescriptions()[batch.report]) {
    std::size_t angles = 0;
    const auto add = [&](const ReportField& field) {
      angleNumbers.push_back(field.kind == FieldKind::kAngle ? ++angles : 0);
    };
    for (const ReportField& field : description.fields) {
      if (field.option.empty()) add(field);
    }
    given = angleNumbers.size();
    for (const ReportField& field : description.fields) {
      if (field.lineMayAdd) add(field);
    }
  }

  const ReportDescription& description;
  std::size_t given = 0;                  // the fields every line gives
  std::vector<std::size_t> angleNumbers;  // per field a line may hold
};

// Why a line gives no case, or nothing: then the report's field texts are `chunk.fields`, or
// for --dms `chunk.caseFields` (masked texts for the angles).
std::optional<std::string> PrepareCase(const RunBatch& batch, const LineSyntax& syntax,
                                       const Chunk::Line& line, std::string_view text,
                                       Chunk& chunk) {
  if (line.tooLong) {
    return "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
  }
  std::size_t expected = syntax.given;
  const std::size_t count = chunk.fields.size();
  const std::size_t most = syntax.angleNumbers.size();
  if (count > expected && count <= most) expected = count;
  if (count != expected) {
    // "3 fields", or with the fields a line may add "3 or 4 fields", "3 to 5 fields".
    std::string counts = std::to_string(syntax.given);
    if (most > syntax.given)
      counts += (most == syntax.given + 1 ? " or " : " to ") + std::to_string(most);
    return std::string(syntax.description.name) + " takes " + counts + " fields (" +
           syntax.description.fieldNames() + syntax.description.lineFieldNames() + "), " +
           std::to_string(count) + " given";
  }
  // Nearly every line is ASCII, which needs no more than a look at the top bits: then so is
  // every field.
  if (!IsAscii(text)) {
    for (std::size_t i = 0; i < expected; ++i) {
      const std::string_view field = chunk.fields[i];
      if (utf8::is_valid(field.data(), field.data() + field.size())) continue;
      const char* const invalid = utf8::find_invalid(field.data(), field.data() + field.size());
      return "field " + std::to_string(i + 1) + " is not UTF-8 (byte " +
             std::to_string(invalid - field.data() + 1) + ")";
    }
  }
  if (batch.kind == AngleNotation::kDms) {
    chunk.caseFields.assign(chunk.fields.begin(), chunk.fields.end());
    chunk.maskedTexts.resize(expected);
    for (std::size_t i = 0; i < expected; ++i) {
      const std::size_t angle = syntax.angleNumbers[i];
      if (angle == 0) continue;
      std::optional<std::string> masked = MaskedAngleText(chunk.fields[i]);
      if (!masked) return NotAnAngleReason(angle);
      chunk.maskedTexts[i] = std::move(*masked);
      chunk.caseFields[i] = chunk.maskedTexts[i];
    }
  }
  return std::nullopt;
}

void RunChunk(const RunBatch& batch, const LineSyntax& syntax, const RecordWriter& writer,
              Chunk& chunk) {
  chunk.output.clear();
  chunk.recordEnds.clear();
  chunk.totals = {};
  CaseResult& result = chunk.result;
  for (const Chunk::Line& line : chunk.lines) {
    const std::string_view text(chunk.input.data() + line.offset, line.length);
    SplitFields(text, chunk.fields);
    if (std::optional<std::string> reason = PrepareCase(batch, syntax, line, text, chunk)) {
      result.status = CaseStatus::kBadLine;
      result.message = std::move(*reason);
      result.values.clear();
      result.lines.clear();
    } else {
      chunk.runner.Run(batch.kind == AngleNotation::kDms ? chunk.caseFields : chunk.fields, result);
    }
    writer.AppendRecord(chunk.output, line.number, chunk.fields, result);
    chunk.recordEnds.push_back(chunk.output.size());
    ++chunk.totals.cases;
    if (result.status != CaseStatus::kOk) ++chunk.totals.casesWithoutLines;
  }
}

}  // namespace

// The records go out in as few writes as the output takes.
void WriteRecords(int fd, std::string_view records, const std::vector<std::size_t>& ends,
                  StopRequest* stop) {
  if (stop != nullptr) stop->writing = true;
  std::size_t done = 0;
  std::size_t end = records.size();
  bool stopping = false;
  for (;;) {
    if (!stopping && stop != nullptr && stop->signal != 0) {
      stopping = true;
      const auto next = std::lower_bound(ends.begin(), ends.end(), done);
      end = done == 0 || next == ends.end() ? done : *next;
    }
    if (done == end) break;
    const ssize_t written = write(fd, records.data() + done, end - done);
    if (written >= 0) {
      done += static_cast<std::size_t>(written);
    } else if (errno != EINTR) {
      if (stop != nullptr) stop->writing = false;
      throw std::system_error(errno, std::generic_category(), "cannot write the records");
    }
  }
  if (stop == nullptr) return;
  stop->writing = false;
  // A signal whose handler saw the writing flag still set has left the stop to this thread.
  if (const int signal = stop->signal; signal != 0) throw BatchStopped(signal);
}

BatchStopped::BatchStopped(int signal)
    : std::runtime_error("stopped by signal " + std::to_string(signal)), signal_(signal) {}

WorkerPrecisionError::WorkerPrecisionError()
    : std::runtime_error("a worker thread computes at another x87 precision than the main thread") {
}

BatchTotals ProcessBatch(const RunBatch& batch, int inputFd, int outputFd, ProgressLine* progress,
                         StopRequest* stop) {
  const std::unique_ptr<const RecordWriter> writer =
      MakeRecordWriter(batch.format, batch.report, batch.kind);
  std::string header;
  writer->AppendHeader(header);
  WriteRecords(outputFd, header, {header.size()}, stop);

  // Two tokens a thread keep every thread busy while the serial ends read and write.
  const auto tokens =
      static_cast<std::size_t>(std::max(4, 2 * tbb::this_task_arena::max_concurrency()));
  std::vector<std::unique_ptr<Chunk>> chunks;
  tbb::concurrent_queue<Chunk*> freeChunks;
  for (std::size_t i = 0; i < tokens; ++i) {
    chunks.push_back(std::make_unique<Chunk>(batch, writer->showsLines()));
    freeChunks.push(chunks.back().get());
  }

  const LineSyntax syntax(batch);
  LineReader reader(inputFd);
  BatchTotals totals;
  const fpu_control_t mainControlWord = X87ControlWord();

  const auto readChunk = [&](tbb::flow_control& control) -> Chunk* {
    Chunk* chunk = nullptr;
    // A token's chunk is back in the queue before the token is, so one is always free.
    if (!freeChunks.try_pop(chunk)) {
      chunk = chunks.emplace_back(std::make_unique<Chunk>(batch, writer->showsLines())).get();
    }
    chunk->input.clear();
    chunk->lines.clear();
    while (chunk->lines.size() < kLinesPerChunk && chunk->input.size() < kChunkInputBytes) {
      // Cases that came through a pipe one at a time go on at once, not when a chunk is full.
      if (!chunk->lines.empty() && !reader.HasLineAtHand()) break;
      const std::optional<InputLine> line = reader.Next();
      if (!line) break;
      if (!line->tooLong && IsBlank(line->text)) continue;
      chunk->lines.push_back({line->number, chunk->input.size(), line->text.size(), line->tooLong});
      chunk->input.append(line->text);
    }
    chunk->bytesReadAfter = reader.bytesConsumed();
    if (chunk->lines.empty()) {
      freeChunks.push(chunk);
      control.stop();
      return nullptr;
    }
    return chunk;
  };
  const auto runChunk = [&](Chunk* chunk) -> Chunk* {
    if (X87ControlWord() != mainControlWord) throw WorkerPrecisionError();
    RunChunk(batch, syntax, *writer, *chunk);
    return chunk;
  };
  const auto writeChunk = [&](Chunk* chunk) {
    WriteRecords(outputFd, chunk->output, chunk->recordEnds, stop);
    totals.cases += chunk->totals.cases;
    totals.casesWithoutLines += chunk->totals.casesWithoutLines;
    if (progress != nullptr) {
      progress->Update(totals.cases, chunk->bytesReadAfter, ProgressLine::Clock::now());
    }
    freeChunks.push(chunk);
  };

  // The context hands the main thread's floating-point settings, the x87 control word among
  // them, to every thread that runs a part of the pipeline; without it a worker keeps those
  // of the thread that first started the scheduler.
  tbb::task_group_context context(
      tbb::task_group_context::bound,
      tbb::task_group_context::default_traits | tbb::task_group_context::fp_settings);
  try {
    tbb::parallel_pipeline(
        tokens,
        tbb::make_filter<void, Chunk*>(tbb::filter_mode::serial_in_order, readChunk) &
            tbb::make_filter<Chunk*, Chunk*>(tbb::filter_mode::parallel, runChunk) &
            tbb::make_filter<Chunk*, void>(tbb::filter_mode::serial_in_order, writeChunk),
        context);
  } catch (...) {
    if (progress != nullptr) progress->Erase();
    throw;
  }
  if (progress != nullptr) progress->Erase();
  return totals;
}

}  // namespace velunor::cli
