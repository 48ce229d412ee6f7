#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velunor::cli {

// A text as velunor-calc shows it inside a message on a terminal or in a record: one line
// that cannot drive the terminal. Control characters become escapes ("\n", "\r", "\t",
// "\x1b" for the other C0 controls and DEL, "\u009b" for the C1 controls), and so does each
// byte that is not part of well-formed UTF-8 ("\xff"), which a terminal of a one-byte code
// page could take for a C1 control. The characters a reader cannot see, or that reorder the
// text around them (InvisibleCharacterAt), become "\u202e" and the like. Everything else,
// backslashes included, stays as it is.
std::string OneLineText(std::string_view text);

// The same, appended to `out`.
void AppendOneLineText(std::string& out, std::string_view text);

// A character of IsInvisibleCharacter (calc/invisible_characters.h) at the start of a text.
struct InvisibleCharacter {
  char32_t codePoint = 0;  // 0: the text does not start with one
  std::size_t length = 0;  // its bytes in UTF-8
};
// The one that `text` starts with, in UTF-8; codePoint 0 where it starts with none.
InvisibleCharacter InvisibleCharacterAt(std::string_view text);

}  // namespace velunor::cli
