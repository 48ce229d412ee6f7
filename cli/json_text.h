#pragma once

// JSON text written straight into a buffer, for the few shapes of a batch's jsonl records:
// strings, null, whole numbers. Written by hand because building a JSON library's object for
// every record and dumping it was most of a jsonl batch's time; the output is the library's
// own compact dump byte for byte (tests/cli holds it against nlohmann's), which the tests
// still use to read the records, but for the characters that are invisible or reorder text,
// which it escapes.

#include <cstdint>
#include <string>
#include <string_view>

namespace velunor::cli {

// `text` as a JSON string, quotes included: `"` and `\` escaped, the controls below U+0020 as
// \b \t \n \f \r or \u00XX (lower-case hexadecimal), the characters that show as nothing or
// reorder the text around them (InvisibleCharacterAt, one_line_text.h) as \uXXXX, so that a
// record looked at in a terminal shows what it holds; everything else as it is; each
// ill-formed piece of UTF-8 (utf8_stretches.h) as one U+FFFD. Never fails.
void AppendJsonString(std::string& out, std::string_view text);

// A whole number in decimal. Never fails.
void AppendJsonNumber(std::string& out, std::uint64_t value);

}  // namespace velunor::cli
