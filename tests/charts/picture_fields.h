#pragma once

// The pictures of report runs on field texts, as a calculation window hands its texts to its
// report and the picture of the run to its picture window.

#include <array>
#include <cstdint>
#include <string>

#include "calc/loxodrome.h"
#include "calc/twilight.h"
#include "calc/weekday.h"
#include "charts/picture.h"

namespace velunor::charts {

enum class PictureKind : std::uint8_t { kRouteChart, kSunDay, kMonth };

// The texts of field 1 to 4 of each kind; the month reads the year from plain field 1, the
// month from plain field 4 and the day from plain field 3, as the window's fields stand.
struct PictureFields {
  PictureKind kind = PictureKind::kRouteChart;
  AngleNotation inputKind = AngleNotation::kDecimal;
  std::array<std::string, 4> masked;
  std::array<std::string, 4> plain;
};

inline PictureOutcome SolvePicture(const PictureFields& fields) {
  const auto& t = fields.inputKind == AngleNotation::kDms ? fields.masked : fields.plain;
  switch (fields.kind) {
    case PictureKind::kRouteChart:
      return PictureOf(RunLoxodrome({fields.inputKind, {t[0], t[1], t[2], t[3]}}));
    case PictureKind::kSunDay:
      return PictureOf(RunTwilight({fields.inputKind, {t[0], t[1], t[2]}}));
    case PictureKind::kMonth:
      break;
  }
  return PictureOf(RunWeekday({fields.plain[0], fields.plain[3], fields.plain[2]}));
}

}  // namespace velunor::charts
