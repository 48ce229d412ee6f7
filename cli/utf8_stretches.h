#pragma once

// A text as stretches of well-formed UTF-8 and the ill-formed pieces between them, the one
// reading of UTF-8 that velunor-calc's escapes share (messages on a terminal, JSON strings).

#include <utf8/core.h>

#include <cstddef>
#include <string_view>

namespace velunor::cli {

// The length of the ill-formed piece at the start of `text`, which starts no well-formed
// sequence: the longest start of one that it has (a lead byte and the continuation bytes that
// may follow it), or its first byte when that starts none. Unicode calls the piece a maximal
// subpart and replaces each with one U+FFFD. `text` is not empty.
inline std::size_t IllFormedPieceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;                 // of the whole sequence the lead starts
  unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 1;
  }
  std::size_t at = 1;
  if (at < text.size() && byte(at) >= low && byte(at) <= high) {
    for (++at; at < length && at < text.size() && byte(at) >= 0x80 && byte(at) <= 0xBF; ++at) {
    }
  }
  return at < length ? at : 1;  // a whole sequence would have been well-formed
}

// Calls wellFormed(stretch) and illFormed(piece) in text order; a stretch is never empty.
template <typename WellFormed, typename IllFormed>
void ForEachUtf8Stretch(std::string_view text, WellFormed&& wellFormed, IllFormed&& illFormed) {
  while (!text.empty()) {
    // utfcpp's validation (Debian's libutfcpp-dev) finds the first byte that starts no
    // well-formed sequence: overlong forms, surrogates and code points past U+10FFFF included.
    const char* const invalid = utf8::find_invalid(text.data(), text.data() + text.size());
    const auto valid = static_cast<std::size_t>(invalid - text.data());
    if (valid != 0) wellFormed(text.substr(0, valid));
    if (valid == text.size()) break;
    text.remove_prefix(valid);
    const std::size_t piece = IllFormedPieceLength(text);
    illFormed(text.substr(0, piece));
    text.remove_prefix(piece);
  }
}

}  // namespace velunor::cli
