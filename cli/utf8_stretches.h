#pragma once

// A text as stretches of well-formed UTF-8 and the ill-formed pieces between them, the one
// reading of UTF-8 that velunor-calc's escapes share (messages on a terminal, JSON strings).
//
// Written out rather than taken from utfcpp's validation, which decodes every character,
// ASCII too, through its general decoder: the texts here (a report's lines, its values and
// messages) are mostly ASCII, which this walker steps over a byte at a time, and it checks
// only the multi-byte sequences, by Unicode's table of well-formed byte sequences.

#include <cstddef>
#include <string_view>

namespace velunor::cli {

// How the bytes at the start of a text that begins with a byte above 0x7F read: `length` bytes
// form a well-formed character, or, where `wellFormed` is false, an ill-formed piece: the
// longest start of a well-formed sequence that the bytes have (a lead byte and the continuation
// bytes that may follow it), or the first byte alone when that starts none. Unicode calls the
// piece a maximal subpart and replaces each with one U+FFFD.
struct Utf8Sequence {
  std::size_t length = 1;
  bool wellFormed = false;
};

inline Utf8Sequence ReadUtf8Sequence(std::string_view text) {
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
    return {};  // a continuation byte, C0, C1, F5 to FF
  }
  if (text.size() < 2 || byte(1) < low || byte(1) > high) return {};
  std::size_t at = 2;
  while (at < length && at < text.size() && byte(at) >= 0x80 && byte(at) <= 0xBF) ++at;
  return {at, at == length};
}

// Calls wellFormed(stretch) and illFormed(piece) in text order; a stretch is never empty.
template <typename WellFormed, typename IllFormed>
void ForEachUtf8Stretch(std::string_view text, WellFormed&& wellFormed, IllFormed&& illFormed) {
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(text.substr(at));
    if (sequence.wellFormed) {
      at += sequence.length;
      continue;
    }
    if (at != start) wellFormed(text.substr(start, at - start));
    illFormed(text.substr(at, sequence.length));
    at += sequence.length;
    start = at;
  }
  if (at != start) wellFormed(text.substr(start, at - start));
}

}  // namespace velunor::cli
