#pragma once

#include <QString>

#include "output/output_file.h"

namespace velunor::ui {

// Why a window could not save a file, in Czech, for its error box after the file's name: what
// failed in the program's words, then the system's reason (strerror) as the C library gives it
// under the process's locale, which is Czech on a Czech desktop. The windows' one wording of
// velunor::output::WriteOutputFile's failures.
QString FileFailureText(const output::OutputFailure& failure);

}  // namespace velunor::ui
