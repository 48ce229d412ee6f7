// velunor-calc's JSON strings (cli/json_text.h), written by hand for the jsonl records, against
// the JSON library's own compact dump of the same text with ill-formed UTF-8 replaced: any
// bytes, the dictionary giving the escaped characters and well- and ill-formed UTF-8 pieces.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "check.h"
#include "cli/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string written;
  velunor::cli::AppendJsonString(written, text);
  const std::string expected =
      nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  fuzzcheck::Require(written == expected, "wrote " + fuzzcheck::Printable(written) +
                                              ", the library " + fuzzcheck::Printable(expected) +
                                              " for " + fuzzcheck::Printable(text));
  return 0;
}
