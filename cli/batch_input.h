#pragma once

// The input of a batch: standard input read in large blocks, one line a case.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velunor::cli {

// The longest line a batch reads as a case, without its line end.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

struct InputLine {
  std::uint64_t number = 0;  // 1-based, blank lines counted
  std::string_view text;     // without "\n" or "\r\n"; empty when tooLong
  bool tooLong = false;      // longer than kMaxLineBytes: the rest of it was skipped
};

// Reads the lines of a file descriptor without ever holding more than one block and one
// line, however long the input and its lines are. A UTF-8 byte-order mark at the very start
// of the input (spreadsheets write one in their "UTF-8 text" exports) is skipped: it is not
// part of the first line.
class LineReader {
 public:
  explicit LineReader(int fd);

  // The next line, or nothing at the end of the input; its text stays valid until the next
  // call. A last line without "\n" counts. Throws std::system_error when reading fails.
  std::optional<InputLine> Next();

  // Whether Next() can return without reading: a whole line is held, or the input has ended.
  bool HasLineAtHand() const;

  // Bytes of the input taken up by the lines returned so far.
  std::uint64_t bytesConsumed() const { return consumed_; }

 private:
  bool Fill();  // false at the end of the input
  InputLine TakeLine(std::size_t length, std::size_t lineEndBytes);
  InputLine SkipRestOfLine();
  void SkipByteOrderMark();

  int fd_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first byte not yet returned
  std::size_t end_ = 0;    // one past the last byte read
  bool atEnd_ = false;
  bool startSeen_ = false;  // whether a byte-order mark at the start was looked for
  std::uint64_t lineNumber_ = 0;
  std::uint64_t consumed_ = 0;
};

// The field texts of a line: the texts between tabs, blanks included, when the line holds a
// tab; otherwise the runs of characters between runs of blanks. A line of blanks alone has
// no field.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields);

}  // namespace velunor::cli
