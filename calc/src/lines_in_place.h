#pragma once

// A run's lines written over the strings of the vector that will hold them: an earlier run's
// lines that a runner of many cases lends the next run (ReportCase::spareLines), so that a
// batch record's lines take no allocation of their own.

#include <cstddef>
#include <string>
#include <vector>

namespace velunor {

// The lines one after the other, each in the place of a string of `lines`, its text replaced
// and its room kept; a string is added where `lines` has too few. A line stays where it is
// until Finish, which leaves `lines` holding just the lines written. What `lines` held is never
// read.
class LinesInPlace {
 public:
  // `most`: at least as many lines as the run writes, so that no line moves once started.
  LinesInPlace(std::vector<std::string>& lines, std::size_t most) : lines_(lines) {
    lines_.reserve(most);
  }

  // The next line, empty.
  std::string& Next() {
    if (written_ == lines_.size()) lines_.emplace_back();
    std::string& line = lines_[written_++];
    line.clear();
    return line;
  }
  // The same with room for `room` bytes.
  std::string& Start(std::size_t room) {
    std::string& line = Next();
    line.reserve(room);
    return line;
  }
  void Finish() { lines_.resize(written_); }

 private:
  std::vector<std::string>& lines_;
  std::size_t written_ = 0;
};

}  // namespace velunor
