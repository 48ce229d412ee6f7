#include "cli/one_line_text.h"

#include <cstdint>

#include "calc/invisible_characters.h"
#include "cli/utf8_stretches.h"

namespace velunor::cli {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHexEscape(std::string& out, std::string_view prefix, unsigned value, int digits) {
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += kHexDigits[(value >> shift) & 0xF];
}

// Escapes the controls and the invisible characters of a stretch that is well-formed UTF-8.
void AppendWellFormed(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0xC2) {
      if (const InvisibleCharacter invisible = InvisibleCharacterAt(text.substr(at));
          invisible.codePoint != 0) {
        AppendHexEscape(out, "\\u", invisible.codePoint, 4);
        at += invisible.length - 1;
        continue;
      }
    }
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendHexEscape(out, "\\x", byte, 2);
    } else if (byte == 0xC2 && at + 1 < text.size() &&
               static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      // U+0080 to U+009F: the only characters whose UTF-8 form starts C2 80..C2 9F.
      AppendHexEscape(out, "\\u", static_cast<unsigned char>(text[at + 1]), 4);
      ++at;
    } else {
      out += static_cast<char>(byte);
    }
  }
}

}  // namespace

InvisibleCharacter InvisibleCharacterAt(std::string_view text) {
  // Every such character lies below U+10000: two or three bytes.
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(text[i]) & 0xFFu; };
  if (text.size() < 2 || byte(0) < 0xC2 || byte(0) > 0xEF) return {};
  if (byte(0) < 0xE0) {
    const char32_t codePoint = ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    return IsInvisibleCharacter(codePoint) ? InvisibleCharacter{codePoint, 2}
                                           : InvisibleCharacter{};
  }
  if (text.size() < 3) return {};
  const char32_t codePoint =
      ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
  return IsInvisibleCharacter(codePoint) ? InvisibleCharacter{codePoint, 3} : InvisibleCharacter{};
}

void AppendOneLineText(std::string& out, std::string_view text) {
  ForEachUtf8Stretch(
      text, [&](std::string_view stretch) { AppendWellFormed(out, stretch); },
      [&](std::string_view piece) {
        for (const char byte : piece)
          AppendHexEscape(out, "\\x", static_cast<unsigned char>(byte), 2);
      });
}

std::string OneLineText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendOneLineText(out, text);
  return out;
}

}  // namespace velunor::cli
