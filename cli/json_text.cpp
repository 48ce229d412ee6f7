#include "cli/json_text.h"

#include <array>
#include <charconv>
#include <iterator>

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

bool NeedsEscape(unsigned char byte) { return byte < 0x80 && kEscapes[byte][0] != 0; }

// A well-formed stretch: the bytes of its multi-byte characters all lie above 0x7F, so it is
// escaped byte by byte, in runs of bytes that need none.
void AppendWellFormed(std::string& out, std::string_view text) {
  std::size_t runStart = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (!NeedsEscape(byte)) continue;
    out.append(text, runStart, at - runStart);
    out += kEscapes[byte].data();
    runStart = at + 1;
  }
  out.append(text, runStart);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  ForEachUtf8Stretch(
      text, [&](std::string_view stretch) { AppendWellFormed(out, stretch); },
      [&](std::string_view) { out += kReplacementCharacter; });
  out += '"';
}

void AppendJsonNumber(std::string& out, std::uint64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

}  // namespace velunor::cli
