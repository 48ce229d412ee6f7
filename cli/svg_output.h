#pragma once

#include <string>

#include "cli/command_line.h"

namespace velunor::cli {

// Writes the picture of the case to run.svgFile as SVG: the only part of velunor-calc that
// starts Qt (offscreen, unless QT_QPA_PLATFORM says otherwise). Call after the report wrote its
// lines. Returns an empty text on success, else why no file was written. Without the coastline
// package the route chart has its graticule alone. Raises nothing.
std::string WriteSvgPicture(const RunReport& run);

}  // namespace velunor::cli
