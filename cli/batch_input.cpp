#include "cli/batch_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace velunor::cli {

namespace {

constexpr std::size_t kReadBlockBytes = 64 * 1024;

}  // namespace

// Room for a whole line of the longest length with "\r\n", and a block read behind it.
LineReader::LineReader(int fd) : fd_(fd), buffer_(kMaxLineBytes + 2 + kReadBlockBytes) {}

// Moves the held bytes to the front and reads behind them, so offsets into the buffer change.
// There must be room left: a read of zero bytes would return 0 and pass for the end of the input.
// Next calls this with at most kMaxLineBytes + 1 bytes held.
bool LineReader::Fill() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  for (;;) {
    const ssize_t got = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      atEnd_ = true;
      return false;
    }
    // A signal that interrupts the read only repeats it.
    if (errno != EINTR)
      throw std::system_error(errno, std::generic_category(), "cannot read the input");
  }
}

// lineEndBytes is 0 for a last line without "\n", whose "\r" then stays in the text. For "ab\r\n"
// the length is 3, the text "ab", and 4 bytes count as consumed.
InputLine LineReader::TakeLine(std::size_t length, std::size_t lineEndBytes) {
  std::string_view text(buffer_.data() + begin_, length);
  begin_ += length + lineEndBytes;
  consumed_ += length + lineEndBytes;
  if (lineEndBytes == 1 && !text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.size() > kMaxLineBytes) return InputLine{++lineNumber_, {}, true};
  return InputLine{++lineNumber_, text, false};
}

InputLine LineReader::SkipRestOfLine() {
  for (;;) {
    const auto* newline =
        static_cast<const char*>(std::memchr(buffer_.data() + begin_, '\n', end_ - begin_));
    if (newline != nullptr) {
      const auto skipped = static_cast<std::size_t>(newline - (buffer_.data() + begin_)) + 1;
      begin_ += skipped;
      consumed_ += skipped;
      break;
    }
    // Dropping all held bytes frees the whole buffer for the next read, so a line of any length
    // passes through.
    consumed_ += end_ - begin_;
    begin_ = end_;
    if (!Fill()) break;
  }
  return InputLine{++lineNumber_, {}, true};
}

bool LineReader::HasLineAtHand() const {
  return atEnd_ || std::memchr(buffer_.data() + begin_, '\n', end_ - begin_) != nullptr;
}

void LineReader::SkipByteOrderMark() {
  startSeen_ = true;
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // Read only as far as the bytes held could still be the mark: a first line of one character
  // through a pipe is not held back waiting for more.
  for (;;) {
    const std::string_view held(buffer_.data() + begin_, std::min(end_ - begin_, kMark.size()));
    if (held != kMark.substr(0, held.size())) return;
    if (held.size() == kMark.size()) {
      begin_ += kMark.size();
      consumed_ += kMark.size();
      return;
    }
    if (!Fill()) return;
  }
}

std::optional<InputLine> LineReader::Next() {
  if (!startSeen_) SkipByteOrderMark();
  std::size_t searchedUpTo = begin_;
  for (;;) {
    const auto* newline = static_cast<const char*>(
        std::memchr(buffer_.data() + searchedUpTo, '\n', end_ - searchedUpTo));
    if (newline != nullptr) {
      return TakeLine(static_cast<std::size_t>(newline - (buffer_.data() + begin_)), 1);
    }
    // More than the longest line and its "\r" without a line end: too long, whatever follows.
    if (end_ - begin_ > kMaxLineBytes + 1) return SkipRestOfLine();
    const std::size_t searched = end_ - begin_;
    if (!Fill()) {
      if (begin_ == end_) return std::nullopt;
      return TakeLine(end_ - begin_, 0);
    }
    searchedUpTo = begin_ + searched;
  }
}

// The fields are views into the caller's line and last no longer than its bytes. "a\t\tb" gives
// three fields, the middle one empty, and "a\t" gives two.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  if (line.find('\t') != std::string_view::npos) {
    for (;;) {
      const std::size_t tab = line.find('\t');
      fields.push_back(line.substr(0, tab));
      if (tab == std::string_view::npos) return;
      line.remove_prefix(tab + 1);
    }
  }
  for (;;) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return;
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return;
    line.remove_prefix(end);
  }
}

}  // namespace velunor::cli
