/*
 * Keeps result lines in a vector in display order, with inserting at the front shifting the lines
 * already there.
 */
#include "calc/result_lines.h"

namespace velunor {

void VectorResultLines::clear() { lines_.clear(); }

void VectorResultLines::append(const std::string& line) { lines_.push_back(line); }

void VectorResultLines::insertFront(const std::string& line) {
  lines_.insert(lines_.begin(), line);
}

}  // namespace velunor
