#include "cli/json_text.h"

#include <array>
#include <charconv>
#include <iterator>

#include "cli/one_line_text.h"
#include "cli/utf8_stretches.h"

namespace velunor::cli {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The escape of each byte below 0x80 that needs one; empty for the others.
constexpr auto kEscapes = [] {
  std::array<std::array<char, 7>, 128> escapes{};
  for (int byte = 0; byte < 0x20; ++byte) {
    escapes[byte] = {'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF], 0};
  }
  escapes['\b'] = {'\\', 'b'};
  escapes['\t'] = {'\\', 't'};
  escapes['\n'] = {'\\', 'n'};
  escapes['\f'] = {'\\', 'f'};
  escapes['\r'] = {'\\', 'r'};
  escapes['"'] = {'\\', '"'};
  escapes['\\'] = {'\\', '\\'};
  return escapes;
}();

// The bytes a string takes as they are: ASCII but the controls, '"' and '\\'.
constexpr auto kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0; byte < 0x80; ++byte) plain[byte] = kEscapes[byte][0] == 0;
  return plain;
}();

}  // namespace

// One pass: runs of plain bytes and well-formed characters are appended whole; the walk stops
// only at a byte to escape or an ill-formed piece.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t runStart = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (kPlainBytes[byte]) {
      ++at;
      continue;
    }
    if (byte < 0x80) {
      out.append(text, runStart, at - runStart);
      out += kEscapes[byte].data();
      runStart = ++at;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(text.substr(at));
    // Only these lead bytes start a character InvisibleCharacterAt names: Czech letters (C3
    // to C5) go on at once.
    const bool mayBeInvisible = byte == 0xC2 || byte == 0xD8 || (byte >= 0xE2 && byte <= 0xEF);
    const InvisibleCharacter invisible = sequence.wellFormed && mayBeInvisible
                                             ? InvisibleCharacterAt(text.substr(at))
                                             : InvisibleCharacter{};
    if (sequence.wellFormed && invisible.codePoint == 0) {
      at += sequence.length;
      continue;
    }
    out.append(text, runStart, at - runStart);
    if (invisible.codePoint != 0) {
      const auto code = static_cast<unsigned>(invisible.codePoint);
      const char escape[] = {'\\',
                             'u',
                             kHexDigits[code >> 12 & 0xF],
                             kHexDigits[code >> 8 & 0xF],
                             kHexDigits[code >> 4 & 0xF],
                             kHexDigits[code & 0xF]};
      out.append(escape, sizeof escape);
    } else {
      out += kReplacementCharacter;
    }
    at += sequence.length;
    runStart = at;
  }
  out.append(text, runStart);
  out += '"';
}

void AppendJsonNumber(std::string& out, std::uint64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

}  // namespace velunor::cli
