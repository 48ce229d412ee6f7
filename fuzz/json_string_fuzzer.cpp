// velunor-calc's JSON strings (cli/json_text.h), written by hand for the jsonl records, against
// the JSON library's own compact dump of the same text with ill-formed UTF-8 replaced (and the
// characters that are invisible or reorder text escaped): any bytes, the dictionary giving the
// escaped characters and well- and ill-formed UTF-8 pieces; also through a writer that has to
// make room as it goes, and the writer's look for plain bytes against the bytes one by one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <utf8/checked.h>
#include <nlohmann/json.hpp>

#include "calc/invisible_characters.h"
#include "check.h"
#include "cli/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string written;
  velunor::cli::AppendJsonString(written, text);
  const std::string dump =
      nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The library writes the characters that are invisible or reorder text as they are; ours
  // escapes them (the dump is well-formed UTF-8, and holds them only inside its string).
  std::string expected;
  for (auto at = dump.begin(); at != dump.end();) {
    const auto start = at;
    const char32_t c = utf8::next(at, dump.end());
    if (velunor::IsInvisibleCharacter(c)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      expected += escape;
    } else {
      expected.append(start, at);
    }
  }
  fuzzcheck::Require(written == expected, "wrote " + fuzzcheck::Printable(written) +
                                              ", the library " + fuzzcheck::Printable(expected) +
                                              " for " + fuzzcheck::Printable(text));
  // The same through one writer given no room beforehand, twice, behind other text: the room
  // is made on the way.
  std::string twice = "[";
  {
    velunor::cli::JsonTextWriter json(twice, 0);
    json.String(text);
    json.Raw(",");
    json.String(text);
  }
  fuzzcheck::Require(
      twice == "[" + expected + "," + expected,
      "wrote " + fuzzcheck::Printable(twice) + " twice for " + fuzzcheck::Printable(text));
  // The look ahead for plain bytes, against the bytes one by one: ASCII but the controls, '"'
  // and '\\', and the two-byte characters led by C3 to DF but D8.
  std::size_t plain = 0;
  while (plain < size) {
    const std::uint8_t byte = data[plain];
    if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
      ++plain;
    } else if (byte >= 0xC3 && byte <= 0xDF && byte != 0xD8 && plain + 1 < size &&
               (data[plain + 1] & 0xC0) == 0x80) {
      plain += 2;
    } else {
      break;
    }
  }
  fuzzcheck::Require(velunor::cli::JsonPlainPrefix(text) == plain,
                     "a plain prefix of " + std::to_string(velunor::cli::JsonPlainPrefix(text)) +
                         " bytes for " + fuzzcheck::Printable(text));
  return 0;
}
