#pragma once

#include <string_view>

namespace velunor::ui {

// The --help text: the marked parts of the manual page docs/man/velunor.1.scd, taken at
// build time; change it there.
extern const std::string_view kProgramHelp;

}  // namespace velunor::ui
