#pragma once

// Inputs shaped like the real ones, built from parts that a sequence of bytes picks: number
// texts from blanks, signs, digit runs at the boundaries of 64- and 128-bit arithmetic and of
// the extended range, points, zero runs and exponents; masked angle texts; extended and Real6
// values next to the boundaries of the store rule and of writing. Random bytes rarely form
// such texts, and a fast path goes wrong exactly there. The fuzz targets build from the bytes
// that libFuzzer mutates, the tests from random bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velunor::reference {

// Reads bytes as a sequence of choices; once they are used up every choice is the first.
class PartPicker {
 public:
  PartPicker(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit PartPicker(std::string_view bytes)
      : PartPicker(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // One of `count` choices, count from 1 to 256.
  std::size_t Choice(std::size_t count) { return Byte() % count; }
  // A choice from a table.
  template <typename T, std::size_t N>
  const T& From(const T (&table)[N]) {
    return table[Choice(N)];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A text for TextToReal: mostly numbers, some with a fault at the end.
std::string BuildRealText(PartPicker& pick);

// A text for TextToInt: decimal and "$" hexadecimal digit runs around the 32- and 64-bit ends.
std::string BuildIntText(PartPicker& pick);

// A masked angle text: the pattern " +000* 00' 00\"" with pieces and characters replaced.
std::string BuildMaskedText(PartPicker& pick);

// Any extended value the processor can produce, with the significand next to the rounding
// boundaries of the store rule and the exponent next to the ends of the Real6 and extended
// ranges.
long double BuildExtended(PartPicker& pick);

// A value a Real6 holds exactly, near powers of ten and two, decimal halves and the values
// the reports meet; a few units of the last place either side.
long double BuildReal6Value(PartPicker& pick);

// A value a Real6 holds exactly, shaped like what the reports write in the fixed form with
// `decimals` decimals (0 to 9): a number of a few digits with that many decimals, an exact
// decimal half, or a value whose decimal expansion times 10^decimals lies a few 2^-t from a
// half, just past the 18th significant digit where the two roundings of the writing meet; a
// few units of the last place either side; either sign.
long double BuildFixedFormValue(PartPicker& pick, int decimals);

// A 32-bit whole number near the ends of its range or of an angle's parts.
std::int32_t BuildWhole(PartPicker& pick);

}  // namespace velunor::reference
