#pragma once

// JSON text written straight into a buffer, for the few shapes of a batch's jsonl records:
// strings, null, whole numbers. Written by hand because building a JSON library's object for
// every record and dumping it was most of a jsonl batch's time; the output is the library's
// own compact dump byte for byte (tests/cli holds it against nlohmann's), which the tests
// still use to read the records, but for the characters that are invisible or reorder text,
// which it escapes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace velunor::cli {

// Writes JSON text at the end of a string through a pointer: room is made for what the caller
// expects to write (a whole record) at once, so that each piece after it costs no more than a
// comparison before it is copied in. The string holds what was written, and nothing more, once
// the writer is gone; until then it also holds the room made after the text, not to be read.
class JsonTextWriter {
 public:
  // Writes after what `out` holds, with room for `expected` bytes made at once (more is made
  // when the text needs it).
  JsonTextWriter(std::string& out, std::size_t expected);
  ~JsonTextWriter() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }
  JsonTextWriter(const JsonTextWriter&) = delete;
  JsonTextWriter& operator=(const JsonTextWriter&) = delete;

  // Text that is JSON already (punctuation, keys written once), as it is.
  void Raw(std::string_view json) {
    Room(json.size());
    std::memcpy(at_, json.data(), json.size());
    at_ += json.size();
  }

  // The same for text kept in a buffer of kPadded bytes, `size` of them the text: the whole
  // buffer is copied at once (a few moves, no call), then all but the text written over.
  template <std::size_t kPadded>
  void RawPadded(const char (&padded)[kPadded], std::size_t size) {
    Room(kPadded);
    std::memcpy(at_, padded, kPadded);
    at_ += size;
  }

  // `text` as a JSON string, quotes included: `"` and `\` escaped, the controls below U+0020
  // as \b \t \n \f \r or \u00XX (lower-case hexadecimal), the characters that show as nothing
  // or reorder the text around them (InvisibleCharacterAt, one_line_text.h) as \uXXXX, so that
  // a record looked at in a terminal shows what it holds; everything else as it is; each
  // ill-formed piece of UTF-8 (utf8_stretches.h) as one U+FFFD. Never fails.
  void String(std::string_view text);

  // A whole number in decimal. Never fails.
  void Number(std::uint64_t value);

 private:
  void Room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - at_) < bytes) Grow(bytes);
  }
  void Grow(std::size_t bytes);
  // Writes what text[i] starts that is not plain (JsonPlainPrefix): an escape, a character of
  // two bytes led by C2 or D8 or of three or four, an ill-formed piece; returns where the text
  // goes on.
  [[gnu::always_inline]] inline std::size_t Special(std::string_view text, std::size_t i);
  // The rest of String from text[i], which is not plain, the closing quote included: apart, so
  // that a text with none such, most, is written without a call.
  [[gnu::noinline]] void StringFrom(std::string_view text, std::size_t i);

  std::string& out_;
  char* at_;   // where the next byte goes
  char* end_;  // the end of the room made
};

// JsonTextWriter's String and Number, appended to `out` on their own.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, std::uint64_t value);

// How many bytes at the start of `text` a JSON string takes as they are without looking at
// them further: ASCII but the controls, '"' and '\\', and the two-byte characters whose lead
// byte is C3 to DF but D8 (those of Czech among them). JsonTextWriter::String looks sixteen,
// then eight bytes at a time; this is that look.
std::size_t JsonPlainPrefix(std::string_view text);

}  // namespace velunor::cli
