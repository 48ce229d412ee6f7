#pragma once

#include <string_view>

namespace velunor {

// The version both programs print for --version: the project's version, and the commit it
// was built from when it was built from a git checkout ("1.4 (git 6a86815c1d2e)", with
// "-dirty" after the commit when tracked files differed from it), else the version alone.
std::string_view ProgramVersion();

}  // namespace velunor
