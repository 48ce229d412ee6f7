#pragma once

#include <string>
#include <vector>

namespace velunor {

// The lines of a calculation window's result box, as the reports see them.
class ResultLines {
 public:
  virtual ~ResultLines() = default;
  virtual void clear() = 0;
  virtual void append(const std::string& line) = 0;
  virtual void insertFront(const std::string& line) = 0;
};

// Result lines held in memory, for the command-line program and the tests.
class VectorResultLines final : public ResultLines {
 public:
  void clear() override;
  void append(const std::string& line) override;
  void insertFront(const std::string& line) override;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace velunor
