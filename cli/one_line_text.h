#pragma once

#include <string>
#include <string_view>

namespace velunor::cli {

// A text as velunor-calc shows it inside a message on a terminal or in a record: one line
// that cannot drive the terminal. Control characters become escapes ("\n", "\r", "\t",
// "\x1b" for the other C0 controls and DEL, "\u009b" for the C1 controls), and so does each
// byte that is not part of well-formed UTF-8 ("\xff"), which a terminal of a one-byte code
// page could take for a C1 control. Everything else, backslashes included, stays as it is.
std::string OneLineText(std::string_view text);

// The same, appended to `out`.
void AppendOneLineText(std::string& out, std::string_view text);

}  // namespace velunor::cli
