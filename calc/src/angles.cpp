#include "calc/angles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "calc/fp_errors.h"
#include "calc/number_text.h"
#include "text_characters.h"

namespace velunor {

namespace {

// The extended values nearest to these reciprocals (kOneOverPi and kOneOver180 in angles.h).
constexpr Extended kOneOver60 = 1.0L / 60.0L;
constexpr Extended kOneOver3600 = 1.0L / 3600.0L;
constexpr Extended kOneOver15 = 1.0L / 15.0L;

// Truncation toward zero of a value that a signed 32-bit whole number holds; outside that range
// the processor's integer store would report an invalid operation. Worked in the x87 registers,
// on the magnitude m: adding and taking away 1.5 x 2^63 leaves the nearest whole number n (the
// last significand bit is then the units), n - 1 is taken where n > m, and the sign put back;
// the two choices are the x87 unit's conditional moves (fcmov), which the compiler does not
// give it. The steps are one chain of dependent operations in each DegreesToHms, so the
// truncation's latency is what counts: the compiler's own truncation switches the rounding mode
// four times, reading the fields of a value just computed waits for its store on some
// processors, and branches on the fraction and the sign, which come at random, are
// mispredicted; each costs more than these steps. Needs the x87 unit rounding to nearest at 64
// bits, as every calculation does.
[[gnu::always_inline]] inline Extended TruncatedWhole(Extended x) {
  if (!(x > -2147483649.0L && x < 2147483648.0L)) throw EInvalidOp();  // NaN fails too
  static constexpr double kUnitsShift = 0x1.8p63;
  Extended truncated;
  // From x alone on the stack; three registers more during the steps, which the clobbers keep
  // free (named as the three under x, as clang requires).
  __asm__(
      "fld %%st(0)\n\t"             // x x
      "fabs\n\t"                    // m x
      "fld %%st(0)\n\t"             // m m x
      "faddl %[shift]\n\t"          // m+S m x
      "fsubl %[shift]\n\t"          // n m x
      "fld1\n\t"                    // 1 n m x
      "fsubr %%st(1), %%st\n\t"     // n-1 n m x
      "fxch %%st(1)\n\t"            // n n-1 m x
      "fcomi %%st(2), %%st\n\t"     // n against m
      "fcmovnbe %%st(1), %%st\n\t"  // t n-1 m x, t = n > m ? n - 1 : n
      "fstp %%st(1)\n\t"            // t m x
      "fstp %%st(1)\n\t"            // t x
      "fld %%st(0)\n\t"             // t t x
      "fchs\n\t"                    // -t t x
      "fldz\n\t"                    // 0 -t t x
      "fcomip %%st(3), %%st\n\t"    // 0 against x; -t t x
      "fxch %%st(1)\n\t"            // t -t x
      "fcmovnbe %%st(1), %%st\n\t"  // r -t x, r = x < 0 ? -t : t
      "fstp %%st(1)\n\t"            // r x
      "fstp %%st(1)"                // r
      : "=t"(truncated)
      : "0"(x), [shift] "m"(kUnitsShift)
      : "st(1)", "st(2)", "st(3)", "cc");
  return truncated;
}

// A whole number within the range of int32, as one (exact). The rest of the work does not wait
// for its store: it goes on with the Extended value.
[[gnu::always_inline]] inline std::int32_t WholeToInt32(Extended whole) {
  std::int32_t converted;
  __asm__("fistpl %0" : "=m"(converted) : "t"(whole) : "st");
  return converted;
}

// The byte range of the 1-based characters first..last of a UTF-8 text.
std::string_view CharacterSlice(std::string_view text, std::size_t first, std::size_t last) {
  // A field's masked text is ASCII, one byte to a character, so its slices need no decoding.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    const std::size_t begin = std::min(first - 1, text.size());
    const std::size_t end = std::min(last, text.size());
    return begin > end ? std::string_view() : text.substr(begin, end - begin);
  }

  std::size_t begin = text.size();
  std::size_t end = text.size();
  std::size_t at = 0;
  for (std::size_t position = 1; at < text.size(); ++position) {
    if (position == first) begin = at;
    at += CharacterBytes(text, at);
    if (position == last) {
      end = at;
      break;
    }
  }
  if (begin > end) return {};
  return text.substr(begin, end - begin);
}

// Where the star of a masked angle text stands: its sixth character.
constexpr std::size_t kMaskedStarPosition = 6;

// A text of 14 characters with "*" as the sixth, whatever the others are: the masked field
// holds such a text, and ParseDmsText reads any of them.
bool IsMaskedAngleText(std::string_view text) {
  std::size_t characters = 0;
  bool starInPlace = false;
  for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) {
    ++characters;
    if (characters > kMaskedAngleLength) return false;
    if (characters == kMaskedStarPosition) starInPlace = text[at] == '*';
  }
  return characters == kMaskedAngleLength && starInPlace;
}

// Takes 1 to maxDigits digits from the front of `text` and writes them right-aligned with
// leading zeros into `width` characters.
std::optional<std::string> TakeDigits(std::string_view& text, std::size_t maxDigits,
                                      std::size_t width) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  if (count == 0 || count > maxDigits) return std::nullopt;
  std::string digits(width - count, '0');
  digits.append(text.substr(0, count));
  text.remove_prefix(count);
  return digits;
}

// [+|-]D[:M[:S]] written into the mask, or nothing.
std::optional<std::string> ShortAngleText(std::string_view text) {
  char sign = '+';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front();
    text.remove_prefix(1);
  }
  const std::optional<std::string> degrees = TakeDigits(text, 3, 3);
  if (!degrees) return std::nullopt;
  std::array<std::string, 2> minutesAndSeconds{"00", "00"};
  for (std::string& part : minutesAndSeconds) {
    if (text.empty()) break;
    if (text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    const std::optional<std::string> digits = TakeDigits(text, 2, 2);
    if (!digits) return std::nullopt;
    part = *digits;
  }
  if (!text.empty()) return std::nullopt;
  std::string masked = " ";
  masked += sign;
  masked += *degrees + "* " + minutesAndSeconds[0] + "' " + minutesAndSeconds[1] + "\"";
  return masked;
}

}  // namespace

namespace angles_inline {

Real6 HalfPi() { return Real6::FromBytes({0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49}); }

}  // namespace angles_inline

Real6 HmsToDegrees(const DmsValue& v) {
  const Extended sign = v.Degrees < 0 ? -1 : 1;
  const Extended sum = (std::fabs(static_cast<Extended>(v.Degrees)) + v.Minutes * kOneOver60) +
                       v.Seconds.Value() * kOneOver3600;
  return Real6::Store(sum * (15 * sign));
}

DmsValue DegreesToHms(Real6 x) {
  const Extended a = x.Value() * kOneOver15;
  const Extended hours = TruncatedWhole(a);
  const Real6 t = Real6::Store((a - hours) * 60);
  const Extended minutes = TruncatedWhole(t.Value());
  const Real6 s = Real6::Store((t.Value() - minutes) * 60);
  return DmsValue{WholeToInt32(hours), WholeToInt32(minutes), s};
}

Real6 DmsToDegrees(const DmsValue& v) {
  // HmsToDegrees reads the parts as hours, which is 15 times the angle in degrees.
  return Real6::Store(HmsToDegrees(v) * kOneOver15);
}

DmsValue DegreesToDms(Real6 degrees) {
  // In hours, minutes and seconds of 15 degrees, which are degrees, minutes and seconds.
  return DegreesToHms(Real6::Store(degrees * 15.0L));
}

DmsValue ParseDmsText(std::string_view text) {
  DmsValue v;
  v.Degrees = TextToInt(CharacterSlice(text, 1, 5)).value;
  v.Minutes = TextToInt(CharacterSlice(text, 7, 9)).value;
  v.Seconds = Real6::Store(TextToReal(CharacterSlice(text, 11, 13)).value);

  // Three characters read at most 999 (or $FFF), so negating cannot overflow.
  if (v.Degrees == 0 && CharacterSlice(text, 2, 2) == "-") {
    v.Minutes = -v.Minutes;
    v.Seconds = Real6::Store(-v.Seconds.Value());
  }
  return v;
}

std::optional<std::string> MaskedAngleText(std::string_view text) {
  if (IsMaskedAngleText(text)) return std::string(text);
  return ShortAngleText(text);
}

void AppendDmsText(std::string& text, const DmsValue& v) {
  char whole[12];
  text.append(whole, std::to_chars(std::begin(whole), std::end(whole), v.Degrees).ptr);
  text += "* ";
  text.append(whole, std::to_chars(std::begin(whole), std::end(whole), v.Minutes).ptr);
  text += "' ";
  AppendRealText(text, v.Seconds, 0, 1);
  text += "\" ";
}

std::string DmsToText(const DmsValue& v) {
  std::string text;
  AppendDmsText(text, v);
  return text;
}

}  // namespace velunor
