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
[[gnu::always_inline]] inline std::uint64_t ShortWord(const char* bytes, std::size_t size) {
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

// Plain bytes are those a JSON string takes as they are without a closer look: ASCII but the
// controls, '"' and '\\', and the two bytes of a well-formed two-byte character that needs no
// escape: a lead byte C3 to DF but D8 (C2 and D8 start characters InvisibleCharacterAt may
// name; C0 and C1 start none) and the continuation byte (80 to BF) after it. A step looks at
// its own bytes only: a lead byte at its end is not plain to it, and the byte after the text
// or before the step is taken as none, which callers allow for (PlainRun).
constexpr bool IsPlainLead(unsigned char byte) {
  return byte >= 0xC3 && byte <= 0xDF && byte != 0xD8;
}
constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The top bit of each byte of `word` that is not plain. Each test of the ASCII bytes borrows
// only into the bytes above one it marks, so the lowest mark is always right, which is all that
// is asked of it; the tests of the bytes from 0x80 on are exact.
[[gnu::always_inline]] inline std::uint64_t NotPlainMarks(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  const std::uint64_t quotes = word ^ (kOnes * '"');
  const std::uint64_t backslashes = word ^ (kOnes * '\\');
  const std::uint64_t below20 = (word - kOnes * 0x20) & ~word;
  const std::uint64_t isQuote = (quotes - kOnes) & ~quotes;
  const std::uint64_t isBackslash = (backslashes - kOnes) & ~backslashes;
  const std::uint64_t marks = (below20 | isQuote | isBackslash | word) & kTops;
  if (marks == 0) return 0;
  // 10xxxxxx; 110xxxxx whose low five bits are at least 3 (not C0 to C2) and not 0x18 (D8).
  // No sum carries out of its byte.
  const std::uint64_t continuation = word & ~(word << 1) & kTops;
  const std::uint64_t low = word & (kOnes * 0x1F);
  const std::uint64_t lead = word & (word << 1) & ~(word << 2) & (low + kOnes * 0x7D) &
                             ((low ^ (kOnes * 0x18)) + kOnes * 0x7F) & kTops;
  const std::uint64_t second = continuation & lead << 8;  // the byte after a lead
  return marks & ~(second | second >> 8);
}

// Sixteen bytes at once, as the compiler's vector extension gives them on any processor
// (SSE2 here), each byte compared as a signed number: one comparison finds the controls and
// every byte from 0x80 on.
using Bytes16 = signed char __attribute__((vector_size(16)));

// One bit a byte of `mask` (each byte 0 or all ones), the first byte's lowest.
unsigned ByteBits(Bytes16 mask) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
  char bytes[16];
  std::memcpy(bytes, &mask, sizeof bytes);
  // Each byte's top bit moved to bit 56 and up, in byte order; no two partial products meet.
  const auto half = [](std::uint64_t word) {
    return static_cast<unsigned>((word & 0x8080808080808080) * 0x0002040810204081 >> 56);
  };
  return half(LoadWord<std::uint64_t>(bytes)) | half(LoadWord<std::uint64_t>(bytes + 8)) << 8;
#endif
}

// One bit a byte of the sixteen of `v` that is not plain, the first byte's lowest. The leads'
// range is moved to the top of the signed bytes, to be found by one comparison.
[[gnu::always_inline]] inline unsigned NotPlainBits(Bytes16 v) {
  using UnsignedBytes16 = unsigned char __attribute__((vector_size(16)));
  const unsigned marks = ByteBits((v < 0x20) | (v == '"') | (v == '\\'));
  if (marks == 0) return 0;
  const Bytes16 continuation = v < -0x40;  // 80 to BF
  const auto moved = reinterpret_cast<Bytes16>(reinterpret_cast<UnsignedBytes16>(v) + 0xA0);
  const Bytes16 lead = (moved > 98) & ~(v == -0x28);  // C3 to DF as 99 to 127, but D8
  const unsigned second = ByteBits(continuation) & ByteBits(lead) << 1;
  return marks & ~(second | second >> 1);
}

// NotPlainBits of the sixteen bytes at `bytes`, copied whole to `at` first when kCopy.
template <bool kCopy>
[[gnu::always_inline]] inline unsigned CopiedNotPlainBits(const char* bytes, char* at) {
  Bytes16 v;
  std::memcpy(&v, bytes, sizeof v);
  if constexpr (kCopy) std::memcpy(at, &v, sizeof v);
  return NotPlainBits(v);
}

// How many of the kStep bytes at `bytes` are plain before the first that is not (kStep if all
// are), the first known to be when kFirstPlain, the bytes copied whole to `at` first when
// kCopy, `at` advanced past the plain ones.
template <bool kCopy, std::size_t kStep, bool kFirstPlain = false>
[[gnu::always_inline]] inline std::size_t PlainStep(const char* bytes, char*& at) {
  std::size_t plain;
  if constexpr (kStep == 16) {
    const unsigned marks = CopiedNotPlainBits<kCopy>(bytes, at) & ~unsigned{kFirstPlain};
    plain = static_cast<std::size_t>(std::countr_zero(marks | 1u << 16));
  } else {
    const auto word = LoadWord<std::uint64_t>(bytes);
    if constexpr (kCopy) StoreWord(at, word);
    const std::uint64_t marks = NotPlainMarks(word) & ~std::uint64_t{kFirstPlain ? 0x80u : 0u};
    plain = static_cast<std::size_t>(std::countr_zero(marks) / 8);
  }
  if constexpr (kCopy) at += plain;
  return plain;
}

// The step over the text's last kStep bytes, when fewer are left at `p`: the bytes from
// end - kStep to `p`, one at least, are plain, and were copied to just before `at`. Only the
// first of them can look otherwise here, a continuation byte whose lead the step does not see;
// it is taken as known.
template <bool kCopy, std::size_t kStep>
[[gnu::always_inline]] inline const char* LastPlainStep(const char* p, const char* end, char*& at) {
  if constexpr (kCopy) at -= p - (end - kStep);
  return end - kStep + PlainStep<kCopy, kStep, true>(end - kStep, at);
}

// PlainRun's steps: the end of the run of bytes from `from` that its steps find plain, which
// stops before a lead byte at the end of a step. Without kLong the text is known to be shorter
// than sixteen bytes.
template <bool kCopy, bool kLong>
[[gnu::always_inline]] inline const char* PlainSteps(const char* from, const char* end, char*& at) {
  const char* p = from;
  if constexpr (kLong) {
    // A whole step goes on by sixteen bytes as a branch decides, not by the count of its plain
    // bytes, so that the next step's loads need not wait for this one's look.
    while (end - p >= 16) {
      if (const unsigned marks = CopiedNotPlainBits<kCopy>(p, at); marks != 0) {
        const auto plain = static_cast<std::size_t>(std::countr_zero(marks));
        if constexpr (kCopy) at += plain;
        return p + plain;
      }
      p += 16;
      if constexpr (kCopy) at += 16;
    }
    if (p == end) return p;
    if (end - from >= 16) return LastPlainStep<kCopy, 16>(p, end, at);
  } else if (p == end) {
    return p;
  }
  if (end - p >= 8) {
    const std::size_t plain = PlainStep<kCopy, 8>(p, at);
    p += plain;
    if (plain != 8 || p == end) return p;
  }
  if (end - from >= 8) return LastPlainStep<kCopy, 8>(p, end, at);
  // Fewer than eight left, and the run began there.
  const auto left = static_cast<std::size_t>(end - p);
  const std::uint64_t word = ShortWord(p, left);
  if constexpr (kCopy) StoreWord(at, word);
  const std::size_t plain =
      std::min(static_cast<std::size_t>(std::countr_zero(NotPlainMarks(word)) / 8), left);
  if constexpr (kCopy) at += plain;
  return p + plain;
}

// The end of the run of plain bytes from `from` to `end`, copied to `at` (advanced past them)
// when kCopy. Sixteen bytes a step, then eight; a step copies its bytes whole, so `at` needs
// room for sixteen bytes beyond the run. When fewer are left than a step takes, the text's
// last sixteen (or eight) are taken again, overlapping what was seen, if the run began that far
// before the end; else the few left are taken as one short word. A two-byte character that a
// step's end cuts goes on here, and the steps after it. No step starts at a continuation byte
// whose lead it does not see (the overlapping last steps aside, which know their first bytes
// plain): a run starts at the text's start, after a whole step (whose last byte, were it a lead,
// would have ended the steps), after such a cut character, or after what Special took, which
// never ends in a lead byte that a continuation byte follows.
template <bool kCopy, bool kLong>
[[gnu::always_inline]] inline const char* PlainRun(const char* from, const char* end, char*& at) {
  for (;;) {
    const char* const stop = PlainSteps<kCopy, kLong>(from, end, at);
    if (end - stop < 2 || !IsPlainLead(static_cast<unsigned char>(stop[0])) ||
        !IsContinuation(static_cast<unsigned char>(stop[1]))) {
      return stop;
    }
    if constexpr (kCopy) {
      std::memcpy(at, stop, 2);
      at += 2;
    }
    from = stop + 2;
  }
}

}  // namespace

std::size_t JsonPlainPrefix(std::string_view text) {
  char* none = nullptr;
  const char* const start = text.data();
  return static_cast<std::size_t>(PlainRun<false, true>(start, start + text.size(), none) - start);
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

// One pass: runs of plain bytes (the two-byte characters of Czech and its neighbours among
// them) are copied sixteen at a time; the walk looks closer (Special) only at a byte to escape,
// at the lead bytes of longer characters or of those InvisibleCharacterAt may name, and at
// ill-formed UTF-8.
//
// Room: before each step, at least (end - next) + 1 bytes (the text left and the closing quote)
// and the sixteen a plain run's step may write beyond its run; Special, which may write more
// than it reads, makes more first. The walk writes through a pointer of its own, which the
// compiler can keep in a register.
void JsonTextWriter::String(std::string_view text) {
  const char* const bytes = text.data();
  const char* const end = bytes + text.size();
  Room(text.size() + 18);
  char* at = at_;
  *at++ = '"';
  // A short text, most values, sets up nothing for the sixteen-byte steps.
  const char* const stop = text.size() < 16 ? PlainRun<true, false>(bytes, end, at)
                                            : PlainRun<true, true>(bytes, end, at);
  at_ = at;
  if (stop != end) return StringFrom(text, static_cast<std::size_t>(stop - bytes));
  *at_++ = '"';
}

void JsonTextWriter::StringFrom(std::string_view text, std::size_t i) {
  const char* const bytes = text.data();
  const char* const end = bytes + text.size();
  const char* next = bytes + i;
  do {
    next = bytes + Special(text, static_cast<std::size_t>(next - bytes));
    char* at = at_;
    next = PlainRun<true, true>(next, end, at);
    at_ = at;
  } while (next != end);
  *at_++ = '"';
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
