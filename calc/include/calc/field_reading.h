#pragma once

#include <span>
#include <string>
#include <string_view>

#include "calc/real6.h"
#include "calc/report.h"

namespace velunor {

// Reading of the angle fields shared by the loxodrome and twilight reports.

// A masked field's text in degrees: ParseDmsText, HmsToDegrees, times 1/15, stored.
Real6 ReadMaskedAngle(std::string_view maskedText);

// A plain field's text in degrees: trailing blanks are not part of the number, an empty
// text is 0; the value is stored as a Real6 (EOverflow past its range). Call only on a text
// that CheckDecimalTexts accepted.
Real6 ReadDecimalAngle(std::string_view plainText);

// Checks the plain texts in reading order before a report changes anything. Returns true
// when every text reads as a number (or is empty after its trailing blanks); otherwise shows
// " Chybně zadané číslo: \"<text as typed>\" " for the first that does not, and returns false.
bool CheckDecimalTexts(std::span<const std::string> plainTexts,
                       const ShowPlainMessage& showPlainMessage);

}  // namespace velunor
