// AstrMode: which calculation a calculation window makes.
#pragma once

#include <cstdint>

namespace velunor::ui {

// What a calculation window computes; the values are those the window stores in Mode.
enum class AstrMode : std::uint8_t { amLoxodrome = 1, amTwilight = 2, amWeekday = 3 };

}  // namespace velunor::ui
