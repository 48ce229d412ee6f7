#pragma once

// Characters of a UTF-8 text, for the texts that are laid out or sliced by character
// positions. Well-formedness is utfcpp's (Debian's libutfcpp-dev); a byte that starts no
// well-formed sequence counts as a character of its own, so that any byte string has a length
// and every slice of it is defined.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <utf8/core.h>
#include <utf8/unchecked.h>

namespace velunor {

// The bytes of the character that starts at byte `at` (< text.size()): 1 to 4.
inline std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  // A sequence has at most four bytes, so looking at four keeps the check short.
  const char* const begin = text.data() + at;
  const char* const end = begin + std::min<std::size_t>(4, text.size() - at);
  if (utf8::find_invalid(begin, end) == begin) return 1;
  const char* next = begin;
  utf8::unchecked::next(next);  // checked above
  return static_cast<std::size_t>(next - begin);
}

}  // namespace velunor
