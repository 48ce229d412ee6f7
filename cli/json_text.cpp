#include "cli/json_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/one_line_text.h"
#include "cli/utf8_stretches.h"

namespace velunor::cli {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Room is made this much at a time at most, unless a text needs more: the string fills what it
// makes (std::string cannot grow without), and a fill this short stays in vector registers.
constexpr std::size_t kRoomStep = 2000;
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";  // U+FFFD

// The escape of a byte below 0x80 that needs one, padded to eight bytes so that it is copied
// whole; `length` 0 for the others.
struct Escape {
  char text[8];
  std::size_t length;
};
constexpr auto kEscapes = [] {
  std::array<Escape, 128> escapes{};
  for (int byte = 0; byte < 0x20; ++byte) {
    escapes[byte] = {{'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]}, 6};
  }
  escapes['\b'] = {{'\\', 'b'}, 2};
  escapes['\t'] = {{'\\', 't'}, 2};
  escapes['\n'] = {{'\\', 'n'}, 2};
  escapes['\f'] = {{'\\', 'f'}, 2};
  escapes['\r'] = {{'\\', 'r'}, 2};
  escapes['"'] = {{'\\', '"'}, 2};
  escapes['\\'] = {{'\\', '\\'}, 2};
  return escapes;
}();

// Bytes of a text as a number whose lowest byte is the first, and back.
template <typename Word>
Word LoadWord(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    if constexpr (sizeof word == 8) word = __builtin_bswap64(word);
    if constexpr (sizeof word == 4) word = __builtin_bswap32(word);
  }
  return word;
}
void StoreWord(char* bytes, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(bytes, &word, sizeof word);
}

// The `size` bytes (1 to 7) of a short text in one word, the rest of it plain ('a'): read as
// a short memcpy reads, two loads that overlap (or the first, middle and last byte), so that
// nothing past the text is touched.
std::uint64_t ShortWord(const char* bytes, std::size_t size) {
  std::uint64_t word;
  if (size >= 4) {
    word = LoadWord<std::uint32_t>(bytes) | std::uint64_t{LoadWord<std::uint32_t>(bytes + size - 4)}
                                                << (8 * (size - 4));
  } else {
    const auto byte = [&](std::size_t i) {
      return std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    };
    word = byte(0) | byte(size / 2) | byte(size - 1);
  }
  const std::uint64_t kept = ~std::uint64_t{0} >> (8 * (8 - size));
  return (word & kept) | (0x6161616161616161 & ~kept);
}

// The top bit of each byte of `word` that is not plain, that a JSON string does not take as it
// is without a closer look: below 0x20, from 0x80 on, '"' or '\\'. Each test borrows only into the
// bytes above one it marks, so the lowest mark is always right, which is all that is asked of it.
std::uint64_t NotPlainMarks(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  const std::uint64_t quotes = word ^ (kOnes * '"');
  const std::uint64_t backslashes = word ^ (kOnes * '\\');
  const std::uint64_t below20 = (word - kOnes * 0x20) & ~word;
  const std::uint64_t isQuote = (quotes - kOnes) & ~quotes;
  const std::uint64_t isBackslash = (backslashes - kOnes) & ~backslashes;
  return (below20 | isQuote | isBackslash | word) & kTops;
}

// Sixteen bytes at once, as the compiler's vector extension gives them on any processor
// (SSE2 here): each byte compared as a signed number, so that one comparison finds the
// controls and every byte from 0x80 on.
using Bytes16 = signed char __attribute__((vector_size(16)));

// The position of the first byte of `bytes` that is not plain, 16 if none.
std::size_t FirstNotPlain(const char* bytes) {
  Bytes16 v;
  std::memcpy(&v, bytes, sizeof v);
  const Bytes16 marks = (v < 0x20) | (v == '"') | (v == '\\');  // each byte 0 or all ones
#if defined(__SSE2__)
  // One bit a byte, the first byte's lowest.
  const auto bits = static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(marks)));
  return bits == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(bits));
#else
  std::uint64_t halves[2];
  std::memcpy(halves, &marks, sizeof halves);
  constexpr bool kLittle = std::endian::native == std::endian::little;
  const auto first = [](std::uint64_t half) {
    return static_cast<std::size_t>((kLittle ? std::countr_zero(half) : std::countl_zero(half)) /
                                    8);
  };
  if (halves[0] != 0) return first(halves[0]);
  if (halves[1] != 0) return 8 + first(halves[1]);
  return 16;
#endif
}

// How many of the kStep bytes at `bytes` are plain before the first that is not (kStep if all
// are), the bytes copied whole to `at` first when kCopy, `at` advanced past the plain ones.
template <bool kCopy, std::size_t kStep>
std::size_t PlainStep(const char* bytes, char*& at) {
  if constexpr (kCopy) std::memcpy(at, bytes, kStep);
  std::size_t plain = kStep;
  if constexpr (kStep == 16) {
    plain = FirstNotPlain(bytes);
  } else if (const std::uint64_t marks = NotPlainMarks(LoadWord<std::uint64_t>(bytes));
             marks != 0) {
    plain = static_cast<std::size_t>(std::countr_zero(marks) / 8);
  }
  if constexpr (kCopy) at += plain;
  return plain;
}

// The step over the text's last kStep bytes, when fewer are left at `i`: bytes [size - kStep, i)
// are plain, and were copied to just before `at`.
template <bool kCopy, std::size_t kStep>
std::size_t LastPlainStep(const char* text, std::size_t i, std::size_t size, char*& at) {
  if constexpr (kCopy) at -= i - (size - kStep);
  return size - kStep + PlainStep<kCopy, kStep>(text + size - kStep, at);
}

// The end of the run of plain bytes of text[from, size), copied to `at` (advanced past them)
// when kCopy. Sixteen bytes a step, then eight; a step copies its bytes whole, so `at` needs
// room for sixteen bytes beyond the run. When fewer are left than a step takes, the text's
// last sixteen (or eight) are taken again, overlapping what was seen, if the run began that far
// before the end; else the few left are taken as one short word.
template <bool kCopy>
std::size_t PlainRun(const char* text, std::size_t from, std::size_t size, char*& at) {
  std::size_t i = from;
  while (size - i >= 16) {
    const std::size_t plain = PlainStep<kCopy, 16>(text + i, at);
    i += plain;
    if (plain != 16) return i;
  }
  if (i == size) return i;
  if (size - from >= 16) return LastPlainStep<kCopy, 16>(text, i, size, at);
  if (size - i >= 8) {
    const std::size_t plain = PlainStep<kCopy, 8>(text + i, at);
    i += plain;
    if (plain != 8 || i == size) return i;
  }
  if (size - from >= 8) return LastPlainStep<kCopy, 8>(text, i, size, at);
  // Fewer than eight left, and the run began there.
  const std::uint64_t word = ShortWord(text + i, size - i);
  if constexpr (kCopy) StoreWord(at, word);
  const std::uint64_t marks = NotPlainMarks(word);
  const std::size_t plain =
      marks == 0 ? size - i : static_cast<std::size_t>(std::countr_zero(marks) / 8);
  if constexpr (kCopy) at += plain;
  return i + plain;
}

}  // namespace

std::size_t JsonPlainPrefix(std::string_view text) {
  char* none = nullptr;
  return PlainRun<false>(text.data(), 0, text.size(), none);
}

JsonTextWriter::JsonTextWriter(std::string& out, std::size_t expected) : out_(out) {
  const std::size_t start = out.size();
  out.resize(start + std::min(expected, kRoomStep));
  at_ = out.data() + start;
  end_ = out.data() + out.size();
}

void JsonTextWriter::Grow(std::size_t bytes) {
  const auto written = static_cast<std::size_t>(at_ - out_.data());
  out_.resize(written + std::max(bytes, kRoomStep));
  at_ = out_.data() + written;
  end_ = out_.data() + out_.size();
}

// One pass: runs of plain bytes are copied sixteen at a time, the two-byte characters of Czech
// and its neighbours two at a time; the walk looks closer (Special) only at a byte to escape,
// at the lead bytes of the characters InvisibleCharacterAt may name and at ill-formed UTF-8.
//
// Room: before each step, at least (size - i) + 1 bytes (the text left and the closing quote)
// and the sixteen a plain run's step may write beyond its run; Special, which may write more
// than it reads, makes more first. The walk writes through a pointer of its own, which the
// compiler can keep in a register.
void JsonTextWriter::String(std::string_view text) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  Room(size + 18);
  char* at = at_;
  *at++ = '"';
  std::size_t i = 0;
  for (;;) {
    i = PlainRun<true>(bytes, i, size, at);
    if (i == size) break;
    // A lead byte of a two-byte character and a continuation byte: well-formed; of these only
    // C2 and D8 lead to characters InvisibleCharacterAt names.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0xC3 && byte <= 0xDF && byte != 0xD8 && i + 1 < size &&
        (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
      std::memcpy(at, bytes + i, 2);
      at += 2;
      i += 2;
      continue;
    }
    at_ = at;
    i = Special(text, i);
    at = at_;
  }
  *at++ = '"';
  at_ = at;
}

std::size_t JsonTextWriter::Special(std::string_view text, std::size_t i) {
  Room(text.size() - i + 24);
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x80) {
    const Escape& escape = kEscapes[byte];
    std::memcpy(at_, escape.text, 8);
    at_ += escape.length;
    return i + 1;
  }
  const Utf8Sequence sequence = ReadUtf8Sequence(text.substr(i));
  const bool mayBeInvisible = byte == 0xC2 || byte == 0xD8 || (byte >= 0xE2 && byte <= 0xEF);
  const InvisibleCharacter invisible = sequence.wellFormed && mayBeInvisible
                                           ? InvisibleCharacterAt(text.substr(i))
                                           : InvisibleCharacter{};
  if (sequence.wellFormed && invisible.codePoint == 0) {
    std::memcpy(at_, text.data() + i, sequence.length);
    at_ += sequence.length;
  } else if (invisible.codePoint != 0) {
    const auto code = static_cast<unsigned>(invisible.codePoint);
    const char escape[] = {'\\',
                           'u',
                           kHexDigits[code >> 12 & 0xF],
                           kHexDigits[code >> 8 & 0xF],
                           kHexDigits[code >> 4 & 0xF],
                           kHexDigits[code & 0xF]};
    std::memcpy(at_, escape, sizeof escape);
    at_ += sizeof escape;
  } else {
    std::memcpy(at_, kReplacementCharacter, 3);
    at_ += 3;
  }
  return i + sequence.length;
}

void JsonTextWriter::Number(std::uint64_t value) {
  Room(20);  // 18446744073709551615
  at_ = std::to_chars(at_, end_, value).ptr;
}

void AppendJsonString(std::string& out, std::string_view text) {
  JsonTextWriter(out, text.size() + 18).String(text);
}

void AppendJsonNumber(std::string& out, std::uint64_t value) {
  char digits[20];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace velunor::cli
