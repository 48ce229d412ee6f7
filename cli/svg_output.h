#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "calc/reports.h"

namespace velunor::cli {

namespace picture_run_detail {

// The PictureRun of a report's traits as a pointer, in a tuple; none for a report without one.
template <class Report>
using PictureOf = std::conditional_t<std::is_void_v<typename Report::PictureRun>, std::tuple<>,
                                     std::tuple<const typename Report::PictureRun*>>;

template <class Tuple>
struct VariantOf;
template <class... Types>
struct VariantOf<std::tuple<Types...>> {
  using type = std::variant<Types...>;
};

template <class... Reports>
auto PicturesOf(ReportList<Reports...>)
    -> VariantOf<decltype(std::tuple_cat(std::declval<PictureOf<Reports>>()...))>;

}  // namespace picture_run_detail

// What --svg draws a picture of: a pointer to the PictureRun of a report (reports.h), the
// report's run or the run with what only the picture needs (a date with its year).
using PictureRun =
    typename decltype(picture_run_detail::PicturesOf(std::declval<AllReports>()))::type;

// Writes the picture of the run to `file` as SVG, as velunor::output::WriteOutputFile
// writes a file, FIFOs and character devices in place. Call after the report wrote its lines
// and they were flushed. Returns an empty text on success, else why the file was not (wholly)
// written. Raises nothing.
//
// The drawing needs Qt, whose libraries take several times longer to load than the rest of a
// run; so it lives in a module of its own (velunor-calc-svg.so, svg_module.cpp) that is loaded
// only for --svg, and velunor-calc alone links no Qt.
std::string WriteSvgPicture(const PictureRun& run, const std::string& file);

// Writes a file that a report's case made (an option of kind kOutputFile) to `file`, under the
// same rules as WriteSvgPicture; returns an empty text on success, else why not. Raises
// nothing but std::bad_alloc.
std::string WriteCaseFile(const std::string& file, std::string_view bytes);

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
