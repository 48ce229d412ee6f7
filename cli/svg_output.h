#pragma once

#include <string>
#include <variant>

#include "calc/loxodrome.h"
#include "calc/sun_year_run.h"
#include "calc/twilight.h"
#include "calc/weekday.h"

namespace velunor::cli {

// A run whose picture --svg draws.
// The Sun's report draws its date with the date's year: a run of the year (WithSunYear).
using PictureRun =
    std::variant<const LoxodromeRun*, const TwilightRun*, const WeekdayRun*, const SunYearRun*>;

// Writes the picture of the run to `file` as SVG, as velunor::output::WriteOutputFile
// writes a file, FIFOs and character devices in place. Call after the report wrote its lines
// and they were flushed. Returns an empty text on success, else why the file was not (wholly)
// written. Raises nothing.
//
// The drawing needs Qt, whose libraries take several times longer to load than the rest of a
// run; so it lives in a module of its own (velunor-calc-svg.so, svg_module.cpp) that is loaded
// only for --svg, and velunor-calc alone links no Qt.
std::string WriteSvgPicture(const PictureRun& run, const std::string& file);

// Whether this velunor-calc has the module at all: it is built only with the windows
// (VELUNOR_BUILD_UI), where Qt is. Without it --svg is refused before the report runs, with
// kSvgNotBuilt, and WriteSvgPicture returns that text.
bool SvgPicturesBuilt();
inline constexpr const char* kSvgNotBuilt =
    "--svg is not available: this velunor-calc was built without Qt (VELUNOR_BUILD_UI=OFF), "
    "which draws the pictures";

}  // namespace velunor::cli

// The module's entry point, found by name: sets `svg` to the picture's SVG document, or
// `problem` to why there is none.
extern "C" void VelunorCalcDrawSvg(const velunor::cli::PictureRun& run, std::string& svg,
                                   std::string& problem);
