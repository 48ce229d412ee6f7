// AstrMode: which calculation a calculation window makes.
#pragma once

#include <cstdint>

namespace velunor::ui {

// What a calculation window computes; the values are those the window stores in Mode.
enum class AstrMode : std::uint8_t { amLoxodrome = 1, amTwilight = 2, amWeekday = 3 };

// How the window's angles are typed: in the masked fields (degrees, minutes and seconds) or in
// the plain ones (decimal degrees).
enum class InputKind : std::uint8_t { ikMinSec, ikDecimal };

}  // namespace velunor::ui
