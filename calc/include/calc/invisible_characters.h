#pragma once

// The characters that show as nothing or as a blank, or that move the text around them: a
// field text that holds one reads as another text where a message echoes it, or reorders the
// message. Those who show a message to a user (velunor-calc's escapes, the windows' message
// boxes) show these by their code point instead.

namespace velunor {

// The bidirectional marks, embeddings, overrides and isolates (U+061C, U+200E, U+200F,
// U+202A-202E, U+2066-2069), the line and paragraph separators (U+2028, U+2029), the
// zero-width characters (U+200B-200D, U+2060-2064, U+FEFF), the soft hyphen (U+00AD) and the
// spaces other than the blank (U+00A0, U+2000-200A, U+202F, U+205F, U+3000).
constexpr bool IsInvisibleCharacter(char32_t c) {
  return c == 0x00A0 || c == 0x00AD || c == 0x061C || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x2064) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x3000 || c == 0xFEFF;
}

}  // namespace velunor
